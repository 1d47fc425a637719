#include "engine/core/random.h"

#include <gtest/gtest.h>

TEST(Random, ReproducesTheCLibraryGenerator) {
    // The first values of the C library's generator seeded with 1.
    Rand_Seed(1);
    EXPECT_EQ(Rand_Next(), 41);
    EXPECT_EQ(Rand_Next(), 18467);
    EXPECT_EQ(Rand_Next(), 6334);
    EXPECT_EQ(Rand_Next(), 26500);
}

TEST(Random, StaysInRange) {
    Rand_Seed(12345);
    for (int i = 0; i < 1000; ++i) {
        int v = Rand_Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}
