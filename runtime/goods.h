#pragma once
// The fourteen goods, shared by the town records and the ship's hold.
#include <cstdint>

enum GoodIndex : uint8_t {
    kGoodRations = 0,
    kGoodRum = 1,
    kGoodSugar = 2,
    kGoodTobacco = 3,
    kGoodCocoa = 4,
    kGoodFruit = 5,
    kGoodCattle = 6,
    kGoodCotton = 7,
    kGoodSalt = 8,
    kGoodSpices = 9,
    kGoodWood = 10,
    kGoodHides = 11,
    kGoodJewels = 12,  // carried without weight
    kGoodLuxuries = 13,
};
constexpr int kGoodCount = 14;
