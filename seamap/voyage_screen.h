#pragma once
// The voyage screen.
#include <cstdint>

void Voyage_Enter();

// The escort's destination town (-1 none), placed at and reset by Voyage_Enter.
extern int16_t gVoyageTown;
// What the voyage window says: town t escorted to (t >= 0), or -1 - t for the prize court's town.
extern int32_t gVoyageText;
