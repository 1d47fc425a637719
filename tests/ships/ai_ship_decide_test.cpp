/*
 * Tests how a computer ship chooses its actions and orders. It covers the action kind for each
 * state byte, the nearest player ship, the boarding decision and its random draws, and
 * Ai_DecideShip's group handling. That handling gives the leader's order, sets member speed limits
 * from their spacing, makes ships fall out of a group when too far behind, and breaks groups up
 * near the player or when struck. AiDecideTest sets a player frigate at the origin as
 * gPlayerFlagship. MakeGroup builds one fleet of brigs grouped in ring order, and DrewSince checks
 * how many draws a call used.
 */
#include "ships/ai_ship_decide.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "runtime/object_ref.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"
#include "tests/ships/ai_group_fixture.h"

namespace {
using Ships = std::vector<ShipObject*>;
// A brig's battle speed 40 at rigging 255 of 256, no load.
constexpr int32_t kBrigSpeed = 40 * 255 / 256;

class AiDecideTest : public AiGroupTest {
protected:
    AiDecideTest() {
        player_ = Make(CLASS_FRIGATE, kSidePlayer);
        Arm(player_, 20);
        gPlayerFlagship = Ship_Object(player_);
        Place(player_, 0, 0);
    }

    // Men, guns and powder enough for a gunfight, sound and upright.
    static void Arm(ShipObject* ship, int32_t troops) {
        ship->sailors = 30;
        ship->gunners = 20;
        ship->guns = 12;
        ship->munitions = 500;
        ship->troops = troops;
        ship->condition = 255;
        ship->riggingCondition = 255;
        ship->hullEfficiency = 100;
        ship->windStrength = 5 * 16;
    }

