#include "economy/town_ships.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy/patrol_orders.h"
#include "economy/town_arrivals.h"
#include "npc_fixture.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_routing.h"

namespace {

class TownShipsTest : public NpcFixture {
protected:
    TownShipsTest() {
        auto& t = gShipTables;
        t.shipGen = {};
        for (auto& row : t.shipGen) row = {60000, 60000, {}};
        t.townKinds = {};
        t.townKinds[0].groups[0] = {1, 0};  // one cargo ship
        t.townKinds[1].groups[1] = {2, 0};  // two merchants
        t.townKinds[3].groups[2] = {1, 0};  // a warship: the replacements
    }
    static std::vector<ShipObject*> Ships() {
        std::vector<ShipObject*> ships;
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
            if (!(o->flags & OF_DESTROYED)) ships.push_back(Ship_From(o));
        }
        return ships;
    }
    static std::vector<ShipObject*> Leaders() {
        std::vector<ShipObject*> leaders;
        for (ShipObject* s : Ships()) {
            if (s->header.flags & OF_FLEET_LEADER) leaders.push_back(s);
        }
        return leaders;
    }
};

TEST_F(TownShipsTest, TheThresholdGatesRowsAndRisesPastEachRowUsed) {
    gShipTables.shipGen[0] = {300, 700, {1, 0, 0, 0, 0}};
    gShipTables.shipGen[1] = {501, 1000, {0, 1, 0, 0, 0}};
    gTowns[kHome].size = 600;
    gTowns[kHome].shipGenThreshold = 501;
    Npc_GenerateTownShips(kHome);
    // The first row holds 600 and the town is past the threshold; it then rises to 701.
    EXPECT_EQ(gTowns[kHome].shipsGenerated, 1);
    EXPECT_EQ(gTowns[kHome].shipGenThreshold, 701);
    EXPECT_EQ(Ships().size(), 1u);
    Npc_GenerateTownShips(kHome);
    EXPECT_EQ(Ships().size(), 1u);
    gTowns[kHome].size = 800;  // grown into the next row
    Npc_GenerateTownShips(kHome);
    EXPECT_EQ(gTowns[kHome].shipsGenerated, 2);
    EXPECT_EQ(gTowns[kHome].shipGenThreshold, 1001);
}

TEST_F(TownShipsTest, ABlockedTownKeepsItsReplacementsAnEmptyOneMakesNothing) {
    gShipTables.shipGen[0] = {0, 2000, {1, 0, 0, 0, 0}};
    gTowns[kHome].blocked = 1;
    gTowns[kHome].pendingReplacements = 2;
    Npc_GenerateTownShips(kHome);
    EXPECT_TRUE(Ships().empty());
    EXPECT_EQ(gTowns[kHome].pendingReplacements, 2);
    gTowns[kHome].blocked = 0;
    gTowns[kHome].size = 0;
    Npc_GenerateTownShips(kHome);
    EXPECT_TRUE(Ships().empty());
    gTowns[kHome].size = 1000;
    Npc_GenerateTownShips(kHome);
    EXPECT_EQ(gTowns[kHome].pendingReplacements, 0);
    int warships = 0;
    for (ShipObject* s : Ships()) warships += s->npcRole == kRoleWarship;
    EXPECT_EQ(warships, 2);
}

TEST_F(TownShipsTest, AKindWithoutCargoShipsIsLedByItsFirstMerchant) {
    ShipObject* leader = Npc_SpawnTownShip(kHome, 1);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->npcRole, kRoleMerchant);
    EXPECT_EQ(leader->memberCount, 2);
    // Stopped at once, with the trade arrival under the stop.
    EXPECT_EQ(leader->header.root.current->parent->routine, Order_TradeArrival);
    ShipObject* member = leader->nextInFleet;
    EXPECT_EQ(member->homeTown, kHome);
    EXPECT_EQ(member->header.heading, leader->header.heading);
    for (ShipObject* s : {leader, member}) {
        EXPECT_GE(s->stayInPort, 50);
        EXPECT_LT(s->stayInPort, 1250);
    }
}

TEST_F(TownShipsTest, PortStaysGrowWithTheFleet) {
    const struct {
        int ships;
        int spread;
    } cases[] = {{1, 1000}, {2, 1200}, {3, 1500}, {4, 1750}, {9, 1750}};
    for (const auto& c : cases) {
        int low = 10000;
        int high = 0;
        for (int i = 0; i < 4000; ++i) {
            const int stay = Npc_DrawPortStay(c.ships);
            low = std::min(low, stay);
            high = std::max(high, stay);
        }
        EXPECT_EQ(low, 50) << c.ships;
        EXPECT_EQ(high, 50 + c.spread - 1) << c.ships;
    }
}

