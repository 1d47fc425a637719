/*
 * Tests how a cannonball is made, how its hit is shared out over decks, masts and crew by zone and
 * shot type, how a blown-up magazine becomes balls, and how a ball flies until it is gone. The
 * fixture's Crewed builds a fully manned galleon and Ball fires at it from 3,000 units lower in y,
 * then overwrites the shot fields so each test controls strength and type. Hits are applied either
 * directly through Combat_ApplyCannonballHit or by ticking Combat_CannonballFlight. Balls live in
 * the global per-type object chain, so tests that make several ships or balls clear it with
 * Obj_DestroyAll or Obj_Destroy between cases.
 */
#include "ships/cannonballs.h"

#include <gtest/gtest.h>

#include "ships/combat_damage.h"
#include "ships/combat_gunnery.h"
#include "ships/fleet_ring.h"
#include "tests/ships/battle_fixture.h"

namespace {
// Gives the tests a known starting crew, so the expected losses below can be worked out from fixed
// counts.
class CannonballTest : public BattleTest {
protected:
    // A galleon with 4 guns and 8 gunners on every deck, 10 sailors on every mast and 50 troops.
    static ShipObject* Crewed(uint8_t nation, int32_t x = 0, int32_t y = 0) {
        ShipObject* ship = Place(CLASS_GALLEON, nation, x, y, 0);
        // Six decks of 8 gunners give the ship 48 gunners in all, which the tests below start
        // from.
        for (size_t deck = 0; deck < 6; ++deck) ArmDeck(ship, deck, 4, 8);
        for (MastGroup& mast : ship->masts) mast.sailors = 10;
        // The ship-wide sailor count matches the three masts of 10.
        ship->sailors = 30;
        ship->troops = 50;
        // 48 gunners + 30 sailors + 50 troops make 128 aboard.
        ship->menAboard = ship->gunners + ship->sailors + ship->troops;
        // Load is recomputed because the crew and guns were changed after Place.
        Ship_RecomputeLoad(ship);
        return ship;
    }

    static Cannonball* Ball(ShipObject* target, uint32_t mask, int32_t shotType, int32_t strength) {
        // The launch point is 3,000 units lower in y than the target at z 10, which is close
        // enough for FlyOut's 20-tick limit.
        Cannonball* ball = Combat_FireCannonball(target, {target->header.x, target->header.y - 3000, 10}, mask);
        EXPECT_NE(ball, nullptr);
        ball->shotType = shotType;
        ball->strength = strength;
        // Fire power is set equal to strength, so a share worked from either gives the same
        // number.
        ball->deckFirePower = strength;
        ball->shooterSide = 3;
        return ball;
    }

    // Ticks the ball until it is gone (at most 20 ticks).
    static void FlyOut(Cannonball* ball) {
        // A reference is kept instead of the pointer, because the ball destroys itself on arrival
        // and Obj_Resolve then returns null.
        const ObjRef ref = Obj_MakeRef(&ball->header);
        for (int tick = 0; tick < 20 && Obj_Resolve(ref); ++tick) Combat_CannonballFlight(&ball->header);
        // The ball must be gone within 20 ticks, or the flight never ended.
        EXPECT_EQ(Obj_Resolve(ref), nullptr);
    }

    static std::array<uint8_t, 6> DeckConditions(const ShipObject* ship) {
        std::array<uint8_t, 6> conditions{};
        for (size_t i = 0; i < 6; ++i) conditions[i] = ship->decks[i].condition;
        return conditions;
    }
};

// Pins the saved 184-byte cannonball record: the layout must cover the whole record, and each
// named field must sit at its fixed byte offset.
TEST_F(CannonballTest, FieldTableMatchesTheSavedRecord) {
    EXPECT_EQ(kCannonballLayout.size, 184u);
    EXPECT_TRUE(Layout_CoversRecord(kCannonballLayout));
    const std::pair<const char*, uint32_t> fields[] = {{"shotType", 160},     {"strength", 164}, {"deckFirePower", 168},
                                                       {"hitMask", 172},      {"target", 176},   {"shooterSide", 180},
                                                       {"launchHeading", 181}};
    for (auto [name, offset] : fields) {
        bool found = false;
        for (const FieldSpec& field : kCannonballLayout.fields) {
            // Names are compared as strings, because the table's name pointers need not be the
            // same as these literals.
            if (std::string(field.name) == name) {
                EXPECT_EQ(field.offset, offset) << name;
                found = true;
            }
        }
        EXPECT_TRUE(found) << name;
    }
}

TEST_F(CannonballTest, ABallIsMadeTowardItsTarget) {
    ShipObject* target = Crewed(2, 5000, 0);
    // The target is due east of the launch point, which gives heading 64 both for the ball and for
    // its kept launch heading.
    Cannonball* ball = Combat_FireCannonball(target, {0, 0, 12}, 112);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->header.type, OBJ_CANNONBALL);
    EXPECT_EQ(ball->header.heading, 64);
    EXPECT_EQ(ball->launchHeading, 64);
    EXPECT_EQ(ball->header.speed, 1024);
    EXPECT_EQ(ball->header.climb, 3);
    EXPECT_EQ(ball->header.z, 12);
    EXPECT_EQ(ball->header.screenMask, OBJ_SCREEN_BATTLE);
    EXPECT_TRUE(ball->header.flags & OF_FLAT);
    EXPECT_EQ(ball->header.update, Combat_CannonballFlight);
    // A null target makes no ball.
    EXPECT_EQ(Combat_FireCannonball(nullptr, {0, 0, 12}, 112), nullptr);
}

