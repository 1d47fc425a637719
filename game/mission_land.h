#pragma once
// What a mission does in a town's land battle: the target person set up with the battle, placed
// at its building, joining the landing party, and the battle's end.
#include "runtime/mission.h"

// Goals 2 and 4 only: creates the target from its definition and places it at its building.
void Mission_SpawnTargetUnit(MissionManager& manager);
// Moves the target to the building's entry point when the definition places it at that building.
void Mission_PlaceAtBuilding(MissionManager& manager, WorldObject* building);
// A town person reached the landing party's boats: the target goes aboard the flagship and joins.
void Mission_OnUnitJoined(MissionManager& manager, WorldObject* unit);
// The land battle ended in the player's favour.
void Mission_HandOver(MissionManager& manager);
