// Grapples, boarding rounds, morale, the captain rating and the end of a boarding action.
#include "ships/boarding.h"

#include <gtest/gtest.h>

#include "engine/gfx/math.h"
#include "engine/platform/headless_backend.h"
#include "ships/grappling.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_modes.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "ships/unit_popup.h"
#include "tests/ships/boarding_fixture.h"

namespace {
// Side number for computer ships; the tests use kBoardingEnemy + 1 as a second, different side.
constexpr uint8_t kBoardingEnemy = 2;

// A seed whose first draw has the given low bit.
uint32_t SeedWithLowBit(int bit) {
    // Tries seeds from 1 upward. The draw moves the generator on, so callers seed again with the
    // returned value.
    for (uint32_t seed = 1;; ++seed) {
        Rand_Seed(seed);
        if ((Rand_Next() & 1) == bit) return seed;
    }
}

// Rounds whose size depends only on the attacker's troops: no morale bonuses, full percent.
void PlainRounds() {
    // These global tuning tables stay changed for the rest of the test that calls this.
    gTuning.boardingMoraleBonus.fill(0);
    gTuning.boardingMoraleAdd.fill(0);
    gTuning.boardingRoundBonus.fill(0);
    gTuning.ratingPercent[0] = 100;
}

TEST_F(BoardingTest, GrappleChanceHalvesForOneSideAndFailsForSkilledCaptains) {
    struct Case {
        const char* what;
        uint8_t sideB;
        uint8_t skillA, skillB;
        int32_t chance;  // percent, 0 never
    };
    // Between two sides the chance is 25, and it is halved to 12 when both ships share
    // kBoardingEnemy. The skill cases fit half the two captains' first skills being taken off: (10
    // + 6) / 2 = 8 gives 17, and (30 + 20) / 2 = 25 reaches 25 and gives 0.
    const Case cases[] = {
        {"two sides", kBoardingEnemy + 1, 0, 0, 25},
        {"one side", kBoardingEnemy, 0, 0, 12},
        {"skills take off", kBoardingEnemy + 1, 10, 6, 17},
        {"skills reach the chance", kBoardingEnemy + 1, 30, 20, 0},
        {"skills pass the chance", kBoardingEnemy + 1, 60, 60, 0},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            Obj_DestroyAll();
            ShipObject* a = At(0, kBoardingEnemy);
            ShipObject* b = At(600, c.sideB);
            Captain(a, {c.skillA, 0, 0, 0, 0});
            Captain(b, {c.skillB, 0, 0, 0, 0});
            Rand_Seed(seed);
            // The expected outcome is drawn from the same seed before reseeding for the real call;
            // a chance of 0 expects no grapple and draws nothing.
            const bool expected = c.chance > 0 && Math_PercentChance(c.chance);
            Rand_Seed(seed);
            Combat_GrappleChance(a, b);
            ASSERT_EQ(a->partner == b, expected) << c.what << " seed " << seed;
            if (expected) {
                EXPECT_EQ(a->header.update, Combat_GrappledMode) << c.what;
                EXPECT_EQ(b->grappleCountdown, gTuning.grappleCountdown) << c.what;
                EXPECT_EQ(a->statusText, 11) << c.what;
            }
        }
    }
}

TEST_F(BoardingTest, NoGrappleOutOfReachWithoutCaptainOrWithASinkingShip) {
    ShipObject* a = At(0, kBoardingEnemy);
    // 1,100 apart is out of grapple reach, while the later 500 is within it.
    ShipObject* b = At(1100, kBoardingEnemy + 1);
    Captain(a, {});
    Combat_GrappleChance(a, b);
    EXPECT_EQ(a->partner, nullptr);
    b->header.x = kX + 500;
    Combat_GrappleChance(a, b);  // b has no captain
    EXPECT_EQ(a->partner, nullptr);
    b->sinkDepth = 3;
    // A sinking partner refuses the grapple even with the last argument true.
    Combat_Grapple(a, b, true);
    EXPECT_EQ(a->partner, nullptr);
    b->sinkDepth = 0;
    a->collisionCooldown = 5;
    // A nonzero collisionCooldown refuses the grapple when the last argument is false, but not
    // when it is true.
    Combat_Grapple(a, b, false);
    EXPECT_EQ(a->partner, nullptr);
    Combat_Grapple(a, b, true);
    // The grapple links the two ships both ways.
    EXPECT_EQ(a->partner, b);
    EXPECT_EQ(b->partner, a);
}

