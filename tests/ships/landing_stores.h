#pragma once
// What a landing takes off the fleet: the stores of a set of ships summed before and after, and
// each ship's load checked against a fresh recount. Header only: the threaded tests use it too.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "ships/ship_object.h"
#include "ships/ship_stores.h"

struct LandingStores {
    int32_t troops = 0;
    int32_t muskets = 0;
    int32_t guns = 0;
    int32_t munitions = 0;
};

inline LandingStores SumLandingStores(std::initializer_list<ShipObject*> ships) {
    LandingStores sum;
    for (const ShipObject* ship : ships) {
        sum.troops += ship->troops;
        sum.muskets += ship->muskets;
        sum.guns += ship->guns;
        sum.munitions += ship->munitions;
    }
    return sum;
}

// The ships hold exactly `landed` less than `before`, and each one's load is what a recount gives.
inline void ExpectShipsShortBy(std::initializer_list<ShipObject*> ships, const LandingStores& before,
                               const LandingStores& landed) {
    const LandingStores after = SumLandingStores(ships);
    EXPECT_EQ(before.troops - after.troops, landed.troops);
    EXPECT_EQ(before.muskets - after.muskets, landed.muskets);
    EXPECT_EQ(before.guns - after.guns, landed.guns);
    EXPECT_EQ(before.munitions - after.munitions, landed.munitions);
    for (ShipObject* ship : ships) {
        const int32_t load = ship->load;
        Ship_RecomputeLoad(ship);
        EXPECT_EQ(ship->load, load);
    }
}
