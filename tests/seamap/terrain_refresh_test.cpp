/*
 * Drives the terrain refresh through camera moves on the battle, sailing, sea-map and voyage
 * screens and checks how much work each update reports in gTerrainRefreshCounts. The fixture
 * resets the shared globals the refresh reads (fade table, water texture, chunk slots, terrain
 * area, previous camera) before each test and frees the grid, sail surface and chunk slots after
 * it. UseMap installs a square map for a screen, and then either Terrain_CreateGrid or a sail
 * surface is set up. Terrain_UpdateCamera(true) gives the first full build, and MoveTo then makes
 * incremental updates, each checked against the counts it expects.
 */
#include "seamap/terrain_refresh.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/files/game_folder.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "runtime/camera.h"
#include "runtime/radar_scale.h"
#include "runtime/terrain_map.h"
#include "seamap/geo_chunks.h"
#include "seamap/terrain.h"
#include "seamap/terrain_grid.h"
#include "seamap/terrain_radar.h"
#include "shape_fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int32_t kCameraX = 50 * kChunkSize / 8 + 300;  // well inside the world
constexpr int32_t kCameraY = 40 * kChunkSize / 8 + 700;

class RefreshTest : public ::testing::Test {
protected:
    void SetUp() override {
        File_SetGameFolder(folder.path());
        Geo_FreeChunkSlots();
        gMapChunkIds = {};
        // Every fade entry is 7, so any shaded ground texel reads 7 whatever its colour and light;
        // the battle test checks gGroundBuffer[0] for that.
        gFadeTable.assign(65536, 7);
        gWaterTextureWidth = 384;
        gWaterTextureHeight = 87 * 64;
        gWaterTexture.assign(static_cast<size_t>(gWaterTextureWidth) * gWaterTextureHeight, 1);
        // A zero area and zero previous camera make the first update start from nothing.
        gTerrainArea = WorldRect{};
        gCameraPrevX = gCameraPrevY = 0;
    }
    void TearDown() override {
        Terrain_DestroyGrid();
        Surface_Release(gSailViewSurface);
        gSailViewSurface = nullptr;
        gTerrainMapDesc = SurfaceDesc{};
        gScreenId = 0;
        gFadeTable.clear();
        gWaterTexture.clear();
        gWaterTextureWidth = gWaterTextureHeight = 0;
        Geo_FreeChunkSlots();
    }
    void UseMap(uint32_t screen, int32_t side) {
        gScreenId = screen;
        // The map is a side-by-side grid of zero bytes owned by the fixture; the descriptor points
        // into it, so the vector must not be resized while a test runs.
        map.assign(static_cast<size_t>(side) * side, 0);
        gTerrainMapDesc = SurfaceDesc{side, side, side, 8, map.data()};
        gTerrainMapRect = WorldRect{0, 0, side, side};
    }
    static void MoveTo(int32_t x, int32_t y) {
        gCameraGoalX = x;
        gCameraGoalY = y;
        // false asks for an incremental update, so the counters report only what this move
        // changed.
        Terrain_UpdateCamera(false);
    }
    TempFolder folder;
    std::vector<uint8_t> map;
};

