// The town's morale: the score of losses, captives and fallen buildings, how often it is weighed,
// the envoy and the surrender it may bring, the player's ships near the town, the men left ashore,
// the ransom counts and the blink of the units' marks.
#include "landbattle/land_morale.h"
#include "economy/econ_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "battle/town_dialogs.h"
#include "engine/core/flags.h"
#include "engine/gfx/step_counter.h"
#include "landbattle/buildings.h"
#include "runtime/towns.h"
#include "ships/land_orders.h"
#include "ships/land_terms.h"
#include "ships/town_scene.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/land_unit_fixture.h"

namespace morale_test {
constexpr int32_t kTownX = 30000;
constexpr int32_t kTownY = 30000;
constexpr uint64_t kEvaluationFrame = 33;  // low five bits 1
constexpr uint64_t kQuietFrame = 34;

struct HookCalls {
    int32_t envoys = 0;
    int32_t summaries = 0;
    int32_t questions = 0;
    int32_t handOvers = 0;
    bool offer = true;  // what the envoy's offer holds
};
HookCalls gCalls;

class LandMoraleTest : public LandUnitFixture {
protected:
    LandMoraleTest() : savedTown_(gTowns[static_cast<size_t>(gLoadedTown)]), savedIcon_(IconOfTown()) {
        // The record's own point lies elsewhere: the search is about where the map draws the town.
        gTowns[static_cast<size_t>(gLoadedTown)].x = kTownX + 500'000;
        gTowns[static_cast<size_t>(gLoadedTown)].y = kTownY;
        IconOfTown() = {kTownX, kTownY, 0};
        gCalls = HookCalls{};
        gMoraleHooks.openEnvoy = [] {
            ++gCalls.envoys;
            if (gCalls.offer) gLandBattle.frozen = 1;
            return gCalls.offer;
        };
        gMoraleHooks.openSurrenderSummary = [] { ++gCalls.summaries; };
        gMoraleHooks.openMenAshoreQuestion = [] { ++gCalls.questions; };
        gMoraleHooks.handOverMission = [] { ++gCalls.handOvers; };
        gTownDestruction = {};
        gFlags = 0;
    }
    ~LandMoraleTest() override {
        gTowns[static_cast<size_t>(gLoadedTown)] = savedTown_;
        IconOfTown() = savedIcon_;
        gMoraleHooks = MoraleHooks{};
        gTownDestruction = {};
        gMenAshoreCountdown = 0;
        gRansomHeads = gCapturedFighters = 0;
        gRansomPerCivilian = 0;
        gStepCounter = 0;
        gFlags = 0;
    }

    static std::array<uint32_t, 3>& IconOfTown() { return gTownIconPos[static_cast<size_t>(gLoadedTown)]; }

    static WorldObject* Ship(int32_t x, int32_t y, uint8_t side = kPlayerSide) {
        WorldObject* ship = Obj_Create(OBJ_SHIP);
        ship->x = x;
        ship->y = y;
        ship->side = side;
        return ship;
    }
    static WorldObject* ShipAtTheTown() { return Ship(kTownX, kTownY + 20000); }

    // One call on a frame of the 32-frame cadence.
    static void Evaluate() {
        gStepCounter = kEvaluationFrame;
        Land_EvaluateMorale();
    }

