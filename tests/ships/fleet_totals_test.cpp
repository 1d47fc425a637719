/*
 * Checks fleet totals and searches: sums over the ring, ship and officer counts, the nearest other
 * fleet, berths, alarms, stopping and sighting markers. FleetOfThree builds a side-2 fleet of a
 * galleon leading a brig and a rowing boat. Its guns, crews, loot and captives are set so each sum
 * has a known value. The destructor clears the sea chart and every town's berths, which some cases
 * fill.
 */
#include "ships/fleet_totals.h"

#include <gtest/gtest.h>

#include "runtime/behaviour.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_ring.h"
#include "ships/land_objects.h"
#include "ships/nav_network.h"
#include "ships/people_aboard.h"
#include "ships/ship_stores.h"
#include "ships/sighting_marker.h"
#include "tests/ships/ship_fixture.h"

namespace {
class FleetTotalsTest : public ShipTest {
protected:
    ~FleetTotalsTest() override {
        gSeaChart.clear();
        for (TownBerths& berths : gDockingNodes) berths = TownBerths{};
    }
    // Gives 28 guns, 64 sailors with 22 spare, 6 troops, 300 loot pesos, 1.5 jewels and 2 + 3 = 5
    // captives.
    ShipObject* FleetOfThree() {
        ShipObject* leader = Make(CLASS_GALLEON, 2);
        ShipObject* brig = Make(CLASS_BRIG, 2);
        ShipObject* boat = Make(CLASS_ROWING_BOAT, 2);
        Fleet_Join(brig, leader);
        Fleet_Join(boat, leader);
        Ship_AddGuns(leader, 20);
        Ship_AddGuns(brig, 8);
        Ship_AddSailors(leader, 50);  // galleon's second threshold 28: 22 spare
        Ship_AddSailors(brig, 10);    // below the brig's 11: none spare
        Ship_AddSailors(boat, 4);
        Ship_AddTroops(brig, 6);
        brig->lootPesos = 300;
        boat->lootJewels = 1.5f;
        boat->captiveSailors = 3;
        leader->captiveTroops = 2;
        return leader;
    }
};

TEST_F(FleetTotalsTest, TotalsWalkTheRingFromAnyMember) {
    ShipObject* leader = FleetOfThree();
    // The brig: each sum taken from a member matches the leader's.
    ShipObject* member = leader->nextInFleet;
    EXPECT_EQ(Fleet_SumGuns(member), 28);
    EXPECT_EQ(Fleet_SumSailors(member), 64);
    EXPECT_EQ(Fleet_SumSpareSailors(member), 22);
    EXPECT_EQ(Fleet_SumTroops(leader), 6);
    EXPECT_EQ(Fleet_SumLootPesos(leader), 300);
    EXPECT_FLOAT_EQ(Fleet_SumLootJewels(leader), 1.5f);
    EXPECT_EQ(Fleet_SumCaptives(leader), 5);
    // The rowing boat is left out, so three members count as 2 ships.
    EXPECT_EQ(Fleet_CountShips(leader), 2);
    // A null ship gives zero.
    EXPECT_EQ(Fleet_SumGuns(nullptr), 0);
}

TEST_F(FleetTotalsTest, ALoadedCountBeyondTheShipsAliveWalksEachShipOnce) {
    ShipObject* leader = FleetOfThree();
    leader->memberCount = INT32_MAX;  // the ring closes on itself: the count alone would never end
    // Each ship is summed once, so the totals match those of the normal count.
    EXPECT_EQ(Fleet_SumGuns(leader), 28);
    EXPECT_EQ(Fleet_SumSailors(leader), 64);
}

TEST_F(FleetTotalsTest, BoatsAloneMakeNoShips) {
    ShipObject* a = Make(CLASS_ROWING_BOAT);
    Fleet_Join(Make(CLASS_ROWING_BOAT), a);
    Fleet_Join(Make(CLASS_ROWING_BOAT), a);
    // Rowing boats alone count as no ships at all.
    EXPECT_EQ(Fleet_CountShips(a), 0);
}

TEST_F(FleetTotalsTest, FreeOfficersAreThoseWhoAreNotCaptains) {
    ShipObject* leader = FleetOfThree();
    WorldObject* officers[3];
    for (WorldObject*& officer : officers) {
        officer = Obj_Create(OBJ_LAND_UNIT);
        Land_AsUnit(officer)->kind = kKindSoldierOfficer;
        officer->side = 2;
    }
    // One officer goes on the galleon and two on the brig.
    Ship_AddPerson(leader, officers[0]);
    Ship_AddPerson(leader->nextInFleet, officers[1]);
    Ship_AddPerson(leader->nextInFleet, officers[2]);
    // Each ship takes one captain, leaving one of the brig's officers free.
    Ship_ChooseCaptain(leader);
    Ship_ChooseCaptain(leader->nextInFleet);
    EXPECT_EQ(Fleet_CountFreeOfficers(leader), 1);
    WorldObject* free = Fleet_FindFreeOfficer(leader);
    ASSERT_NE(free, nullptr);
    EXPECT_FALSE(free->flags & PF_CAPTAIN);
    // The free officer is unmarked as captain and aboard the brig.
    EXPECT_EQ(Ship_OfPerson(free), leader->nextInFleet);
}

TEST_F(FleetTotalsTest, NearestOtherFleetSkipsTheShipsOwn) {
    ShipObject* own = FleetOfThree();
    ShipObject* far = Make(CLASS_SLOOP, 3);
    ShipObject* near = Make(CLASS_SLOOP, 4);
    far->header.x = 100000;
    near->header.x = 40000;
    // From a member, the search skips all three ships of its own fleet. It picks the side-4 sloop
    // at 40,000 over the side-3 one at 100,000.
    EXPECT_EQ(Fleet_FindNearestOtherFleet(own->nextInFleet), near);
}

TEST_F(FleetTotalsTest, BerthsGoToFleetLeadersOfCaribbeanTowns) {
    // Town 12 gets two berths, the first already occupied.
    gDockingNodes[12].nodes.resize(2);
    gDockingNodes[12].nodes[0].occupied = 1;
    ShipObject* leader = FleetOfThree();
    // The leader takes the free second berth, and its index is kept in berth.
    ASSERT_EQ(Ship_TakeBerth(leader, 12), &gDockingNodes[12].nodes[1]);
    EXPECT_EQ(leader->berth, 1);
    EXPECT_EQ(gDockingNodes[12].nodes[1].occupied, 1);
    // Full: counted as overflow.
    ShipObject* other = Make(CLASS_BRIG, 3);
    // Another leader finds town 12 full: it gets null and berth -1, and the town's overflow count
    // rises to 1.
    EXPECT_EQ(Ship_TakeBerth(other, 12), nullptr);
    EXPECT_EQ(other->berth, -1);
    EXPECT_EQ(gDockingNodes[12].overflow, 1);
    // A member, a home country, a town without berths.
    EXPECT_EQ(Ship_TakeBerth(leader->nextInFleet, 3), nullptr);
    EXPECT_EQ(leader->nextInFleet->berth, -1);
    EXPECT_EQ(Ship_TakeBerth(other, 80), nullptr);
    EXPECT_EQ(Ship_TakeBerth(other, 81), nullptr);
    EXPECT_EQ(Ship_TakeBerth(other, 4), nullptr);
    // A town without berths gets no overflow counted.
    EXPECT_EQ(gDockingNodes[4].overflow, 0);
}

TEST_F(FleetTotalsTest, AlarmAgainstThePlayerReachesTheSameNationNearby) {
    ShipObject* fleet = FleetOfThree();
    ShipObject* nearby = Make(CLASS_BRIG, 2);
    nearby->distanceToPlayer = 100000;
    ShipObject* farAway = Make(CLASS_BRIG, 2);
    farAway->distanceToPlayer = 0x78000;
    ShipObject* otherNation = Make(CLASS_BRIG, 3);
    otherNation->distanceToPlayer = 100000;
    Fleet_RaiseAlarm(fleet, 0x2, kSidePlayer);
    // The fleet's member takes the alarm flag 0x2, and its hostileNations becomes 0x20.
    EXPECT_EQ(fleet->nextInFleet->aiFlags, 0x2u);
    EXPECT_EQ(fleet->nextInFleet->hostileNations, 0x20);
    // A same-side ship 100,000 from the player gets 0x40 instead. The one at 0x78000 and the
    // side-3 ship are untouched.
    EXPECT_EQ(nearby->aiFlags, 0x40u);
    EXPECT_EQ(nearby->hostileNations, 0x20);
    EXPECT_EQ(farAway->aiFlags, 0u);
    EXPECT_EQ(otherNation->aiFlags, 0u);

    nearby->aiFlags = 0;
    // An alarm of 0x800000 does not spread to the nearby ship.
    Fleet_RaiseAlarm(fleet, 0x800000, kSidePlayer);
    EXPECT_EQ(nearby->aiFlags, 0u);
}

TEST_F(FleetTotalsTest, StoppingAtOnceHaltsEveryMember) {
    ShipObject* leader = FleetOfThree();
    leader->currentSpeed = 200;
    // Each ship of the fleet stops: speed zero, speed override set, and a tree of two nodes
    // counted from its root.
    Fleet_StopAll(leader, true);
    ShipObject* ship = leader;
    for (int i = 0; i < 3; ++i, ship = ship->nextInFleet) {
        EXPECT_EQ(ship->currentSpeed, 0);
        EXPECT_TRUE(ship->header.flags & OF_SPEED_OVERRIDE);
        EXPECT_EQ(Behav_CountNodes(&ship->header.root), 2u);
    }
}

TEST_F(FleetTotalsTest, ASightedShipGetsOneMarkerOnTheNearestNode) {
    gSeaChart.assign(2, NavNode{});
    // Node 0 stays the placeholder; node 1 is at x 90,000.
    gSeaChart[1].x = 90000;
    ShipObject* lookout = Make(CLASS_BRIG, 2);
    ShipObject* player = Make(CLASS_SLOOP, kSidePlayer);
    player->header.x = 80000;
    lookout->contacts[0] = player;
    lookout->contactCount = 1;
    // The lookout's one contact is the player at x 80,000.
    Ship_DropSightingMarkers(lookout);
    WorldObject* marker = Obj_Resolve(player->sightingMarker);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->x, 90000);
    // The marker stands at node 1's x with a lifetime of 80 and is counted on that node.
    EXPECT_EQ(reinterpret_cast<SightingMarker*>(marker)->lifetime, 80);
    EXPECT_EQ(gSeaChart[1].markerCount, 1);
    // While the player's marker exists, a second drop leaves none.
    Ship_DropSightingMarkers(lookout);
    EXPECT_EQ(gSeaChart[1].markerCount, 1);
    // Once the marker is gone a new one can be left.
    Obj_Destroy(marker);
    Ship_DropSightingMarkers(lookout);
    // The node's count stays at 1 after the marker is destroyed, so the new marker brings it to 2.
    EXPECT_EQ(gSeaChart[1].markerCount, 2);
    // In port the player is not seen.
    Obj_Destroy(Obj_Resolve(player->sightingMarker));
    player->header.flags |= OF_IN_PORT;
    Ship_DropSightingMarkers(lookout);
    // In port the player gets no marker.
    EXPECT_EQ(Obj_Resolve(player->sightingMarker), nullptr);
}
}  // namespace
