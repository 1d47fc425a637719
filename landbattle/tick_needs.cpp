/*
 * Defines the zeroed death counts and a sight test that answers every line clear.
 */
#include "landbattle/tick_needs.h"

LandDeathCounts gLandDeathCounts;

bool Unit_LineOfSightClear(const LandUnit*, int32_t, int32_t, int32_t) { return true; }
