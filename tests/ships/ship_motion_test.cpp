#include "ships/ship_motion.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/gfx/math.h"
#include "runtime/behaviour.h"
#include "runtime/world_hooks.h"
#include "ships/fleet_ring.h"
#include "ships/people_aboard.h"
#include "ships/ship_contact.h"
#include "ships/ship_modes.h"
#include "ships/ship_radar.h"
#include "ships/ship_stores.h"
#include "tests/ships/ship_fixture.h"

namespace {
// Land east of x = 10,000 (battle terrain), deep water elsewhere.
uint8_t LandToTheEast(int32_t x, int32_t) { return x > 10'000 ? 3 : 12; }
uint8_t LandEverywhere(int32_t, int32_t) { return 3; }

class ShipMotionTest : public ShipTest {
protected:
    ShipMotionTest() { gRuntimeHooks = RuntimeHooks{}; }
    ~ShipMotionTest() override { gRuntimeHooks = RuntimeHooks{}; }

    static ShipObject* Near(uint32_t shipClass, int32_t x, int32_t y, uint8_t heading) {
        ShipObject* ship = Make(shipClass);
        ship->header.flags |= OF_NEAR;
        ship->header.x = x;
        ship->header.y = y;
        ship->header.heading = heading;
        Ship_UpdateHullOutline(ship);
        return ship;
    }
};

TEST_F(ShipMotionTest, HullCornersFollowTheHeading) {
    HullOutline outline{};
    // A sloop: half-length 480, half-width 128, heading north. The sine table's quarter turn is
    // 32,767 and products shift right by 15, so positive offsets fall one short.
    Ship_ComputeHullCorners(outline, 1000, 2000, CLASS_SLOOP, 0);
    EXPECT_EQ(outline.bow.x, 1000);
    EXPECT_EQ(outline.bow.y, 1521);
    EXPECT_EQ(outline.portBeam.x, 872);
    EXPECT_EQ(outline.portBeam.y, 2000);
    EXPECT_EQ(outline.portStern.x, 872);
    EXPECT_EQ(outline.portStern.y, 2479);
    EXPECT_EQ(outline.starboardStern.x, 1128);
    EXPECT_EQ(outline.starboardBeam.x, 1128);
    // Heading east: the bow lies east and port is north.
    Ship_ComputeHullCorners(outline, 0, 0, CLASS_SLOOP, 64);
    EXPECT_EQ(outline.bow.x, 479);
    EXPECT_EQ(outline.portBeam.y, -127);

    ShipObject* far = Make(CLASS_BRIG);
    far->header.x = 555;
    Ship_UpdateHullOutline(far);
    EXPECT_EQ(far->hull.bow.x, 555);
    EXPECT_EQ(far->hull.starboardSideX, 555);
    ShipObject* near = Near(CLASS_BRIG, 0, 0, 0);
    EXPECT_EQ(near->hull.sternCentre.y, 591);
    EXPECT_EQ(near->hull.lookAhead.y, -1183);
    EXPECT_EQ(near->hull.portSide.x, -352);
    EXPECT_EQ(near->hull.starboardSideX, 351);
}

// A saved ship may sail at any speed: its look-ahead point lies as far ahead as an int32 distance
// reaches, and no farther.
TEST_F(ShipMotionTest, LookAheadOfAnySpeedStopsAtTheInt32Distance) {
    for (const int32_t speed : {251658240, INT32_MAX, INT32_MIN}) {
        ShipObject* ship = Near(CLASS_BRIG, 0, 0, 0);
        ship->header.speed = speed;
        Ship_UpdateHullOutline(ship);
        int32_t x = 0;
        int32_t y = 0;
        Math_PolarOffset(0, 0, 0, speed < 0 ? INT32_MIN : INT32_MAX, &x, &y);
        EXPECT_EQ(ship->hull.lookAhead.x, x) << speed;
        EXPECT_EQ(ship->hull.lookAhead.y, y) << speed;
    }
}

TEST_F(ShipMotionTest, PlacingTwiceDoesNotWeighTheHoldTwice) {
    ShipObject* ship = Make(CLASS_FLUYTE);
    Ship_AddSailors(ship, 10);
    Ship_AddGuns(ship, 4);
    Ship_AddCargo(ship, 5, 3.0f);
    const int32_t load = ship->load;
    Ship_FinishPlacement(ship);
    Ship_FinishPlacement(ship);
    EXPECT_EQ(ship->load, load);
    EXPECT_EQ(ship->menAboard, 10);
    EXPECT_EQ(ship->radar, nullptr);
}

TEST_F(ShipMotionTest, SeaMapMoveSnapsOnlyWhenThePointIsPassed) {
    gScreenId = SCREEN_SEA_MAP;
    ShipObject* ship = Make(CLASS_GALLEON);
    ship->header.flags |= OF_MOVING;
    ship->header.heading = 64;
    ship->windDirection = 64;
    ship->windStrength = 80;
    ship->header.phase = 1;  // no wind sample on step 0
    // Speed 26 on the sea map moves about 26 x 8,192 units a tick: past x = 100,000.
    Ship_MoveOnMap(ship, {100'000, 0});
    EXPECT_EQ(ship->header.x, 100'000);
    EXPECT_EQ(ship->distanceToGo, 0);
    // Passing a point slightly off the line turns the bearing by less than a half turn: no snap.
    Ship_MoveOnMap(ship, {200'000, 1});
    EXPECT_GT(ship->header.x, 300'000);
    EXPECT_GT(ship->distanceToGo, 0);
}

TEST_F(ShipMotionTest, RadarCoversTheContactsHullOnItsOwnSide) {
    ShipObject* ship = Near(CLASS_BRIG, 0, 0, 0);
    ShipObject* other = Near(CLASS_GALLEON, 3000, -1000, 0);
    ship->contacts[0] = other;
    ship->contactCount = 1;
    ASSERT_TRUE(Ship_BuildRadar(ship));
    const uint8_t bow = Math_HeadingTo(other->hull.bow.x, other->hull.bow.y, 0, 0);
    const uint8_t stern = Math_HeadingTo(other->hull.starboardStern.x, other->hull.starboardStern.y, 0, 0);
    ASSERT_LT(bow, stern);
    for (int s = bow; s <= stern; ++s) EXPECT_EQ(ship->radar->slots[static_cast<size_t>(s)].ship, other) << s;
    EXPECT_EQ(ship->radar->slots[static_cast<uint8_t>(bow - 3)].ship, nullptr);
    EXPECT_EQ(ship->radar->slots[static_cast<uint8_t>(stern + 3)].ship, nullptr);
    EXPECT_EQ(ship->radar->slots[128].distance, 0u);
}

TEST_F(ShipMotionTest, ShoreDamageFallsOnTheSideFacingTheShore) {
    gScreenId = SCREEN_BATTLE;
    gRuntimeHooks.terrainClassAt = LandToTheEast;
    ShipObject* ship = Near(CLASS_GALLEON, 9500, 0, 0);  // heading north, the shore to starboard
    ship->load = 204800;
    ship->header.speed = 64;
    EXPECT_EQ(Ship_ShoreBearing(ship, 1024), 64);
    Ship_HitShore(ship);
    // (204,800 x 64) >> 16 = 200 on the starboard deck aft of the beam, half amidships.
    EXPECT_EQ(ship->decks[0].condition, 55);
    EXPECT_EQ(ship->decks[2].condition, 155);
    EXPECT_EQ(ship->decks[1].condition, 255);
    EXPECT_EQ(ship->decks[5].condition, 255);
    EXPECT_EQ(ship->driftHeading, 192);
    EXPECT_EQ(ship->header.speed, 64);
    EXPECT_EQ(ship->header.update, Ship_DriftMode);

    // Heading south the same shore lies to port.
    ShipObject* south = Near(CLASS_GALLEON, 9500, 0, 128);
    south->load = 204800;
    south->header.speed = 64;
    Ship_HitShore(south);
    EXPECT_EQ(south->decks[3].condition, 155);
    EXPECT_EQ(south->decks[5].condition, 55);

    gRuntimeHooks.terrainClassAt = LandEverywhere;
    ShipObject* beached = Near(CLASS_SLOOP, 0, 0, 40);
    Ship_HitShore(beached);
    EXPECT_EQ(beached->driftHeading, 128);
}

TEST_F(ShipMotionTest, ContactScrapesTheSideThatTouches) {
    gScreenId = SCREEN_BATTLE;
    gStepCounter = 0;
    ShipObject* ship = Near(CLASS_GALLEON, 0, 0, 0);
    ShipObject* other = Near(CLASS_GALLEON, 500, -300, 0);  // ahead to starboard
    ship->header.phase = other->header.phase = 0;
    Combat_ShipContact(ship, other);
    EXPECT_EQ(ship->decks[4].condition, 251);  // starboard forward
    EXPECT_EQ(ship->decks[2].condition, 253);
    EXPECT_EQ(ship->decks[5].condition, 255);
    EXPECT_EQ(other->decks[1].condition, 251);  // the other is touched on its port side, aft
    EXPECT_EQ(other->decks[3].condition, 253);
    EXPECT_EQ(other->decks[0].condition, 255);
    // Only on the ship's sixteenth tick.
    gStepCounter = 5;
    Combat_ShipContact(ship, other);
    EXPECT_EQ(ship->decks[4].condition, 251);
}

TEST_F(ShipMotionTest, SailingGroundingTestsLeadersWithTheLargestMembersChances) {
    gScreenId = SCREEN_SAILING;
    gRuntimeHooks.terrainClassAt = [](int32_t, int32_t) -> uint8_t { return 6; };  // reef
    gTuning.groundingPercent[CLASS_GALLEON][1] = 100;
    gTuning.groundingPercent[CLASS_SLOOP][1] = 0;
    ShipObject* leader = Make(CLASS_SLOOP);
    ShipObject* galleon = Make(CLASS_GALLEON);
    EXPECT_FALSE(Ship_CheckGrounding(leader, true));  // alone, the sloop never grounds
    Fleet_Join(galleon, leader);
    EXPECT_TRUE(Ship_CheckGrounding(leader, true));
    EXPECT_FALSE(Ship_CheckGrounding(galleon, true));  // members are not tested
    gRuntimeHooks.terrainClassAt = [](int32_t, int32_t) -> uint8_t { return 255; };
    EXPECT_FALSE(Ship_CheckGrounding(leader, true));
    gScreenId = SCREEN_SEA_MAP;
    gRuntimeHooks.terrainClassAt = LandEverywhere;
    EXPECT_FALSE(Ship_CheckGrounding(leader, true));
}

TEST_F(ShipMotionTest, AShipAcrossTheWayIsSteeredAround) {
    gScreenId = SCREEN_BATTLE;
    ShipObject* ship = Near(CLASS_BRIG, 0, 0, 64);  // heading east
    ship->header.speed = 20;
    Ship_UpdateHullOutline(ship);
    ShipObject* crossing = Near(CLASS_GALLEON, 2500, 0, 0);  // lying across the way, heading north
    ShipObject* astern = Near(CLASS_SLOOP, -3000, 0, 64);
    ship->contacts[0] = crossing;
    ship->contacts[1] = astern;
    ship->contactCount = 2;
    const MathPoint goal{20000, 0};
    EXPECT_EQ(Ship_FindBlockingShip(ship, goal), crossing);
    EXPECT_EQ(ship->blockingShip, crossing);

    Ship_SteerAround(ship, crossing, goal, 4096, 5120);
    const BehaviourNode* order = ship->header.root.current ? ship->header.root.current : ship->header.root.firstChild;
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->orderCode, 28);
    // Not meeting head-on: the waypoint lies at the blocker + 4096 toward t + 64 (south), to starboard.
    EXPECT_NEAR(order->data[0], 2500, 2);
    EXPECT_NEAR(order->data[1], 4096, 2);

    const uint32_t nodes = Behav_CountNodes(&ship->header.root);
    EXPECT_EQ(Ship_SteerAround(ship, astern, goal, 4096, 5120), 0);  // astern: nothing more
    EXPECT_EQ(Behav_CountNodes(&ship->header.root), nodes);
}

TEST_F(ShipMotionTest, GroundingNeedsACaptainAndSparesSloopsMissingDecks) {
    gScreenId = SCREEN_BATTLE;
    ShipObject* ship = Near(CLASS_SLOOP, 0, 0, 0);
    ship->load = 10240;
    ship->header.speed = 10;
    Combat_GroundingDamage(ship);
    EXPECT_EQ(ship->decks[0].condition, 255);  // nobody commands
    WorldObject* captain = Obj_Create(OBJ_LAND_UNIT);
    captain->flags |= PF_CAPTAIN;
    Ship_AddPerson(ship, captain);
    ship->load = 10240;
    Combat_GroundingDamage(ship);
    // (10 x 10,240) >> 10 = 100.
    for (size_t d : {0u, 1u, 4u, 5u}) EXPECT_EQ(ship->decks[d].condition, 155) << d;
    EXPECT_EQ(ship->decks[2].condition, 0);
}

TEST_F(ShipMotionTest, DriftingAlongsidePushesBetweenWindAndHeadingOnTheCircle) {
    gScreenId = SCREEN_BATTLE;
    ShipObject* ship = Near(CLASS_GALLEON, 0, 0, 10);
    ShipObject* partner = Near(CLASS_SLOOP, 600, 0, 10);
    ship->windDirection = 250;
    ship->header.flags |= OF_MOVING;
    ship->header.speed = 100;
    Ship_KeepAlongside(ship, partner);  // the galleon is the larger: it drifts
    EXPECT_LT(ship->header.y, -90);     // along heading 2, nearly north, not 130
    EXPECT_GT(ship->header.x, 0);
    EXPECT_EQ(ship->collisionCooldown, 70);
}

TEST_F(ShipMotionTest, SmallerShipFollowsToItsPartnersSide) {
    gScreenId = SCREEN_BATTLE;
    ShipObject* partner = Near(CLASS_GALLEON, 0, 0, 0);
    ShipObject* ship = Near(CLASS_SLOOP, 2000, 300, 20);
    const int32_t before = Math_ApproxDistance(ship->header.x, ship->header.y, 320 + 128 - 48, 0);
    Ship_KeepAlongside(ship, partner);
    EXPECT_EQ(ship->header.heading, 16);  // toward the partner's heading, at most 4
    EXPECT_LT(Math_ApproxDistance(ship->header.x, ship->header.y, 400, 0), before);
}

// Two ships on crossing courses: they meet bow to side, are pushed and turned apart, scrape
// some decks, and then sail on clear of each other.
TEST_F(ShipMotionTest, TwoShipsThatMeetCollideAndPart) {
    gScreenId = SCREEN_BATTLE;
    gSceneMode = 3;
    ShipObject* a = Near(CLASS_FRIGATE, 0, 0, 64);
    ShipObject* b = Near(CLASS_FRIGATE, 3000, 3000, 0);
    for (ShipObject* ship : {a, b}) {
        ship->header.flags |= OF_MOVING;
        ship->currentSpeed = 255;
        ship->sailors = 30;
        ship->header.speed = 15;
        ship->wantedHeading = ship->header.heading;
    }
    a->contacts[0] = b;
    b->contacts[0] = a;
    a->contactCount = b->contactCount = 1;
    const MathPoint goalA{100000, 0};
    const MathPoint goalB{3000, -100000};
    int firstTouch = -1;
    int parted = -1;
    for (int tick = 0; tick < 800 && parted < 0; ++tick) {
        gStepCounter = static_cast<uint64_t>(tick);
        const uint8_t headingA = a->header.heading;
        const uint8_t headingB = b->header.heading;
        Ship_SteerInBattle(a, goalA, true);
        Ship_SteerInBattle(b, goalB, true);
        const bool pushed = a->header.heading != headingA || b->header.heading != headingB;
        if (pushed && firstTouch < 0) firstTouch = tick;
        const int32_t d = Math_Distance(a->header.x, a->header.y, b->header.x, b->header.y);
        if (firstTouch >= 0 && tick > firstTouch + 16 && d > 2 * 800) parted = tick;
    }
    ASSERT_GE(firstTouch, 0);
    EXPECT_GT(parted, firstTouch);
    int lost = 0;
    for (const ShipObject* ship : {a, b}) {
        for (const GunDeck& deck : ship->decks) lost += 255 - deck.condition;
    }
    EXPECT_GT(lost, 0);
}
}  // namespace
