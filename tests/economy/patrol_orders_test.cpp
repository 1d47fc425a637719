/*
 * Covers the behaviour-tree orders that move a ship along its home town's patrol routes. The
 * fixture gives town 20 two routes with the same three points: a plain point, a wait point with a
 * wait of 5, and a stop point with wait 7, range 2 and town 9. Ring reads back the nodes from the
 * ship's current node along next. Starting or advancing a route pushes GoTo, leg, stop and wait
 * nodes. Order_PatrolLeg moves the point index on or diverts to a seam hotspot, while
 * Order_PatrolStop and Order_Wait count down until they end.
 */
#include "economy/patrol_orders.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy/npc_behaviours.h"
#include "economy/patrol_routes.h"
#include "economy/world_seams.h"
#include "runtime/behaviour.h"
#include "ships/fleet_orders.h"
#include "ships/nav_network.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"
#include "tests/ships/nav_fixture.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
constexpr uint8_t kHome = 20;

// A do-nothing routine pushed beneath the patrol orders, so Ring shows where later pushes land
// relative to it.
int IdleRoutine(WorldObject*) { return 0; }

// One behaviour node as the tests compare it: routine, order code and the first two data words,
// which GoTo nodes fill with the target x and y.
struct Step {
    BehaviourFn routine;
    int32_t code;
    int32_t x;
    int32_t y;
    bool operator==(const Step&) const = default;
};

// Lets gtest print a Step when a comparison fails; the routine pointer is left out.
std::ostream& operator<<(std::ostream& out, const Step& step) {
    return out << "{code " << step.code << " at " << step.x << "," << step.y << "}";
}

class PatrolOrdersTest : public ShipTest {
protected:
    PatrolOrdersTest() {
        std::vector<PatrolPoint> points(3);
        points[0] = PatrolPoint{0, 1000, 2000, 0, {}, 0, 0, 0, 0};
        points[1] = PatrolPoint{0, 3000, 4000, kPatrolPointWait, {}, 5, 0, 0, 0};
        points[2] = PatrolPoint{0, 5000, 6000, kPatrolPointStop, {}, 7, 2, 9, 0};
        // Route index 1 is the one the tests drive, through Route().
        gPatrolRoutes[kHome].routes = {PatrolRoute{points, 0}, PatrolRoute{points, 1}};
        gPatrolRoutes[kHome].count = 2;
        ship = Make(CLASS_BRIG);
        ship->homeTown = kHome;
        // The hotspot is set to −1 before and after each test, so only a test that sets one sees
        // it.
        Npc_SetSeamHotspot(-1);
    }
    ~PatrolOrdersTest() override {
        Nav_FreePatrolRoutes(kHome);
        Npc_SetSeamHotspot(-1);
        gSeaChart.clear();
    }

    // The current node and its siblings, in the order the tree walks them.
    std::vector<Step> Ring() const {
        // Follows next until it comes back to the first node or reaches null, so it reads both a
        // closed ring and an open list.
        std::vector<Step> steps;
        const BehaviourNode* first = ship->header.root.current;
        const BehaviourNode* node = first;
        do {
            steps.push_back({node->routine, node->orderCode, node->data[0], node->data[1]});
            node = node->next;
        } while (node && node != first);
        return steps;
    }

    PatrolRoute& Route() { return gPatrolRoutes[kHome].routes[1]; }

    ShipObject* ship = nullptr;
};

TEST_F(PatrolOrdersTest, StartingARouteBuildsOneRingRoundItsPoints) {
    ship->header.flags |= OF_IN_PORT;
    ship->aiFlags = 0x2000001;
    // Starting from port with aiFlags 0x2000001 leaves only 0x1 set, moves the ship onto the first
    // point and out of port, and sets the countdown to 7.
    Nav_StartPatrolRoute(ship, &Route());
    EXPECT_EQ(ship->header.x, 1000);
    EXPECT_EQ(ship->header.y, 2000);
    EXPECT_EQ(ship->patrolRoute, 1);
    EXPECT_EQ(ship->patrolPoint, 0);
    EXPECT_EQ(ship->countdown, 7);
    EXPECT_EQ(ship->aiFlags, 0x1u);
    EXPECT_FALSE(ship->header.flags & OF_IN_PORT);
    // Eleven nodes: the first point's GoTo twice and a leg, then per point a GoTo and a leg; the
    // wait point adds Stop and Wait, the stop point Stop and PatrolStop.
    const std::vector<Step> expected = {
        {Order_GoTo, 216, 1000, 2000}, {Order_GoTo, 216, 1000, 2000}, {Order_PatrolLeg, 32, 0, 0},
        {Order_GoTo, 216, 3000, 4000}, {Order_PatrolLeg, 32, 0, 0},   {Order_Stop, 38, 0, 0},
        {Order_Wait, 38, 0, 0},        {Order_GoTo, 216, 5000, 6000}, {Order_PatrolLeg, 32, 0, 0},
        {Order_Stop, 39, 0, 0},        {Order_PatrolStop, 39, 0, 0},
    };
    EXPECT_EQ(Ring(), expected);
    // A null route still leaves a ring of eleven nodes.
    Nav_StartPatrolRoute(ship, nullptr);
    EXPECT_EQ(Ring().size(), expected.size());
}

