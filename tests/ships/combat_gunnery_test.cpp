/*
 * Tests Combat_FireGuns and the damage tally. Firing is tested against a target, at the nearest
 * enemy, and at a point ashore, with checks on which decks fire, on each ball's strength and mask
 * bits, and on munitions and reload costs. The damage tests cover lost decks, sinking countdowns,
 * rigging, rowing boats and striking. GunneryTest::SetUpDuel places an armed galleon and an enemy
 * to its east and builds radar for both. Balls collects the live cannonballs from the global type
 * chain, newest first. Firing needs the battle scene, a built radar and a deck that has finished
 * reloading, so cases reset reloadCountdown or rebuild the world between shots.
 */
#include "ships/combat_gunnery.h"

#include <gtest/gtest.h>

#include "runtime/land_records.h"
#include "ships/cannonballs.h"
#include "ships/combat_seams.h"
#include "ships/unit_kinds.h"
#include "tests/ships/battle_fixture.h"

namespace {
// Only deck 2 is armed, so in most tests a shot makes at most one ball.
class GunneryTest : public BattleTest {
protected:
    // A galleon at the origin heading north (starboard is east) with 4 guns and 4 gunners on
    // deck 2 only (amidships, firing from the starboard beam), and an enemy east of it.
    void SetUpDuel(int32_t targetX, uint8_t targetHeading, uint8_t targetClass = CLASS_BRIG) {
        shooter = Place(CLASS_GALLEON, 2, 0, 0, 0);
        ArmDeck(shooter, 2, 4, 4);
        Ship_AddMunitions(shooter, 1000);
        // With no wind the range and officer rates can be checked on their own.
        shooter->windStrength = 0;
        target = Place(targetClass, 3, targetX, 0, targetHeading);
        SeeEachOther({shooter, target});
    }

    static std::vector<Cannonball*> Balls() {
        std::vector<Cannonball*> balls;
        for (WorldObject* o = gObjectTypes[OBJ_CANNONBALL].first; o; o = o->nextOfType)
            balls.push_back(Combat_AsBall(o));
        return balls;
    }

    static void ClearBalls() {
        for (Cannonball* ball : Balls()) Obj_Destroy(&ball->header);
    }

    // The mask 112 is passed through to the ball's low seven bits. The two trailing zeros are the
    // point coordinates, which only a kFireAtPoint shot uses.
    bool Fire(int32_t mask = 112) { return Combat_FireGuns(&shooter->header, &target->header, mask, 0, 0); }

    ShipObject* shooter = nullptr;
    ShipObject* target = nullptr;
};

// A target heading within 16 of the bearing 64 or of its opposite 192 shows bow or stern, so 49
// and 177 are refused while 48 and 176 fire. The side bit is set for headings 0 and 48 and clear
// for 128 and 176.
TEST_F(GunneryTest, TargetsShowingBowOrSternAreNotFiredAt) {
    struct Case {
        uint8_t targetHeading;
        bool fires;
        bool sideBit;
    };
    // The bearing from the shooter to the target is 64; the limit is 16.
    const Case cases[] = {
        {0, true, true},    {128, true, false}, {64, false, false},  {192, false, false},
        {49, false, false}, {48, true, true},   {177, false, false}, {176, true, false},
    };
    SetUpDuel(3000, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.targetHeading));
        target->header.heading = c.targetHeading;
        // The hull outline and radar are rebuilt after each heading change, so the check sees the
        // new heading.
        Ship_UpdateHullOutline(target);
        ASSERT_TRUE(Ship_BuildRadar(shooter));
        // The reload is cleared so that each case can fire again.
        shooter->decks[2].reloadCountdown = 0;
        EXPECT_EQ(Fire(), c.fires);
        const std::vector<Cannonball*> balls = Balls();
        ASSERT_EQ(balls.size(), c.fires ? 1u : 0u);
        if (c.fires) {
            EXPECT_EQ((balls[0]->hitMask & kShotSideBit) != 0, c.sideBit);
        }
        ClearBalls();
    }
}

