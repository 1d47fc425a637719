#pragma once
// What a land unit does in each action state, and its upkeep every frame: fighting, fleeing,
// surrendering and being led, entering and looting buildings, standing guard, wandering, the
// powder kegs and the guns' crews.
#include <cstdint>

#include "runtime/land_records.h"

void Unit_IdleAction(LandUnit* unit);
void Unit_MoveAction(LandUnit* unit);
void Unit_FleeAction(LandUnit* unit);
void Unit_AttackAction(LandUnit* unit);
// The blow of the attack frame; weapon 255 takes the unit's own.
void Unit_Strike(LandUnit* unit, uint8_t weapon);
void Unit_PickUpAction(LandUnit* unit);
void Unit_DropKegAction(LandUnit* unit);
bool Unit_Engage(LandUnit* unit);
void Unit_UpdateCaptivity(LandUnit* unit);
void Unit_Escape(LandUnit* unit);
bool Unit_CheckTarget(LandUnit* unit);
// Going in and out of buildings by the ground class under the unit ('?', 'W' and 'k' lie inside
// one), the occupants counted; staying or leaving inside; what the building holds taken up.
void Unit_UpdateInsideBuilding(LandUnit* unit);
// The same for a ground class already read.
void Unit_UpdateInsideOnGround(LandUnit* unit, uint8_t groundClass);
void Unit_LootBuilding(LandUnit* unit);
bool Unit_ReturnToChest(LandUnit* unit);
bool Unit_Wander(LandUnit* unit);
void Unit_CannonCrewTick(LandUnit* cannon);
void Unit_CrewManTick(LandUnit* man);
void Unit_DropCarriedItem(LandUnit* unit);
