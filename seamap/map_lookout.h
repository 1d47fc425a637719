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

// The chart's pause and resume around the screen-change confirmation. On resuming, the fleets near
// the player that mean him no harm count as reported, so that the lookout does not ask again at once;
// when the fleet sails again every ship is brought up to date as if new.
void Map_PauseForDialog();
void Map_ResumeFromDialog();

// AI flag of a fleet the lookout has already reported.
constexpr uint32_t AI_LOOKOUT_REPORTED = 0x10;
// The lookout stays quiet while the flagship is this close to the departure town.
constexpr int32_t kDepartureQuietDistance = 819'200;
// The reach within which the confirmation's "Non" marks peaceful fleets as reported.
constexpr int32_t kDeclinedReportReach = 2'457'600;
