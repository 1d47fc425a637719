#pragma once
// What the ship code reads and changes of the towns' fleets until the town records are built.
#include <cstdint>

constexpr uint8_t kTownCount = 85;  // 0..79 Caribbean towns, 80..84 home countries

// The pirate hunters sent out from each town.
extern int16_t gTownHunterCount[kTownCount];
void Town_LowerHunterCount(uint8_t town);