TEST_F(CannonballTest, AHullHitOnTheOddSideDamagesDecksFiveThreeAndOne) {
    ShipObject* target = Crewed(2);
    // Each pass hits one side: with no side bit decks 0, 2 and 4 are hit, with the side bit decks
    // 1, 3 and 5.
    for (uint32_t side : {0u, kShotSideBit}) {
        SCOPED_TRACE(side);
        // Every deck is reset to full condition each pass, so each loss of 95 is measured from
        // 255.
        for (GunDeck& deck : target->decks) deck.condition = 255;
        Cannonball* ball = Ball(target, kZoneHull | side, SHOT_ROUND, 300);
        const std::array<uint8_t, 6> before = DeckConditions(target);
        Combat_ApplyCannonballHit(ball);
        // Loss 300 x 84 / 263 = 95; hit (300 x 84 / 256) / 3 = 32 kills 3 gunners a deck.
        for (size_t deck = 0; deck < 6; ++deck) {
            const bool hit = (deck % 2 == 1) == (side != 0);
            EXPECT_EQ(target->decks[deck].condition, hit ? before[deck] - 95 : before[deck]) << deck;
            EXPECT_EQ(target->decks[deck].smokeStage, hit ? 3 : target->decks[deck].smokeStage) << deck;
        }
        // The ball is destroyed by hand, because a direct hit does not tick it away.
        Obj_Destroy(&ball->header);
    }
    // Two passes hit three decks each and kill 3 gunners a deck: 48 − 18 = 30. A hull hit leaves
    // the troops alone.
    EXPECT_EQ(target->gunners, 48 - 6 * 3);
    EXPECT_EQ(target->troops, 50);
}

// Each case fires one ball of strength 300 at a fresh galleon and checks every mast, deck 0 and
// the three crew counts.
TEST_F(CannonballTest, HitsByZone) {
    struct Case {
        uint32_t zone;
        int32_t shotType;
        std::array<uint8_t, 3> masts;  // 0, 1, 2
        uint8_t deck0;
        int32_t troops;
        int32_t gunners;
        int32_t sailors;
    };
    // Strength 300 at a galleon: masts lose K x 107 / {113, 338, 225}, decks H x 107 / 263.
    const Case cases[] = {
        {kZoneRigging, SHOT_ROUND, {0, 255 - 94, 255 - 142}, 255, 50, 48, 0},  // 12 of 10 a mast
        {kZoneCrew, SHOT_ROUND, {255, 255, 255}, 255, 50 - 30, 48, 30},
        {kZoneAll, SHOT_ROUND, {0, 255 - 94, 255 - 142}, 255 - 122, 50 - 4, 48 - 3 * 4, 30 - 3 * 4},
        // A musket volley lowers no condition but kills gunners, sailors and troops.
        {kZoneAll, SHOT_MUSKET, {255, 255, 255}, 255, 50 - 4, 48 - 3 * 4, 30 - 3 * 4},
        // Chain shot: half the hull share, twice the rigging share.
        {kZoneAll, SHOT_CHAIN, {0, 255 - 189, 0}, 255 - 61, 50 - 4, 48 - 3 * 4, 30 - 3 * 4},
        // No zone: nothing but the damage update.
        {0, SHOT_ROUND, {255, 255, 255}, 255, 50, 48, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " type " << c.shotType);
        // Every case starts with an empty world, so Crewed places a new ship at full condition.
        Obj_DestroyAll();
        ShipObject* target = Crewed(2);
        Cannonball* ball = Ball(target, c.zone, c.shotType, 300);
        Combat_ApplyCannonballHit(ball);
        EXPECT_EQ(target->masts[0].condition, c.masts[0]);
        EXPECT_EQ(target->masts[1].condition, c.masts[1]);
        EXPECT_EQ(target->masts[2].condition, c.masts[2]);
        EXPECT_EQ(target->decks[0].condition, c.deck0);
        EXPECT_EQ(target->troops, c.troops);
        EXPECT_EQ(target->gunners, c.gunners);
        EXPECT_EQ(target->sailors, c.sailors);
    }
}

