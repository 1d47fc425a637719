// What the sea map's opening does to the world's ships: a countdown wait ends, the flagship holds
// on top of what it keeps, an arrival still to be made is routed again, near and far are set.
#include <gtest/gtest.h>

#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/map_fleet.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_order_arrivals.h"
#include "ships/ship_orders.h"

namespace {
// Two flag bits and an order code that the wait tests set on the ships.
constexpr uint32_t kWaiting = 0x2;
constexpr uint32_t kWaitingToo = 0x1000000;
constexpr int32_t kWaitOrder = 21;

class MapFleetTest : public ::testing::Test {
protected:
    // Each test starts with no objects, default tuning, the ship cleanup installed, a fresh
    // campaign with no destination and a brig as the player's flagship.
    MapFleetTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        gCampaign = CampaignState{};
        gCampaign.destinationTown = -1;
        flagship = Ship_Create(CLASS_BRIG, kSidePlayer);
        gPlayerFlagship = Ship_Object(flagship);
    }
    ~MapFleetTest() override {
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gCampaign = CampaignState{};
    }

    // A side-2 sloop whose bottom order is a plain hold, so removing a wait order pushed above it
    // leaves ORDER_PLAIN current.
    static ShipObject* Computer() {
        ShipObject* ship = Ship_Create(CLASS_SLOOP, 2);
        Behav_Push(Ship_Object(ship), 0, kBehavNoLimit, Order_Hold, ORDER_PLAIN);
        return ship;
    }
    static int32_t CurrentCode(const ShipObject* ship) {
        const BehaviourNode* current = ship->header.root.current;
        // -1 stands for a ship with no current node.
        return current ? current->orderCode : -1;
    }

    ShipObject* flagship;
};

TEST_F(MapFleetTest, AShipWaitingOutItsCountdownStopsWaitingAndLosesItsWaitOrder) {
    ShipObject* counting = Computer();
    counting->countdown = 5;
    // One ship has a countdown and both bits, one has only kWaiting and no countdown, and one has
    // neither. The first two must lose the wait; the third must keep its order of the same code.
    counting->header.flags |= kWaiting | kWaitingToo;
    Behav_Push(Ship_Object(counting), 0, kBehavNoLimit, Order_Hold, kWaitOrder);
    ShipObject* flagged = Computer();
    flagged->header.flags |= kWaiting;
    Behav_Push(Ship_Object(flagged), 0, kBehavNoLimit, Order_Hold, kWaitOrder);
    // Not waiting: its order of the same code stays.
    ShipObject* idle = Computer();
    Behav_Push(Ship_Object(idle), 0, kBehavNoLimit, Order_Hold, kWaitOrder);

    Map_PrepareShips();

    for (ShipObject* ship : {counting, flagged}) {
        EXPECT_EQ(ship->countdown, 0);
        EXPECT_EQ(ship->header.flags & (kWaiting | kWaitingToo), 0u);
        EXPECT_EQ(CurrentCode(ship), ORDER_PLAIN) << "the order below the wait runs again";
    }
    EXPECT_EQ(CurrentCode(idle), kWaitOrder);
    // All three come out marked OF_NEW, waiting or not.
    for (ShipObject* ship : {counting, flagged, idle}) EXPECT_TRUE(ship->header.flags & OF_NEW);
}

TEST_F(MapFleetTest, TheFlagshipInPortHoldsAboveItsPortOrderAndIsNotSentAgain) {
    flagship->destinationTown = 48;
    // An arrival node holding in port for town 48, pushed to be deleted when done.
    Behav_Push(gPlayerFlagship, BEHAV_DELETE_WHEN_DONE, 1, Order_HoldInPort, ORDER_PLAYER_ARRIVAL);

    Map_PrepareShips();

    const BehaviourNode* hold = flagship->header.root.current;
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->routine, Order_Hold);
    // A hold with ORDER_HALT is pushed on top of the port hold, which stays as its parent. The
    // campaign destination stays -1.
    EXPECT_EQ(hold->orderCode, ORDER_HALT);
    ASSERT_NE(hold->parent, nullptr);
    EXPECT_EQ(hold->parent->routine, Order_HoldInPort);
    EXPECT_EQ(Behav_CountNodes(&flagship->header.root), 3u);
    EXPECT_EQ(gCampaign.destinationTown, -1) << "no new course";
}

TEST_F(MapFleetTest, EveryVisitOfTheMapHoldsWithTheSameNode) {
    flagship->destinationTown = 48;
    Behav_Push(gPlayerFlagship, BEHAV_DELETE_WHEN_DONE, 1, Order_HoldInPort, ORDER_PLAYER_ARRIVAL);
    Map_PrepareShips();
    const BehaviourNode* hold = flagship->header.root.current;
    for (int visit = 0; visit < 100; ++visit) {
        // Each visit turns the hold into the on-map hold, as happens on the way. The next
        // preparation must turn the same node back into Order_Hold and add none, so the count
        // stays 3 after 100 visits.
        flagship->header.root.current->routine = Order_HoldOnMap;  // "CROISER" on the way
        Map_PrepareShips();
    }
    EXPECT_EQ(flagship->header.root.current, hold);
    EXPECT_EQ(hold->routine, Order_Hold);
    EXPECT_EQ(Behav_CountNodes(&flagship->header.root), 3u);
}

TEST_F(MapFleetTest, AnArrivalStillToBeMadeIsSentToItsTownAgain) {
    // With an arrival still to make, the flagship's town 37 becomes the campaign destination
    // again. A hold is pushed over the arrival node, which keeps Order_ArriveAtTown.
    flagship->destinationTown = 37;
    Behav_Push(gPlayerFlagship, BEHAV_DELETE_WHEN_DONE, 1, Order_ArriveAtTown, ORDER_PLAYER_ARRIVAL);

    Map_PrepareShips();

    EXPECT_EQ(gCampaign.destinationTown, 37);
    EXPECT_EQ(flagship->header.root.current->routine, Order_Hold);
    const BehaviourNode* arrival = Behav_FindByCode(&flagship->header.root, ORDER_PLAYER_ARRIVAL);
    ASSERT_NE(arrival, nullptr);
    EXPECT_EQ(arrival->routine, Order_ArriveAtTown);
}

TEST_F(MapFleetTest, ShipsFarFromThePlayerAreThrottledAndNearOnesMarkedNear) {
    ShipObject* far = Computer();
    // One unit past each threshold. The far ship gains OF_THROTTLED without OF_NEAR; the near ship
    // gains OF_NEAR and loses the throttle it started with.
    far->distanceToPlayer = gTuning.farDistance + 1;
    ShipObject* near = Computer();
    near->distanceToPlayer = gTuning.nearDistance - 1;
    near->header.flags |= OF_THROTTLED;

    Map_PrepareShips();

    EXPECT_TRUE(far->header.flags & OF_THROTTLED);
    EXPECT_FALSE(far->header.flags & OF_NEAR);
    EXPECT_TRUE(near->header.flags & OF_NEAR);
    EXPECT_FALSE(near->header.flags & OF_THROTTLED);
}
}  // namespace