    // With neither town people nor a landing party at the start, B and C are both 100: the score
    // is the destruction total.
    static void ScoreOf(int16_t score) { gTownDestruction.total = score; }

private:
    TownRecord savedTown_;
    std::array<uint32_t, 3> savedIcon_;
};

// Half the town lost (B 50), 10 of its 20 civilians captured (A 50) and 30 points of fallen
// buildings make 30 with no landing party (C 100).
TEST_F(LandMoraleTest, LossesCaptivesAndRuinsMakeTheScore) {
    ShipAtTheTown();
    for (int i = 0; i < 10; ++i) TownUnit(kUnitSoldierRegular, 1000, 1000);
    for (int i = 0; i < 10; ++i) TownUnit(kUnitCivilianWoman, 1000, 1000);
    gLandBattle.startCounts[kUnitSoldierRegular] = 20;
    gLandBattle.startCounts[kUnitCivilianWoman] = 20;
    gLandBattle.capturedCounts[kUnitCivilianWoman] = 10;
    gTownDestruction.total = 30;
    Evaluate();
    EXPECT_EQ(gLandBattle.townLossPercent, 50);
    EXPECT_EQ(gLandBattle.partyLossPercent, 100);
    EXPECT_EQ(gLandBattle.townMorale, 30);
    EXPECT_EQ(gLandBattle.liveTownPeople, 20);
    EXPECT_EQ(gLandBattle.liveCounts[kUnitCivilianWoman], 10);
    EXPECT_TRUE(Flags_Any(FLAG_REBUILD_BATTLE_PANEL));

    SCOPED_TRACE("four prisoners held count as two captured; the score stops at 100");
    for (int i = 0; i < 4; ++i) TownUnit(kUnitCivilianWoman, 1000, 1000)->surrendered = 1;
    gTownDestruction.total = 500;
    Evaluate();
    EXPECT_EQ(gLandBattle.townMorale, 100);
    gTownDestruction.total = 30;
    Evaluate();
    EXPECT_EQ(gLandBattle.townLossPercent, 40) << "24 of 40 live";
    EXPECT_EQ(gLandBattle.townMorale, 30 + 40 + 60 - 100);
}

// The landing party's losses are C; a landing kind with no man alive of it or of a lower landing
// kind loses its courage total. What the men carry is summed; they are ashore while a landing
// group counts a man.
TEST_F(LandMoraleTest, ThePartysLossesAndWhatItCarries) {
    ShipAtTheTown();
    gLandBattle.landingStartCounts = {4, 0, 2, 0, 0};
    gLandBattle.landingCourage = {7, 7, 7, 7, 7};
    Pirate(kUnitPirateOfficer, 1000, 1000)->money = 120;
    LandUnit* captain = Pirate(kUnitPirateCaptain, 1000, 1000);
    captain->jewels = 45;
    captain->money = 5;
    Pirate(kUnitPirateGreen, 1000, 1000)->active = 0;
    gLandingGroupCounts[kLandMuskets] = 1;
    Evaluate();
    EXPECT_EQ(gLandBattle.landingAshore, 1);
    EXPECT_EQ(gLandBattle.partyLossPercent, 100 - 33) << "2 of 6 alive";
    EXPECT_EQ(gLandBattle.landingCourage, (std::array<int16_t, kLandingKindCount>{0, 0, 0, 7, 7}));
    EXPECT_EQ(gLandBattle.carriedMoney, 125);
    EXPECT_EQ(gLandBattle.carriedJewels, 45);
    EXPECT_EQ(gLandingGroupCounts, (std::array<int16_t, kLandingItemCount>{})) << "recounted: officers only";
    Evaluate();
    EXPECT_EQ(gLandBattle.landingAshore, 0);
}

// Before the first death the morale is weighed on one frame in 32; from a death on, every frame.
TEST_F(LandMoraleTest, TheMoraleIsWeighedEvery32FramesUntilADeath) {
    ShipAtTheTown();
    auto weighedFrames = [] {
        std::array<bool, 64> weighed{};
        for (uint64_t frame = 0; frame < weighed.size(); ++frame) {
            Flags_Clear(FLAG_REBUILD_BATTLE_PANEL);
            gStepCounter = frame;
            Land_EvaluateMorale();
            weighed[frame] = Flags_Any(FLAG_REBUILD_BATTLE_PANEL);
        }
        return weighed;
    };
    std::array<bool, 64> before{};
    before[1] = before[33] = true;
    EXPECT_EQ(weighedFrames(), before);
    gLandBattle.evaluateNow = 1;
    std::array<bool, 64> after{};
    after.fill(true);
    EXPECT_EQ(weighedFrames(), after);
}

// Only the player's ships within 163,840 of the town are near, 32 at most, however many other
// ships come first; without one the score is not weighed and the men ashore are asked about once
// the wait since the last answer has run out.
TEST_F(LandMoraleTest, WithoutAShipNearTheMenAshoreAreAskedAbout) {
    ScoreOf(30);
    WorldObject* farShip = Ship(kTownX, kTownY + 163840);
    for (int i = 0; i < 40; ++i) Ship(kTownX, kTownY, 2);
    Pirate(kUnitPirateGreen, 1000, 1000);
    gLandingGroupCounts[kLandMen] = 1;
    gMenAshoreCountdown = 2;
    Evaluate();
    EXPECT_EQ(gLandBattle.shipsNearCount, 0);
    EXPECT_EQ(gLandBattle.townMorale, 0) << "not weighed";
    EXPECT_EQ(gMenAshoreCountdown, 1);
    EXPECT_EQ(gCalls.questions, 0);
    Evaluate();
    Evaluate();
    EXPECT_EQ(gMenAshoreCountdown, 0);
    EXPECT_EQ(gCalls.questions, 1);

    farShip->y = kTownY + 163839;
    Evaluate();
    EXPECT_EQ(gLandBattle.shipsNearCount, 1);
    EXPECT_EQ(Obj_Resolve(gLandBattle.shipsNear[0]), farShip);
    EXPECT_EQ(gLandBattle.townMorale, 30);
    EXPECT_EQ(gCalls.questions, 1);

    for (int i = 0; i < 40; ++i) Ship(kTownX, kTownY);
    Evaluate();
    EXPECT_EQ(gLandBattle.shipsNearCount, 32);
    EXPECT_TRUE(std::all_of(gLandBattle.shipsNear.begin(), gLandBattle.shipsNear.end(), [](const ObjRef& ref) {
        const WorldObject* ship = Obj_Resolve(ref);
        return ship && ship->side == kPlayerSide;
    }));
}

// An envoy may come while the score lies in 20..59, about once in eleven weighings; from 60 on no
// new offer falls due, though one already due is still made. An empty offer opens nothing and
// hands nothing over; an answered offer is not made again.
TEST_F(LandMoraleTest, TheEnvoyComesAtAMiddlingScoreWithSomethingToOffer) {
    ShipAtTheTown();
    gLandBattle.evaluateNow = 1;
    ScoreOf(60);
    for (int i = 0; i < 1000; ++i) Evaluate();
    EXPECT_EQ(gLandBattle.offerDue, 0);
    EXPECT_EQ(gCalls.envoys, 0);

    ScoreOf(59);
    gCalls.offer = false;
    int32_t weighings = 0;
    while (!gLandBattle.offerDue && weighings < 1000) {
        Evaluate();
        ++weighings;
    }
    ASSERT_EQ(gLandBattle.offerDue, 1);
    EXPECT_EQ(gCalls.envoys, 1);
    EXPECT_EQ(gCalls.handOvers, 0) << "nothing offered: nothing handed over";
    EXPECT_EQ(gLandBattle.frozen, 0);

    ScoreOf(70);
    gCalls.offer = true;
    Evaluate();
    EXPECT_EQ(gCalls.envoys, 2) << "the offer due is still made";
    EXPECT_EQ(gCalls.handOvers, 1);
    EXPECT_EQ(gLandBattle.frozen, 1);
    Evaluate();
    EXPECT_EQ(gCalls.envoys, 2) << "not while the envoy's window is up";

    gLandBattle.frozen = 0;
    gLandBattle.offerAnswer = 0;
    Evaluate();
    EXPECT_EQ(gCalls.envoys, 2) << "answered";
}

// From 80 the town surrenders with a chance of 1 in 51 per weighing; below, never.
TEST_F(LandMoraleTest, TheTownSurrendersOnceIn51WeighingsFrom80) {
    ShipAtTheTown();
    gLandBattle.evaluateNow = 1;
    gMoraleHooks.openSurrenderSummary = nullptr;
    constexpr int32_t kWeighings = 51 * 200;
    for (const int16_t score : {79, 80}) {
        ScoreOf(score);
        int32_t surrenders = 0;
        for (int32_t i = 0; i < kWeighings; ++i) {
            gLandBattle.townSurrendered = 0;
            Evaluate();
            surrenders += gLandBattle.townSurrendered;
        }
        if (score < 80) {
            EXPECT_EQ(surrenders, 0);
        } else {
            EXPECT_GT(surrenders, 150);
            EXPECT_LT(surrenders, 250);
        }
    }
}

// A surrendered town keeps its score and opens its summary whenever no dialog is up: the
// captured are taken into the ransom counts at 40 to 60 pesos a civilian, the mission handed over
// and the battle frozen. Captured townsmen count as fighters.
TEST_F(LandMoraleTest, TheSurrenderTakesTheCapturedAndOpensTheSummary) {
    ShipAtTheTown();
    gMoraleHooks.openSurrenderSummary = Battle_OpenSurrenderSummary;
    std::array<int16_t, kTownKindCount>& captured = gLandBattle.capturedCounts;
    captured[kUnitSoldierRegular] = 1;
    captured[kUnitSoldierOfficer] = 1;
    captured[kUnitGovernor] = 1;
    captured[kUnitCivilianMan] = 2;
    captured[kUnitCivilianWoman] = 2;
    captured[kUnitCivilianPeasant] = 1;
    captured[kUnitCivilianBoy] = 1;
    captured[kUnitCivilianGirl] = 1;
    captured[kUnitCivilianPriest] = 1;
    captured[kUnitNativeRegular] = 1;
    captured[kUnitPassenger] = 3;
    gLandBattle.townSurrendered = 1;
    gLandBattle.townMorale = -12;
    ScoreOf(90);
    Evaluate();
    EXPECT_EQ(gLandBattle.townMorale, -12) << "kept";
    EXPECT_EQ(gRansomHeads, 7);
    EXPECT_EQ(gCapturedFighters, 5);
    EXPECT_EQ(captured[kUnitPassenger], 3);
    EXPECT_EQ(captured[kUnitCivilianMan], 0);
    EXPECT_EQ(captured[kUnitCivilianWoman], 0);
    EXPECT_GE(gRansomPerCivilian, 40);
    EXPECT_LE(gRansomPerCivilian, 60);
    EXPECT_EQ(gLandBattle.frozen, 1);
    EXPECT_EQ(gCalls.handOvers, 1);
    Evaluate();
    EXPECT_EQ(gCalls.handOvers, 1) << "not again while the summary is up";

    SCOPED_TRACE("a second take adds what was captured since");
    captured[kUnitCivilianPriest] = 2;
    Land_TakeRansomCounts();
    EXPECT_EQ(gRansomHeads, 9);
    EXPECT_EQ(gCapturedFighters, 5);

    SCOPED_TRACE("over many surrenders the ransom per civilian runs from 40 to 60");
    int32_t least = 100;
    int32_t most = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        Rand_Seed(seed);
        Battle_OpenSurrenderSummary();
        least = std::min(least, gRansomPerCivilian);
        most = std::max(most, gRansomPerCivilian);
    }
    EXPECT_EQ(least, 40);
    EXPECT_EQ(most, 60);
}

// The units' marks blink: the phase turns on every sixth call, weighed or not.
TEST_F(LandMoraleTest, TheMarksBlinkEverySixthCall) {
    const std::array<uint8_t, 13> expected = {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1};
    std::array<uint8_t, 13> phases{};
    for (uint8_t& phase : phases) {
        gStepCounter = kQuietFrame;
        Land_EvaluateMorale();
        phase = gLandBattle.blinkPhase;
    }
    EXPECT_EQ(phases, expected);
}
}  // namespace morale_test