TEST_F(PatrolOrdersTest, AdvancingPushesTheOrdersOfTheCurrentPoint) {
    Behav_Push(Ship_Object(ship), 0, 1, IdleRoutine, 0);
    ship->patrolRoute = 1;
    ship->patrolPoint = 2;
    // Advancing from point 2 pushes that point's GoTo (code 31) and Npc_DoneStep, then its Stop
    // and PatrolStop above the idle node. The countdown takes the point's wait of 7, and the
    // town's counter rises to 1.
    Nav_AdvancePatrolRoute(ship);
    EXPECT_EQ(ship->countdown, 7);
    EXPECT_EQ(gPatrolRoutes[kHome].counter, 1);
    std::vector<Step> expected = {{Order_GoTo, 31, 5000, 6000},
                                  {Npc_DoneStep, 32, 0, 0},
                                  {Order_Stop, 39, 0, 0},
                                  {Order_PatrolStop, 39, 0, 0},
                                  {IdleRoutine, 0, 0, 0}};
    EXPECT_EQ(Ring(), expected);

    // A plain last point is a port call: its town's docking node, then the arrival routine.
    Route().points[2].flags = 0;
    TempFolder folder;
    File_SetGameFolder(folder.path());
    std::vector<NavNode> chart(10);
    // Node 4 is written as town 9's docking node at 777, 888; town 9 is the value in point 2's
    // town field.
    chart[4] = NavNode{4, 777, 888, {}, {}, 0, kNavNodeDocking, 9};
    WriteNetwork("data/nr/main.nf", chart);
    ASSERT_TRUE(Nav_LoadSeaChart("data/nr/main.nf"));
    Nav_AdvancePatrolRoute(ship);
    // The port call sets the point's wait and the ship's stay to 1 and drops the town's counter
    // back to 0.
    EXPECT_EQ(Route().points[2].wait, 1);
    EXPECT_EQ(ship->stayInPort, 1);
    EXPECT_EQ(gPatrolRoutes[kHome].counter, 0);
    expected = {{Order_GoTo, 31, 5000, 6000},
                {Npc_DoneStep, 32, 0, 0},
                {Order_GoTo, 23, 777, 888},
                {Npc_ArriveTownTick, 32, 0, 0}};
    EXPECT_EQ(Ring(), expected);
}

TEST_F(PatrolOrdersTest, AShipOffItsHomeTownsRoutesPushesNothing) {
    // Town 20 has only two routes, so route 2 does not exist, and point 3 lies past route 1's
    // three points. Either way nothing is pushed and the current node stays null.
    for (auto [route, point] : {std::pair{2, 0}, std::pair{1, 3}}) {
        ship->patrolRoute = route;
        ship->patrolPoint = static_cast<uint8_t>(point);
        Nav_AdvancePatrolRoute(ship);
        EXPECT_EQ(ship->header.root.current, nullptr);
    }
    ship->patrolRoute = 2;
    ship->countdown = 0;
    EXPECT_EQ(Order_PatrolStop(Ship_Object(ship)), 0);  // no route: running
}

TEST_F(PatrolOrdersTest, TheLegMovesToTheNextPointAndWrapsRound) {
    ship->patrolRoute = 1;
    ship->patrolPoint = 1;
    ship->header.phase = 3;  // not this tick's phase
    // Each leg returns done and advances the point: 1 to 2, then from the last point 2 back to 0.
    // The base depth becomes 2.
    EXPECT_EQ(Order_PatrolLeg(Ship_Object(ship)), kBehaviourDone);
    EXPECT_EQ(ship->patrolPoint, 2);
    EXPECT_EQ(ship->header.root.baseDepth, 2u);
    EXPECT_EQ(Order_PatrolLeg(Ship_Object(ship)), kBehaviourDone);
    EXPECT_EQ(ship->patrolPoint, 0);
}

