#pragma once
// What the land units' tick needs of other parts of the land battle that no header offers yet.
#include <cstdint>

#include "runtime/land_records.h"

// Whether the ground map shows no door or wall ('?' or 'W') on the line from the unit toward the
// point, looked at from 448 units out in steps of 224 up to the length.
bool Unit_LineOfSightClear(const LandUnit* unit, int32_t x, int32_t y, int32_t length);

// The battle's dead as the land report tells them, kept by the land units as they die.
struct LandDeathCounts {
    int32_t soldiers = 0;   // soldiers, town officers and natives
    int32_t civilians = 0;  // the governor and the townspeople
    int32_t playerMen = 0;  // the player's men; a gun counts its four
};
extern LandDeathCounts gLandDeathCounts;
