// Each routing's ring of orders (order and codes), berths, and a computer fleet's business in
// town: the trader's and the hunter's next destination and the wait in port.
#include <gtest/gtest.h>

#include "economy/npc_trade.h"
#include "economy/town_arrivals.h"
#include "economy/world_seams.h"
#include "engine/core/random.h"
#include "engine/core/wire.h"
#include "runtime/behaviour_save.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_type.h"
#include "ships/nav_network.h"
#include "ships/ship_orders.h"
#include "tests/ships/order_ring.h"
#include "tests/ships/ship_fixture.h"
#include "tests/ships/town_fixture.h"

namespace {
// All chart nodes lie on this y. Node i sits at kFirstX + (i − 1) × kSpacing, so node 1 is at
// 100,000,000 and node 5 at 104,000,000.
constexpr int32_t kRowY = 80'000'000;
constexpr int32_t kFirstX = 100'000'000;
constexpr int32_t kSpacing = 1'000'000;
constexpr uint8_t kEastTown = 4;  // docks at node 5
constexpr uint8_t kWestTown = 9;  // docks at node 1

// Entries of the callback table.
constexpr int32_t kStandBy = 55, kStop = 62, kArriveAtTown = 84, kResume = 85, kSlow = 86, kArriveOnMap = 90,
                  kGoTo = 91, kEnterPort = 97, kNpcArrive = 74, kNpcWander = 87;

class FleetRoutingTest : public ShipTest {
protected:
    // The chart is filled before Nav_BuildNextHopTable reads it. Berths and towns are reset so
    // occupancy or arrivals from another case do not leak in, and the hotspot is cleared to -1.
    FleetRoutingTest() {
        // Node 0 is the placeholder; nodes 1..5 run east along one row, each linked to the next.
        gSeaChart.assign(6, NavNode{});
        for (int32_t i = 1; i <= 5; ++i) {
            NavNode& node = gSeaChart[i];
            node.index = i;
            node.x = kFirstX + (i - 1) * kSpacing;
            node.y = kRowY;
            // Neighbour 0, the placeholder, marks the row's ends: node 1 has no western link and
            // node 5 no eastern one.
            node.neighbours[0] = i > 1 ? i - 1 : 0;
            node.neighbours[1] = i < 5 ? i + 1 : 0;
        }
        Nav_AttachRoutes(gSeaChart, Nav_BuildNextHopTable(gSeaChart));
        for (TownBerths& berths : gDockingNodes) berths = TownBerths{};
        TownFixture_Reset();
        TownFixture_Set(kEastTown, 5, 3, 2);
        TownFixture_Set(kWestTown, 1, 3, 2);
        Npc_SetSeamHotspot(-1);
    }
    ~FleetRoutingTest() override {
        gSeaChart.clear();
        Npc_SetSeamHotspot(-1);
    }

    // Places a frigate of the side on the row at x. A player-side ship is also made the flagship.
    ShipObject* Leader(uint8_t side, int32_t x) {
        ShipObject* ship = Make(CLASS_FRIGATE, side);
        ship->header.x = x;
        ship->header.y = kRowY;
        if (side == kSidePlayer) gPlayerFlagship = Ship_Object(ship);
        return ship;
    }

    // Keeps the order code, the second of each ring entry, and drops the callback entry.
    static std::vector<int32_t> Codes(ShipObject* ship) {
        std::vector<int32_t> codes;
        for (const RingEntry& e : OrderRing(ship)) codes.push_back(e.second);
        return codes;
    }