TEST_F(GunneryTest, ANearerShipInTheLineOfFireBlocksTheDeck) {
    SetUpDuel(3000, 0);
    // The sloop sits halfway along the line of fire, on the shooter's own side.
    ShipObject* between = Place(CLASS_SLOOP, 2, 1500, 0, 0);
    SeeEachOther({shooter, target, between});
    EXPECT_FALSE(Fire());
    EXPECT_TRUE(Balls().empty());
    // The radar is rebuilt without the sloop. The sloop stays in the world but no longer blocks,
    // so blocking depends on what the radar holds.
    SeeEachOther({shooter, target});
    EXPECT_TRUE(Fire());
    EXPECT_EQ(Balls().size(), 1u);
}

TEST_F(GunneryTest, NothingFiresOffTheBattleScreenWithoutRadarOrAtThePartner) {
    SetUpDuel(3000, 0);
    // Scene mode 2 refuses to fire. Mode 3 is then used for the remaining checks.
    gSceneMode = 2;
    EXPECT_FALSE(Fire());
    gSceneMode = 3;
    // A ship never fires at its partner.
    shooter->partner = target;
    EXPECT_FALSE(Fire());
    shooter->partner = nullptr;
    // Without radar nothing fires.
    Ship_FreeRadar(shooter);
    EXPECT_FALSE(Fire());
    EXPECT_TRUE(Balls().empty());
}

TEST_F(GunneryTest, FewerGunnersThanGunsFireTheirShareAndReloadSlowly) {
    SetUpDuel(3000, 0);
    ShipObject* ship = shooter;
    // The deck is cleared first, so ArmDeck sets up 4 guns with only 2 gunners.
    ship->decks[2].guns = 0;
    ship->decks[2].gunners = 0;
    ArmDeck(ship, 2, 4, 2);
    EXPECT_EQ(ship->decks[2].gunnersPerGun, 1);
    ASSERT_TRUE(Fire());
    // Only two guns fire, at 10 munitions each.
    EXPECT_EQ(ship->munitions, 1000 - 10 * 2);
    // 800 ticks is the same as Combat_DeckReloadTime(1).
    EXPECT_EQ(ship->decks[2].reloadCountdown, 100 << 3);
    EXPECT_EQ(Balls()[0]->deckFirePower, 20);
    // Reloading: the deck is not ready again until the countdown has run out.
    EXPECT_FALSE(Fire());
}

TEST_F(GunneryTest, ReloadTimeFollowsGunnersPerGun) {
    // The reload time halves for each extra gunner per gun, from 1,600 at none down to 50, and
    // stays at 50 from 5 upward.
    const std::pair<uint8_t, int32_t> cases[] = {{0, 1600}, {1, 800}, {2, 400}, {3, 200}, {4, 100}, {5, 50}, {9, 50}};
    for (auto [perGun, ticks] : cases) EXPECT_EQ(Combat_DeckReloadTime(perGun), ticks) << static_cast<int>(perGun);
    // A shift past 31 bits is held at the largest positive value.
    gTuning.gunnersPerGun = 200;
    EXPECT_EQ(Combat_DeckReloadTime(1), 0x7FFFFFFF);
    EXPECT_EQ(Combat_DeckReloadTime(170), 0x7FFFFFFF);
}

