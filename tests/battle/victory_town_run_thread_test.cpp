// The victory screen after a town's surrender, in the real main loop over the demo folder
// (threads, fake clock): the landing run's town surrenders and "Piller la ville" opens the screen
// on its booty. The governor is pressed for the treasure, the soldiers are killed and an officer
// is appointed governor; the sea map then finds the town's guard ship gone, the town and its
// governor of the player's own nation, the player's knowledge of it and the deposed governor's
// name, which a saved game keeps. Frames of the panels match goldens our own code wrote
// (BRINEMARK_WRITE_GOLDENS=1 rewrites them).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/victory_town.h"
#include "economy/year_records.h"
#include "engine/core/text.h"
#include "engine/platform/backend.h"
#include "ships/fleet_type.h"
#include "ships/town_sack.h"
#include "tests/battle/landing_run_fixture.h"
#include "tests/battle/victory_run_fixture.h"

namespace {
using namespace victory_run;

constexpr int32_t kBootyPanel = 10;
constexpr int32_t kOccupyPanel = 11;
constexpr int32_t kTorturePanel = 12;
constexpr int32_t kDestroyPanel = 13;
constexpr int32_t kMercifulLevel = 101;
constexpr int32_t kFirstAnswer = 113;
constexpr int32_t kTreasureLine = 118;
constexpr int32_t kKillSoldiers = 302;
constexpr int32_t kSoldiersResult = 307;
constexpr int32_t kFirstCandidate = 203;
constexpr int32_t kAppoint = 266;
constexpr int32_t kDaysForThreePanels = 3;
constexpr uint8_t kPlayersNation = 6;
constexpr uint32_t kTreasureSeed = 4;
// A governor of this kind answers the level he is pressed at: at the first he speaks.
constexpr uint8_t kWaveringGovernor = 7;
constexpr const char* kOldGovernor = "Don Alonso Prueba";

class VictoryTownRun : public LandingRun {
protected:
    ~VictoryTownRun() override { Flags_Clear(FLAG_NO_SAVE); }

    // The governor and a guard ship of the town, its alert and wealth for the treasure, and the
    // soldiers the land battle counted.
    void ArmTheTown() {
        LockGuard lock(gUiLock);
        GovernorYearRecord* governor = Pillage_TownGovernor();
        ASSERT_NE(governor, nullptr);
        std::strcpy(governor->name, kOldGovernor);
        governor->kind = kWaveringGovernor;
        TownRecord& town = gTowns[kLandingTown];
        town.alertLevel = 1;
        town.wealth = 20'000.0f;
        ShipObject* guard = Ship_Create(CLASS_SLOOP, town.nation);
        guard->fleetType = FLEET_GUARD;
        guard->homeTown = kLandingTown;
        gLandBattle.startCounts[kUnitSoldierRegular] = gLandBattle.liveCounts[kUnitSoldierRegular] = 12;
        gCampaign.letterCount = 0;
    }

    void PillageTheTown() {
        ASSERT_NO_FATAL_FAILURE(TheTownSurrenders(0, 0));
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SurrenderSummary", kSummaryPillage));
        ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_PILLAGE));
        ASSERT_TRUE(RunUntil([this] { return WindowOpen("Booty"); }));
    }

    int32_t GuardShips() {
        LockGuard lock(gUiLock);
        int32_t guards = 0;
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType)
            guards += Ship_From(o)->fleetType == FLEET_GUARD && Ship_From(o)->homeTown == kLandingTown;
        return guards;
    }
};