TEST_F(RefreshTest, BattleRebuildsWhatScrolledIn) {
    UseMap(SCREEN_BATTLE, 640);
    Terrain_CreateGrid(21, 40);
    gCameraX = gCameraGoalX = kCameraX;
    gCameraY = gCameraGoalY = kCameraY;
    // The full build classifies every cell of the 21 by 40 grid and shades 11 by 28 tiles.
    Terrain_UpdateCamera(true);
    EXPECT_TRUE(gTerrainRefreshCounts.mapReloaded);
    EXPECT_EQ(gTerrainRefreshCounts.cellsClassified, 21 * 40);
    EXPECT_EQ(gTerrainRefreshCounts.tilesShaded, 11 * 28);
    EXPECT_EQ(gGroundBuffer[0], 7);

    const struct {
        const char* what;
        int32_t dx;
        int32_t dy;
        int32_t classified;
        int32_t shaded;
    } steps[] = {
        {"one cell east", 1024, 0, 40, 28},
        {"one cell south", 0, 1024, 21, 11},
        {"one cell north-west", -1024, -1024, 40 + 21 - 1, 28 + 11 - 1},
        {"eleven cells east", 11 * 1024, 0, 11 * 40, 11 * 28},
        {"inside a cell", 500, 300, 0, 0},
        {"twenty-one cells west", -21 * 1024, 0, 21 * 40, 11 * 28},
        {"forty cells south", 0, 40 * 1024, 21 * 40, 11 * 28},
    };
    // One cell is 1024 world units. A column of 40 cells (28 tiles) comes in per cell east or
    // west, and a row of 21 cells (11 tiles) per cell south. The diagonal counts the shared corner
    // once, hence the minus one. A move inside a cell does nothing, and a move of the grid's width
    // or height or more rebuilds the whole grid.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const int32_t prevX = gCameraPrevX;
        MoveTo(gCameraX + step.dx, gCameraY + step.dy);
        EXPECT_EQ(gTerrainRefreshCounts.cellsClassified, step.classified);
        EXPECT_EQ(gTerrainRefreshCounts.tilesShaded, step.shaded);
        // When nothing is classified, the previous camera position must stay where it was.
        if (step.classified == 0) {
            EXPECT_EQ(gCameraPrevX, prevX);
        }
        // The ground window starts five cells west of the camera's cell: a camera at x 52000 is in
        // cell 50 (52000 >> 10), so the window starts at 45 * 1024 = 46080.
        EXPECT_EQ(gGroundWindowX, ((gCameraX >> 10) - 5) * 1024);
        // The radar centre lies 4768 east of the camera, and the origin is 70 radar pixels of
        // gRadarScale world units west of that centre.
        EXPECT_EQ(gRadarOriginX, gCameraX + 4768 - 70 * gRadarScale);
    }
}

TEST_F(RefreshTest, BattleReloadsTheMapNearTheAreaEdge) {
    UseMap(SCREEN_BATTLE, 640);
    Terrain_CreateGrid(21, 40);
    gCameraX = gCameraGoalX = kCameraX;
    gCameraY = gCameraGoalY = kCameraY;
    Terrain_UpdateCamera(true);
    const int32_t left = gTerrainArea.left;
    int moves = 0;
    // Steps one cell west until the map is reloaded; the 200-move cap keeps a failure from looping
    // forever.
    do {
        MoveTo(gCameraX - 1024, gCameraY);
        ++moves;
    } while (!gTerrainRefreshCounts.mapReloaded && moves < 200);
    // The window (5 cells west of the camera) comes within 2 cells of the edge 74 cells west of it.
    EXPECT_EQ(moves, 67);
    // A reload moves the terrain area west, with the camera.
    EXPECT_LT(gTerrainArea.left, left);
}

TEST_F(RefreshTest, SailingRedrawsTheBlocksThatScrolledIn) {
    UseMap(SCREEN_SAILING, 1200);
    // A 592-pixel square view holds 37 blocks of 16 pixels each way, hence 37 * 37 blocks on the
    // first update.
    gSailViewSurface = Surface_Create(592, 592);
    gCameraX = gCameraGoalX = kCameraX;
    gCameraY = gCameraGoalY = kCameraY;
    Terrain_UpdateCamera(true);
    EXPECT_EQ(gTerrainRefreshCounts.tilesShaded, 37 * 37);
    const struct {
        int32_t dx;
        int32_t dy;
        int32_t drawn;
    } steps[] = {
        {40960, 0, 37}, {0, 40960, 37},           {-40960, 0, 2 * 37},      {0, -40960, 2 * 37},
        {100, 100, 0},  {37 * 40960, 0, 37 * 37}, {36 * 40960, 0, 36 * 37},
    };
    for (const auto& step : steps) {
        MoveTo(gCameraX + step.dx, gCameraY + step.dy);
        EXPECT_EQ(gTerrainRefreshCounts.tilesShaded, step.drawn) << step.dx << " " << step.dy;
    }
}

TEST_F(RefreshTest, CameraClampAndTheSeaMap) {
    gScreenId = SCREEN_SEA_MAP;
    gCameraX = 77;
    gCameraY = 88;
    // On the sea map the goal is clamped to 0 and 163840000, but the camera itself stays put.
    MoveTo(-5, 200000000);
    EXPECT_EQ(gCameraGoalX, 0);
    EXPECT_EQ(gCameraGoalY, 163840000);
    EXPECT_EQ(gCameraX, 77);
    gScreenId = SCREEN_VOYAGE;
    // On the voyage screen the camera takes the clamped goal at once.
    MoveTo(-5, 200000000);
    EXPECT_EQ(gCameraX, 0);
    EXPECT_EQ(gCameraY, 163840000);
}

