#pragma once
// A town battlefield for the land units' tests: an open 640 x 640 ground map of our own in place
// of the shared one with the scene origin at (0, 0), dry flat terrain under all of it, the
// land-battle screen showing, no objects, fresh land-battle and scene state and a fixed seed.
// Units and ground are made per test.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/platform/surface.h"
#include "engine/shell/app_shell.h"
#include "landbattle/land_ground.h"
#include "runtime/clock.h"
#include "runtime/land_records.h"
#include "runtime/terrain_map.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"
#include "ships/land_objects.h"
#include "ships/unit_create.h"
#include "tests/support/scratch_surface.h"

class LandUnitFixture : public ::testing::Test {
protected:
    static constexpr uint32_t kLandBattleScreen = 4;
    static constexpr uint8_t kTownSide = 2;
    static constexpr uint8_t kPlayerSide = 5;
    static constexpr uint8_t kDryTerrainCode = 5 << 3;    // terrain class 0
    static constexpr uint8_t kWaterTerrainCode = 0 << 3;  // terrain class 12

    LandUnitFixture() {
        Obj_DestroyAll();
        Land_InstallObjectCleanups();
        gRuntimeHooks = RuntimeHooks{};
        gTownScene = TownSceneState{};
        gLandBattle = LandBattleState{};
        gLandBattle.unitCapacity = 500;
        gLandBattle.lootDelay = 4;
        gSceneOrigin = {};
        gLoadedTown = 7;
        gDate.year = 1680;
        savedScreen_ = gScreenId.load();
        gScreenId = kLandBattleScreen;
        terrain_.assign(kTerrainSide * kTerrainSide, kDryTerrainCode);
        gTerrainMapDesc = SurfaceDesc{kTerrainSide, kTerrainSide, kTerrainSide, 8, terrain_.data()};
        gTerrainArea = WorldRect{0, 0, kTerrainSide * kTerrainPixelUnits, kTerrainSide * kTerrainPixelUnits};
        Rand_Seed(1);
        Land_LockGroundMap();
    }
    ~LandUnitFixture() override {
        Obj_DestroyAll();
        Land_UnlockGroundMap();
        gRuntimeHooks = RuntimeHooks{};
        gTownScene = TownSceneState{};
        gLandBattle = LandBattleState{};
        gLoadedTown = -1;
        gTerrainMapDesc = SurfaceDesc{};
        gTerrainArea = WorldRect{};
        gScreenId = savedScreen_;
    }

    // Paints the terrain under the world rectangle [x0, x1) x [y0, y1) with a terrain code
    // (kWaterTerrainCode: deep water).
    void PaintTerrain(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t code) {
        for (int32_t y = y0 / kTerrainPixelUnits; y < y1 / kTerrainPixelUnits; ++y)
            for (int32_t x = x0 / kTerrainPixelUnits; x < x1 / kTerrainPixelUnits; ++x)
                terrain_[static_cast<size_t>(y * kTerrainSide + x)] = code;
    }

    // Paints the world rectangle [x0, x1) x [y0, y1) of the ground map with the class.
    void PaintGround(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t groundClass) {
        Surface_ColourFill(ground_.surface(), x0 >> 7, y0 >> 7, x1 >> 7, y1 >> 7, groundClass);
    }

    LandUnit* TownUnit(uint8_t kind, int32_t x, int32_t y, uint8_t weapon = 25) {
        return Unit_Create(kind, x, y, weapon, true, kTownSide, nullptr);
    }
    LandUnit* Pirate(uint8_t kind, int32_t x, int32_t y, uint8_t weapon = 25) {
        return Unit_Create(kind, x, y, weapon, true, kPlayerSide, nullptr);
    }
    static WorldObject* ObjectOf(LandUnit* unit) { return &unit->carried.header; }

private:
    static constexpr int32_t kTerrainSide = 384;  // covers the ground map's 81,920 units
    static constexpr int32_t kTerrainPixelUnits = 256;
    ScopedScratchSurface ground_;
    std::vector<uint8_t> terrain_;
    uint32_t savedScreen_ = 0;
};
