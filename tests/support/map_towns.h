#pragma once
// Town records for the sea map's tests, set apart from the ship headers they cannot share a file
// with.
#include <cstdint>

struct TestTownIntel {
    int8_t firstGood;
    int8_t lastGood;
    int8_t sizeClass;
    int8_t wealthClass;
    int8_t attitudeClass;
    uint8_t nation;
    const char* governor;
};

// Empties every town record (no size, at 0, 0, no intelligence).
void TestTowns_Clear();
void TestTown_Place(int town, int32_t x, int32_t y, uint16_t size, uint8_t nation);
void TestTown_SetBeach(int town, int32_t x, int32_t y);
// Valid intelligence, or none with a null intel.
void TestTown_SetIntel(int town, const TestTownIntel* intel);
// The attitude base the attitude level is read from.
void TestTown_SetAttitude(int town, int8_t base);
