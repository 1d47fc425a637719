// A full assault on a demo town in the real main loop over the demo folder (threads, fake clock):
// two ships land a party by Tortuga through "Deploy1" and "Deploy2", the command windows send it at
// the town's key building, and the town's morale (weighed by the land battle itself, its score
// driven by the destruction total) sends an envoy, who is refused, then surrenders. The summary,
// "PressMen" and "Piller la ville" lead to the victory screen and the sea map, where the survivors
// are aboard, the loot shared once and the town poorer. Frames match goldens our own code wrote
// (BRINEMARK_WRITE_GOLDENS=1 rewrites them).
#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/text.h"
#include "engine/files/file_library.h"
#include "game/save_game.h"
#include "landbattle/town_damage.h"
#include "tests/battle/town_assault_fixture.h"
#include "tests/battle/victory_run_fixture.h"

namespace {
using namespace town_assault;

constexpr uint32_t kAssaultSeed = 21;
constexpr uint32_t kOtherAssaultSeed = 22;
constexpr int16_t kCapturedSoldiers = 3;
constexpr Party kStrongParty{.men = 30, .muskets = 8, .shipTroops = 30, .shipMuskets = 6};
constexpr Party kWeakParty{.men = 3, .muskets = 0, .shipTroops = 10, .shipMuskets = 0};
// Beyond the morale's reach of the town.
constexpr int32_t kFarOffshore = 400'000;

float Stocks(const TownRecord& town) { return std::accumulate(town.stock.begin(), town.stock.end(), 0.0f); }

class TownAssault : public TownAssaultRun {
protected:
    // The assault from the landing's save: seeded (the load draws too), loaded, seeded again, sent
    // at the key building, the envoy refused and the fight played on.
    town_assault::Story AssaultFromTheLanding(uint32_t seed) {
        {
            LockGuard lock(gUiLock);
            Rand_Seed(seed);
            EXPECT_EQ(Save_Read(Save_SlotPath(1)), 0);
            flagship = Ship_From(Camp_LiveFlagship());
            consort = flagship ? flagship->nextInFleet : nullptr;
            Rand_Seed(seed);
            gStepCounter = 0;
            gTownDestruction.total = 0;
            gOfferAnswer = kOfferUnanswered;
        }
        log_.clear();
        texts_.clear();
        SendThePartyAtTheKeyBuilding();
        Play(40);
        RefuseTheEnvoy();
        Play(200);
        return Told();
    }
};

TEST_F(TownAssault, TheTownIsTakenPillagedAndItsLootSharedOnce) {
    ASSERT_NO_FATAL_FAILURE(LandTheParty(kStrongParty, kAssaultSeed));
    const int32_t officersAboard = before_.officers;
    EXPECT_EQ(Stores().officers, officersAboard - 1) << "the officer went ashore";

    SCOPED_TRACE("the command windows send the party at the key building");
    ASSERT_NO_FATAL_FAILURE(SendThePartyAtTheKeyBuilding());
    ASSERT_NO_FATAL_FAILURE(Play(40));

    SCOPED_TRACE("an envoy refused, soldiers brought to the chest, then the surrender");
    ASSERT_NO_FATAL_FAILURE(RefuseTheEnvoy());
    {
        LockGuard lock(gUiLock);
        gLandBattle.capturedCounts[kUnitSoldierRegular] = kCapturedSoldiers;
    }
    ASSERT_NO_FATAL_FAILURE(AwaitTheSurrender());
    EXPECT_FALSE(texts_.empty());
    ASSERT_NO_FATAL_FAILURE(Shoot("SurrenderSummary", "assault_surrender.bmp"));
    float wealth = 0.0f;
    float stocks = 0.0f;
    {
        LockGuard lock(gUiLock);
        wealth = gTowns[kAssaultTown].wealth;
        stocks = Stocks(gTowns[kAssaultTown]);
    }
    const int32_t pesos = FleetPesos();
    const int32_t taken = Int([] { return gLandBattle.moneyTaken; });

    SCOPED_TRACE("PressMen takes the captured fighters aboard");
    ASSERT_EQ(Int([] { return gCapturedFighters; }), kCapturedSoldiers) << "the surrender counts the prisoners";
    const int32_t troopsAboard = Stores().troops;
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SurrenderSummary", kSummaryPrisoners));
    ASSERT_TRUE(WindowOpen("PressMen"));
    for (int32_t press = 0; press < kCapturedSoldiers; ++press) {
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("PressMen", kPressOneMore));
    }
    pressed_ = kCapturedSoldiers;
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("PressMen", kPressOk));
    EXPECT_FALSE(WindowOpen("PressMen"));
    EXPECT_EQ(Int([] { return gCapturedFighters; }), 0);
    EXPECT_EQ(Stores().troops, troopsAboard + kCapturedSoldiers) << "the pressed fighters are troops aboard";
    ASSERT_NO_FATAL_FAILURE(CheckLoads());
    ASSERT_TRUE(WindowOpen("SurrenderSummary"));
    EXPECT_EQ(Int([] { return gLandBattle.moneyTaken; }), taken) << "the loot moves at the first report only";

    SCOPED_TRACE("Piller la ville: the victory screen, then the sea map");
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SurrenderSummary", kSummaryPillage));
    ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_PILLAGE));
    ASSERT_TRUE(RunUntil([this] { return WindowOpen("Booty"); }));
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("RightSide", victory_run::kLeaveForTheSeaMap));
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("StdMessage", victory_run::kConfirmYes));
    ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_SEA_MAP));

    SCOPED_TRACE("the survivors aboard, the loot shared once, the town poorer");
    ASSERT_NO_FATAL_FAILURE(CheckLoads());
    const FleetStores after = Stores();
    EXPECT_EQ(after.officers, officersAboard) << "the officer a person aboard again";
    EXPECT_GT(after.troops, before_.troops - kStrongParty.men) << "survivors came back aboard";
    EXPECT_LE(after.troops, before_.troops + pressed_);
    EXPECT_LE(after.muskets, before_.muskets);
    EXPECT_EQ(Int([] { return static_cast<int32_t>(PartyUnits().size()); }), 0);
    EXPECT_GT(taken, 0);
    // The two ships share it in whole pesos.
    EXPECT_EQ(FleetPesos(), pesos + taken - taken % 2);
    {
        LockGuard lock(gUiLock);
        EXPECT_LT(gTowns[kAssaultTown].wealth, wealth);
        EXPECT_LE(Stocks(gTowns[kAssaultTown]), stocks);
    }
    EXPECT_TRUE(File_ReadWhole(Bldg_DamageFilePath(kAssaultTown)).has_value()) << "the damage file written";
}

