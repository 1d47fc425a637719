// The final orders of the player's routes: arriving at a town, at a point on the sea map, and
// entering port at a landing point.
#include <gtest/gtest.h>

#include "port/port_screen.h"
#include "runtime/towns.h"
#include "seamap/map_screen.h"
#include "ships/fleet_ring.h"
#include "ships/ship_order_arrivals.h"
#include "ships/ship_orders.h"
#include "ships/shipyard_stock.h"
#include "ships/spoils_pool.h"
#include "tests/ships/order_ring.h"
#include "tests/ships/ship_fixture.h"

namespace {
class ShipOrderArrivalsTest : public ShipTest {
protected:
    ~ShipOrderArrivalsTest() override {
        gCourseFlags = 0;
        gRouteLandingPlace = 0;
    }
};

TEST_F(ShipOrderArrivalsTest, ArrivalAtATownPutsTheFleetInPortAndHoldsThere) {
    ShipObject* leader = Make(CLASS_FRIGATE, kSidePlayer);
    ShipObject* member = Make(CLASS_SLOOP, kSidePlayer);
    Fleet_Join(member, leader);
    leader->destinationTown = 12;
    gDockPool.pesos = 500;
    gTowns[12].shipyardStock.fill(0);
    gTowns[82].shipyardStock.fill(0);
    Order_Push(leader, kOrderDeleteWhenDone, 1, Order_ArriveAtTown, ORDER_PLAYER_ARRIVAL);
    EXPECT_EQ(Order_ArriveAtTown(Ship_Object(leader)), 0);
    EXPECT_TRUE(member->header.flags & OF_IN_PORT);
    EXPECT_EQ(gCampaign.currentTown, 12);
    EXPECT_EQ(gDockPool.pesos, 0);
    // The yard's stock was drawn: a yard always holds a ton of munitions or more.
    EXPECT_GE(gTowns[12].shipyardStock[kYardStockMunitions], 1);
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_EQ(RingEntries(leader), (std::vector<int32_t>{77}));
    // A home country has no shipyard to draw.
    leader->destinationTown = 82;
    Order_Push(leader, kOrderDeleteWhenDone, 1, Order_ArriveAtTown, ORDER_PLAYER_ARRIVAL);
    Order_ArriveAtTown(Ship_Object(leader));
    EXPECT_EQ(gTowns[82].shipyardStock[kYardStockMunitions], 0);
}

TEST_F(ShipOrderArrivalsTest, ArrivalOnTheMapWaitsForTheCourseFlag) {
    ShipObject* ship = Make(CLASS_FRIGATE, kSidePlayer);
    EXPECT_EQ(Order_ArriveOnMap(Ship_Object(ship)), 0);
    EXPECT_EQ(gSceneMode, 1);
    gCourseFlags = COURSE_ARRIVAL_WINDOW;
    EXPECT_EQ(Order_ArriveOnMap(Ship_Object(ship)), 0);
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_TRUE(gCourseFlags & COURSE_ARRIVED);
}

TEST_F(ShipOrderArrivalsTest, EnteringPortFadesToThePortAndStandsBy) {
    ShipObject* ship = Make(CLASS_FRIGATE, kSidePlayer);
    gRouteLandingPlace = 91;
    Order_Push(ship, kOrderDeleteWhenDone, 1, Order_EnterPort, ORDER_COMPUTER_STOP);
    EXPECT_EQ(Order_EnterPort(Ship_Object(ship)), -3);
    EXPECT_EQ(gCampaign.currentTown, 91);
    EXPECT_EQ(gNextScreenInit.load(), Port_ScreenInit);
    EXPECT_TRUE(gFlags & FLAG_AT_BEACH);
    EXPECT_TRUE(gFlags & FLAG_FADING_OUT);
    EXPECT_EQ(RingEntries(ship), (std::vector<int32_t>{55}));
}
}  // namespace
