#pragma once
// What a mission does in a town's land battle: the target person set up with the battle, placed
// at its building, joining the landing party, and the battle's end.
#include <cstdint>

#include "runtime/mission.h"

// The kind and weapon a mission's target person is made with: the player's own kinds (13 and up)
// come as a town officer, a native with the spear, everyone else with the cutlass.
struct MissionTargetArms {
    uint8_t kind;
    uint8_t weapon;
};
MissionTargetArms Mission_TargetArms(uint8_t kind);
// Goals 2 and 4 only: creates the target from its definition and places it at its building.
void Mission_SpawnTargetUnit(MissionManager& manager);
// Moves the target to the building's entry point when the definition places it at that building.
void Mission_PlaceAtBuilding(MissionManager& manager, WorldObject* building);
// A town person reached the landing party's boats: the target goes aboard the flagship and joins.
void Mission_OnUnitJoined(MissionManager& manager, WorldObject* unit);
// The land battle ended in the player's favour.
void Mission_HandOver(MissionManager& manager);
