#pragma once
// Seeds picked for what a draw of the shared random sequence gives.
#include <cstdint>

#include "engine/core/random.h"

// The first seed from 1 whose third draw falls in [low, high] modulo m, 0 when none below 1,000:
// the governor's reaction draws twice before the draw that picks its best reaction's level.
inline uint32_t Test_SeedWithThirdDraw(int m, int low, int high) {
    for (uint32_t seed = 1; seed < 1000; ++seed) {
        Rand_Seed(seed);
        Rand_Next();
        Rand_Next();
        const int draw = Rand_Next() % m;
        if (draw >= low && draw <= high) return seed;
    }
    return 0;
}
