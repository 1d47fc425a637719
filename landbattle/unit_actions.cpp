#include "landbattle/unit_actions.h"

void Unit_IdleAction(LandUnit*) {}
void Unit_MoveAction(LandUnit*) {}
void Unit_FleeAction(LandUnit*) {}
void Unit_AttackAction(LandUnit*) {}
void Unit_Strike(LandUnit*, uint8_t) {}
void Unit_PickUpAction(LandUnit*) {}
void Unit_DropKegAction(LandUnit*) {}
bool Unit_Engage(LandUnit*) { return false; }
void Unit_UpdateCaptivity(LandUnit*) {}
void Unit_Escape(LandUnit*) {}
bool Unit_CheckTarget(LandUnit*) { return false; }
void Unit_UpdateInsideBuilding(LandUnit*) {}
void Unit_LootBuilding(LandUnit*) {}
bool Unit_ReturnToChest(LandUnit*) { return false; }
bool Unit_Wander(LandUnit*) { return false; }
void Unit_CannonCrewTick(LandUnit*) {}
void Unit_CrewManTick(LandUnit*) {}
void Unit_DropCarriedItem(LandUnit*) {}