TEST_F(TownAssault, OneSeedAssaultsTheTownTheSameWayTwiceAndAnotherSeedAnother) {
    ASSERT_NO_FATAL_FAILURE(LandTheParty(kStrongParty, kAssaultSeed));
    {
        LockGuard lock(gUiLock);
        ASSERT_EQ(Save_Write(Save_SlotPath(1), "Partie", "Debarquement"), 0);
    }
    const town_assault::Story first = AssaultFromTheLanding(kAssaultSeed);
    ASSERT_FALSE(HasFailure());
    const town_assault::Story second = AssaultFromTheLanding(kAssaultSeed);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(first.log, second.log);
    EXPECT_TRUE(first.landBattle == second.landBattle) << "the land battle's bytes";
    EXPECT_TRUE(first.ships == second.ships) << "the ships' records";
    EXPECT_EQ(first.texts, second.texts);
    const town_assault::Story other = AssaultFromTheLanding(kOtherAssaultSeed);
    EXPECT_NE(first.log, other.log);
}

TEST_F(TownAssault, AWeakPartyLeftAshoreWhenTheShipsSailOffIsRemovedOnOui) {
    ASSERT_NO_FATAL_FAILURE(LandTheParty(kWeakParty, kAssaultSeed));
    ASSERT_NO_FATAL_FAILURE(SendThePartyAtTheKeyBuilding());
    ASSERT_NO_FATAL_FAILURE(Play(40));
    const FleetStores aboard = Stores();

    SCOPED_TRACE("the ships sail off: the morale asks about the men ashore");
    {
        LockGuard lock(gUiLock);
        for (ShipObject* ship : {flagship, consort}) ship->header.y = TownY(kFarOffshore);
        gMenAshoreCountdown = 0;
    }
    ASSERT_TRUE(PlayUntil([] { return Test_FindOpenWindow("LeavingConfirm") != nullptr; })) << "the question";
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("LeavingConfirm", kQuestionYes));
    EXPECT_FALSE(WindowOpen("LeavingConfirm"));
    ASSERT_NO_FATAL_FAILURE(Play(2));
    EXPECT_FALSE(Int([] { return Land_HasLandingParty() ? 1 : 0; }));
    EXPECT_EQ(Int([] { return static_cast<int32_t>(PartyUnits().size()); }), 0);
    const FleetStores after = Stores();
    EXPECT_EQ(after.troops, aboard.troops) << "the men left ashore never come back aboard";
    EXPECT_EQ(after.officers, aboard.officers);
    ASSERT_NO_FATAL_FAILURE(CheckLoads());
}
}  // namespace