// Deck 2's fire power of 40 is scaled by the range band, then by the wind, then by the officer
// rate.
TEST_F(GunneryTest, StrengthByRangeBandWindAndOfficers) {
    struct Case {
        int32_t targetX;
        uint8_t windStrength;
        int32_t strength;
        bool nearBit;
    };
    // Fire power 40; no officers rate 75 %.
    const Case cases[] = {
        {1000, 0, 30, true},   // near: 40 x 100 % x 75 %
        {2500, 0, 22, false},  // mid: 30 x 75 %
        {4000, 0, 15, false},  // far: 20 x 75 %
        {1000, 80, 33, true},  // a fresh wind behind the shot: 44 x 75 %
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetX);
        SetUpDuel(c.targetX, 0);
        shooter->windStrength = c.windStrength;
        shooter->windDirection = 40;
        ASSERT_TRUE(Fire());
        const Cannonball* ball = Balls()[0];
        EXPECT_EQ(ball->strength, c.strength);
        // Only the near band sets the near bit. The low seven mask bits always keep the 112 passed
        // in.
        EXPECT_EQ((ball->hitMask & kShotNearBit) != 0, c.nearBit);
        EXPECT_EQ(ball->hitMask & 0x7F, 112u);
        EXPECT_EQ(ball->shotType, SHOT_ROUND);
        EXPECT_EQ(ball->shooterSide, 2);
        // The world is cleared, because the next SetUpDuel places new ships.
        Obj_DestroyAll();
    }
}

TEST_F(GunneryTest, OutOfRangeRecordBytesReadTheLastRows) {
    SetUpDuel(1000, 0);
    shooter->shotType = 200;      // heavy shot's row: powder 30, near 200 %
    shooter->windStrength = 255;  // the last wind row: 135 % with the wind
    shooter->windDirection = 64;
    ASSERT_TRUE(Fire());
    // 40 × 200 % = 80, × 135 % = 108, × 75 % = 81.
    EXPECT_EQ(Balls()[0]->strength, 40 * 2 * 135 / 100 * 75 / 100);
    // Heavy shot costs 30 per gun, and four guns fire.
    EXPECT_EQ(shooter->munitions, 1000 - 30 * 4);
}

TEST_F(GunneryTest, OnlyTheFirstDeckToFireCarriesTheSideAndNearBits) {
    // The target is a galleon here, and the shooter's deck 0 is armed as well, so two decks fire.
    SetUpDuel(1000, 0, CLASS_GALLEON);
    ArmDeck(shooter, 0, 4, 4);
    ASSERT_TRUE(Fire());
    const std::vector<Cannonball*> balls = Balls();
    ASSERT_EQ(balls.size(), 2u);
    // The type chain holds the newest first: deck 2's ball, then deck 0's (which fired first).
    EXPECT_EQ(balls[1]->hitMask, 112u | kShotSideBit | kShotNearBit);
    // The second deck's ball keeps the near bit but not the side bit.
    EXPECT_EQ(balls[0]->hitMask & (kShotSideBit | kShotNearBit), kShotNearBit);
}

// Mask 127 with a null target means fire at will: the gun picks the nearest enemy in its arc.
TEST_F(GunneryTest, FireAtWillTakesTheNearestEnemyInTheArc) {
    ShipObject* ship = Place(CLASS_GALLEON, 2, 0, 0, 0);
    ArmDeck(ship, 0, 4, 4);
    Ship_AddMunitions(ship, 1000);
    // Only a ship of its own side in the arc: nothing to fire at.
    ShipObject* friendly = Place(CLASS_BRIG, 2, 3000, 0, 0);
    SeeEachOther({ship, friendly});
    // A ship of the shooter's own side is never chosen.
    EXPECT_FALSE(Combat_FireGuns(&ship->header, nullptr, 127, 0, 0));
    Obj_Destroy(&friendly->header);
    // The nearer brig is about 2,321 away and the farther one about 3,525.
    ShipObject* nearer = Place(CLASS_BRIG, 3, 2320, -60, 0);
    ShipObject* farther = Place(CLASS_BRIG, 3, 3120, 1640, 0);
    SeeEachOther({ship, nearer, farther});
    ASSERT_TRUE(Combat_FireGuns(&ship->header, nullptr, 127, 0, 0));
    ASSERT_EQ(Balls().size(), 1u);
    EXPECT_EQ(Obj_Resolve(Balls()[0]->target), &nearer->header);
    EXPECT_EQ(Balls()[0]->hitMask, 127u);
    ClearBalls();
    // A struck enemy is left alone by a computer ship.
    ship->decks[0].reloadCountdown = 0;
    // Once struck, the nearer brig is skipped and the farther one is taken.
    nearer->header.flags |= OF_STRUCK;
    ASSERT_TRUE(Combat_FireGuns(&ship->header, nullptr, 127, 0, 0));
    EXPECT_EQ(Obj_Resolve(Balls()[0]->target), &farther->header);
}