TEST_F(TownShipsTest, APatrolOfMinimumTwoAndExtraThreeHasTwoToFourShips) {
    gShipTables.patrolKinds[0] = {2, 3};
    int low = 100;
    int high = 0;
    for (int i = 0; i < 40; ++i) {
        ShipObject* leader = Npc_SpawnPatrolFleet(kHome, 0);
        ASSERT_NE(leader, nullptr);
        low = std::min(low, leader->memberCount);
        high = std::max(high, leader->memberCount);
        Obj_DestroyAll();
    }
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 4);
    gShipTables.patrolKinds[1] = {0, 3};
    EXPECT_EQ(Npc_SpawnPatrolFleet(kHome, 1), nullptr);
}

TEST_F(TownShipsTest, APatrolSailsItsRouteOrStaysInTownWithoutOne) {
    gShipTables.patrolKinds[0] = {2, 0};
    ShipObject* idle = Npc_SpawnPatrolFleet(kHome, 0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->header.x, gSeaChart[1].x);  // the town's dock node
    PatrolPoint a{};
    a.x = 700000;
    a.y = 80000;
    PatrolPoint b = a;
    b.x = 750000;
    gPatrolRoutes[kHome].routes.assign(1, PatrolRoute{{a, b}, 3});
    gPatrolRoutes[kHome].count = 1;
    ShipObject* leader = Npc_SpawnPatrolFleet(kHome, 0);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->patrolRoute, 3);
    EXPECT_EQ(leader->header.x, a.x);
    EXPECT_EQ(leader->header.y, a.y);
    EXPECT_FALSE(leader->header.flags & OF_IN_PORT);
}

struct FormationCase {
    uint8_t direction;
    int32_t leaderDx, leaderDy;  // in units of n x 2,048
    int32_t memberDx, memberDy;  // in units of k x 2,048
};

TEST_F(TownShipsTest, FormationsLineTheFleetUpByTheBerthsDirection) {
    const FormationCase cases[] = {
        {0, 1, 0, 1, 0},   {1, 1, 1, -1, -1},  {2, 0, 1, 0, -1}, {3, -1, 1, -1, -1},
        {4, -1, 0, -1, 0}, {5, -1, -1, -1, 1}, {6, 0, -1, 0, 1}, {7, 1, -1, 1, 1},
    };
    for (const FormationCase& c : cases) {
        Obj_DestroyAll();
        gDockingNodes[kHome] = {};
        addBerth(kHome, 2, 0, c.direction);
        ShipObject* leader = Ship_Create(CLASS_BRIG, 2);
        std::vector<ShipObject*> members;
        for (int k = 1; k < 3; ++k) {
            members.push_back(Ship_Create(CLASS_BRIG, 2));
            Fleet_Join(members.back(), leader);
        }
        leader->lastTown = kHome;
        leader->berth = 0;
        leader->header.x = 400000;
        leader->header.y = 300000;
        Npc_ArrangeFormation(members[0]);
        const int32_t s = 3 * 2048;
        EXPECT_EQ(leader->header.x, 400000 + c.leaderDx * s) << int(c.direction);
        EXPECT_EQ(leader->header.y, 300000 + c.leaderDy * s) << int(c.direction);
        for (int k = 1; k < 3; ++k) {
            EXPECT_EQ(members[k - 1]->header.x, leader->header.x + c.memberDx * 2048 * k) << int(c.direction);
            EXPECT_EQ(members[k - 1]->header.y, leader->header.y + c.memberDy * 2048 * k) << int(c.direction);
        }
    }
}

TEST_F(TownShipsTest, ALeaderWithoutABerthLinesUpEastwardsAndALoneShipStays) {
    addBerth(kHome, 2, 0, 6);
    ShipObject* leader = Ship_Create(CLASS_BRIG, 2);
    ShipObject* member = Ship_Create(CLASS_BRIG, 2);
    Fleet_Join(member, leader);
    leader->lastTown = kHome;
    leader->header.x = 1000;
    leader->header.y = 2000;
    for (int16_t berth : {-1, 5}) {
        leader->berth = berth;
        Npc_ArrangeFormation(leader);
        EXPECT_EQ(leader->header.x, 1000);
        EXPECT_EQ(member->header.x, 1000 + 2048);
        EXPECT_EQ(member->header.y, 2000);
    }
    ShipObject* lone = Ship_Create(CLASS_BRIG, 2);
    lone->lastTown = kHome;
    lone->berth = 0;
    lone->header.x = 5;
    Npc_ArrangeFormation(lone);
    EXPECT_EQ(lone->header.x, 5);
}

}  // namespace
