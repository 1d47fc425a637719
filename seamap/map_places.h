#pragma once
// What the sea map's panel and windows read of the places (towns 0..84, beach k as place 85 + k).
// Every place number comes from a record and is checked here before it indexes a table.
#include <cstdint>

constexpr int32_t kMapPlaceTownCount = 85;

// The place's chart position; false for a number that names no town or beach.
bool Map_PlacePosition(int32_t place, int32_t* x, int32_t* y);
// Where a landing at the place puts the fleet: a town's landing-beach point, a beach's landing
// point or, when it has none, the beach itself; false for a number that names neither.
bool Map_PlaceLanding(int32_t place, int32_t* x, int32_t* y);
// The town's name, or null for a number outside 0..84.
const char* Map_TownName(int32_t town);
// A town with a size; false outside 0..84.
bool Map_TownInhabited(int32_t town);
// The town's nation; 7 (local) outside 0..84.
uint8_t Map_TownNation(int32_t town);

// What the player knows of a town.
struct MapTownIntel {
    bool valid = false;
    int8_t firstGood = -2;
    int8_t lastGood = -2;
    int8_t sizeClass = -2;
    int8_t wealthClass = -2;
    int8_t attitudeClass = -2;
    uint8_t nation = 7;
    const char* governor = "";
};
// False (and the unknown record) outside 0..84.
bool Map_TownIntel(int32_t town, MapTownIntel* out);
// The town's attitude level toward the player; -1 outside 0..84.
int32_t Map_TownAttitudeLevel(int32_t town);
// The daily consumption per man of rations, rum, fruits and cattle (0..3); 0 outside.
uint8_t Map_DailyConsumption(int32_t store);
