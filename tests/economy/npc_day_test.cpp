/*
 * Runs Npc_ShipDay day by day on spawned ships. A cargo ship in port counts its stay down to zero
 * without fouling, and once the in-port flag is cleared it gains one fouling day per day at sea. A
 * guard at sea counts down without fouling, and its negative standing carries over to its home
 * town's attitude adjustment.
 */
#include <gtest/gtest.h>

#include "economy/npc_spawn.h"
#include "economy/npc_trade.h"
#include "npc_fixture.h"

namespace {

class NpcDayTest : public NpcFixture {};

TEST_F(NpcDayTest, ALeaderInPortCountsItsStayDownAShipAtSeaFouls) {
    ShipObject* trader = Npc_SpawnCargoShip(kHome);
    ASSERT_NE(trader, nullptr);
    trader->stayInPort = 2;
    // Three days from a stay of 2 leave the count at 0, so the stay stops at zero instead of going
    // negative.
    for (int day = 0; day < 3; ++day) Npc_ShipDay(Ship_Object(trader));
    EXPECT_EQ(trader->stayInPort, 0);
    EXPECT_EQ(trader->foulingDays, 0u);
    // Clearing OF_IN_PORT puts the trader at sea, where the next day adds one fouling day and
    // leaves the home town unchanged.
    trader->header.flags &= ~OF_IN_PORT;
    Npc_ShipDay(Ship_Object(trader));
    EXPECT_EQ(trader->foulingDays, 1u);
    EXPECT_EQ(Npc_ShipHomeTown(Ship_Object(trader)), kHome);
}

TEST_F(NpcDayTest, AGuardCountsDownAndKeepsItsStandingWithItsTown) {
    ShipObject* guard = Npc_SpawnGuardShip(kHome);
    ASSERT_NE(guard, nullptr);
    guard->countdown = 3;
    guard->header.flags &= ~OF_IN_PORT;
    Npc_SetStanding(guard, -2);
    Npc_ShipDay(Ship_Object(guard));
    EXPECT_EQ(guard->countdown, 2);
    EXPECT_EQ(guard->foulingDays, 0u);
    EXPECT_EQ(gTowns[kHome].attitudeAdjust, -2);
}

}  // namespace