TEST_F(BoardingTest, TheGrappleOpensThePopupWhenThePlayerIsInvolvedAndMatchesSpeeds) {
    ShipObject* a = At(0, kBoardingEnemy);
    ShipObject* b = At(500, kSidePlayer);
    a->header.speed = 40;
    b->header.speed = 25;
    // b is the player's, so the pop-up opens on a, and a is slowed to its partner's speed of 25.
    Combat_Grapple(a, b, false);
    EXPECT_EQ(Battle_UnitPopupKind(&a->popup), POPUP_GRAPPLED);
    EXPECT_EQ(Battle_UnitPopupKind(&b->popup), kNoPopup);
    EXPECT_EQ(a->header.speed, 25);
    EXPECT_EQ(b->header.update, Combat_GrappledMode);
}

TEST_F(BoardingTest, MoraleBandsByRumOrMen) {
    struct Case {
        const char* what;
        uint8_t side;
        int32_t sailors;
        float rum;
        bool emptied;  // men aboard cleared after the crew came aboard
        int32_t morale;
    };
    // Captain skill 4 = 1 and skill 5 = 2; the player's rating is 0 at fame 0.
    const Case cases[] = {
        {"the player without rum: lowest band", kSidePlayer, 99, 0.0f, false, 0 + 2 - 5},
        {"the player, 1 t of rum for 100 men", kSidePlayer, 99, 1.0f, false, 0 + 2 + 1},
        {"the player with nobody aboard", kSidePlayer, 99, 1.0f, true, 0 + 2 + 5},
        {"a computer ship of 100 men", kBoardingEnemy, 99, 0.0f, false, 3 + 2 - 2},
        {"a computer ship of 1,000 men", kBoardingEnemy, 999, 0.0f, false, 3 + 2 + 2},
        {"a computer ship with nobody aboard", kBoardingEnemy, 99, 0.0f, true, 3 + 2 + 5},
    };
    // Each expected value is the rating plus captain skill 5 (2) plus a band: −5 without rum, +1
    // with 1 t per 100 men and +5 with nobody aboard. For a computer ship the band is −2 at 100
    // men and +2 at 1,000. The 99 and 999 sailors pair with the case names' 100 and 1,000 men.
    for (const Case& c : cases) {
        ShipObject* ship = At(0, c.side);
        Captain(ship, {0, 0, 0, 1, 2});
        Crew(ship, c.sailors, 0, 0);
        // Cargo slot 1 is the rum that the player's cases count.
        ship->cargo[1] = c.rum;
        // menAboard is cleared after Crew, so the nobody-aboard band applies while the sailors
        // stay at 99.
        if (c.emptied) ship->menAboard = 0;
        Combat_UpdateBoardingMorale(ship);
        EXPECT_EQ(ship->boardingMorale, c.morale) << c.what;
    }
}