// A player-side target is used so that the advisor clip for heavy fire can be checked.
TEST_F(CannonballTest, GrapeshotOfSixtyCountsDoubleForTheAdvisorButNotForItsShares) {
    ShipObject* target = Crewed(kSidePlayer);
    Cannonball* ball = Ball(target, kZoneHull, SHOT_GRAPE, 60);
    Combat_ApplyCannonballHit(ball);
    EXPECT_TRUE(Queued("gfx/ad/sm/heavyfire.smk"));
    // Hull share 60 x 50 % = 30, loss 30 x 84 / 263 = 9; hit (120 x 84 / 256) / 3 = 13 kills one.
    EXPECT_EQ(target->decks[0].condition, 255 - 9);
    // Deck 0 started with 8 gunners and lost one.
    EXPECT_EQ(target->decks[0].gunners, 7);
}

// The boat is hit in the crew zone only, yet its hull condition still falls.
TEST_F(CannonballTest, ARowingBoatLosesMenAndHullWhateverTheZone) {
    ShipObject* boat = Place(CLASS_ROWING_BOAT, 2, 0, 0, 0);
    boat->sailors = 20;
    boat->troops = 20;
    boat->gunners = 20;
    boat->hullCondition = 200;
    Cannonball* ball = Ball(boat, kZoneCrew, SHOT_ROUND, 100);
    Combat_ApplyCannonballHit(ball);
    // m = (100 x 107 / 256) / 3 = 13; hull - 100 x 107 / 176 = 60.
    EXPECT_EQ(boat->sailors, 7);
    EXPECT_EQ(boat->troops, 7);
    EXPECT_EQ(boat->gunners, 7);
    EXPECT_EQ(boat->hullCondition, 140);
    // The boat's overall condition follows its hull condition.
    EXPECT_EQ(boat->condition, 140);
}

TEST_F(CannonballTest, DamageNeverGoesBelowZeroNorKillsMoreThanAPartHolds) {
    ShipObject* ship = Crewed(2);
    // A loss of 100,000 on deck 3 is held at condition 0 and kills only the 8 gunners the deck
    // holds, which leaves 48 − 8 = 40 gunners on the ship.
    Combat_DamageDeck(ship, 3, 300, 100000, true);
    EXPECT_EQ(ship->decks[3].condition, 0);
    EXPECT_EQ(ship->decks[3].gunners, 0);
    EXPECT_EQ(ship->gunners, 40);
    EXPECT_EQ(ship->decks[3].smokeStage, 5);
    // The mast is damaged on the player's side, so a sail clip is queued as well.
    Combat_DamageMast(ship, 1, 255, 15, kSidePlayer, true);
    EXPECT_EQ(ship->masts[1].condition, 0);
    EXPECT_EQ(ship->masts[1].sailors, 9);
    EXPECT_EQ(ship->masts[1].smokeStage, 1);
    EXPECT_TRUE(Queued("gfx/ad/sm/smsail2.smk"));
}

