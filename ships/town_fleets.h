#pragma once
// What the ship code changes of the towns' fleets without seeing the town record.
#include <cstdint>

// A town's hunter left the sea: its count of hunters at sea drops (never below 0).
void Town_LowerHunterCount(uint8_t town);
