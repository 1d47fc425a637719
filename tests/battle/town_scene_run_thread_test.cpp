// The town scene in the real main loop over the demo folder: the battle opens by Tortuga with its
// buildings, a building set on fire burns down, and sailing on to Port Royal swaps the scenes in
// one step, each town's damage kept in its own file and read back on the return.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "landbattle/buildings.h"
#include "landbattle/town_damage.h"
#include "runtime/camera.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "tests/battle/battle_run_fixture.h"

namespace {
constexpr int32_t kTortuga = 75;
constexpr int32_t kPortRoyal = 48;
constexpr uint32_t kChurchType = 5;
// The church burns down in some 1,800 frames.
constexpr int kChurchFallFrames = 6'000;
// South of the town's square: the view takes in its houses, tavern, shipwright and fort.
constexpr int32_t kOffshore = 4'000;

class TownSceneRun : public BattleRun {
protected:
    // The fleet lies off the town.
    static void LieOff(int32_t town) {
        WorldObject* flagship = Camp_LiveFlagship();
        ASSERT_NE(flagship, nullptr);
        flagship->x = gTowns[static_cast<size_t>(town)].x;
        flagship->y = gTowns[static_cast<size_t>(town)].y + kOffshore;
    }

    static int32_t LoadedTown() {
        LockGuard lock(gUiLock);
        return gLoadedTown;
    }

    static int32_t Buildings() {
        LockGuard lock(gUiLock);
        return gObjectTypes[OBJ_BUILDING].liveCount;
    }

    // The scene's church, by its layout position; none without one.
    static Building* Church() {
        for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType)
            if (Land_AsBuilding(o)->buildingType == kChurchType) return Land_AsBuilding(o);
        return nullptr;
    }

    // The records of the town's damage file; none without a file.
    static std::vector<TownDamageRecord> DamageRecords(int32_t town) {
        const std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(Bldg_DamageFilePath(town));
        return bytes ? Bldg_DecodeDamage(*bytes) : std::vector<TownDamageRecord>{};
    }

    static std::optional<uint16_t> ChurchDamage() {
        LockGuard lock(gUiLock);
        const Building* church = Church();
        if (!church) return std::nullopt;
        return church->damage;
    }

    static bool ChurchDestroyed() {
        LockGuard lock(gUiLock);
        const Building* church = Church();
        return church && church->destroyed;
    }

    // The next streaming step finds the fleet off the other town.
    void SailTo(int32_t town) {
        {
            LockGuard lock(gUiLock);
            LieOff(town);
            WorldObject* flagship = Camp_LiveFlagship();
            gCameraGoalX = gCameraX = flagship->x;
            gCameraGoalY = gCameraY = flagship->y;
        }
        ASSERT_TRUE(RunUntil([town] { return LoadedTown() == town; }));
    }
};

TEST_F(TownSceneRun, BuildingsBurnDownAndTheirTownKeepsTheDamageWhileTheFleetSailsOn) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
    ASSERT_NO_FATAL_FAILURE(CloseInAHostileFleet([this] {
        LieOff(kTortuga);
        const WorldObject* flagship = Camp_LiveFlagship();
        enemy->header.x = flagship->x - 15'000;
        enemy->header.y = flagship->y;
    }));
    SCOPED_TRACE("the battle opens by Tortuga with its buildings");
    EXPECT_EQ(LoadedTown(), kTortuga);
    EXPECT_GT(Buildings(), 0);
    ASSERT_FALSE(driver.RunFrames(20));
    ExpectFrame("town_scene_tortuga.bmp");
    ASSERT_TRUE(ChurchDamage().has_value());
    EXPECT_EQ(*ChurchDamage(), 0);

    SCOPED_TRACE("a blast sets the church on fire, a second one fans it; it burns until it falls");
    {
        LockGuard lock(gUiLock);
        Bldg_Damage(Church(), 1);
        Bldg_Damage(Church(), 30'000);
    }
    ASSERT_TRUE(driver.RunFramesUntil([] { return ChurchDestroyed(); }, kChurchFallFrames));

    SCOPED_TRACE("sailing on to Port Royal writes Tortuga's damage and swaps the scenes");
    ASSERT_NO_FATAL_FAILURE(SailTo(kPortRoyal));
    EXPECT_GT(Buildings(), 0);
    const std::vector<TownDamageRecord> kept = DamageRecords(kTortuga);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].type, static_cast<int32_t>(kChurchType));
    EXPECT_EQ(kept[0].halfDestroyed, 1);

    SCOPED_TRACE("back at Tortuga the church stands fallen");
    ASSERT_NO_FATAL_FAILURE(SailTo(kTortuga));
    EXPECT_TRUE(ChurchDestroyed());
    EXPECT_TRUE(DamageRecords(kPortRoyal).empty()) << "nothing of Port Royal was hit";
}
}  // namespace
