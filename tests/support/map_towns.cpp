/*
 * Sets up the global town table for tests. TestTowns_Clear resets every record first, then the
 * other calls fill in single towns by index: position, size and nation, beach point, intelligence
 * and attitude base.
 */
#include "tests/support/map_towns.h"

#include <cstring>

#include "runtime/towns.h"

void TestTowns_Clear() {
    for (TownRecord& town : gTowns) {
        town.x = town.y = town.beachX = town.beachY = 0;
        town.size = 0;
        town.flags = 0;
        town.nation = kNationLocal;
        // Every class starts as unknown and the trailing {} zeroes the governor name, so a later
        // strncpy leaves its last byte as the terminator.
        town.intel = TownIntel{kUnknownClass, kUnknownClass, kUnknownClass, kUnknownClass, kUnknownClass, 0, 0, {}};
        town.attitudeBase = town.attitudeAdjust = 0;
    }
}

void TestTown_Place(int town, int32_t x, int32_t y, uint16_t size, uint8_t nation) {
    TownRecord& record = gTowns[static_cast<size_t>(town)];
    record.x = x;
    record.y = y;
    record.size = size;
    record.nation = nation;
}

void TestTown_SetBeach(int town, int32_t x, int32_t y) {
    gTowns[static_cast<size_t>(town)].beachX = x;
    gTowns[static_cast<size_t>(town)].beachY = y;
}

void TestTown_SetIntel(int town, const TestTownIntel* intel) {
    TownRecord& record = gTowns[static_cast<size_t>(town)];
    // A null intel only clears the valid flag; the old intelligence fields stay as they were.
    if (!intel) {
        record.flags &= static_cast<uint8_t>(~kTownFlagIntelValid);
        return;
    }
    record.flags |= kTownFlagIntelValid;
    record.intel.firstGood = intel->firstGood;
    record.intel.lastGood = intel->lastGood;
    record.intel.sizeClass = intel->sizeClass;
    record.intel.wealthClass = intel->wealthClass;
    record.intel.attitudeClass = intel->attitudeClass;
    record.intel.nation = intel->nation;
    // At most size - 1 bytes are copied, so a longer governor string is cut short.
    std::strncpy(record.intel.governorName, intel->governor, sizeof record.intel.governorName - 1);
}

// Only the base is set; attitudeAdjust keeps whatever TestTowns_Clear or earlier code left.
void TestTown_SetAttitude(int town, int8_t base) { gTowns[static_cast<size_t>(town)].attitudeBase = base; }
