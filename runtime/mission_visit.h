#pragma once
// What a mission does when the player visits a town (port entry, governor audience).
#include "runtime/mission.h"

// -1 failed (back at the mission town with the goal open, or the target lost), 0 nothing,
// 1 reached and handled in the mission town, 2 goal reached at this town.
int Mission_Tick(MissionManager& manager);
