/*
 * Keeps each town's count of pirate hunters at sea and lowers it one at a time.
 */
#include "economy/town_fleets.h"

int16_t gTownHunterCount[kTownCount] = {};

void Town_LowerHunterCount(uint8_t town) {
    if (town < kTownCount) --gTownHunterCount[town];
}