TEST_F(PatrolOrdersTest, ANearbyHotspotSendsTheShipOutAndBack) {
    // A five-node chain 100000 apart with next-hop routes attached, so a path runs from node 1 to
    // the hotspot.
    gSeaChart = NavChain(5, 100000, 0);
    Nav_AttachRoutes(gSeaChart, Nav_BuildNextHopTable(gSeaChart));
    ship->patrolRoute = 1;
    ship->patrolPoint = 1;
    ship->header.x = gSeaChart[1].x;
    ship->header.y = 10;
    ship->header.phase = 0;  // this tick's phase
    Behav_Push(Ship_Object(ship), 0, 1, Order_PatrolLeg, 32);
    Npc_SetSeamHotspot(3);
    // The ship near node 1 is diverted to the hotspot at node 3 and returns −3. The point stays 1,
    // the countdown becomes 3, and the base depth 3.
    EXPECT_EQ(Order_PatrolLeg(Ship_Object(ship)), -3);
    EXPECT_EQ(ship->patrolPoint, 1);
    EXPECT_EQ(ship->countdown, 3);
    EXPECT_EQ(ship->header.root.baseDepth, 3u);
    const int32_t x1 = gSeaChart[1].x;
    const int32_t x2 = gSeaChart[2].x;
    const int32_t x3 = gSeaChart[3].x;
    // Out along nodes 1, 2, 3, a stop and wait at the hotspot, back along 3, 2, 1, and a last GoTo
    // to the exact starting spot x1, 10.
    const std::vector<Step> expected = {{Order_GoTo, 31, x1, 0}, {Order_GoTo, 31, x2, 0}, {Order_GoTo, 31, x3, 0},
                                        {Order_Stop, 0, 0, 0},   {Order_Wait, 0, 0, 0},   {Order_GoTo, 31, x3, 0},
                                        {Order_GoTo, 31, x2, 0}, {Order_GoTo, 31, x1, 0}, {Order_GoTo, 216, x1, 10}};
    EXPECT_EQ(Ring(), expected);

    // A hotspot beyond 80 miles is left alone.
    ship->header.x = gSeaChart[1].x - 6553600 - 200001;
    EXPECT_EQ(Order_PatrolLeg(Ship_Object(ship)), kBehaviourDone);
    // No route to it: the ship still waits three hours where it is.
    gSeaChart[1].routes.clear();
    ship->header.x = gSeaChart[1].x;
    // A fresh ship so the nodes pushed above are gone.
    Obj_DestroyAll();
    ship = Make(CLASS_BRIG);
    ship->homeTown = kHome;
    ship->patrolRoute = 1;
    ship->header.x = gSeaChart[1].x;
    ship->header.phase = 0;
    Behav_Push(Ship_Object(ship), 0, 1, Order_PatrolLeg, 32);
    EXPECT_EQ(Order_PatrolLeg(Ship_Object(ship)), -3);
    // Only the waiting part is pushed: Stop, Wait, and a GoTo back to where the new ship stands,
    // x1, 0.
    const std::vector<Step> waitOnly = {{Order_Stop, 0, 0, 0}, {Order_Wait, 0, 0, 0}, {Order_GoTo, 216, x1, 0}};
    EXPECT_EQ(Ring(), waitOnly);
}

TEST_F(PatrolOrdersTest, APatrolStopLiesInWaitForTheFlagshipInBattle) {
    ShipObject* player = Make(CLASS_SLOOP, kSidePlayer);
    gPlayerFlagship = Ship_Object(player);
    ship->patrolRoute = 1;
    ship->patrolPoint = 0;  // the point just passed is the last: range 2 miles
    ship->countdown = 4;
    ship->header.root.baseDepth = 2;
    gSceneMode = 3;
    // In scene mode 3 with the flagship one unit beyond 2 miles, nothing is pushed. One unit
    // nearer, the stop pushes an order with code 17 targeting the flagship.
    player->header.x = ship->header.x + 2 * 81920 + 1;
    EXPECT_EQ(Order_PatrolStop(Ship_Object(ship)), 0);
    EXPECT_EQ(ship->header.root.current, nullptr);
    player->header.x -= 1;
    EXPECT_EQ(Order_PatrolStop(Ship_Object(ship)), 0);
    ASSERT_NE(ship->header.root.current, nullptr);
    EXPECT_EQ(ship->header.root.current->orderCode, 17);
    EXPECT_EQ(Obj_Resolve(ship->header.root.current->target), Ship_Object(player));
    // On the sea map the stop only counts down; at 0 it takes the next point's wait.
    gSceneMode = 1;
    EXPECT_EQ(Order_PatrolStop(Ship_Object(ship)), 0);
    ship->countdown = 0;
    ship->idleHours = 9;
    // At countdown 0 the stop returns done and clears the idle hours.
    EXPECT_EQ(Order_PatrolStop(Ship_Object(ship)), kBehaviourDone);
    EXPECT_EQ(ship->idleHours, 0);
    EXPECT_EQ(ship->countdown, 0);  // point 0 waits 0 hours
    ship->patrolPoint = 2;
    ship->countdown = 0;
    // With patrolPoint 2 the countdown takes that point's wait of 7.
    EXPECT_EQ(Order_PatrolStop(Ship_Object(ship)), kBehaviourDone);
    EXPECT_EQ(ship->countdown, 7);
}

TEST_F(PatrolOrdersTest, AWaitEndsWhenTheCountdownIsOut) {
    ship->countdown = 2;
    ship->idleHours = 5;
    // In scene modes 1 to 3, a countdown of 2 keeps the wait running.
    for (int32_t scene : {1, 2, 3}) {
        gSceneMode = scene;
        EXPECT_EQ(Order_Wait(Ship_Object(ship)), 0) << scene;
    }
    ship->countdown = 0;
    gSceneMode = 0;
    EXPECT_EQ(Order_Wait(Ship_Object(ship)), 0);  // time stands still under a pop-up
    gSceneMode = 2;
    // Scene mode 2 with the countdown at 0 ends the wait and clears the idle hours.
    EXPECT_EQ(Order_Wait(Ship_Object(ship)), kBehaviourDone);
    EXPECT_EQ(ship->idleHours, 0);
}
}  // namespace
