/*
 * Bounds-checked reads of the town table and the crew consumption table; each gives 0 or false for
 * an index outside its table.
 */
#include "economy/town_lookup.h"

#include "economy/econ_tables.h"
#include "runtime/towns.h"

bool Town_Position(uint32_t town, int32_t* x, int32_t* y) {
    if (town >= kTownCount) return false;
    *x = gTowns[town].x;
    *y = gTowns[town].y;
    return true;
}

int8_t Town_ShipStanding(uint32_t town) {
    if (town >= kTownCount) return 0;
    // For example, a base of 20 and an adjustment of 5 give a standing of 15.
    return static_cast<int8_t>(gTowns[town].attitudeBase - gTowns[town].attitudeAdjust);
}

uint8_t Econ_PlayConsumOf(uint32_t item) { return item < gPlayConsum.size() ? gPlayConsum[item] : 0; }