TEST_F(GunneryTest, FiringAtAPointAshoreSendsAShellPerGun) {
    ShipObject* ship = Place(CLASS_GALLEON, 2, 0, 0, 0);
    // Two guns with 12 gunners give 6 gunners per gun.
    ArmDeck(ship, 2, 2, 12);
    ASSERT_EQ(ship->decks[2].gunnersPerGun, 6);
    Ship_AddMunitions(ship, 1000);
    ASSERT_TRUE(Ship_BuildRadar(ship));
    // 10,000 is refused and 8,000 is accepted, which places twice the range between them.
    EXPECT_FALSE(Combat_FireGuns(&ship->header, nullptr, kFireAtPoint, 10000, 0));  // beyond twice the range
    ASSERT_TRUE(Combat_FireGuns(&ship->header, nullptr, kFireAtPoint, 8000, 0));
    // Each shell flies at once, unseen, at the point scattered by up to 400 in steps of 16.
    std::vector<const LandUnit*> shells;
    // The shells are land units, not cannonballs, so they are read from the land-unit chain.
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) shells.push_back(Land_AsUnit(o));
    ASSERT_EQ(shells.size(), 2u);
    for (const LandUnit* shell : shells) {
        EXPECT_EQ(shell->kind, kWeaponCannonBall);
        EXPECT_TRUE(shell->active);
        EXPECT_EQ(shell->carried.header.draw, nullptr);
        EXPECT_EQ(shell->carried.header.z, gTuning.gunHeight[CLASS_GALLEON]);
        // Each shell's projectile reference points back to the firing ship.
        EXPECT_EQ(Obj_Resolve(shell->projectile), &ship->header);
        const int32_t dx = shell->destination[0] - 8000;
        const int32_t dy = shell->destination[1];
        EXPECT_TRUE(dx >= -400 && dx <= 400 && dx % 16 == 0) << dx;
        EXPECT_TRUE(dy >= -400 && dy <= 400 && dy % 16 == 0) << dy;
    }
    EXPECT_TRUE(Balls().empty());
    // Firing at a point reloads in 100 >> 2 = 25 ticks, not by the deck reload table.
    EXPECT_EQ(ship->decks[2].reloadCountdown, 100 >> 2);
    EXPECT_EQ(ship->munitions, 1000 - 10 * 2);
}

TEST_F(GunneryTest, MusketsFireWithinTheNearBandEvenWithGunsHeld) {
    SetUpDuel(1000, 0);
    // With guns held, only muskets can fire.
    shooter->header.flags &= ~OF_GUNS_FREE;
    shooter->troops = 40;
    shooter->muskets = 30;
    ASSERT_TRUE(Fire());
    ASSERT_EQ(Balls().size(), 1u);
    const Cannonball* ball = Balls()[0];
    EXPECT_EQ(ball->shotType, SHOT_MUSKET);
    // Musket fire power 60 is scaled only by the officer rate: 60 × 75 % = 45.
    EXPECT_EQ(ball->strength, 60 * 75 / 100);
    EXPECT_EQ(ball->deckFirePower, 60);
    EXPECT_EQ(ball->hitMask, 127u);
    // A musket volley uses up 30 munitions and sets a musket reload of 50. Deck 2's countdown
    // stays 0, which shows its guns did not fire.
    EXPECT_EQ(shooter->munitions, 1000 - 30);
    EXPECT_EQ(shooter->musketReload, 50);
    EXPECT_EQ(shooter->decks[2].reloadCountdown, 0);

    // Beyond the near band nobody fires a musket.
    SetUpDuel(2000, 0);
    shooter->header.flags &= ~OF_GUNS_FREE;
    shooter->troops = 40;
    shooter->muskets = 30;
    // At 2,000 the target lies outside the near band, so nothing fires.
    EXPECT_FALSE(Fire());
}

