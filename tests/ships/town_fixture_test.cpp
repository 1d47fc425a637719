/*
 * Writes the fields the routing code reads straight into gTowns and checks them back through the
 * economy's town accessors. It also checks what towns 85, 200 and 255 give: dock node 0, no size
 * and attitude level 0.
 */
#include "tests/ships/town_fixture.h"

#include "runtime/towns.h"

void TownFixture_Reset() {
    // Resets attitudeAdjust as well, not only the base that TownFixture_SetAttitude sets.
    for (TownRecord& town : gTowns) {
        town.dockNode = 0;
        town.size = 0;
        town.nation = 0;
        town.attitudeBase = 0;
        town.attitudeAdjust = 0;
        town.arrivals = 0;
    }
}

void TownFixture_Set(uint8_t town, int32_t dockNode, uint16_t size, uint8_t nation) {
    gTowns[town].dockNode = dockNode;
    gTowns[town].size = size;
    gTowns[town].nation = nation;
}

uint16_t TownFixture_Arrivals(uint8_t town) { return gTowns[town].arrivals; }

void TownFixture_SetAttitude(uint8_t town, int8_t base) { gTowns[town].attitudeBase = base; }

#include <gtest/gtest.h>

#include "economy/npc_trade.h"

// The town fields routing reads through the economy, and what a town outside the world gives.
TEST(RoutingTowns, FieldsAndTownsOutsideTheWorld) {
    TownFixture_Reset();
    TownFixture_Set(12, 345, 2, 3);
    EXPECT_EQ(Town_DockNode(12), 345);
    EXPECT_TRUE(Town_HasSize(12));
    EXPECT_EQ(Town_Nation(12), 3);
    Town_CountArrival(12);
    EXPECT_EQ(TownFixture_Arrivals(12), 1);
    for (uint8_t town : {uint8_t{85}, uint8_t{200}, uint8_t{255}}) {
        EXPECT_EQ(Town_DockNode(town), 0);
        EXPECT_FALSE(Town_HasSize(town));
        EXPECT_EQ(Town_AttitudeLevelOf(town), 0);
        // For these towns the call is only made; nothing is checked after it.
        Town_CountArrival(town);
    }
}