    // A computer group: the fleet's ships in one group, in ring order, spaced along +x.
    Ships MakeGroup(std::initializer_list<int32_t> xs, uint8_t fleetType = 0) {
        Ships ships;
        for (int32_t x : xs) {
            ships.push_back(Make(CLASS_BRIG));
            if (ships.size() > 1) Fleet_Join(ships.back(), ships.front());
            Arm(ships.back(), 10);
            // Groups sit at y 500,000, far from the player at the origin unless a test moves one.
            Place(ships.back(), x, 500'000);
            ships.back()->fleetType = fleetType;
        }
        Ai_MakeGroupLeader(ships[0]);
        for (size_t i = 1; i < ships.size(); ++i) Ai_JoinGroup(ships[i], ships[0]);
        return ships;
    }

    static const BehaviourNode* Order(const ShipObject* ship) { return ship->header.root.current; }

    // Whether the next draw is the one after `draws` draws from the given seed.
    static bool DrewSince(uint32_t seed, int draws) {
        const int next = Rand_Next();
        Rand_Seed(seed);
        for (int i = 0; i < draws; ++i) Rand_Next();
        return Rand_Next() == next;
    }

    ShipObject* player_ = nullptr;
};

TEST_F(AiDecideTest, ActionKindsByState) {
    // The index is the state byte; any state past the table, such as 255, gives kind 1.
    const int kinds[] = {1, 1, 1, 1, 1, 0, 4, 3, 3, 2, 2, 3, 3, 1, 1};
    ShipObject* ship = Make(CLASS_BRIG);
    for (int state = 0; state < 15; ++state) {
        ship->aiBytes[3] = static_cast<uint8_t>(state);
        EXPECT_EQ(Ai_ActionKind(ship), kinds[state]) << state;
    }
    ship->aiBytes[3] = 255;
    EXPECT_EQ(Ai_ActionKind(ship), 1);
}

TEST_F(AiDecideTest, NearestPlayerShipIsTheFirstStrictlyNearer) {
    ShipObject* second = Make(CLASS_SLOOP, kSidePlayer);
    ShipObject* third = Make(CLASS_SLOOP, kSidePlayer);
    Fleet_Join(second, player_);
    Fleet_Join(third, player_);
    Place(second, 1000, 0);
    Place(third, 1000, 0);
    // Second and third lie at the same distance from the enemy. Second wins because only a
    // strictly nearer ship replaces the first found, even though second has struck. Without a
    // player flagship there is no nearest ship.
    second->header.flags |= OF_STRUCK;  // struck ships still count
    ShipObject* enemy = Make(CLASS_BRIG);
    Place(enemy, 1000, 10);
    EXPECT_EQ(Ai_NearestPlayerShip(enemy), second);
    gPlayerFlagship = nullptr;
    EXPECT_EQ(Ai_NearestPlayerShip(enemy), nullptr);
}

TEST_F(AiDecideTest, BoardingDrawsTwiceOnlyForAFreeTargetNearby) {
    ShipObject* ship = Make(CLASS_BRIG);
    Arm(ship, 20);
    Place(ship, 1499, 0);
    const struct {
        int32_t troops;
        bool boards;
    } cases[] = {{0, false}, {40, true}};
    for (const auto& c : cases) {
        player_->troops = c.troops;
        Rand_Seed(7);
        const int a = Rand_Next() % 12;
        const int b = Rand_Next() % 20;
        Rand_Seed(7);
        EXPECT_EQ(Ai_WantsToBoard(ship, player_), ship->troops > c.troops + b - a);
        EXPECT_TRUE(DrewSince(7, 2));
    }
    // At 1,500 the target is out of reach, so no draw is made and the armed ship declines.
    Place(ship, 1500, 0);  // out of reach: no draw, and the ship can fight
    Rand_Seed(7);
    EXPECT_FALSE(Ai_WantsToBoard(ship, player_));
    EXPECT_TRUE(DrewSince(7, 0));
    // With 149 munitions the ship has no gunfight left, so it boards from 1,500 away.
    ship->munitions = 149;  // no gunfight left: boards from any distance
    EXPECT_TRUE(Ai_WantsToBoard(ship, player_));
}

TEST_F(AiDecideTest, APartneredTargetIsNeverBoarded) {
    const Ships g = MakeGroup({100});
    g[0]->troops = 1000;
    g[0]->guns = 0;
    // The player already has a partner, so even 1,000 troops and no guns give no boarding and no
    // draw.
    player_->partner = Make(CLASS_SLOOP);
    Place(g[0], 100, 0);
    Rand_Seed(3);
    EXPECT_FALSE(Ai_WantsToBoard(g[0], player_));
    EXPECT_TRUE(DrewSince(3, 0));

    // In Attack with no usable guns and few troops the leader keeps away instead.
    g[0]->troops = 7;
    g[0]->aiBytes[3] = 6;
    Ai_DecideShip(g[0], player_);
    ASSERT_NE(Order(g[0]), nullptr);
    EXPECT_EQ(Order(g[0])->routine, Order_GoTo);
    int32_t x = 0;
    int32_t y = 0;
    Math_PolarOffset(100, 0, 64, 81'920, &x, &y);  // straight away from the target, to the east
    EXPECT_EQ(Order(g[0])->data[0], x);
    EXPECT_EQ(Order(g[0])->data[1], y);
}

TEST_F(AiDecideTest, ALoneShipDecidesAsLeaderAndBoardsAFreeTarget) {
    const Ships g = MakeGroup({300});
    Place(g[0], 300, 0);
    g[0]->troops = 100;
    // A null target falls back to the nearest player ship. 100 troops against the player's 20 give
    // a boarding order with no speed limit, in a group of one.
    Ai_DecideShip(g[0], nullptr);  // the target is the nearest player ship
    ASSERT_NE(Order(g[0]), nullptr);
    EXPECT_EQ(Order(g[0])->routine, Order_Board);
    EXPECT_EQ(Order(g[0])->orderCode, ORDER_BOARD);
    EXPECT_EQ(Obj_Resolve(Order(g[0])->target), Ship_Object(player_));
    EXPECT_EQ(g[0]->speedLimit, kNoSpeedLimit);
    EXPECT_EQ(Group(g[0]).size(), 1u);
}

TEST_F(AiDecideTest, AnAttackingLeaderTakesAnInterceptionPointAtGroupSpeed) {
    const Ships g = MakeGroup({0});
    g[0]->aiBytes[3] = 6;
    // With the player partnered, boarding is off. The attacking leader gets a GoTo order limited
    // to its group's speed, which for one brig is kBrigSpeed.
    player_->partner = g[0];
    Ai_DecideShip(g[0], player_);
    ASSERT_NE(Order(g[0]), nullptr);
    EXPECT_EQ(Order(g[0])->routine, Order_GoTo);
    EXPECT_EQ(g[0]->speedLimit, kBrigSpeed);
}

TEST_F(AiDecideTest, MembersFollowTheShipAheadBySpacing) {
    player_->partner = Make(CLASS_SLOOP);
    const Ships g = MakeGroup({0, 700, 1700});
    Ai_DecideShip(g[0], player_);
    // The member 700 behind the leader gets 39 × 4 / 10 = 15, while the one 1,000 behind its
    // predecessor gets the full 39. Each member's GoTo x is the x of the ship ahead: 0 and 700.
    EXPECT_EQ(g[1]->speedLimit, kBrigSpeed * 4 / 10);  // 700 behind the leader
    EXPECT_EQ(g[2]->speedLimit, kBrigSpeed);           // 1,000 behind the member ahead
    ASSERT_NE(Order(g[1]), nullptr);
    EXPECT_EQ(Order(g[1])->data[0], 0);
    EXPECT_EQ(Order(g[2])->data[0], 700);
    EXPECT_EQ(Group(g[0]).size(), 3u);
}

TEST_F(AiDecideTest, AMemberFarBehindMakesTheShipBehindItLeave) {
    player_->partner = Make(CLASS_SLOOP);
    // The gaps are 500, 2,500 and 500. The ship 2,500 behind stays, and the ship following it
    // leaves the group to lead one of its own.
    const Ships g = MakeGroup({0, 500, 3000, 3500});
    Ai_DecideShip(g[0], player_);
    EXPECT_EQ(Group(g[0]), (Ships{g[0], g[1], g[2]}));
    EXPECT_EQ(Group(g[3]), (Ships{g[3]}));
}

TEST_F(AiDecideTest, TheLastMemberFarBehindKeepsUpWithTheLeaderInReach) {
    player_->partner = Make(CLASS_SLOOP);
    const struct {
        int32_t lastX;
        int32_t limit;
        bool together;
    } cases[] = {{20'000, kNoSpeedLimit, true}, {30'000, 1234, true}, {41'000, 1234, false}};
    for (const auto& c : cases) {
        const Ships g = MakeGroup({0, c.lastX});
        g[1]->speedLimit = 1234;
        Ai_DecideShip(g[0], player_);
        EXPECT_EQ(g[1]->speedLimit, c.limit) << c.lastX;
        // Beyond 40,000 the leader itself leaves: the member leads what is left.
        if (c.together) {
            EXPECT_EQ(Group(g[0]), (Ships{g[0], g[1]}));
        } else {
            EXPECT_EQ(Group(g[0]), (Ships{g[0]}));
            EXPECT_EQ(Group(g[1]), (Ships{g[1]}));
        }
    }
}

TEST_F(AiDecideTest, BreakUpByChanceNearThePlayerAndAlwaysWhenStruck) {
    player_->partner = Make(CLASS_SLOOP);
    Place(player_, 0, 500'000);
    const struct {
        uint8_t fleetType;
        int32_t x;
        bool together;
    } cases[] = {{0, 400, true}, {25, 400, false}, {25, 500, true}};
    for (const auto& c : cases) {
        const Ships g = MakeGroup({c.x, c.x + 100}, c.fleetType);
        Ai_DecideShip(g[0], player_);
        EXPECT_EQ(g[1]->groupLeader == g[0], c.together) << int{c.fleetType} << " " << c.x;
    }
    const Ships g = MakeGroup({100'000, 100'100});
    // A struck leader 100,000 away still leaves both ships in groups of their own.
    g[0]->header.flags |= OF_STRUCK;
    Ai_DecideShip(g[0], player_);
    EXPECT_EQ(Group(g[0]), (Ships{g[0]}));
    EXPECT_EQ(Group(g[1]), (Ships{g[1]}));
}
}  // namespace
