#pragma once
// The sea map's lookout: whether a computer fleet near the player is worth reporting.
#include <cstdint>

struct ShipObject;

// The fleet leader's report: 0 nothing, 1 the lookout names it (by the panel's lookout mode), 2 it
// treats the player as hostile.
int32_t Map_TestLookoutAlert(ShipObject* leader);

// AI flag of a fleet the lookout has already reported.
constexpr uint32_t AI_LOOKOUT_REPORTED = 0x10;
// The lookout stays quiet while the flagship is this close to the departure town.
constexpr int32_t kDepartureQuietDistance = 819'200;
