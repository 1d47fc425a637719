// Pushing orders (locks, insertion, partners), go-to arrival on each screen, keeping station,
// abandoning ship and giving an attack up.
#include <gtest/gtest.h>

#include "ships/combat_seams.h"
#include "ships/fleet_ring.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"
#include "ships/ship_stores.h"
#include "tests/ships/lifeboat_list.h"
#include "tests/ships/order_ring.h"
#include "tests/ships/ship_fixture.h"

namespace {
// Every AtSea ship starts on this point, so goals are written as offsets from it.
constexpr int32_t kOrderX = 100'000'000;
constexpr int32_t kOrderY = 80'000'000;

class ShipOrdersTest : public ShipTest {
protected:
    // Places a fresh ship, by default a nation-2 frigate, on the common order point.
    ShipObject* AtSea(uint32_t shipClass = CLASS_FRIGATE, uint8_t nation = 2) {
        ShipObject* ship = Make(shipClass, nation);
        ship->header.x = kOrderX;
        ship->header.y = kOrderY;
        return ship;
    }
};

TEST_F(ShipOrdersTest, LockedCodeRefusesOtherCodesButTakesItsOwn) {
    ShipObject* ship = AtSea();
    ASSERT_NE(Order_Push(ship, kOrderDeleteWhenDone, 1, Order_StandBy, ORDER_STRUCK), nullptr);
    // Refused because the locked ORDER_STRUCK sits on the tree, so the stand-by stays current.
    Order_PushGoTo(ship, kOrderX + 10, kOrderY, 0, kBehavNoLimit, ORDER_HOLD_POSITION, false);
    EXPECT_EQ(ship->header.root.current->routine, Order_StandBy);
    // The same locked code is accepted again; a null ship gets nullptr.
    EXPECT_NE(Order_Push(ship, 0, kBehavNoLimit, Order_Struck, ORDER_STRUCK), nullptr);
    EXPECT_EQ(Order_Push(nullptr, 0, 1, Order_Stop, 0), nullptr);
    for (int32_t code : {19, 21, 34, 36, 37, 41, 42}) EXPECT_TRUE(Order_IsLockedCode(code)) << code;
    for (int32_t code : {0, 4, 17, 20, 24, 40}) EXPECT_FALSE(Order_IsLockedCode(code)) << code;
}

TEST_F(ShipOrdersTest, InsertBeforeOnAnEmptyTreeBecomesTheOnlyOrder) {
    ShipObject* ship = AtSea();
    // With nothing to insert before, the go-to becomes the ring's single entry and sets OF_MOVING.
    Order_PushGoTo(ship, kOrderX + 5000, kOrderY, BEHAV_INSERT_BEFORE, 1, ORDER_PLAYER_LEG, false);
    ASSERT_EQ(OrderRing(ship), (std::vector<RingEntry>{{91, ORDER_PLAYER_LEG}}));
    EXPECT_EQ(ship->header.root.current->data[0], kOrderX + 5000);
    EXPECT_TRUE(ship->header.flags & OF_MOVING);
}

TEST_F(ShipOrdersTest, GoToLeavesAnchorAndIsRefusedWithAPartner) {
    ShipObject* ship = AtSea();
    ShipObject* other = AtSea();
    ship->header.flags |= OF_ANCHORED | OF_SPEED_OVERRIDE;
    Order_PushGoTo(ship, kOrderX, kOrderY + 9, 0, 1, ORDER_MOVE, false);
    // A go-to clears anchoring and the speed override, leaving only OF_MOVING set.
    EXPECT_EQ(ship->header.flags & (OF_ANCHORED | OF_SPEED_OVERRIDE | OF_MOVING), OF_MOVING);
    ship->partner = other;
    // With a partner set, this go-to is refused, so the earlier target y of kOrderY + 9 stays.
    Order_PushGoTo(ship, kOrderX, kOrderY + 99, 0, kBehavNoLimit, ORDER_MOVE, false);
    EXPECT_EQ(ship->header.root.current->data[1], kOrderY + 9);
}

// Arrival by screen: the sailing screen ends only below the arrival distance, the sea map also
// when equal (and puts the ship on the point).
TEST_F(ShipOrdersTest, GoToArrivalPerScreen) {
    ShipObject* ship = AtSea();
    WorldObject* object = Ship_Object(ship);
    gSceneMode = 2;
    gScreenId = SCREEN_SAILING;
    // Throttled, so the sailing move skips the shore test; one step a tick.
    object->flags |= OF_THROTTLED;
    object->phaseMask = 0;
    // Resets position and speed, pushes a go-to 100,000 east, runs one step and returns its
    // result.
    const auto sailOnce = [&](int32_t arrival) {
        object->x = kOrderX;
        object->y = kOrderY;
        object->speed = 0;
        ship->currentSpeed = 0;
        gTuning.gotoDistanceA = arrival;
        Order_PushGoTo(ship, kOrderX + 100'000, kOrderY, 0, 1, ORDER_MOVE, false);
        return Order_GoTo(object);
    };
    // With arrival distance 0 the order cannot end; the distance left after one step calibrates
    // the next calls.
    sailOnce(0);
    const int32_t left = ship->distanceToGo;
    ASSERT_GT(left, 0);
    // Equal to the distance left keeps sailing (0); one more ends it (-1), so the sailing screen
    // needs strictly less.
    EXPECT_EQ(sailOnce(left), 0);
    EXPECT_EQ(sailOnce(left + 1), -1);

    gSceneMode = 1;
    gScreenId = SCREEN_SEA_MAP;
    const auto mapOnce = [&](int32_t arrival) {
        object->x = kOrderX;
        object->y = kOrderY;
        object->speed = 0;
        ship->currentSpeed = 0;
        gTuning.gotoDistanceB = arrival;
        Order_PushGoTo(ship, kOrderX + 10'000'000, kOrderY, 0, 1, ORDER_MOVE, false);
        return Order_GoTo(object);
    };
    mapOnce(0);
    const int32_t mapLeft = ship->distanceToGo;
    ASSERT_GT(mapLeft, 0);
    // On the sea map one below the distance left keeps going, while equal ends the order.
    EXPECT_EQ(mapOnce(mapLeft - 1), 0);
    EXPECT_EQ(mapOnce(mapLeft), -1);
    // Ending on the map also puts the ship on the target point.
    EXPECT_EQ(object->x, kOrderX + 10'000'000);
}

TEST_F(ShipOrdersTest, GoToWaitsWhileAPopUpHoldsTheWorld) {
    ShipObject* ship = AtSea();
    Order_PushGoTo(ship, kOrderX, kOrderY, 0, 1, ORDER_MOVE, false);
    gSceneMode = 0;
    // With gSceneMode 0 the go-to returns 0 and stays on the tree.
    EXPECT_EQ(Order_GoTo(Ship_Object(ship)), 0);
}

TEST_F(ShipOrdersTest, KeepStationEndsAtOnceForALeaderAndLinesMembersUpAstern) {
    ShipObject* leader = AtSea();
    ShipObject* first = AtSea();
    ShipObject* second = AtSea();
    Fleet_Join(first, leader);
    Fleet_Join(second, leader);
    // A leader has no station, so the order ends at once with -1.
    EXPECT_EQ(Order_KeepStation(Ship_Object(leader)), -1);
    gSceneMode = 2;
    leader->header.heading = 64;  // east: the stations lie to the west
    EXPECT_EQ(Order_KeepStation(Ship_Object(first)), 0);
    EXPECT_EQ(Order_KeepStation(Ship_Object(second)), 0);
    // With gSceneMode 2 members are placed 4096 apart astern of the leader, in ring order, on its
    // heading.
    EXPECT_EQ(first->header.x, kOrderX - 4096);
    EXPECT_EQ(second->header.x, kOrderX - 8192);
    EXPECT_EQ(second->header.y, kOrderY);
    EXPECT_EQ(second->header.heading, 64);
    gSceneMode = 1;
    first->header.x = 0;
    Order_KeepStation(Ship_Object(first));
    // With gSceneMode 1 the member is put on the leader's own point instead of astern.
    EXPECT_EQ(first->header.x, kOrderX);
}

TEST_F(ShipOrdersTest, AbandonShipLaunchesBoatsOfAtMostNine) {
    gSceneMode = 3;
    gScreenId = SCREEN_BATTLE;
    ShipObject* ship = AtSea(CLASS_FRIGATE, kSidePlayer);
    ship->header.flags |= OF_NEAR;
    ship->header.phase = 0;
    Ship_AddTroops(ship, 2);
    Ship_AddSailors(ship, 10);
    // Four calls on steps 0, 8, 16 and 24, each on phase 0, which launch the boats below.
    for (uint64_t step = 0; step < 32; step += 8) {
        gStepCounter = step;
        EXPECT_EQ(Order_AbandonShip(Ship_Object(ship)), 0);
    }
    const std::vector<Lifeboat*> boats = BoatsAfloat();
    ASSERT_EQ(boats.size(), 3u);
    // The 2 troops and 10 sailors are spread over three boats of 5, 4 and 3 people.
    const int32_t expected[3][3] = {{2, 3, 0}, {0, 4, 0}, {0, 3, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(boats[i]->troops, expected[i][0]);
        EXPECT_EQ(boats[i]->sailors, expected[i][1]);
        EXPECT_EQ(boats[i]->gunners, expected[i][2]);
    }
    EXPECT_TRUE(ship->header.flags & OF_ABANDONED);
    EXPECT_TRUE(ship->header.flags & OF_NO_CAPTAIN);
    // After abandoning, the ship has no captain and moves to side 7.
    EXPECT_EQ(ship->header.side, 7);
}

TEST_F(ShipOrdersTest, AbandonShipOffTheBattleScreenDestroysTheShip) {
    ShipObject* ship = AtSea();
    // Off the battle screen the ship is not emptied into boats; the call returns -2 and destroys
    // it.
    EXPECT_EQ(Order_AbandonShip(Ship_Object(ship)), -2);
    EXPECT_TRUE(ship->header.flags & OF_DESTROYED);
}

TEST_F(ShipOrdersTest, ComputerAttackWithRuleThirteenGivesUpWhenTheHullFails) {
    gSceneMode = 3;
    gScreenId = SCREEN_BATTLE;
    ShipObject* ship = AtSea();
    ShipObject* target = AtSea(CLASS_SLOOP, kSidePlayer);
    target->header.x += 50'000;
    ship->attackMode = 13;
    ship->ticksSinceFiring = 0;
    // With attack rule 13, a hull at 52 keeps the attack going; at 51 it is given up.
    target->hullCondition = 52;
    Order_PushAttack(ship, target, 127, 0, 1, ORDER_ATTACK);
    Order_Attack(Ship_Object(ship));
    EXPECT_EQ(ship->header.root.current->routine, Order_Attack);
    target->hullCondition = 51;
    Order_Attack(Ship_Object(ship));
    const BehaviourNode* node = ship->header.root.current;
    EXPECT_EQ(node->routine, Order_GoTo);
    EXPECT_EQ(node->orderCode, ORDER_HOLD_POSITION);
    // The attack is replaced by a hold-position go-to on the ship's own x.
    EXPECT_EQ(node->data[0], ship->header.x);
}

// The player's ship goes to where the target was last seen, even after its record is reused.
TEST_F(ShipOrdersTest, PlayerAttackGoesToTheLastPositionOfADestroyedTarget) {
    gSceneMode = 3;
    gScreenId = SCREEN_BATTLE;
    ShipObject* ship = AtSea(CLASS_FRIGATE, kSidePlayer);
    ShipObject* target = AtSea();
    target->header.x = kOrderX + 30'000;
    Order_PushAttack(ship, target, 7, 0, 1, ORDER_ATTACK_STERN);
    // The value passed to Order_PushAttack is stored on the order node.
    EXPECT_EQ(ship->header.root.current->value, 7);
    Order_Attack(Ship_Object(ship));
    Obj_Destroy(Ship_Object(target));
    ShipObject* reused = Make(CLASS_SLOOP);
    reused->header.x = 5;
    // The first Attack call records where the target was; after it is destroyed and its record
    // reused, the go-to still heads there, not to the new ship at x 5.
    Order_Attack(Ship_Object(ship));
    const BehaviourNode* node = ship->header.root.current;
    EXPECT_EQ(node->routine, Order_GoTo);
    EXPECT_EQ(node->data[0], kOrderX + 30'000);
}

TEST_F(ShipOrdersTest, StopPairStopsTheWholeFleetOnTheMapAndLeavesTheStandBy) {
    ShipObject* leader = AtSea();
    ShipObject* member = AtSea();
    Fleet_Join(member, leader);
    leader->header.speed = member->header.speed = 300;
    leader->header.flags |= OF_MOVING;
    member->header.flags |= OF_MOVING;
    Order_PushStopPair(leader, 1, ORDER_HALT);
    // The stop pair ends on its first run and sets every fleet member to speed 0, not moving.
    EXPECT_FALSE(Behav_Run(Ship_Object(leader)));
    EXPECT_EQ(member->header.speed, 0);
    EXPECT_FALSE(member->header.flags & OF_MOVING);
    // Only the {55, ORDER_HALT} entry is left on the ring.
    EXPECT_EQ(OrderRing(leader), (std::vector<RingEntry>{{55, ORDER_HALT}}));
}

TEST_F(ShipOrdersTest, SpeedOrdersEndAtOnce) {
    ShipObject* ship = AtSea();
    // Slow speed ends at once, setting ordered speed 32 under the speed override.
    EXPECT_EQ(Order_SlowSpeed(Ship_Object(ship)), -1);
    EXPECT_EQ(ship->orderedSpeed, 32);
    EXPECT_TRUE(ship->header.flags & OF_SPEED_OVERRIDE);
    ship->cruiseSpeed = 10;
    // Resuming full speed also ends at once, resets both speeds to 255 and clears the override.
    EXPECT_EQ(Order_ResumeFullSpeed(Ship_Object(ship)), -1);
    EXPECT_EQ(ship->orderedSpeed, 255);
    EXPECT_EQ(ship->cruiseSpeed, 255);
    EXPECT_FALSE(ship->header.flags & OF_SPEED_OVERRIDE);
}
}  // namespace
