/*
 * Lowers a town's hunters at sea by one, ignoring unknown towns and zero counts.
 */
#include "ships/town_fleets.h"

#include "runtime/towns.h"

void Town_LowerHunterCount(uint8_t town) {
    if (town < kTownCount && gTowns[town].huntersAtSea > 0) --gTowns[town].huntersAtSea;
}