TEST_F(GunneryTest, ThePlayerIsToldOnceWhenMunitionsRunOut) {
    SetUpDuel(3000, 0);
    shooter->header.side = kSidePlayer;
    Ship_RemoveMunitions(shooter, 1000);
    Ship_AddMunitions(shooter, 30);
    shooter->troops = 40;
    shooter->muskets = 40;
    ASSERT_FALSE(Fire());  // deck 0 needs 40, the target is beyond musket range
    // The flag marks that the player was told. It is what stops a second report.
    EXPECT_TRUE(shooter->header.flags & OF_NO_MUNITIONS_REPORTED);
    EXPECT_EQ(QueuedClips(), std::vector<std::string>{"gfx/ad/sm/smnoammo.smk"});
    // The advisor slots are freed, so any further clip would show up in the queue.
    Advisor_ResetSlots(true);
    EXPECT_FALSE(Fire());
    EXPECT_TRUE(QueuedClips().empty());
    // Failed fire attempts use no munitions.
    EXPECT_EQ(shooter->munitions, 30);
}

class DamageTest : public BattleTest {
protected:
    ShipObject* Galleon() {
        ShipObject* ship = Place(CLASS_GALLEON, 2, 0, 0, 0);
        for (size_t deck = 0; deck < 6; ++deck) ArmDeck(ship, deck, 4, 8);
        // Only the 48 gunners count as aboard. The sailor count is set on its own.
        ship->menAboard = ship->gunners;
        ship->sailors = 20;
        Ship_RecomputeLoad(ship);
        return ship;
    }
};

TEST_F(DamageTest, LostDecksShortenTheSinkingCountdownEachTime) {
    ShipObject* ship = Galleon();
    const int32_t load = ship->load;
    // Condition 10 is already enough for a deck to count as lost.
    ship->decks[1].condition = 10;  // at the limit
    Combat_UpdateDamage(ship);
    EXPECT_EQ(ship->decks[1].guns, 0);
    EXPECT_EQ(ship->decks[1].firePower, 0);
    // The lost deck's 4 guns and 8 gunners are taken off: 24 → 20 guns and 48 → 40 gunners. The
    // load drops by their weights.
    EXPECT_EQ(ship->guns, 20);
    EXPECT_EQ(ship->gunners, 40);
    EXPECT_EQ(ship->menAboard, 40);
    EXPECT_EQ(ship->load, load - 4 * gTuning.gunWeight - 8 * gTuning.manWeight);
    EXPECT_EQ(ship->sinkingCountdown, 1500);  // sail limit 0, one deck lost
    EXPECT_TRUE(ship->header.flags & OF_SINKING);
    EXPECT_EQ(ship->statusText, 19);
    EXPECT_EQ(QueuedClips(), std::vector<std::string>{"gfx/ad/sm/smdown.smk"});

    // The same lost deck counts again but takes nothing off twice.
    ship->statusText = 0;
    // A second update counts the same lost deck again but takes off no more guns and sets no
    // status text.
    Combat_UpdateDamage(ship);
    EXPECT_EQ(ship->sinkingCountdown, 1500);
    EXPECT_EQ(ship->guns, 20);
    EXPECT_EQ(ship->statusText, 0);
    ship->decks[4].condition = 3;
    Combat_UpdateDamage(ship);
    // A second lost deck brings the countdown down from 1,500 to 750.
    EXPECT_EQ(ship->sinkingCountdown, 750);
    // Hull condition is the mean of the six deck conditions. Overall condition is the mean of the
    // rigging, still 255, and the hull.
    EXPECT_EQ(ship->hullCondition, (255 * 4 + 10 + 3) / 6);
    EXPECT_EQ(ship->condition, (255 + ship->hullCondition) / 2);
}

