// The real main loop, headless, on a test screen that sets up the battle screen's ground over the
// demo world and shows the ground's view: each camera move is brought in by the loop's camera
// update, the cells classified and tiles shaded are those the move scrolled in, and the presented
// frames at a few steps match golden pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/files/bmp.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "game/startup.h"
#include "runtime/camera.h"
#include "runtime/clock.h"
#include "runtime/geo_shape.h"
#include "runtime/terrain_map.h"
#include "runtime/world_hooks.h"
#include "seamap/geo_colours.h"
#include "seamap/terrain_grid.h"
#include "seamap/terrain_radar.h"
#include "seamap/terrain_refresh.h"
#include "seamap/terrain_strip.h"
#include "tests/seamap/golden_picture.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_terrain.h"

namespace {
constexpr int32_t kTerrainMapSide = 640;
constexpr int32_t kColumns = 21;
constexpr int32_t kRows = 40;
constexpr int32_t kStripCells = 11;
constexpr int32_t kStrips = 28;
constexpr int32_t kViewColumns = 640;
// The compared part of a frame: a band across the north coast, which runs through the view.
constexpr int32_t kCropLeft = 160;
constexpr int32_t kTerrainCropTop = 216;
constexpr int32_t kCropColumns = 320;
constexpr int32_t kTerrainCropRows = 64;

// A game palette of distinct greys, so the shaded ground is not all one colour.
std::vector<uint8_t> TerrainGreyPaletteFile() {
    std::vector<uint8_t> bytes(1024, 0);
    for (size_t i = 0; i < 256; ++i) bytes[i * 4] = bytes[i * 4 + 1] = bytes[i * 4 + 2] = static_cast<uint8_t>(i);
    return bytes;
}

std::vector<uint8_t> gMap;
std::vector<uint8_t> gView;
int gStripPasses = 0;

// The ground's 640 x 576 view goes to the top left of the screen.
void ShowTerrainView() {
    LockGuard lock(gDisplayLock);
    SurfaceDesc screen;
    if (Surface_Lock(gBackBuffer, &screen) != SURFACE_OK) return;
    for (int32_t row = 0; row < kViewGroundRows; ++row) {
        std::memcpy(screen.pixels + static_cast<ptrdiff_t>(row) * screen.pitch,
                    gView.data() + static_cast<ptrdiff_t>(row + kViewGroundFirstRow) * kViewPitch, kViewColumns);
    }
    Surface_Unlock(gBackBuffer);
}

void DrawStrips() {
    for (int32_t strip = 0; strip < kStrips; ++strip) Terrain_DrawGroundStrip(strip);
    ++gStripPasses;
    ShowTerrainView();
}

void LeaveBattle() {
    gBattleViewImage = {};
    gTerrainMapDesc = SurfaceDesc{};
    gWaterTexture.clear();
    Terrain_DestroyGrid();
}

// What the battle screen does for its ground when it opens.
void BattleGroundInit() {
    gScreenExit = LeaveBattle;
    gScreenStep = DrawStrips;
    gScreenId = SCREEN_BATTLE;
    gDate.year = 1660;
    gWaterTexture = File_LoadBmp("gfx/bigtextures.bmp", nullptr, &gWaterTextureWidth, &gWaterTextureHeight)
                        .value_or(std::vector<uint8_t>{});
    gMap.assign(static_cast<size_t>(kTerrainMapSide) * kTerrainMapSide, 0);
    gTerrainMapDesc = SurfaceDesc{kTerrainMapSide, kTerrainMapSide, kTerrainMapSide, 8, gMap.data()};
    gTerrainMapRect = WorldRect{0, 0, kTerrainMapSide, kTerrainMapSide};
    Geo_InitCodeColours();
    Terrain_CreateGrid(kColumns, kRows);
    gView.assign(static_cast<size_t>(kViewPitch) * kViewImageRows, 0);
    gBattleViewImage = gView;
    // The view centre just south of the island's north coast, where beach meets the shallows.
    gCameraX = gCameraGoalX = kDemoIslandX - kBattleHalfViewX + 300;
    gCameraY = gCameraGoalY = Geo_SnapCoordinate(kDemoIslandY - 460000) - kBattleHalfViewY + 700;
    gRadarRedraw = true;
    Terrain_Refresh(true);
}

class TerrainMainLoopTest : public ::testing::Test {
protected:
    TerrainMainLoopTest() {
        Game_InstallHooks();
        gStripPasses = 0;
    }
    void TearDown() override {
        driver.Close();
        gRuntimeHooks = RuntimeHooks{};
    }
    // Moves the camera goal and runs one frame, whose camera update brings the ground in line.
    void Move(int32_t dx, int32_t dy) {
        gCameraGoalX = gCameraX + dx;
        gCameraGoalY = gCameraY + dy;
        ASSERT_FALSE(driver.RunFrames(1));
        EXPECT_EQ(gCameraX, gCameraGoalX);
        EXPECT_EQ(gCameraY, gCameraGoalY);
    }
    void ExpectFrame(const char* golden) {
        const Surface frame = driver.backend.LastFrame();
        ASSERT_GE(frame.width, kCropLeft + kCropColumns);
        ASSERT_GE(frame.height, kTerrainCropTop + kTerrainCropRows);
        ExpectGolden(
            golden,
            CropPicture(frame.memory.data(), frame.pitch, kCropLeft, kTerrainCropTop, kCropColumns, kTerrainCropRows),
            kCropColumns, kTerrainCropRows);
    }
    HeadlessDriver driver;
};

TEST_F(TerrainMainLoopTest, TheCameraMovingOverTheDemoWorldRebuildsWhatScrolledIn) {
    ASSERT_TRUE(Demo_WriteTerrain());
    driver.folder.write("data/palette.dat", TerrainGreyPaletteFile());
    ASSERT_TRUE(driver.Start());
    Rand_Seed(1);
    gNextScreenInit = BattleGroundInit;
    ASSERT_FALSE(driver.RunFrames(1));
    ASSERT_EQ(gScreenId.load(), SCREEN_BATTLE);
    ASSERT_FALSE(gWaterTexture.empty()) << "the demo atlas was loaded";
    EXPECT_EQ(gTerrainRefreshCounts.cellsClassified, kColumns * kRows) << "the set-up built the whole window";
    EXPECT_EQ(gTerrainRefreshCounts.tilesShaded, kStripCells * kStrips);
    EXPECT_GT(gStripPasses, 0);
    EXPECT_NE(std::count(gView.begin(), gView.end(), 0), static_cast<ptrdiff_t>(gView.size()))
        << "the strips drew the island into the view image";
    ExpectFrame("battle_start.bmp");

    const struct {
        const char* what;
        int32_t dx;
        int32_t dy;
        int32_t classified;
        int32_t shaded;
        const char* golden;
    } steps[] = {
        {"one cell east", 1024, 0, kRows, kStrips, "battle_one_cell_east.bmp"},
        {"one cell south", 0, 1024, kColumns, kStripCells, nullptr},
        {"one cell west", -1024, 0, kRows, kStrips, nullptr},
        {"one cell north", 0, -1024, kColumns, kStripCells, nullptr},
        {"inside a cell", 300, 200, 0, 0, nullptr},
        {"twenty-two cells east", 22 * 1024, 0, kColumns * kRows, kStripCells * kStrips, "battle_jump_east.bmp"},
        {"twenty-two cells back west", -22 * 1024, 0, kColumns * kRows, kStripCells * kStrips, nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Move(step.dx, step.dy);
        EXPECT_EQ(gTerrainRefreshCounts.cellsClassified, step.classified);
        EXPECT_EQ(gTerrainRefreshCounts.tilesShaded, step.shaded);
        if (step.golden) ExpectFrame(step.golden);
    }

    // West cell by cell until the window nears the edge of the painted area and the map reloads;
    // a reload changes nothing in what one step rebuilds.
    const int32_t areaLeft = gTerrainArea.left;
    int moves = 0;
    do {
        SCOPED_TRACE(moves);
        Move(-1024, 0);
        ++moves;
        EXPECT_EQ(gTerrainRefreshCounts.cellsClassified, kRows);
        EXPECT_EQ(gTerrainRefreshCounts.tilesShaded, kStrips);
    } while (!gTerrainRefreshCounts.mapReloaded && moves < 200 && !HasFatalFailure());
    EXPECT_TRUE(gTerrainRefreshCounts.mapReloaded);
    EXPECT_LT(gTerrainArea.left, areaLeft);
    ExpectFrame("battle_after_reload.bmp");
}
}  // namespace