    // Steps index nodes from the current one and reads the first data word, the x of a go-to. The
    // index must land on a go-to entry.
    static int32_t GoToX(ShipObject* ship, size_t index) {
        BehaviourNode* node = ship->header.root.current;
        for (size_t i = 0; i < index; ++i) node = node->next;
        return node->data[0];
    }
};

TEST_F(FleetRoutingTest, PlayerToATownAtSea) {
    // Starts 500,000 west of node 1, at sea and out of port.
    ShipObject* leader = Leader(kSidePlayer, kFirstX - 500'000);
    // Player routing returns false, while the computer routings below return true.
    EXPECT_FALSE(Fleet_SendToTown(leader, kEastTown));
    // Legs run to nodes 1 to 4, then slow for the leg to node 5, arrive at the town, and end with
    // a go-to back to the start x.
    EXPECT_EQ(RingEntries(leader),
              (std::vector<int32_t>{kGoTo, kGoTo, kGoTo, kGoTo, kSlow, kGoTo, kArriveAtTown, kGoTo}));
    // Legs carry code 23, the arrival 24 and the closing go-to 26.
    EXPECT_EQ(Codes(leader), (std::vector<int32_t>{23, 23, 23, 23, 23, 23, 24, 26}));
    EXPECT_EQ(GoToX(leader, 0), kFirstX);
    // Index 3 is node 4 at 103,000,000; index 5, after the slow, is node 5 at 104,000,000.
    EXPECT_EQ(GoToX(leader, 3), kFirstX + 3 * kSpacing);
    EXPECT_EQ(GoToX(leader, 5), kFirstX + 4 * kSpacing);
    EXPECT_EQ(GoToX(leader, 7), kFirstX - 500'000);
    EXPECT_EQ(leader->destinationTown, kEastTown);
    // The destination is kept both on the leader and in the campaign state.
    EXPECT_EQ(gCampaign.destinationTown, kEastTown);
}

TEST_F(FleetRoutingTest, PlayerToATownFromPort) {
    ShipObject* leader = Leader(kSidePlayer, kFirstX - 500'000);
    leader->header.flags |= OF_IN_PORT;
    Fleet_SendToTown(leader, kEastTown);
    // From port the ring opens with slow, go-to and resume, giving ten entries against eight at
    // sea. It closes the same way.
    EXPECT_EQ(RingEntries(leader),
              (std::vector<int32_t>{kSlow, kGoTo, kResume, kGoTo, kGoTo, kGoTo, kSlow, kGoTo, kArriveAtTown, kGoTo}));
    EXPECT_EQ(Codes(leader), (std::vector<int32_t>{23, 23, 23, 23, 23, 23, 23, 23, 24, 26}));
}

TEST_F(FleetRoutingTest, ComputerToATownInPortAndAtSea) {
    ShipObject* inPort = Leader(2, kFirstX - 500'000);
    inPort->header.flags |= OF_IN_PORT;
    // A computer fleet's legs carry code 31 and it ends on the NPC arrival, code 32, with no
    // closing go-to.
    EXPECT_TRUE(Fleet_SendToTown(inPort, kEastTown));
    EXPECT_EQ(RingEntries(inPort),
              (std::vector<int32_t>{kSlow, kGoTo, kResume, kGoTo, kGoTo, kGoTo, kSlow, kGoTo, kNpcArrive}));
    EXPECT_EQ(Codes(inPort), (std::vector<int32_t>{31, 31, 31, 31, 31, 31, 31, 31, 32}));

    ShipObject* atSea = Leader(2, kFirstX - 500'000);
    Fleet_SendToTown(atSea, kEastTown);
    // At sea the computer ring begins with resume instead of the slow and go-to used when leaving
    // port.
    EXPECT_EQ(RingEntries(atSea),
              (std::vector<int32_t>{kResume, kGoTo, kGoTo, kGoTo, kGoTo, kSlow, kGoTo, kNpcArrive}));
    EXPECT_EQ(Codes(atSea), (std::vector<int32_t>{31, 31, 31, 31, 31, 31, 31, 32}));
}

TEST_F(FleetRoutingTest, MissionAndControlledFleetsEndOnTheirOwnSteps) {
    ShipObject* mission = Leader(2, kFirstX);
    mission->fleetType = FLEET_MISSION;
    mission->header.flags |= OF_IN_PORT;
    Fleet_SendToTown(mission, kEastTown);
    // Mission and controlled fleets replace the arrival with their own last entries, 88 and 89,
    // both with code 22.
    EXPECT_EQ(OrderRing(mission).back(), (RingEntry{88, 22}));
    ShipObject* controlled = Leader(2, kFirstX);
    controlled->fleetType = FLEET_CONTROLLED;
    controlled->header.flags |= OF_IN_PORT;
    Fleet_SendToTown(controlled, kEastTown);
    EXPECT_EQ(OrderRing(controlled).back(), (RingEntry{89, 22}));
    EXPECT_EQ(controlled->destinationTown, kEastTown);
}

TEST_F(FleetRoutingTest, PortPointAndPointRings) {
    ShipObject* leader = Leader(kSidePlayer, kFirstX - 500'000);
    // The sea is open everywhere, so the direct line prunes every node away.
    Fleet_SendToPortPoint(leader, kFirstX + 2 * kSpacing, kRowY + 1000);
    // The stop and enter-port steps carry code 22, between a leg coded 23 and a closing go-to
    // coded 26.
    EXPECT_EQ(RingEntries(leader), (std::vector<int32_t>{kGoTo, kStop, kEnterPort, kGoTo}));
    EXPECT_EQ(Codes(leader), (std::vector<int32_t>{23, 22, 22, 26}));

    Fleet_RouteToPoint(leader, kFirstX + 2 * kSpacing, kRowY + 1000);
    // Routing to a point swaps enter port for arrive on map. From port, the closing code becomes
    // 25 instead.
    EXPECT_EQ(RingEntries(leader), (std::vector<int32_t>{kGoTo, kStop, kArriveOnMap, kGoTo}));
    EXPECT_EQ(Codes(leader), (std::vector<int32_t>{23, 22, 22, 26}));
    leader->header.flags |= OF_IN_PORT;
    Fleet_RouteToPoint(leader, kFirstX + 2 * kSpacing, kRowY + 1000);
    EXPECT_EQ(Codes(leader).back(), 25);

    ShipObject* computer = Leader(2, kFirstX - 500'000);
    Fleet_RouteToPoint(computer, kFirstX + 2 * kSpacing, kRowY + 1000);
    // The goal node lies within 1,024 units of the point: the start node, nodes 1..3, the point.
    EXPECT_EQ(RingEntries(computer), (std::vector<int32_t>{kGoTo, kGoTo, kGoTo, kGoTo, kGoTo, kStandBy}));
    EXPECT_EQ(Codes(computer), (std::vector<int32_t>{31, 31, 31, 31, 31, 22}));
    computer->fleetType = FLEET_PIRATEHUNTER;
    computer->header.flags |= OF_IN_PORT;
    computer->destinationTown = kWestTown;
    Fleet_RouteToPoint(computer, kFirstX + 2 * kSpacing, kRowY + 1000);
    // A pirate hunter in port with a destination town ends on the wander entry after four go-tos.
    EXPECT_EQ(RingEntries(computer), (std::vector<int32_t>{kGoTo, kGoTo, kGoTo, kGoTo, kNpcWander}));
}

// The player's berth is kept in the flagship's berth word and given back on the next routing, so
// computer fleets do not wait for it for ever.
TEST_F(FleetRoutingTest, PlayerBerthIsGivenBackWhenRoutedAgain) {
    // The east town gets two free berths, the first at chart node 4 and the second at node 5.
    gDockingNodes[kEastTown].nodes = {DockingNode{kEastTown, 4, 0, 0, 0}, DockingNode{kEastTown, 5, 0, 0, 0}};
    ShipObject* leader = Leader(kSidePlayer, kFirstX - 500'000);
    Fleet_SendToTown(leader, kEastTown);
    // The flagship takes the first free berth, index 0, and marks it occupied.
    EXPECT_EQ(leader->berth, 0);
    EXPECT_EQ(gDockingNodes[kEastTown].nodes[0].occupied, 1);
    EXPECT_EQ(GoToX(leader, 4), kFirstX + 3 * kSpacing);  // the berth's node ends the legs
    // Routing to the west town, which has no berths set, frees berth 0 and leaves the leader with
    // -1.
    Fleet_SendToTown(leader, kWestTown);
    EXPECT_EQ(gDockingNodes[kEastTown].nodes[0].occupied, 0);
    EXPECT_EQ(leader->berth, -1);
}

TEST_F(FleetRoutingTest, TraderWithNoSuitableTownNeverDrawsItsLastDestination) {
    // Twenty seeds show the choice does not depend on the draw.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Rand_Seed(seed);
        ShipObject* trader = Leader(2, kFirstX);
        trader->fleetType = FLEET_TRADE;
        // The trader starts at home in the west town, leaving the east town as the only other
        // destination.
        trader->homeTown = trader->destinationTown = kWestTown;
        ASSERT_TRUE(Fleet_ArriveAtTown(trader));
        EXPECT_EQ(trader->destinationTown, kEastTown);
        EXPECT_EQ(trader->lastTown, kWestTown);
        // Destroying the trader lets each seed start with the same ships.
        Obj_Destroy(Ship_Object(trader));
    }
}

// With no town to draw the trader goes home.
TEST_F(FleetRoutingTest, TraderWithNoTownAtAllStaysWithHome) {
    // Setting the east town's third value to zero leaves nothing to draw.
    TownFixture_Set(kEastTown, 5, 0, 2);
    ShipObject* trader = Leader(2, kFirstX);
    trader->fleetType = FLEET_TRADE;
    trader->homeTown = trader->destinationTown = kWestTown;
    ASSERT_TRUE(Fleet_ArriveAtTown(trader));
    EXPECT_EQ(trader->destinationTown, kWestTown);
}

TEST_F(FleetRoutingTest, TraderAwayFromHomeBuysAndHeadsHome) {
    ShipObject* trader = Leader(2, kFirstX);
    trader->fleetType = FLEET_TRADE;
    trader->homeTown = kWestTown;
    trader->destinationTown = kEastTown;
    // Arriving away from home records an arrival at the east town, keeps it as the last town and
    // sets course for home.
    Fleet_ArriveAtTown(trader);
    EXPECT_EQ(TownFixture_Arrivals(kEastTown), 1);
    EXPECT_EQ(trader->lastTown, kEastTown);
    EXPECT_EQ(trader->destinationTown, kWestTown);
}

// A hunter from a home country (its nation owns no Caribbean town) with no town to draw.
TEST_F(FleetRoutingTest, HunterWithNoHotspotAndNoTownTakesItsHomeTown) {
    constexpr uint8_t kHomeCountry = 82;
    // Towns 0 to 79 are reset so none can be drawn; the home country, 82, docks at node 1.
    for (uint8_t t = 0; t < 80; ++t) TownFixture_Set(t, 0, 0, 3);
    TownFixture_Set(kHomeCountry, 1, 0, 2);
    ShipObject* hunter = Leader(6, kFirstX + 3 * kSpacing);
    hunter->fleetType = FLEET_PIRATEHUNTER;
    hunter->homeTown = kHomeCountry;
    Rand_Seed(5);
    ASSERT_TRUE(Fleet_ArriveAtTown(hunter));
    EXPECT_EQ(hunter->destinationTown, kHomeCountry);
    // The hunter is moved to node 1, the home country's node, at kFirstX.
    EXPECT_EQ(hunter->header.x, kFirstX);
    const int next = Rand_Next();
    Rand_Seed(5);
    // The draw after arriving equals the first draw after seeding 5, so arriving used no random
    // numbers.
    EXPECT_EQ(next, Rand_Next());
}

TEST_F(FleetRoutingTest, HunterGoesToAHotspotAndLeavesAHostileHome) {
    // Puts the hotspot at node 5.
    Npc_SetSeamHotspot(5);
    ShipObject* hunter = Leader(6, kFirstX);
    hunter->fleetType = FLEET_PIRATEHUNTER;
    hunter->homeTown = kWestTown;
    ASSERT_TRUE(Fleet_ArriveAtTown(hunter));
    // A hunter at node 1 is sent toward the hotspot, and its ring ends on the wander entry.
    EXPECT_EQ(OrderRing(hunter).back().first, kNpcWander);
    // A hotspot at the node the hunter is on sends it nowhere.
    ShipObject* there = Leader(6, kFirstX + 4 * kSpacing);
    there->fleetType = FLEET_PIRATEHUNTER;
    there->homeTown = kWestTown;
    ASSERT_TRUE(Fleet_ArriveAtTown(there));
    EXPECT_TRUE(OrderRing(there).empty());
}

TEST_F(FleetRoutingTest, HunterWhoseHomeTurnedAgainstItIsRemoved) {
    // With the west town's attitude set to 2, the hunter's arrival returns -2 and marks it
    // destroyed.
    TownFixture_SetAttitude(kWestTown, 2);
    ShipObject* hunter = Leader(6, kFirstX);
    hunter->fleetType = FLEET_PIRATEHUNTER;
    hunter->homeTown = kWestTown;
    Order_Push(hunter, kOrderDeleteWhenDone, 1, Order_TradeArrival, ORDER_COMPUTER_ARRIVAL);
    EXPECT_EQ(Order_TradeArrival(Ship_Object(hunter)), -2);
    EXPECT_TRUE(hunter->header.flags & OF_DESTROYED);
}

TEST_F(FleetRoutingTest, TradeArrivalWaitsWhileTheStayRunsThenSails) {
    ShipObject* leader = Leader(2, kFirstX);
    ShipObject* member = Make(CLASS_SLOOP, 2);
    Fleet_Join(member, leader);
    // A guard fleet with both ships in port and the arrival order on top of the leader.
    leader->fleetType = FLEET_GUARD;
    leader->header.flags |= OF_IN_PORT;
    member->header.flags |= OF_IN_PORT;
    Order_Push(leader, kOrderDeleteWhenDone, 1, Order_TradeArrival, ORDER_COMPUTER_ARRIVAL);
    leader->stayInPort = 5;
    // While stayInPort is above zero, the arrival returns 0 and the member holds on a stop.
    EXPECT_EQ(Order_TradeArrival(Ship_Object(leader)), 0);
    EXPECT_EQ(RingEntries(member), (std::vector<int32_t>{kStop}));
    leader->stayInPort = 0;
    // At zero the arrival returns -1 and sets stayInPort to 1. The member leaves port and gets
    // keep station, entry 70.
    EXPECT_EQ(Order_TradeArrival(Ship_Object(leader)), -1);
    EXPECT_EQ(leader->stayInPort, 1);
    EXPECT_FALSE(member->header.flags & OF_IN_PORT);
    EXPECT_EQ(RingEntries(member), (std::vector<int32_t>{70}));
}

// Counts Order_Stop nodes among count siblings from first, recursing into each node's children. A
// null next pointer ends the walk early.
uint32_t CountStops(const BehaviourNode* first, uint32_t count) {
    uint32_t stops = 0;
    const BehaviourNode* node = first;
    for (uint32_t i = 0; node && i < count; ++i, node = node->next)
        stops += (node->routine == Order_Stop) + CountStops(node->firstChild, node->childCount);
    return stops;
}

// In battle a member that was far when it began runs its orders once in 256 ticks, while its near
// leader, waiting in port, runs every tick: the member keeps its station with one stop on top, and
// its tree saves and reads back.
TEST_F(FleetRoutingTest, AFarMemberWaitingInPortHoldsOneStopInBattle) {
    // Battle screen in scene mode 3, with a trade fleet formed up and the arrival order pushed on
    // the leader.
    gScreenId = SCREEN_BATTLE;
    gSceneMode = 3;
    ShipObject* leader = Leader(2, kFirstX);
    ShipObject* member = Make(CLASS_SLOOP, 2);
    Fleet_Join(member, leader);
    leader->fleetType = FLEET_TRADE;
    Fleet_FormUp(leader, ORDER_KEEP_STATION, false);
    Order_Push(leader, kOrderDeleteWhenDone, 1, Order_TradeArrival, ORDER_COMPUTER_ARRIVAL);
    leader->stayInPort = 5;
    // The leader is near and updates every tick, while the member is throttled.
    leader->header.flags |= OF_NEAR;
    member->header.flags |= OF_THROTTLED;
    for (uint64_t tick = 0; tick < 600; ++tick) {
        gStepCounter = tick;
        // Render lists are reset each tick before every object updates.
        Render_ResetLists();
        Obj_UpdateAll();
    }
    BehaviourNode* root = &member->header.root;
    ASSERT_NE(root->firstChild, nullptr);
    EXPECT_EQ(root->firstChild->orderCode, ORDER_KEEP_STATION) << "the station the arrival gave it";
    // Exactly one stop is in the member's whole tree, not one more per run of the arrival.
    EXPECT_EQ(CountStops(root->firstChild, root->childCount), 1u);
    ASSERT_TRUE(Behav_TreeSaves(root));
    // Serials restart from zero before numbering, so root->current->serial matches the saved tree.
    gBehaviourSerial = 0;
    Behav_NumberNodes(root);
    Writer out;
    Behav_SaveTree(out, root->firstChild, root->childCount);
    const std::vector<uint8_t> bytes = out.take();
    ShipObject* copy = Make(CLASS_SLOOP, 2);
    Reader in(bytes);
    // Loads into a fresh sloop's root with the original's child count, naming the current node by
    // its serial.
    ASSERT_TRUE(Behav_LoadObjectTree(in, &copy->header.root, root->childCount, root->current->serial));
    EXPECT_EQ(CountStops(copy->header.root.firstChild, copy->header.root.childCount), 1u);
    // The copy's current node is the stop, as it was on the member.
    EXPECT_EQ(copy->header.root.current->routine, Order_Stop);
}
}  // namespace
