/*
 * Checks terrain lookups: how each map code maps to a terrain class, how the camera goal is held
 * inside the world, and how a terrain area is placed around a point on the battle and sailing
 * screens. The fixture points gTerrainMapDesc at a square 8-bit buffer it owns and sets gScreenId,
 * so world-to-map conversions and class lookups read pixels the test has written. TearDown clears
 * both so that later tests see no map.
 */
#include "runtime/terrain_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/shell/app_shell.h"

namespace {

TEST(TerrainClasses, ClassOfEveryCodeRow) {
    const struct {
        int first;
        int last;
        int terrainClass;
    } rows[] = {{0, 7, 12},    {8, 15, 13},   {16, 23, 14},  {24, 31, 15},  {32, 39, 16},  {40, 55, 0},
                {56, 63, 10},  {64, 71, 4},   {72, 79, 5},   {80, 87, 8},   {88, 95, 1},   {96, 103, 2},
                {104, 111, 7}, {112, 119, 3}, {120, 127, 6}, {128, 135, 9}, {136, 159, 0}, {160, 255, 0}};
    for (const auto& row : rows) {
        for (int code = row.first; code <= row.last; ++code) {
            EXPECT_EQ(Terrain_ClassOfCode(static_cast<uint8_t>(code)), row.terrainClass) << code;
        }
    }
    EXPECT_EQ(Terrain_HeightOfCode(0x85), 160);
}

TEST(TerrainCamera, GoalIsClampedToTheWorld) {
    int32_t x = -5;
    int32_t y = 200000000;
    Terrain_ClampGoal(&x, &y);
    EXPECT_EQ(x, 0);
    // A negative x is raised to 0; a y past the world's edge is lowered to 163840000.
    EXPECT_EQ(y, 163840000);
}

class TerrainMapTest : public ::testing::Test {
protected:
    void Use(uint32_t screen, int32_t side) {
        gScreenId = screen;
        pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        // The pitch is the side, so the pixel at (x, y) is pixels[y * side + x].
        gTerrainMapDesc = SurfaceDesc{side, side, side, 8, pixels.data()};
    }
    void TearDown() override {
        gTerrainMapDesc = SurfaceDesc{};
        gScreenId = 0;
    }
    std::vector<uint8_t> pixels;
};

TEST_F(TerrainMapTest, BattleAreaPlacementAndLookups) {
    Use(SCREEN_BATTLE, 640);
    Terrain_PlaceArea(977 * 1024 + 700, 1953 * 1024 + 50);
    // The point's low 10 bits are dropped (977*1024+700 gives 977*1024), then the area starts
    // 75776 units to the left and 65536 above it.
    EXPECT_EQ(gTerrainArea.left, 977 * 1024 - 75776);
    EXPECT_EQ(gTerrainArea.top, 1953 * 1024 - 65536);
    // 163840 units over 640 pixels: 256 world units per pixel on the battle screen.
    EXPECT_EQ(gTerrainArea.right - gTerrainArea.left, 163840);
    EXPECT_EQ(gTerrainArea.bottom - gTerrainArea.top, 163840);

    int32_t mapX = -1;
    int32_t mapY = -1;
    EXPECT_TRUE(Terrain_WorldToMap(gTerrainArea.left + 256 * 7 + 3, gTerrainArea.top + 256 * 5, &mapX, &mapY, true));
    EXPECT_EQ(mapX, 4);
    EXPECT_EQ(mapY, 4);
    // Passing false gives the plain pixel: 7*256+3 and 5*256 give (7, 5); true gives (4, 4) for
    // the same point.
    EXPECT_TRUE(Terrain_WorldToMap(gTerrainArea.left + 256 * 7 + 3, gTerrainArea.top + 256 * 5, &mapX, &mapY, false));
    EXPECT_EQ(mapX, 7);
    EXPECT_EQ(mapY, 5);
    // The right edge is outside the area, so the area is half-open.
    EXPECT_FALSE(Terrain_WorldToMap(gTerrainArea.right, gTerrainArea.top, &mapX, &mapY, false));

    pixels[5 * 640 + 7] = 96;  // class 2
    EXPECT_EQ(Terrain_ClassAt(gTerrainArea.left + 256 * 7, gTerrainArea.top + 256 * 5), 2);
    // A point left of the area reads 255; the bottom-right pixel still holds code 0, which is
    // class 12.
    EXPECT_EQ(Terrain_ClassAt(gTerrainArea.left - 1, gTerrainArea.top), 255);
    EXPECT_EQ(Terrain_ClassAt(gTerrainArea.right - 1, gTerrainArea.bottom - 1), 12);
}

TEST_F(TerrainMapTest, SailingAreaReadsTheMiddleOfTheBlock) {
    Use(SCREEN_SAILING, 1200);
    Terrain_PlaceArea(50 * 40960 + 100, 30 * 40960);
    // At 40960 units per block, 50 blocks in gives a left edge 19 blocks back (31), and 30 gives a
    // top of 11; 1200 pixels at 2560 units make the width 3072000.
    EXPECT_EQ(gTerrainArea.left, 31 * 40960);
    EXPECT_EQ(gTerrainArea.top, 11 * 40960);
    EXPECT_EQ(gTerrainArea.right - gTerrainArea.left, 3072000);

    int32_t mapX = 0;
    int32_t mapY = 0;
    EXPECT_TRUE(Terrain_WorldToMap(gTerrainArea.left + 2560 * 20, gTerrainArea.top + 2560 * 33, &mapX, &mapY, true));
    EXPECT_EQ(mapX, 16);
    EXPECT_EQ(mapY, 32);

    // Sailing lookups read 8 pixels right and 8 down of the given point, so the class at pixel
    // (16, 32) comes from (24, 40).
    pixels[(32 + 8) * 1200 + 16 + 8] = 88;  // class 1
    EXPECT_EQ(Terrain_ClassAt(gTerrainArea.left + 2560 * 16, gTerrainArea.top + 2560 * 32), 1);
    // The last 8 pixels of the area read past the map, which is deep water.
    pixels.assign(pixels.size(), 88);
    EXPECT_EQ(Terrain_ClassAt(gTerrainArea.right - 1, gTerrainArea.top), 12);
    // 20481 units back is pixel 1191, whose read at 1199 stays on the map; the last pixel reads
    // 1207, past the map, and gives class 12.
    EXPECT_EQ(Terrain_ClassAt(gTerrainArea.right - 20481, gTerrainArea.top), 1);
}

// On the sea map, placing leaves the area as it was, and the conversion returns true without
// writing either output.
TEST_F(TerrainMapTest, OtherScreensKeepTheAreaAndTheOutputs) {
    Use(SCREEN_SEA_MAP, 16);
    gTerrainArea = WorldRect{0, 0, 100, 100};
    Terrain_PlaceArea(5000000, 5000000);
    EXPECT_EQ(gTerrainArea.right, 100);
    int32_t mapX = 77;
    int32_t mapY = 78;
    EXPECT_TRUE(Terrain_WorldToMap(5, 6, &mapX, &mapY, false));
    EXPECT_EQ(mapX, 77);
    EXPECT_EQ(mapY, 78);
}

}  // namespace