// Has no fixture, so it restores the camera itself at the end.
TEST(TerrainView, RowComesFirst) {
    gCameraX = 16000;
    gCameraY = 32000;
    int32_t row = 0;
    int32_t column = 0;
    // The row comes from y and the column from x: an offset of 32 in x and 64 in y gives column 2
    // and row 2, so a column is 16 units wide and a row 32 units tall.
    Terrain_WorldToView(16000 + 32, 32000 + 64, &row, &column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 2);
    Terrain_WorldToView(16000 - 16, 32000 - 32, &row, &column);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(column, -1);
    gCameraX = gCameraY = 0;
}

TEST_F(RefreshTest, RadarDrawsLandInItsClassColourOverDeepWater) {
    UseMap(SCREEN_BATTLE, 640);
    Terrain_CreateGrid(21, 40);
    gRadarScale = 512;
    gCameraX = kCameraX;
    gCameraY = kCameraY;
    const int32_t centreX = kCameraX + 4768;
    const int32_t centreY = kCameraY + 9184;
    // A square of class 96 with sides 10240 units, centred on the radar centre; at 512 units per
    // pixel it spans pixels 60 to 80 around the centre pixel 70.
    gMapChunkSlots[0] = MakeShape({MakePolygon(96, {{centreX - 5120, centreY - 5120},
                                                    {centreX + 5120, centreY - 5120},
                                                    {centreX + 5120, centreY + 5120},
                                                    {centreX - 5120, centreY + 5120}})});
    gRadarRedraw = true;
    Terrain_UpdateRadar(gCameraX, gCameraY);
    EXPECT_EQ(gRadarOriginX, kCameraX + 4768 - 70 * 512);
    EXPECT_EQ(gRadarOriginY, kCameraY + 9184 - 70 * 512);
    const auto pixel = [](int x, int y) { return gRadarLand->memory[static_cast<size_t>(y * gRadarLand->pitch + x)]; };
    EXPECT_GE(pixel(70, 70), 122);
    EXPECT_LE(pixel(70, 70), 125);
    // Corner pixels lie far outside the square and show deep water, whose values are 172 to 175.
    EXPECT_GE(pixel(5, 5), 172);
    EXPECT_LE(pixel(5, 5), 175);
    EXPECT_FALSE(gRadarRedraw);
    // Ten radar pixels east: the picture scrolls and the land moves ten pixels west.
    Terrain_UpdateRadar(gCameraX + 10 * 512, gCameraY);
    EXPECT_GE(pixel(60, 70), 122);
    EXPECT_LE(pixel(60, 70), 125);
    // Column 135 is newly scrolled in and shows water. Pixel 79 was inside the square before the
    // scroll and must now show water, so no stale land is left behind.
    EXPECT_GE(pixel(135, 70), 172);
    EXPECT_GE(pixel(70 + 10 - 1, 70), 172);
}

TEST_F(RefreshTest, OpenWaterCornersMoveOnlyWhereAllFourCellsAreWet) {
    UseMap(SCREEN_BATTLE, 640);
    Terrain_CreateGrid(21, 40);
    // The grid is 21 cells wide, so cell (row 10, column 8) sits at index 10 * 21 + 8.
    for (GroundCell& cell : gGroundCells) cell.flags = CELL_WATER_NW | CELL_WATER_NE | CELL_WATER_SW | CELL_WATER_SE;
    GroundCell* dry = &gGroundCells[10 * 21 + 8];
    dry->flags = 0;
    gCameraX = gCameraY = 0;
    gStepCounter = 3;
    Terrain_AnimateWater(40, 8);
    const GroundCell* wet = &gGroundCells[10 * 21 + 6];
    EXPECT_NE(wet->heightNW, 0);
    // Neighbouring cells share corners, so a wet cell's north-west height equals its north
    // neighbour's south-west height.
    EXPECT_EQ(wet->heightNW, wet->north->heightSW);
    EXPECT_EQ(dry->heightNW, 0);
    // A corner that touches the dry cell keeps height 0.
    EXPECT_EQ(dry->east->heightNW, 0);                // its NE corner is the east cell's NW
    EXPECT_EQ(gGroundCells[2 * 21 + 6].heightNW, 0);  // rows above the animated band stay
}

}  // namespace
