/*
 * Tests computer-fleet behaviour routines by calling them one tick at a time. They cover arriving
 * at a town and asking for a berth, steering onto the berth's docking node, the two finish steps
 * that put a fleet in port, and a pirate hunter choosing where to sail. Each routine works on the
 * ship's behaviour node chain, and the tests check which routine or order code that chain holds
 * afterwards. The fixture provides the towns and addBerth, which places docking nodes at a town.
 */
#include "economy/npc_behaviours.h"

#include <gtest/gtest.h>

#include "economy/npc_spawn.h"
#include "economy/town_arrivals.h"
#include "npc_fixture.h"
#include "runtime/behaviour.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_routing.h"
#include "ships/ship_orders.h"

namespace {

class NpcBehavioursTest : public NpcFixture {
protected:
    // A leader at sea bound for the town, its arrival chain current.
    static ShipObject* Arriving(uint8_t town) {
        ShipObject* ship = Ship_Create(CLASS_BRIG, 2);
        ship->destinationTown = town;
        ship->homeTown = kHome;
        ship->header.x = 10;
        ship->header.y = 20;
        // Makes Npc_ArriveTownTick the current routine, as it would be for a leader at sea bound
        // for the town.
        Order_Push(ship, BEHAV_DELETE_WHEN_DONE, 1, Npc_ArriveTownTick, ORDER_COMPUTER_ARRIVAL);
        return ship;
    }
    static BehaviourFn Current(ShipObject* ship) { return ship->header.root.current->routine; }
};

// With a free berth, the first tick claims berth 0 and marks it occupied. It then makes the
// current node a leg order followed by the approach and the first finish step.
TEST_F(NpcBehavioursTest, WithABerthTheLeaderSailsToItThenGlidesOn) {
    addBerth(kOther, 4, 96, 0);
    ShipObject* ship = Arriving(kOther);
    EXPECT_EQ(Npc_ArriveTownTick(Ship_Object(ship)), 0);
    EXPECT_EQ(ship->berth, 0);
    EXPECT_EQ(gDockingNodes[kOther].nodes[0].occupied, 1);
    BehaviourNode* go = ship->header.root.current;
    EXPECT_EQ(go->orderCode, ORDER_COMPUTER_LEG);
    EXPECT_EQ(go->next->routine, Npc_ApproachDockTick);
    EXPECT_EQ(go->next->next->routine, Npc_FinishStep1);
}

// At the home country, which has no berth, the fleet finishes at once. At a town whose only berth
// is taken, the ship keeps the arrival routine with berth -1, so it asks again on the next tick.
TEST_F(NpcBehavioursTest, AFullHomeCountryFinishesAFullTownWaits) {
    ShipObject* home = Arriving(kHomeCountry);
    Npc_ArriveTownTick(Ship_Object(home));
    EXPECT_EQ(Current(home), Npc_FinishStep1);
    addBerth(kOther, 4, 96, 0);
    gDockingNodes[kOther].nodes[0].occupied = 1;
    ShipObject* waiting = Arriving(kOther);
    Npc_ArriveTownTick(Ship_Object(waiting));
    EXPECT_EQ(Current(waiting), Npc_ArriveTownTick);
    EXPECT_EQ(waiting->berth, -1);
    // A town without any docking node can never give a berth: the fleet finishes there too.
    ShipObject* bare = Arriving(kThird);
    Npc_ArriveTownTick(Ship_Object(bare));
    EXPECT_EQ(Current(bare), Npc_FinishStep1);
    ShipObject* member = Ship_Create(CLASS_BRIG, 2);
    Fleet_Join(member, bare);
    // A fleet member, as opposed to a leader, returns 0 from the arrival tick.
    EXPECT_EQ(Npc_ArriveTownTick(Ship_Object(member)), 0);
}

// Off the sea map a near leader asks for its berth on one step in sixteen, by its phase and the
// step counter, while no object is made.
TEST_F(NpcBehavioursTest, ANearLeaderOffTheSeaMapAsksOnItsSixteenthStep) {
    addBerth(kOther, 4, 96, 0);
    gScreenId = SCREEN_SAILING;
    ShipObject* ship = Arriving(kOther);
    ship->header.flags |= OF_NEAR;
    uint64_t askedAt = 0;
    // Steps 0x100 to 0x10F are tried, and the loop stops as soon as the routine changes. The step
    // that asked is the one whose low four bits match the ship's phase.
    for (uint64_t step = 0x100; step < 0x110 && Current(ship) == Npc_ArriveTownTick; ++step) {
        gStepCounter = step;
        Npc_ArriveTownTick(Ship_Object(ship));
        askedAt = step;
    }
    EXPECT_EQ(ship->header.root.current->orderCode, ORDER_COMPUTER_LEG) << "bound for its berth";
    EXPECT_EQ(gDockingNodes[kOther].nodes[0].occupied, 1);
    EXPECT_EQ(askedAt & 15u, ship->header.phase & 15u);
    gStepCounter = 0;
    gScreenId = SCREEN_SEA_MAP;
}

struct ApproachCase {
    uint32_t screen;
    int32_t startDistance;
    bool atOnce;
};

// Whether the approach ends on its first tick depends on the screen. On the sea map it ends at any
// distance, even 100000. While sailing, 2560 ends it but 2600 does not; in battle, 32 ends it but
// 40 does not. Every case must reach the node's x within 200 ticks.
TEST_F(NpcBehavioursTest, TheApproachEndsByScreen) {
    addBerth(kOther, 4, 64, 0);
    const ApproachCase cases[] = {
        {SCREEN_SEA_MAP, 100000, true}, {SCREEN_SAILING, 2560, true}, {SCREEN_SAILING, 2600, false},
        {SCREEN_BATTLE, 32, true},      {SCREEN_BATTLE, 40, false},
    };
    for (const ApproachCase& c : cases) {
        gScreenId = c.screen;
        ShipObject* ship = Ship_Create(CLASS_BRIG, 2);
        ship->destinationTown = kOther;
        ship->berth = 0;
        ship->header.heading = 64;
        ship->header.x = gSeaChart[4].x - c.startDistance;
        ship->header.y = gSeaChart[4].y;
        EXPECT_EQ(Npc_ApproachDockTick(Ship_Object(ship)) == kBehaviourDone, c.atOnce)
            << c.screen << " " << c.startDistance;
        int ticks = 0;
        while (ticks < 200 && ship->header.x != gSeaChart[4].x) {
            Npc_ApproachDockTick(Ship_Object(ship));
            ++ticks;
        }
        EXPECT_LT(ticks, 200);
    }
    gScreenId = SCREEN_SEA_MAP;
}

// The heading turns by at most 4 a tick: from 50 to 54, then 58 and 62, and the fourth tick turns
// only the remaining 2, to 64, and reports done. Each tick closes 1/16 of the remaining distance,
// so 16000 becomes 15000.
TEST_F(NpcBehavioursTest, TheApproachTurnsFourStepsATick) {
    addBerth(kOther, 4, 64, 0);
    ShipObject* ship = Ship_Create(CLASS_BRIG, 2);
    ship->destinationTown = kOther;
    ship->berth = 0;
    ship->header.heading = 50;
    ship->header.x = gSeaChart[4].x - 16000;
    ship->header.y = gSeaChart[4].y;
    EXPECT_EQ(Npc_ApproachDockTick(Ship_Object(ship)), 0);
    EXPECT_EQ(ship->header.heading, 54);
    EXPECT_NEAR(ship->header.x, gSeaChart[4].x - 15000, 1);  // 1/16 of the way
    for (int i = 0; i < 2; ++i) Npc_ApproachDockTick(Ship_Object(ship));
    EXPECT_EQ(Npc_ApproachDockTick(Ship_Object(ship)), kBehaviourDone);
    EXPECT_EQ(ship->header.heading, 64);
}

// Each finish step replaces its node's routine with the next one. The second step installs
// Order_TradeArrival and sets the in-port flag.
TEST_F(NpcBehavioursTest, TheFinishStepsSwapTheNodesRoutine) {
    ShipObject* ship = Arriving(kOther);
    EXPECT_EQ(Npc_FinishStep1(Ship_Object(ship)), 0);
    EXPECT_EQ(Current(ship), Npc_FinishStep2);
    EXPECT_EQ(Npc_FinishStep2(Ship_Object(ship)), 0);
    EXPECT_EQ(Current(ship), Order_TradeArrival);
    EXPECT_TRUE(ship->header.flags & OF_IN_PORT);
    EXPECT_EQ(Npc_DoneStep(Ship_Object(ship)), kBehaviourDone);
    EXPECT_EQ(Npc_ContinueStep(Ship_Object(ship)), 0);
}

// At 100000 away, the hunter follows the player: it records the distance and keeps kHome as its
// destination. At 5000000 away, it draws a town below 80 that either has a size or belongs to
// nation 2.
TEST_F(NpcBehavioursTest, AHunterChasesTheNearPlayerElseSailsToATown) {
    ShipObject* player = Ship_Create(CLASS_SLOOP, kSidePlayer);
    gPlayerFlagship = Ship_Object(player);
    ShipObject* hunter = Npc_SpawnHunterShip(kHome);
    ASSERT_NE(hunter, nullptr);
    player->header.x = hunter->header.x + 100000;
    player->header.y = hunter->header.y;
    Npc_WanderTick(Ship_Object(hunter));
    EXPECT_EQ(hunter->distanceToPlayer, 100000);
    EXPECT_EQ(hunter->destinationTown, kHome);
    player->header.x = hunter->header.x + 5000000;
    Npc_WanderTick(Ship_Object(hunter));
    EXPECT_TRUE(hunter->destinationTown < 80);
    EXPECT_TRUE(gTowns[hunter->destinationTown].size != 0 || gTowns[hunter->destinationTown].nation == 2);
}

// When no town qualifies, the destination falls back to the hunter's home town.
TEST_F(NpcBehavioursTest, AHunterWithNoTownToDrawSailsHome) {
    gTowns = {};
    gTowns[kHomeCountry].nation = 4;  // no town 0..79 of its nation, none with a size
    ShipObject* hunter = Ship_Create(CLASS_BRIG, 4);
    hunter->homeTown = kHomeCountry;
    hunter->destinationTown = kOther;
    Npc_WanderTick(Ship_Object(hunter));
    EXPECT_EQ(hunter->destinationTown, kHomeCountry);
}

}  // namespace