TEST_F(DamageTest, CountdownCellsBySailLimitAndClass) {
    struct Case {
        uint8_t shipClass;
        uint8_t sailLimit;
        int lost;
        int32_t countdown;
    };
    const Case cases[] = {
        {CLASS_GALLEON, 3, 2, 1650},
        {CLASS_BRIG, 1, 6, 10},
        {CLASS_SLOOP, 2, 1, 2500},
        {CLASS_SLOOP, 0, 4, 5},
    };
    // The sloop table is indexed by sail limit first, then by the lost-deck count. This cell is
    // set so that the case with sail limit 2 and one lost deck reads 2,500.
    gTuning.sloopSinkingCountdowns[2][1] = 2500;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shipClass));
        ShipObject* ship = Place(c.shipClass, 2, 0, 0, 0);
        ship->sailLimit = c.sailLimit;
        // Sloops lose decks only from this list. Other classes lose decks from 0 upward.
        const size_t sloopDecks[] = {0, 1, 4, 5};
        for (int i = 0; i < c.lost; ++i)
            ship->decks[c.shipClass == CLASS_SLOOP ? sloopDecks[i] : size_t(i)].condition = 0;
        Combat_UpdateDamage(ship);
        EXPECT_EQ(ship->sinkingCountdown, c.countdown);
    }
}

TEST_F(DamageTest, RiggingAveragesTheClassMasts) {
    const std::pair<uint8_t, int> cases[] = {
        {CLASS_GALLEON, (30 + 60 + 90) / 3}, {CLASS_BRIG, (60 + 90) / 2}, {CLASS_SLOOP, 60}};
    for (auto [shipClass, rigging] : cases) {
        ShipObject* ship = Place(shipClass, 2, 0, 0, 0);
        ship->masts[0].condition = 30;
        ship->masts[1].condition = 60;
        ship->masts[2].condition = 90;
        Combat_UpdateDamage(ship);
        EXPECT_EQ(ship->riggingCondition, rigging) << static_cast<int>(shipClass);
    }
}

TEST_F(DamageTest, ARowingBoatSinksBelowAHundred) {
    ShipObject* boat = Place(CLASS_ROWING_BOAT, 2, 0, 0, 0);
    // With sailors aboard the boat does not strike, so only the hull decides.
    boat->sailors = 5;
    boat->hullCondition = 100;
    Combat_UpdateDamage(boat);
    // −1 means no countdown. A boat starts sinking only once its hull falls below 100.
    EXPECT_EQ(boat->sinkingCountdown, -1);
    EXPECT_EQ(boat->condition, 100);
    boat->hullCondition = 99;
    Combat_UpdateDamage(boat);
    EXPECT_EQ(boat->sinkingCountdown, 150);
    EXPECT_TRUE(boat->header.flags & OF_SINKING);
}

TEST_F(DamageTest, StartSinkingOnlyShortens) {
    ShipObject* ship = Galleon();
    Combat_StartSinking(ship, 500);
    EXPECT_EQ(ship->sinkingCountdown, 500);
    // A longer countdown is ignored, and so is kNoSinking.
    Combat_StartSinking(ship, 800);
    EXPECT_EQ(ship->sinkingCountdown, 500);
    Combat_StartSinking(ship, kNoSinking);
    EXPECT_EQ(ship->sinkingCountdown, 500);
    ship->statusText = 0;
    Combat_StartSinking(ship, 100);
    EXPECT_EQ(ship->sinkingCountdown, 100);
    // A later shortening does not set the status text again.
    EXPECT_EQ(ship->statusText, 0);
}

TEST_F(DamageTest, AShipWithNobodyAboardStrikes) {
    ShipObject* ship = Place(CLASS_BRIG, 2, 0, 0, 0);
    // A single sailor is enough to keep the brig from striking.
    ship->sailors = 1;
    Combat_UpdateDamage(ship);
    EXPECT_FALSE(ship->header.flags & OF_STRUCK);
    ship->sailors = 0;
    Combat_UpdateDamage(ship);
    EXPECT_TRUE(ship->header.flags & OF_STRUCK);
}
}  // namespace
