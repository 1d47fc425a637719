#pragma once
// The owners' routines that missions call: ships, the land battle, the battle screen, the quay
// pool and the governor audience.
#include <string>

#include "runtime/mission.h"

MissionRoutines Mission_DefaultRoutines();
// The target definition's name (at most 34 bytes, up to its NUL).
std::string Mission_TargetName(const MissionManager& manager);
