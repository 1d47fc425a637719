/*
 * Marks a place's intelligence valid, then refills it as of now; places 85 and above are ignored.
 */
#include "economy/town_intel.h"

#include "economy/year_records.h"
#include "runtime/towns.h"

void Town_RefreshIntel(uint32_t town) {
    if (town >= static_cast<uint32_t>(kTownCount)) return;
    gTowns[town].flags |= kTownFlagIntelValid;
    Town_FillIntel(static_cast<uint8_t>(town));
}
