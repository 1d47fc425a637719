#include "tests/economy/town_setup.h"

#include <gtest/gtest.h>

#include "economy/econ_tables.h"
#include "economy/town_lookup.h"
#include "runtime/towns.h"

void TownSetup_Reset() {
    for (TownRecord& town : gTowns) {
        town.dockNode = 0;
        town.size = 0;
        town.nation = 0;
        town.x = 0;
        town.y = 0;
        town.attitudeBase = 0;
        town.attitudeAdjust = 0;
        town.arrivals = 0;
    }
}

void TownSetup_Place(uint8_t town, int32_t dockNode, int32_t x, int32_t y) {
    gTowns[town].dockNode = dockNode;
    gTowns[town].size = 100;
    gTowns[town].x = x;
    gTowns[town].y = y;
}

void TownSetup_Attitude(uint8_t town, int8_t base, int8_t adjust) {
    gTowns[town].attitudeBase = base;
    gTowns[town].attitudeAdjust = adjust;
}

void TownSetup_PlayConsum(const std::array<uint8_t, 4>& amounts) { gPlayConsum = amounts; }

TEST(TownLookup, PositionAndShipStandingWithPlacesOutsideTheTable) {
    TownSetup_Reset();
    TownSetup_Place(7, 3, 1000, 2000);
    TownSetup_Attitude(7, 3, 5);
    int32_t x = -1;
    int32_t y = -1;
    EXPECT_TRUE(Town_Position(7, &x, &y));
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, 2000);
    EXPECT_EQ(Town_ShipStanding(7), -2);
    EXPECT_FALSE(Town_Position(85, &x, &y));
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(Town_ShipStanding(255), 0);
    TownSetup_PlayConsum({1, 2, 3, 4});
    EXPECT_EQ(Econ_PlayConsumOf(3), 4);
    EXPECT_EQ(Econ_PlayConsumOf(4), 0);
    TownSetup_Reset();
}
