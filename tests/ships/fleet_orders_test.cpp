// Forming up, shot types and reload times, matching the slowest ship and the cruise speed limit.
#include <gtest/gtest.h>

#include "ships/fleet_orders.h"
#include "ships/fleet_ring.h"
#include "ships/ship_orders.h"
#include "tests/ships/order_ring.h"
#include "tests/ships/ship_fixture.h"

namespace {
// Adds nothing to ShipTest; each case sets the tuning it reads.
class FleetOrdersTest : public ShipTest {};

TEST_F(FleetOrdersTest, ReloadTimesOfTheShippedBalance) {
    gTuning.baseReloadTime = 116;
    gTuning.gunnersPerGun = 4;
    // With a par of four gunners per gun, each gunner short doubles the base 116 and each one over
    // halves it. Six or more gunners all give 29.
    const int32_t expected[7] = {928, 464, 232, 116, 58, 29, 29};
    for (uint8_t g = 1; g <= 7; ++g) EXPECT_EQ(Ship_ReloadTimeFor(g), expected[g - 1]) << int{g};
    EXPECT_EQ(Ship_ReloadTimeFor(9), 29);
}

// A large gunners-per-gun byte would shift by more than the width: the shift stops at 31 and the
// time at the largest value.
TEST_F(FleetOrdersTest, ReloadShiftsStayWithinTheWord) {
    gTuning.baseReloadTime = 116;
    gTuning.gunnersPerGun = 200;
    EXPECT_EQ(Ship_ReloadTimeFor(1), INT32_MAX);
    // Seven or more gunners against a byte above six would shift by a negative count.
    gTuning.gunnersPerGun = 8;
    // With a par of eight, nine gunners give the unchanged base of 116.
    EXPECT_EQ(Ship_ReloadTimeFor(9), 116);
    gTuning.gunnersPerGun = 0;
    // Three gunners over a par of zero halve the base three times, giving 14.
    EXPECT_EQ(Ship_ReloadTimeFor(3), 116 >> 3);
}

TEST_F(FleetOrdersTest, ShotTypeResetsTimersOnlyWhenItChanges) {
    gTuning.baseReloadTime = 116;
    gTuning.gunnersPerGun = 4;
    gTuning.deckLimit = 0;
    ShipObject* ship = Make(CLASS_FRIGATE);
    ship->decks[0].condition = 200;
    // With 2 gunners per gun this deck reloads in Ship_ReloadTimeFor(2) = 464.
    ship->decks[0].gunnersPerGun = 2;
    ship->decks[1].condition = 0;  // no such deck
    ship->decks[1].reloadTime = 7;
    ship->shotType = 0;
    // A new shot type restarts each present deck's countdown at its full reload time and sets
    // status text 47. Deck 1, with condition zero, keeps its time of 7.
    EXPECT_TRUE(Ship_SetShotType(ship, 2));
    EXPECT_EQ(ship->decks[0].reloadTime, 464);
    EXPECT_EQ(ship->decks[0].reloadCountdown, 464);
    EXPECT_EQ(ship->decks[1].reloadTime, 7);
    EXPECT_EQ(ship->statusText, 47);
    ship->decks[0].reloadCountdown = 5;
    ship->statusText = 0;
    ship->header.flags &= ~OF_GUNS_FREE;
    // Choosing the loaded type again returns false and keeps the countdown, yet still sets the
    // status text and frees the guns.
    EXPECT_FALSE(Ship_SetShotType(ship, 2));
    EXPECT_EQ(ship->decks[0].reloadCountdown, 5);
    EXPECT_EQ(ship->statusText, 47);
    EXPECT_TRUE(ship->header.flags & OF_GUNS_FREE);
    // An out-of-range type is refused with status text 61; the guns-free flag is cleared and the
    // old type kept.
    EXPECT_FALSE(Ship_SetShotType(ship, 255));
    EXPECT_EQ(ship->statusText, 61);
    EXPECT_FALSE(ship->header.flags & OF_GUNS_FREE);
    EXPECT_EQ(ship->shotType, 2);
}

TEST_F(FleetOrdersTest, FleetShotTypeLoadsEveryShip) {
    ShipObject* leader = Make(CLASS_GALLEON);
    ShipObject* member = Make(CLASS_SLOOP);
    Fleet_Join(member, leader);
    // Given through a member, the order still reaches the leader, so the whole ring is loaded.
    Fleet_SetShotType(member, 3);
    EXPECT_EQ(leader->shotType, 3);
    EXPECT_EQ(member->shotType, 3);
    EXPECT_EQ(member->statusText, 23);
}

TEST_F(FleetOrdersTest, MatchSlowestSpeedGivesTheFasterShipHalfSpeed) {
    gTuning.battleMaxSpeed[CLASS_FLUYTE] = 100;
    gTuning.battleMaxSpeed[CLASS_SLOOP] = 200;
    ShipObject* slow = Make(CLASS_FLUYTE);
    ShipObject* fast = Make(CLASS_SLOOP);
    slow->riggingCondition = fast->riggingCondition = 128;
    Fleet_Join(fast, slow);
    // With top speeds of 100 and 200, the slower ship is ordered to full 255 and the faster to
    // 128, held there by the speed override flag.
    Fleet_MatchSlowestSpeed(fast);
    EXPECT_EQ(slow->orderedSpeed, 255);
    EXPECT_EQ(fast->orderedSpeed, 128);
    EXPECT_TRUE(fast->header.flags & OF_SPEED_OVERRIDE);
}

TEST_F(FleetOrdersTest, FormUpOfOneShipOnlySetsItsSpeedLimit) {
    ShipObject* ship = Make(CLASS_BRIG);
    ship->riggingCondition = 255;
    ship->hullEfficiency = 100;
    Fleet_FormUp(ship, ORDER_KEEP_STATION, false);
    EXPECT_TRUE(OrderRing(ship).empty());
    const int32_t cruise = Fleet_ComputeCruiseSpeed(ship, false);
    // The expected limit scales the cruise speed by a rigging condition of 255 out of 256, in 64
    // bits so the product cannot overflow.
    EXPECT_EQ(ship->speedLimit, static_cast<int32_t>(int64_t{cruise} * 255 / 256));
}

TEST_F(FleetOrdersTest, FormUpPutsMembersOnStationUnlessLockedOrAlreadyThere) {
    ShipObject* leader = Make(CLASS_GALLEON);
    ShipObject* free = Make(CLASS_SLOOP);
    ShipObject* locked = Make(CLASS_SLOOP);
    Fleet_Join(free, leader);
    Fleet_Join(locked, leader);
    // The grappled order, entry 63, is what marks this ship as locked for forming up.
    Order_Push(locked, kOrderDeleteWhenDone, 1, Order_Grappled, ORDER_GRAPPLED_BOAT);
    free->header.flags |= OF_ANCHORED;
    free->cruiseSpeed = 3;
    // The free ship gets keep station, entry 70, full cruise speed and its anchor raised. The
    // locked one keeps its grappled order.
    Fleet_FormUp(leader, ORDER_KEEP_STATION, false);
    EXPECT_EQ(OrderRing(free), (std::vector<RingEntry>{{70, ORDER_KEEP_STATION}}));
    EXPECT_EQ(OrderRing(locked), (std::vector<RingEntry>{{63, ORDER_GRAPPLED_BOAT}}));
    EXPECT_EQ(free->cruiseSpeed, 255);
    EXPECT_FALSE(free->header.flags & OF_ANCHORED);
    // With the override flag set, the locked ship's grappled order is replaced by keep station.
    Fleet_FormUp(leader, ORDER_KEEP_STATION, true);
    EXPECT_EQ(OrderRing(locked), (std::vector<RingEntry>{{70, ORDER_KEEP_STATION}}));
}

TEST_F(FleetOrdersTest, CruiseSpeedIsTheSlowestShipRaisedToItsMinimum) {
    // Scene mode 1 uses the map top and minimum speeds, while mode 0 below gives no limit at all.
    gSceneMode = 1;
    gTuning.mapMaxSpeed[CLASS_GALLEON] = 1000;
    gTuning.mapMaxSpeed[CLASS_SLOOP] = 2000;
    gTuning.mapMinSpeed[CLASS_GALLEON] = 700;
    gTuning.speedPercentSteps.fill(100);
    ShipObject* leader = Make(CLASS_SLOOP);
    ShipObject* member = Make(CLASS_GALLEON);
    Fleet_Join(member, leader);
    for (ShipObject* s : {leader, member}) {
        s->riggingCondition = 128;
        s->hullEfficiency = 100;
        s->loadFactor = 0;
        s->foulingDays = 0;
    }
    // 1000 x 128 / 256 = 500, below the galleon's minimum of 700.
    EXPECT_EQ(Fleet_ComputeCruiseSpeed(leader, false), 700);
    gSceneMode = 0;
    EXPECT_EQ(Fleet_ComputeCruiseSpeed(leader, false), kNoSpeedLimit);
}
}  // namespace
