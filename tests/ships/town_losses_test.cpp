// The town's population counts scaled by the land battle's losses when its scene unloads.
#include "ships/town_losses.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/town_scene_state.h"
#include "ships/town_sack.h"
#include "ships/town_scene.h"

namespace {
// The town the fixture marks as loaded, which is also the one the population hook must be asked
// for.
constexpr int32_t kLossTown = 21;

struct TownLossCase {
    const char* what;
    uint8_t kind;
    int16_t start;
    int16_t alive;
    size_t count;  // which population count the kind scales
    uint16_t before;
    uint16_t after;
};

class TownLossesTest : public ::testing::Test {
protected:
    // The hook replaces the yearly population lookup with sPopulation and records which town was
    // asked for. The destructor unhooks it and marks no town loaded.
    TownLossesTest() {
        gLandBattle = LandBattleState{};
        gLoadedTown = kLossTown;
        gTownYearPopulation = [](int32_t town) -> TownPopulation* {
            sAskedTown = town;
            return &sPopulation;
        };
        sAskedTown = -1;
    }
    ~TownLossesTest() override {
        gTownYearPopulation = nullptr;
        gLoadedTown = -1;
        gLandBattle = LandBattleState{};
    }
    // These are static because the hook is a lambda without captures.
    static inline TownPopulation sPopulation{};
    static inline int32_t sAskedTown = -1;
};

TEST_F(TownLossesTest, EachCountFollowsItsPeopleStillAlive) {
    // Each count is scaled by alive over start: 400 soldiers with 15 of 20 alive become 300. A
    // start of 0 or below leaves the count as it was. 60000 priests with 30000 of 10 alive would
    // give 180,000,000, which stops at 65535.
    const std::vector<TownLossCase> cases = {
        {"soldiers a quarter down", kUnitSoldierRegular, 20, 15, 2, 400, 300},
        {"no soldier alive", kUnitSoldierRegular, 20, 0, 2, 400, 0},
        {"no soldier at the set-up", kUnitSoldierRegular, 0, 0, 2, 400, 400},
        {"a start below zero", kUnitSoldierRegular, -3, 2, 2, 400, 400},
        {"the governor killed", kUnitGovernor, 1, 0, 1, 7, 0},
        {"townsmen half down", kUnitCivilianMan, 10, 5, 0, 1000, 500},
        {"more alive than counted stays within 16 bits", kUnitCivilianPriest, 10, 30000, 0, 60000, 65535},
    };
    for (const TownLossCase& c : cases) {
        gLandBattle = LandBattleState{};
        gLandBattle.startCounts[c.kind] = c.start;
        gLandBattle.liveCounts[c.kind] = c.alive;
        sPopulation = {5, 5, 5};
        sPopulation[c.count] = c.before;
        Pillage_ApplyTownLosses();
        EXPECT_EQ(sPopulation[c.count], c.after) << c.what;
        EXPECT_EQ(sAskedTown, kLossTown) << c.what;
    }
}

TEST_F(TownLossesTest, TheFirstCountWeighsEveryTownspersonTogether) {
    // The first count is scaled by all townspeople together: 10 of 40 men and women alive take 800
    // down to 200. Natives are not counted, and the other two counts stay as they were.
    gLandBattle.startCounts[kUnitCivilianMan] = 10;
    gLandBattle.liveCounts[kUnitCivilianMan] = 10;
    gLandBattle.startCounts[kUnitCivilianWoman] = 30;
    gLandBattle.liveCounts[kUnitCivilianWoman] = 0;
    gLandBattle.startCounts[kUnitNativeRegular] = 50;  // not a townsperson
    sPopulation = {800, 9, 9};
    Pillage_ApplyTownLosses();
    EXPECT_EQ(sPopulation[0], 200);
    EXPECT_EQ(sPopulation[1], 9);
    EXPECT_EQ(sPopulation[2], 9);
}

TEST_F(TownLossesTest, UnloadingAppliesTheLossesOnlyWithASceneLoaded) {
    gLandBattle.startCounts[kUnitSoldierRegular] = 20;
    gLandBattle.liveCounts[kUnitSoldierRegular] = 15;
    sPopulation = {1, 1, 400};
    Scene_UnloadTown();
    EXPECT_EQ(sPopulation[2], 300);

    // With no town loaded, the unload leaves the counts alone and never calls the hook.
    gLoadedTown = -1;
    sAskedTown = -1;
    sPopulation = {1, 1, 400};
    Scene_UnloadTown();
    EXPECT_EQ(sPopulation[2], 400);
    EXPECT_EQ(sAskedTown, -1) << "no town is asked without a scene";
}
}  // namespace
