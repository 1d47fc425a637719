/*
 * Checks the fleet ring: ships are linked in a circle through nextInFleet and prevInFleet, each
 * member points at its leader, and the leader holds memberCount. Members walks exactly memberCount
 * steps from the leader and checks each back link and leader pointer. It also requires the walk to
 * end on the leader, so a wrong count or a broken link fails the case. The cases cover joining,
 * leaving, handing over the lead, destruction, the flagship and its screen masks, corrupt counts
 * and rings, and the end of the career.
 */
#include "ships/fleet_ring.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontend/career_screens.h"
#include "tests/ships/ship_fixture.h"

namespace {
class FleetRingTest : public ShipTest {
protected:
    // The ring walked from the leader: every member once, each pointing at the leader.
    static std::vector<ShipObject*> Members(ShipObject* leader) {
        std::vector<ShipObject*> members;
        ShipObject* ship = leader;
        for (int32_t i = 0; i < leader->memberCount; ++i, ship = ship->nextInFleet) {
            members.push_back(ship);
            EXPECT_EQ(ship->nextInFleet->prevInFleet, ship);
            if (ship != leader) {
                EXPECT_EQ(ship->leader, leader);
            }
        }
        // After memberCount steps the walk must be back at the leader; a count too high or too low
        // lands elsewhere.
        EXPECT_EQ(ship, leader);
        return members;
    }
};

TEST_F(FleetRingTest, JoiningLinksBeforeTheLeaderAndTakesItsSide) {
    // Make's second argument is the side: a is of side 2, b and c of side 3.
    ShipObject* a = Make(CLASS_GALLEON, 2);
    ShipObject* b = Make(CLASS_BRIG, 3);
    ShipObject* c = Make(CLASS_SLOOP, 3);
    b->speedLimit = 40;
    Fleet_Join(b, a);
    Fleet_Join(c, b);  // a member's fleet is its leader's
    // The order a, b, c shows each joiner linked in just before the leader, at the ring's tail.
    EXPECT_EQ(Members(a), (std::vector<ShipObject*>{a, b, c}));
    EXPECT_EQ(b->header.side, 2);
    EXPECT_EQ(c->header.side, 2);
    // Joining resets the member's speed limit to the no-limit value 0x7fffffff.
    EXPECT_EQ(b->speedLimit, 0x7fffffff);
    EXPECT_FALSE(b->header.flags & OF_FLEET_LEADER);

    Fleet_Join(c, a);  // already in it
    // Joining a fleet already joined, or joining a ship to itself, changes nothing.
    Fleet_Join(a, a);
    EXPECT_EQ(Members(a), (std::vector<ShipObject*>{a, b, c}));

    // Joining a ship that is between fleets makes it a fleet of its own first.
    ShipObject* loose = Make(CLASS_PINNACE, 4);
    Fleet_Leave(loose);
    // c leaves a's ring and forms the new one in a single call.
    Fleet_Join(c, loose);
    EXPECT_EQ(Members(loose), (std::vector<ShipObject*>{loose, c}));
    EXPECT_EQ(Members(a), (std::vector<ShipObject*>{a, b}));
}

TEST_F(FleetRingTest, JoiningABoatLedFleetMakesTheShipLeader) {
    ShipObject* boat = Make(CLASS_ROWING_BOAT);
    ShipObject* ship = Make(CLASS_PINNACE);
    // A rowing boat cannot keep the lead, so the joining ship takes it and the boat's screen mask
    // narrows to battle only.
    Fleet_Join(ship, boat);
    EXPECT_TRUE(ship->header.flags & OF_FLEET_LEADER);
    EXPECT_FALSE(boat->header.flags & OF_FLEET_LEADER);
    EXPECT_EQ(boat->header.screenMask, OBJ_SCREEN_BATTLE);
    EXPECT_EQ(Members(ship).size(), 2u);
}

TEST_F(FleetRingTest, LeaderLeavingHandsOverToTheFirstSailingMember) {
    ShipObject* leader = Make(CLASS_GALLEON);
    ShipObject* boat = Make(CLASS_ROWING_BOAT);
    ShipObject* ship = Make(CLASS_BRIG);
    Fleet_Join(boat, leader);
    Fleet_Join(ship, leader);
    leader->aiFlags = 0x55;
    leader->aiBytes[3] = 9;
    leader->fleetCounters = {1, 2, 3};
    // The lead skips the rowing boat and passes to the brig, together with the AI flags, AI bytes
    // and fleet counters. The departed ship keeps no leader, links or leader flag.
    Fleet_Leave(leader);
    EXPECT_EQ(Members(ship), (std::vector<ShipObject*>{ship, boat}));
    EXPECT_EQ(ship->aiFlags, 0x55u);
    EXPECT_EQ(ship->aiBytes[3], 9);
    EXPECT_EQ(ship->fleetCounters[1], 2);
    EXPECT_EQ(leader->leader, nullptr);
    EXPECT_EQ(leader->nextInFleet, nullptr);
    EXPECT_FALSE(leader->header.flags & OF_FLEET_LEADER);

    // Only rowing boats left behind: the first of them leads.
    ShipObject* second = Make(CLASS_ROWING_BOAT);
    Fleet_Join(second, ship);
    Fleet_Leave(ship);
    EXPECT_EQ(Members(boat), (std::vector<ShipObject*>{boat, second}));
}

// Rings and counts as a saved game may leave them: every walk ends at the ships there are.
TEST_F(FleetRingTest, ACountFarAboveTheShipsOrARingThatNeverClosesEndsTheWalk) {
    ShipObject* a = Make(CLASS_GALLEON);
    ShipObject* b = Make(CLASS_BRIG);
    ShipObject* c = Make(CLASS_SLOOP);
    Fleet_Join(b, a);
    Fleet_Join(c, a);
    // The count far exceeds the ships alive, yet making c leader still reaches every member.
    a->memberCount = 0x7fffffff;
    Fleet_MakeLeader(c);
    EXPECT_EQ(b->leader, c);
    EXPECT_EQ(a->leader, c);

    // b -> c -> b never comes back to a.
    ShipObject* d = Make(CLASS_SLOOP);
    d->nextInFleet = b;
    b->nextInFleet = c;
    c->nextInFleet = b;
    c->header.flags &= ~OF_FLEET_LEADER;
    d->leader = nullptr;
    // d's ring never returns to d, and its count must still stay within one more than the live
    // ships.
    Fleet_MakeLeader(d);
    EXPECT_TRUE(d->header.flags & OF_FLEET_LEADER);
    EXPECT_LE(d->memberCount, gObjectTypes[OBJ_SHIP].liveCount + 1);
}

TEST_F(FleetRingTest, DestroyingAMemberTakesItOutOfTheRing) {
    ShipObject* a = Make(CLASS_GALLEON);
    ShipObject* b = Make(CLASS_BRIG);
    ShipObject* c = Make(CLASS_SLOOP);
    Fleet_Join(b, a);
    Fleet_Join(c, a);
    Obj_Destroy(Ship_Object(b));
    EXPECT_EQ(Members(a), (std::vector<ShipObject*>{a, c}));
    // Destroying the leader hands the fleet to c, which is then alone.
    Obj_Destroy(Ship_Object(a));
    EXPECT_EQ(Members(c), (std::vector<ShipObject*>{c}));
}

TEST_F(FleetRingTest, DestroyedFlagshipPassesTheFlagOrLeavesNone) {
    ShipObject* flagship = Make(CLASS_FRIGATE, kSidePlayer);
    ShipObject* second = Make(CLASS_SLOOP, kSidePlayer);
    Fleet_Join(second, flagship);
    Obj_Destroy(Ship_Object(flagship));
    // The flag passes to the next ship of the fleet; once none is left the flagship becomes null.
    EXPECT_EQ(gPlayerFlagship, Ship_Object(second));
    Obj_Destroy(Ship_Object(second));
    EXPECT_EQ(gPlayerFlagship, nullptr);
}

TEST_F(FleetRingTest, NewLeaderOfThePlayersFleetBecomesTheFlagship) {
    ShipObject* flagship = Make(CLASS_FRIGATE, kSidePlayer);
    // The first player ship made becomes the flagship by itself, shown on the map, sailing and
    // battle screens.
    EXPECT_EQ(gPlayerFlagship, Ship_Object(flagship));
    EXPECT_EQ(flagship->header.screenMask, OBJ_SCREEN_MAP | OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE);
    ShipObject* other = Make(CLASS_SLOOP, kSidePlayer);
    EXPECT_EQ(gPlayerFlagship, Ship_Object(flagship));
    Fleet_Join(other, flagship);
    // Making the other ship leader moves the flagship to it, swaps the screen masks and raises the
    // battle panel rebuild flag.
    Fleet_MakeLeader(other);
    EXPECT_EQ(gPlayerFlagship, Ship_Object(other));
    EXPECT_EQ(other->header.screenMask, OBJ_SCREEN_MAP | OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE);
    EXPECT_EQ(flagship->header.screenMask, OBJ_SCREEN_BATTLE);
    EXPECT_TRUE(Flags_Any(FLAG_REBUILD_BATTLE_PANEL));
}

TEST_F(FleetRingTest, LastShipOfThePlayerLeavingEndsTheCareerOnlyInBattle) {
    ShipObject* flagship = Make(CLASS_FRIGATE, kSidePlayer);
    gScreenId = SCREEN_SEA_MAP;
    Fleet_Leave(flagship);
    // On the sea map the last ship leaving schedules no new screen.
    EXPECT_EQ(gNextScreenInit.load(), nullptr);

    // Re-forms the lone ship as a fleet so it can leave again.
    Fleet_MakeLeader(flagship);
    gScreenId = SCREEN_BATTLE;
    gEndReason = 0;
    Fleet_Leave(flagship);
    EXPECT_EQ(gNextScreenInit.load(), Career_ScreenInit);
    EXPECT_EQ(gEndReason, 3);  // no enemies near: no ships left

    // An engaging enemy within reach: captured.
    Fleet_MakeLeader(flagship);
    gNextScreenInit = nullptr;
    ShipObject* enemy = Make(CLASS_GALLEON, 2);
    // An enemy with aiFlags 0x40, 1000 units away and among the flagship's contacts, is what gives
    // end reason 1.
    enemy->aiFlags = 0x40;
    enemy->header.x = flagship->header.x + 1000;
    flagship->contacts[0] = enemy;
    flagship->contactCount = 1;
    Fleet_Leave(flagship);
    EXPECT_EQ(gEndReason, 1);
}
}  // namespace