TEST_F(VictoryTownRun, TheSurrenderedTownIsPressedRazedAndGivenAGovernorOfThePlayers) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBattleByTheTown());
    ASSERT_NO_FATAL_FAILURE(ArmTheTown());
    ASSERT_EQ(GuardShips(), 1);
    ASSERT_NO_FATAL_FAILURE(PillageTheTown());
    const CampaignDate entered = Read<CampaignDate>([] { return gDate; });

    SCOPED_TRACE("the booty reports the surrender");
    EXPECT_EQ(ElementText("Booty", 1), Text_ToCp1252("La ville s'est rendue."));
    ASSERT_NO_FATAL_FAILURE(Shoot("Booty", "victory_booty.bmp"));

    SCOPED_TRACE("the governor, pressed mercifully, speaks and pays");
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("RightSide", kTorturePanel));
    ASSERT_TRUE(WindowOpen("Torture"));
    const uint32_t gold = Read<uint32_t>([] {
        Camp_CacheTotalGold();
        return gCampaign.totalGold;
    });
    {
        // The treasure's pesos take a draw.
        LockGuard lock(gUiLock);
        Rand_Seed(kTreasureSeed);
    }
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Torture", kMercifulLevel));
    EXPECT_EQ(ElementText("Torture", kFirstAnswer), Text_ToCp1252("Le gouverneur résiste un moment puis parle."));
    const std::string treasure = ElementText("Torture", kTreasureLine);
    EXPECT_EQ(treasure.rfind(Text_ToCp1252("Trésor détroussé, "), 0), 0u) << treasure;
    EXPECT_GT(Read<uint32_t>([] {
                  Camp_CacheTotalGold();
                  return gCampaign.totalGold;
              }),
              gold);
    ASSERT_NO_FATAL_FAILURE(Shoot("Torture", "victory_torture.bmp"));

    SCOPED_TRACE("the soldiers killed");
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("RightSide", kDestroyPanel));
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Destroy", kKillSoldiers));
    // No soldier stands in the demo town: the count is of the units killed.
    EXPECT_EQ(ElementText("Destroy", kSoldiersResult), "0 Soldats abattus");
    EXPECT_EQ(Read<int32_t>([] { return gLandBattle.liveCounts[kUnitSoldierRegular]; }), 0);

    SCOPED_TRACE("an officer appointed governor");
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("RightSide", kOccupyPanel));
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Occupy", kFirstCandidate));
    const std::string officer = Read<std::string>([] {
        const WorldObject* unit = Obj_Resolve(gVictory.candidates[0]);
        return unit ? std::string(Land_AsUnit(unit)->name) : std::string();
    });
    ASSERT_FALSE(officer.empty());
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Occupy", kAppoint));
    EXPECT_EQ(Read<int32_t>([] { return gVictory.governorAppointed; }), 1);
    ASSERT_NO_FATAL_FAILURE(Shoot("Occupy", "victory_occupy.bmp"));

    SCOPED_TRACE("the sea map: the town is the player's, its old governor deposed");
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("RightSide", kLeaveForTheSeaMap));
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("StdMessage", kConfirmYes));
    ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_SEA_MAP));
    EXPECT_EQ(DayNumber(Read<CampaignDate>([] { return gDate; })) - DayNumber(entered), kDaysForThreePanels);
    EXPECT_EQ(GuardShips(), 0);
    const auto nations = Read<std::array<int32_t, 3>>([] {
        // The scene is gone with the battle: the town's governor is read by its number.
        const GovernorYearRecord& governor =
            gGovernorYears[kLandingTown][static_cast<size_t>(Econ_YearSlot(gDate.year))];
        const TownRecord& town = gTowns[kLandingTown];
        return std::array<int32_t, 3>{town.nation, town.intel.nation, governor.nation};
    });
    for (int32_t nation : nations) EXPECT_EQ(nation, kPlayersNation);
    EXPECT_EQ(Read<std::string>([] { return std::string(gTowns[kLandingTown].intel.governorName); }),
              officer.substr(0, sizeof(TownIntel::governorName) - 1));
    const auto lastDeposed = [] {
        return Read<std::string>([] {
            const int32_t last = (gCampaign.deposedNext + kDeposedGovernorCount - 1) % kDeposedGovernorCount;
            return std::string(gCampaign.deposedGovernors[last]);
        });
    };
    EXPECT_EQ(lastDeposed(), kOldGovernor);

    SCOPED_TRACE("a saved game reads back to the same bytes and keeps the deposed governor");
    ASSERT_NO_FATAL_FAILURE(ExpectSaveLoadSave(driver));
    EXPECT_EQ(lastDeposed(), kOldGovernor);
}
}  // namespace
