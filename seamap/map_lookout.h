#pragma once
// The sea map's lookout: whether a computer fleet near the player is worth reporting.
#include <cstdint>

struct ShipObject;

// The fleet leader's report: 0 nothing, 1 the lookout names it (by the panel's lookout mode), 2 it
// treats the player as hostile.
int32_t Map_TestLookoutAlert(ShipObject* leader);
// A fleet leader within the lookout's range of the player on the sea map: a hostile one brings
// the sailing screen once the clips have played, a reported one asks to leave the chart.
void Map_LookoutStep(ShipObject* leader);

// AI flag of a fleet the lookout has already reported.
constexpr uint32_t AI_LOOKOUT_REPORTED = 0x10;
// The lookout stays quiet while the flagship is this close to the departure town.
constexpr int32_t kDepartureQuietDistance = 819'200;