TEST_F(CannonballTest, BlowUpFigures) {
    ShipObject* ship = Crewed(2);
    ShipObject* near = Crewed(3, 1024, 0);
    ShipObject* far = Crewed(3, 3000, 0);
    // SeeEachOther lets the blast find the other two ships.
    SeeEachOther({ship, near, far});
    Ship_AddMunitions(ship, 800);
    const int32_t load = ship->load;
    Combat_BlowUpShip(ship);
    // q = 10 x 10 / 12 = 8, p = 100; the near ship at 1,024 gets 100 x 1,024 / 2,048.
    std::vector<Cannonball*> balls;
    // The balls are collected by walking the cannonball type chain.
    for (WorldObject* o = gObjectTypes[OBJ_CANNONBALL].first; o; o = o->nextOfType) balls.push_back(Combat_AsBall(o));
    // Two balls are aimed at the ship itself and one at the near ship. The ship at 3,000 gets
    // none.
    ASSERT_EQ(balls.size(), 3u);
    int atSelf = 0;
    for (const Cannonball* ball : balls) {
        if (Obj_Resolve(ball->target) == &near->header) {
            EXPECT_EQ(ball->shotType, SHOT_BLAST);
            EXPECT_EQ(ball->strength, 50);
            EXPECT_EQ(ball->hitMask, kZoneAll);
        } else {
            ASSERT_EQ(Obj_Resolve(ball->target), &ship->header);
            EXPECT_EQ(ball->strength, 100);
            EXPECT_EQ(ball->deckFirePower, 100);
            ++atSelf;
        }
    }
    EXPECT_EQ(atSelf, 2);
    EXPECT_EQ(ship->munitions, 0);
    EXPECT_EQ(ship->load, load - 800);
    // All six low bits of fireState are set.
    EXPECT_EQ(ship->fireState & 0x3F, 0x3Fu);
    EXPECT_EQ(ship->statusText, 43);
    // Nothing left to blow up.
    Combat_BlowUpShip(ship);
    EXPECT_EQ(gObjectTypes[OBJ_CANNONBALL].liveCount, 3);
}

TEST_F(CannonballTest, ThePlayersFlagshipAloneNeverBlowsUp) {
    ShipObject* flagship = Crewed(kSidePlayer);
    // The ship is made the player's flagship through the global before it is hit.
    gPlayerFlagship = &flagship->header;
    Ship_AddMunitions(flagship, 800);
    // Three hits, each sure to set off the magazine, leave the lone flagship's munitions
    // untouched.
    const int32_t certain = 99 * 128;  // a chance of 100 %
    for (int i = 0; i < 3; ++i) FlyOut(Ball(flagship, kZoneHull, SHOT_ROUND, certain));
    EXPECT_EQ(flagship->munitions, 800);
    ShipObject* escort = Crewed(kSidePlayer, 0, 5000);
    // Once an escort joins the flagship's fleet, one hit of the same strength empties its
    // magazine.
    Fleet_Join(escort, flagship);
    FlyOut(Ball(flagship, kZoneHull, SHOT_ROUND, certain));
    EXPECT_EQ(flagship->munitions, 0);
}

TEST_F(CannonballTest, ABallHomesOnItsTargetAndArrives) {
    ShipObject* target = Crewed(2, 0, 0);
    Cannonball* ball = Ball(target, kZoneHull, SHOT_ROUND, 300);
    // The target moves after the ball is fired. Deck 0 is damaged on arrival only if the ball
    // steers to the new position.
    target->header.x = 400;  // the target moves off; the ball follows
    FlyOut(ball);
    EXPECT_LT(target->decks[0].condition, 255);
}

TEST_F(CannonballTest, ABallWhoseTargetIsGoneSplashesWhereItWasSeen) {
    ShipObject* target = Crewed(2, 0, 0);
    Cannonball* ball = Ball(target, kZoneHull, SHOT_ROUND, 300);
    // One tick lets the ball see its target before the target is destroyed.
    Combat_CannonballFlight(&ball->header);
    Obj_Destroy(&target->header);
    // The record comes back as another ship at the spot: the ball must not hit it.
    ShipObject* other = Crewed(2, 0, 0);
    // The new ship takes the freed record. The ball's ObjRef must not resolve to it, so the ball
    // has to splash without hitting anything.
    ASSERT_EQ(other, target);
    FlyOut(ball);
    EXPECT_EQ(DeckConditions(other), (std::array<uint8_t, 6>{255, 255, 255, 255, 255, 255}));
}

TEST_F(CannonballTest, ABallWithoutTargetOrPointFallsOnItsHeading) {
    ShipObject* target = Crewed(2, 0, 0);
    Cannonball* ball = Ball(target, kZoneHull, SHOT_ROUND, 300);
    // With an empty reference and no aim point, the ball has nothing to steer toward.
    ball->target = ObjRef{};
    ball->hasAimPoint = false;
    const uint8_t heading = ball->header.heading;
    ball->header.z = 9;
    int ticks = 0;
    // The loop stops once no ball is left, and at most after 100 ticks. The heading is checked
    // only while the ball still exists.
    while (gObjectTypes[OBJ_CANNONBALL].liveCount > 0 && ticks < 100) {
        Combat_CannonballFlight(&ball->header);
        if (gObjectTypes[OBJ_CANNONBALL].liveCount > 0) {
            EXPECT_EQ(ball->header.heading, heading);
        }
        ++ticks;
    }
    EXPECT_EQ(DeckConditions(target), (std::array<uint8_t, 6>{255, 255, 255, 255, 255, 255}));
}
}  // namespace
