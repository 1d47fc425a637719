// The ground under the demo towns as the battle screen draws it from the demo folder's map chunks:
// land under every building and marker of each town, sea off its landing places where the ships
// lie; and a fleet arriving off a town's beach point lies within reach of a landing place and of
// the treasure chest, where the party banks its loot and goes back aboard, and a ship stopping
// there is offered the landing (again, after a landing called off).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/econ_tables.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "landbattle/land_ground.h"
#include "landbattle/town_files.h"
#include "runtime/terrain_map.h"
#include "runtime/towns.h"
#include "seamap/geo_chunks.h"
#include "seamap/geo_colours.h"
#include "ships/land_landing.h"
#include "ships/ship_orders.h"
#include "tests/tools/demo_folder_suite.h"
#include "tools/demo_land.h"

namespace {
constexpr int32_t kBattleMapSide = 640;
constexpr int16_t kFirstLandingKind = 8;
constexpr int16_t kLastLandingKind = 9;
constexpr int16_t kChestKind = 20;
// How far south of a landing place its ship lies, in deep water.
constexpr int32_t kShipOffshore = 12000;

struct GroundTown {
    uint8_t town;
    const char* layoutExtension;
    const char* markerFolder;  // the alert variant the markers are read from, or "All"
};

constexpr GroundTown kGroundTowns[] = {
    {75, ".sf5", "All"},
    {31, ".sf4", "Aware"},
    {48, ".sf5", "All"},
};

std::string MarkerPath(const GroundTown& t, uint16_t year) {
    const std::string variant = std::string(t.markerFolder) == "All" ? "" : std::string("_") + t.markerFolder;
    return std::string("Data/BeaconData/") + t.markerFolder + "/" + gTownFileNames[t.town] + variant + "_" +
           std::to_string(year) + ".BF";
}

class DemoTownGround : public DemoFolderSuite {
protected:
    void SetUp() override {
        DemoFolderSuite::SetUp();
        Geo_InitCodeColours();
        gScreenId = SCREEN_BATTLE;
        map_.assign(static_cast<size_t>(kBattleMapSide) * kBattleMapSide, 0);
        gTerrainMapDesc = SurfaceDesc{kBattleMapSide, kBattleMapSide, kBattleMapSide, 8, map_.data()};
        gTerrainMapRect = WorldRect{0, 0, kBattleMapSide, kBattleMapSide};
    }
    void TearDown() override {
        Geo_FreeChunkSlots();
        gTerrainMapDesc = SurfaceDesc{};
        gScreenId = 0;
    }
    // The battle screen's terrain map round the town, drawn from the chunk files.
    void DrawRound(uint8_t town) {
        std::fill(map_.begin(), map_.end(), uint8_t{0});
        Geo_FreeChunkSlots();
        Terrain_PlaceArea(gTowns[town].x, gTowns[town].y);
        Geo_DrawFine(gTerrainMapRect, gTerrainArea.left, gTerrainArea.top);
    }
    std::vector<uint8_t> map_;
};

TEST_F(DemoTownGround, TownsStandOnLandWithTheSeaOffTheirLandingPlaces) {
    for (const GroundTown& t : kGroundTowns) {
        SCOPED_TRACE(gTownFileNames[t.town]);
        DrawRound(t.town);
        int32_t landingPlaces = 0;
        for (const uint16_t year : kDemoLandYears) {
            std::vector<TownLayoutRecord> buildings;
            ASSERT_TRUE(Scene_ReadLayoutFile(
                std::string("Data/TownData/") + gTownFileNames[t.town] + "_" + std::to_string(year) + t.layoutExtension,
                buildings));
            for (const TownLayoutRecord& b : buildings) EXPECT_FALSE(Land_IsWaterAt(b.x, b.y)) << "type " << b.type;
            std::vector<BeaconRecord> markers;
            ASSERT_TRUE(Scene_ReadBeaconFile(MarkerPath(t, year), markers));
            for (const BeaconRecord& m : markers) {
                EXPECT_FALSE(Land_IsWaterAt(m.x, m.y)) << m.name;
                if (m.kind < kFirstLandingKind || m.kind > kLastLandingKind) continue;
                ++landingPlaces;
                EXPECT_EQ(Terrain_ClassAt(m.x, m.y + kShipOffshore), Terrain_ClassOfCode(0)) << m.name;
            }
        }
        EXPECT_EQ(landingPlaces, 2);
    }
}

TEST_F(DemoTownGround, AFleetOffTheBeachPointReachesALandingPlaceAndTheChest) {
    ASSERT_TRUE(Econ_ReadBeachCoords(kBeachCoordsPath));
    for (const GroundTown& t : kGroundTowns) {
        SCOPED_TRACE(gTownFileNames[t.town]);
        const int32_t shipX = gTowns[t.town].beachX;
        const int32_t shipY = gTowns[t.town].beachY;
        DrawRound(t.town);
        EXPECT_EQ(Terrain_ClassAt(shipX, shipY), Terrain_ClassOfCode(0)) << "the fleet lies afloat";
        std::vector<BeaconRecord> markers;
        ASSERT_TRUE(Scene_ReadBeaconFile(MarkerPath(t, kDemoLandBaseYear), markers));
        int32_t landingPlaces = 0;
        int32_t chests = 0;
        for (const BeaconRecord& m : markers) {
            const bool reached = Math_ApproxDistance(shipX, shipY, m.x, m.y) <= kLandingShipReach;
            if (m.kind >= kFirstLandingKind && m.kind <= kLastLandingKind && reached) ++landingPlaces;
            if (m.kind == kChestKind) {
                ++chests;
                EXPECT_TRUE(reached) << "the chest shows only with a landing ship near it";
                EXPECT_LE(Math_ApproxDistance(shipX, shipY, m.x, m.y), kLandingStopChestReach)
                    << "a ship stopping at the arrival is offered the landing";
            }
        }
        EXPECT_GE(landingPlaces, 1);
        EXPECT_EQ(chests, 1);
    }
}
}  // namespace