TEST_F(BoardingTest, CaptainRatingAcrossAYear) {
    ShipObject* ship = At(0, kSidePlayer);
    gCampaign.fame = 5000;
    gCampaign.startDate = CampaignDate{1650, 0, 0, 1, 0, 0, 0};
    struct Case {
        int32_t bounty;
        uint16_t year;
        uint8_t month;
        int32_t rating;
    };
    // 5 from fame, standingByBounty[2] = 1, standingByCareer by half-years 0, -1, -2.
    const Case cases[] = {
        {2500, 1650, 0, 6},          {2500, 1650, 5, 6}, {2500, 1650, 6, 5},
        {2500, 1650, 11, 5},         {2500, 1651, 0, 4}, {0, 1651, 0, 5},
        {-300, 1651, 0, 5},          {2500, 1649, 9, 6},  // a date before the career began reads the first cell
        {2'000'000'000, 1650, 0, 9},
    };
    // Each case sets the global bounty and date, then recomputes the rating. Months 0–5 of 1650
    // give 6, months 6–11 give 5, and month 0 of 1651 gives 4.
    for (const Case& c : cases) {
        gCampaign.bounty = c.bounty;
        gDate = CampaignDate{c.year, c.month, 0, 1, 0, 0, 0};
        Ship_UpdateCaptainRating(ship);
        EXPECT_EQ(ship->captainRating, c.rating) << c.bounty << " " << c.year << "/" << int{c.month};
    }
}

TEST_F(BoardingTest, ComputerCaptainRatingFromSkillsAndGrade) {
    ShipObject* ship = At(0, kBoardingEnemy);
    ship->captainRating = 77;
    Ship_UpdateCaptainRating(ship);
    EXPECT_EQ(ship->captainRating, 77);  // no captain: left as it was
    Captain(ship, {9, 9, 9, 4, 6});
    Ship_UpdateCaptainRating(ship);
    EXPECT_EQ(ship->captainRating, 10);
    ship->npcRole = 2;
    Ship_UpdateCaptainRating(ship);
    EXPECT_EQ(ship->captainRating, 15);
}

class BoardedRoundTest : public BoardingTest {
protected:
    // Sets up a boarding already under way: the partners are linked both ways, the modes are set
    // and the attacker's party shows the computer fight animation.
    BoardedRoundTest() {
        PlainRounds();
        attacker_ = At(0, kBoardingEnemy);
        defender_ = At(500, kSidePlayer);
        attacker_->partner = defender_;
        defender_->partner = attacker_;
        attacker_->header.update = Combat_BoardingMode;
        defender_->header.update = Combat_BoardedMode;
        Ship_StartActionAnim(attacker_, kActionComputerFights);
        // Rounds fall on multiples of 32 ticks, as the timing test shows, so counter 0 is a round
        // tick.
        gStepCounter = 0;
    }
    ShipObject* attacker_;
    ShipObject* defender_;
};

TEST_F(BoardedRoundTest, RoundKillSplits) {
    struct Case {
        const char* what;
        bool attackerCaptain;
        int bit;
        int32_t troops, gunners, sailors;
        int32_t leftTroops, leftGunners, leftSailors;
    };
    // Without an attacker captain, the first draw's low bit gives one or two kills, and a single
    // kill takes from the larger of gunners and sailors. Case 4 loses 1 troop + 2 gunners + 2
    // sailors = 5 of its six kills.
    const Case cases[] = {
        {"one kill, more sailors: a sailor", false, 0, 0, 4, 6, 0, 4, 5},
        {"one kill, more gunners: a gunner", false, 0, 0, 6, 4, 0, 5, 4},
        {"two kills without troops: a gunner and a sailor", false, 1, 0, 4, 6, 0, 3, 5},
        {"six kills, one troop: the sixth is spared", true, 0, 1, 4, 4, 0, 2, 2},
    };
    for (const Case& c : cases) {
        // Troops are reset in each case, but a captain once added stays aboard.
        Ship_RemoveTroops(attacker_, attacker_->troops);
        if (c.attackerCaptain) {
            Captain(attacker_, {0, 0, 0, 0, 3});
            Ship_AddTroops(attacker_, 50);
        }
        Crew(defender_, c.sailors, c.gunners, c.troops);
        Rand_Seed(SeedWithLowBit(c.bit));
        Combat_BoardedStep(defender_);
        EXPECT_EQ(defender_->troops, c.leftTroops) << c.what;
        EXPECT_EQ(defender_->gunners, c.leftGunners) << c.what;
        EXPECT_EQ(defender_->sailors, c.leftSailors) << c.what;
        // The defender is emptied after each case, so the next case starts from its own crew only.
        Ship_RemoveTroops(defender_, defender_->troops);
        Ship_RemoveGunners(defender_, defender_->gunners);
        Ship_RemoveSailors(defender_, defender_->sailors);
    }
}

TEST_F(BoardedRoundTest, RoundsComeEveryThirtyTwoTicksWhileThePartyFights) {
    Crew(defender_, 10, 10, 0);
    // Tick 5 is not a round tick, so nobody dies.
    gStepCounter = 5;
    Combat_BoardedStep(defender_);
    EXPECT_EQ(defender_->sailors + defender_->gunners, 20);
    gStepCounter = 32;
    // Tick 32 is a round tick, but the attacker's idle animation holds the round back.
    Ship_StartActionAnim(attacker_, kActionIdle);
    Combat_BoardedStep(defender_);
    EXPECT_EQ(defender_->sailors + defender_->gunners, 20);
    Ship_StartActionAnim(attacker_, kActionComputerFights);
    // With the fight animation back, the same tick kills.
    Combat_BoardedStep(defender_);
    EXPECT_LT(defender_->sailors + defender_->gunners, 20);
}

TEST_F(BoardedRoundTest, TheDefenderStrikesWhenEmptyOrDisheartened) {
    // The round kills the lone sailor and leaves the defender empty, and an empty defender
    // strikes.
    Crew(defender_, 1, 0, 0);
    Rand_Seed(SeedWithLowBit(0));
    Combat_BoardedStep(defender_);
    EXPECT_TRUE(defender_->header.flags & OF_STRUCK);

    ShipObject* computer = At(900, kBoardingEnemy + 1);
    Crew(computer, 30, 30, 0);
    computer->partner = attacker_;
    computer->header.update = Combat_BoardedMode;
    gCampaign.fame = 1000;  // above the strike threshold
    Combat_BoardedStep(computer);
    EXPECT_LT(computer->boardingMorale, 3);
    EXPECT_TRUE(computer->header.flags & OF_STRUCK);
}

TEST_F(BoardingTest, RoundFiguresDefenderBonusOddsAndOfficers) {
    PlainRounds();
    gTuning.boardingRoundValue = 0x310;  // only the low byte divides
    ShipObject* defender = At(0, kBoardingEnemy);
    ShipObject* attacker = At(500, kSidePlayer);
    defender->partner = attacker;
    attacker->partner = defender;
    defender->header.update = Combat_BoardedMode;
    Captain(defender, {0, 0, 0, 0, 0});
    Officer(defender, {0, 0, 0, 0, 6});
    Crew(defender, 16, 16, 40);
    Crew(attacker, 0, 0, 10);
    // The traced sum: (16 + 16) / 8 = 4, (40 + 4) × 256 = 11264, × 150 / 100 = 16896, × 50 / 100 =
    // 8448.
    gTuning.ratingPercent[6] = 150;
    // Morale 0 (no skills, plain bonuses) + odds 0 -> defender factor 50; v = (40 + 32 / 8) x 256
    // x 150 / 100 x 50 / 100 = 8448; 8448 / 256 / 16 = 2.
    for (int bit : {0, 1}) {
        Rand_Seed(SeedWithLowBit(bit));
        // The result is 2 + 1 + the low bit of the first draw, hence 3 or 4.
        EXPECT_EQ(Combat_BoardingRound(defender), 3u + static_cast<uint32_t>(bit));
    }
}

TEST_F(BoardingTest, OutOfRangeRecordValuesHitTheClamps) {
    PlainRounds();
    ShipObject* defender = At(0, kBoardingEnemy, CLASS_ROWING_BOAT);
    ShipObject* attacker = At(500, kSidePlayer);
    defender->partner = attacker;
    attacker->partner = defender;
    defender->header.update = Combat_BoardedMode;
    Captain(defender, {0, 0, 0, 0, 0});
    Crew(defender, 0, 0, 4);
    Crew(attacker, 0, 0, 10);
    // A boarded rowing boat reads the sloop's crew row: 4 troops are at [5][1], bracket 2.
    gTuning.boardingRoundBonus = {0, 0, 30, 0};
    Rand_Seed(SeedWithLowBit(0));
    const uint32_t boat = Combat_BoardingRound(defender);
    defender->shipClass = CLASS_SLOOP;
    Rand_Seed(SeedWithLowBit(0));
    EXPECT_EQ(Combat_BoardingRound(defender), boat);
    // A class past the table is clamped to the same row as the boat and the sloop.
    defender->shipClass = 200;
    Rand_Seed(SeedWithLowBit(0));
    EXPECT_EQ(Combat_BoardingRound(defender), boat);

    // A captain not of the ship's side makes the officers' sum negative: it reads cell 0.
    gTuning.ratingPercent[0] = 50;
    Land_AsUnit(Ship_FindCaptain(defender))->skills[4] = 9;
    Ship_FindCaptain(defender)->side = kBoardingEnemy + 1;
    defender->troops = 1000;
    Rand_Seed(SeedWithLowBit(0));
    // Morale 9 + 9 (troops past the crew row: no bonus) -> factor 140:
    // 1000 x 256 x 50 / 100 x 140 / 100 / 256 / 10 + 1.
    EXPECT_EQ(Combat_BoardingRound(defender), 71u);

    // Counts a saved record can push far: the products stay 64-bit and positive.
    defender->troops = INT32_MAX;
    defender->sailors = -5;
    Rand_Seed(SeedWithLowBit(0));
    // INT32_MAX × 256 already needs more than 32 bits, so the expected value is computed in int64.
    const int64_t v = int64_t{INT32_MAX} * 256 * 50 / 100 * 140 / 100;
    EXPECT_EQ(Combat_BoardingRound(defender), static_cast<uint32_t>(v / 256 / 10 + 1));
}

TEST_F(BoardingTest, StartBoardingWithoutPartnerDropsTheOrderAndStops) {
    ShipObject* ship = At(0, kSidePlayer);
    // The pushed order carries ORDER_BOARD; with no partner, starting the boarding removes it and
    // stops the ship.
    Order_Push(ship, kOrderDeleteWhenDone, kBehavNoLimit, Order_Stop, ORDER_BOARD);
    ASSERT_NE(ship->header.root.current, nullptr);
    Combat_StartBoarding(ship);
    EXPECT_EQ(ship->header.root.current, nullptr);
    EXPECT_EQ(ship->header.update, Ship_NormalMode);
}

// A friend or a struck ship is refused with the system's beep for the player; no troops, quietly.
TEST_F(BoardingTest, StartBoardingRefusals) {
    HeadlessBackend backend;
    Sys_SetBackend(&backend);
    ShipObject* a = At(0, kSidePlayer);
    ShipObject* friendShip = At(500, kSidePlayer);
    Crew(a, 0, 0, 20);
    a->partner = friendShip;
    Combat_StartBoarding(a);
    EXPECT_EQ(a->header.update, Ship_NormalMode);
    ShipObject* struck = At(500, kBoardingEnemy);
    struck->header.flags |= OF_STRUCK;
    a->partner = struck;
    Combat_StartBoarding(a);
    EXPECT_EQ(a->header.update, Ship_NormalMode);
    ShipObject* enemy = At(500, kBoardingEnemy);
    a->partner = enemy;
    // Removing all 20 troops makes the third refusal the quiet one.
    Ship_RemoveTroops(a, 20);
    Combat_StartBoarding(a);
    EXPECT_EQ(a->header.update, Ship_NormalMode);
    EXPECT_EQ(backend.Beeps(), 2);
    Sys_SetBackend(nullptr);
}

TEST_F(BoardingTest, ABoardingActionEndsInLootingWhenTheDefenderStrikes) {
    PlainRounds();
    ShipObject* a = At(0, kSidePlayer);
    ShipObject* b = At(500, kBoardingEnemy);
    Captain(a, {0, 0, 0, 0, 0});
    Captain(b, {0, 0, 0, 0, 0});
    // 200 troops against a crew of 10 should make the defender strike within the 2,000 ticks.
    Crew(a, 10, 0, 200);
    Crew(b, 5, 5, 0);
    a->partner = b;
    b->partner = a;
    Combat_StartBoarding(a);
    ASSERT_EQ(a->header.update, Combat_BoardingMode);
    ASSERT_EQ(b->header.update, Combat_BoardedMode);
    EXPECT_EQ(Battle_UnitPopupKind(&a->popup), POPUP_BOARDING);
    EXPECT_EQ(Ship_ActionAnimNumber(a), kActionIdle);
    bool fought = false;
    // Each tick sets gStepCounter so rounds fall on the 32-tick beat, and the defender steps only
    // while it is still boarded.
    for (uint64_t step = 0; step < 2000 && a->header.update == Combat_BoardingMode; ++step) {
        gStepCounter = step;
        Combat_BoardingStep(a);
        if (b->header.update == Combat_BoardedMode) Combat_BoardedStep(b);
        // The party starts idle and must turn to the player's fight animation at some tick.
        fought = fought || Ship_ActionAnimNumber(a) == kActionPlayerFights;
    }
    EXPECT_TRUE(fought);
    EXPECT_TRUE(b->header.flags & OF_STRUCK);
    EXPECT_EQ(a->header.update, Combat_LootingMode);
    EXPECT_EQ(b->header.update, Combat_BeingLootedMode);
    EXPECT_EQ(Battle_UnitPopupKind(&a->popup), POPUP_STRUCK_OPTIONS);
}

TEST_F(BoardingTest, AComputerPartyThatLosesItsTroopsCallsOffAndStaysLashed) {
    PlainRounds();
    ShipObject* a = At(0, kBoardingEnemy);
    ShipObject* b = At(500, kSidePlayer);
    Captain(a, {});
    Captain(b, {});
    // 3 troops against 200 defenders run out first.
    Crew(a, 10, 0, 3);
    Crew(b, 50, 50, 200);
    a->partner = b;
    b->partner = a;
    Combat_StartBoarding(a);
    // Only the attacker steps, and its loss of troops ends the loop.
    for (uint64_t step = 0; step < 2000 && a->header.update == Combat_BoardingMode; ++step) {
        gStepCounter = step;
        Combat_BoardingStep(a);
    }
    EXPECT_EQ(a->troops, 0);
    EXPECT_EQ(a->header.update, Combat_GrappledMode);
    EXPECT_EQ(a->partner, b);
    EXPECT_FALSE(b->header.flags & OF_STRUCK);
}

TEST_F(BoardingTest, ContactWithABoardOrderBoardsOrLootsOrGrapples) {
    ShipObject* a = At(0, kSidePlayer);
    ShipObject* b = At(500, kBoardingEnemy);
    Captain(a, {});
    Captain(b, {});
    Crew(a, 5, 0, 30);
    Crew(b, 5, 5, 5);
    Behav_PushTypeTarget(Ship_Object(a), Ship_Object(b), 0, kOrderDeleteWhenDone, kBehavNoLimit, ORDER_BOARD);
    // The board order on touch starts the boarding at once, and the call returns false.
    EXPECT_FALSE(Combat_ContactInteraction(a, b));
    EXPECT_EQ(a->header.update, Combat_BoardingMode);
    EXPECT_EQ(b->header.update, Combat_BoardedMode);
    EXPECT_FALSE(Combat_ContactInteraction(b, a));  // partners already: nothing more
    EXPECT_EQ(b->header.update, Combat_BoardedMode);

    // Swapped roles: the touched ship's board order on a struck first ship loots it, even
    // between two computer ships.
    ShipObject* c = At(0, kBoardingEnemy + 1);
    ShipObject* d = At(500, kBoardingEnemy);
    c->header.flags |= OF_STRUCK;
    Behav_PushTypeTarget(Ship_Object(d), Ship_Object(c), 0, kOrderDeleteWhenDone, kBehavNoLimit, ORDER_BOARD);
    Combat_ContactInteraction(c, d);
    EXPECT_EQ(d->header.update, Combat_LootingMode);
    EXPECT_EQ(c->header.update, Combat_BeingLootedMode);
}

TEST_F(BoardingTest, ContactWithoutTroopsDropsTheBoardCode) {
    ShipObject* a = At(0, kSidePlayer);
    ShipObject* b = At(500, kBoardingEnemy);
    BehaviourNode* node =
        Behav_PushTypeTarget(Ship_Object(a), Ship_Object(b), 0, kOrderDeleteWhenDone, kBehavNoLimit, ORDER_BOARD);
    // a has no troops, so the order's code is lowered to ORDER_PLAIN and no boarding starts.
    Combat_ContactInteraction(a, b);
    EXPECT_EQ(node->orderCode, ORDER_PLAIN);
    EXPECT_EQ(a->partner, nullptr);  // no captains: no grapple by chance either
}

TEST_F(BoardingTest, ContactBetweenFriendsOfThePlayerStartsATransfer) {
    ShipObject* a = At(0, kSidePlayer);
    ShipObject* b = At(500, kSidePlayer);
    // Both ships are the player's, so contact under a rejoin order opens the transfer: looting
    // mode with the friendly options pop-up.
    Behav_PushTypeTarget(Ship_Object(a), Ship_Object(b), 0, kOrderDeleteWhenDone, kBehavNoLimit, ORDER_REJOIN);
    EXPECT_FALSE(Combat_ContactInteraction(a, b));
    EXPECT_EQ(a->header.update, Combat_LootingMode);
    EXPECT_EQ(Battle_UnitPopupKind(&a->popup), POPUP_FRIENDLY_OPTIONS);
}
}  // namespace
