/*
 * Checks the ground grid, a torus of cells linked east, west, north and south, together with the
 * point lookups built on it. The fixture creates a 21 x 40 grid with its window 50 cells east and
 * 70 cells south of world zero, then destroys it and resets the screen id. Terrain_CellAt walks
 * from the current origin cell, so scrolling is done by moving the origin instead of the cells.
 * Class and height lookups inside a single cell are tested on standalone cells, and the world
 * height lookup answers only on the battle screen.
 */
#include "seamap/terrain_grid.h"

#include <gtest/gtest.h>

#include "engine/shell/app_shell.h"

namespace {

class TerrainGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 21 columns by 40 rows, stored row-major.
        Terrain_CreateGrid(21, 40);
        gGroundWindowX = 50 * kCellSize;
        gGroundWindowY = 70 * kCellSize;
    }
    void TearDown() override {
        Terrain_DestroyGrid();
        gScreenId = 0;
    }
};

TEST_F(TerrainGridTest, CreationMakesATorusAndTheResources) {
    ASSERT_EQ(gGroundCells.size(), 21u * 40u);
    EXPECT_EQ(gGroundOrigin, &gGroundCells[0]);
    // The cells wrap: in row 0 the west neighbour of column 0 is column 20, and the north
    // neighbour of row 0 is row 39 (index 39 * 21 = 819).
    EXPECT_EQ(gGroundCells[0].west, &gGroundCells[20]);
    EXPECT_EQ(gGroundCells[20].east, &gGroundCells[0]);
    EXPECT_EQ(gGroundCells[0].north, &gGroundCells[39 * 21]);
    EXPECT_EQ(gGroundCells[39 * 21 + 3].south, &gGroundCells[3]);
    // Freshly created cells carry tileX -1.
    EXPECT_EQ(gGroundCells[5].tileX, -1);
    EXPECT_EQ(gGroundBuffer.size(), 896u * 704u);
    ASSERT_NE(gRadarLand, nullptr);
    EXPECT_EQ(gRadarLand->width, 140);
    // TearDown destroys the grid again, so a second destroy must leave things as they are.
    Terrain_DestroyGrid();
    EXPECT_EQ(gGroundOrigin, nullptr);
    EXPECT_EQ(gRadarLand, nullptr);
    EXPECT_EQ(Terrain_CellAt(gGroundWindowX, gGroundWindowY), nullptr);
}

TEST_F(TerrainGridTest, CellLookupWalksFromTheOrigin) {
    EXPECT_EQ(Terrain_CellAt(gGroundWindowX, gGroundWindowY), gGroundOrigin);
    // 21504 is 21 cells of 1024, one unit past the east edge; -1 is one unit before the west edge;
    // 40960 is one past the south edge.
    EXPECT_EQ(Terrain_CellAt(gGroundWindowX + 21504, gGroundWindowY), nullptr);
    EXPECT_EQ(Terrain_CellAt(gGroundWindowX - 1, gGroundWindowY), nullptr);
    EXPECT_EQ(Terrain_CellAt(gGroundWindowX, gGroundWindowY + 40960), nullptr);
    // The last unit inside the window is in the bottom-right cell, index 39 * 21 + 20 = 839.
    EXPECT_EQ(Terrain_CellAt(gGroundWindowX + 21503, gGroundWindowY + 40959), &gGroundCells[39 * 21 + 20]);
    // The torus scrolls by moving its origin.
    gGroundOrigin = gGroundOrigin->east->south;
    // The origin is now cell 22 (row 1, column 1); 20 columns and 39 rows on from it wrap to
    // column 21 % 21 = 0 and row 40 % 40 = 0, which is cell 0.
    EXPECT_EQ(Terrain_CellAt(gGroundWindowX + 20 * 1024, gGroundWindowY + 39 * 1024), &gGroundCells[0]);
}

// Points are world units, and each 16 units is one step of u or v from 0 to 63 across the cell.
TEST(TerrainCells, ClassOfTheHalfHoldingThePoint) {
    GroundCell cell;
    cell.class0 = 3;
    cell.class1 = 7;
    const struct {
        uint32_t flags;
        int32_t x;
        int32_t y;
        int expected;
    } cases[] = {
        {0, 16, 16, 7},
        {CELL_SPLIT_NE_SW, 16 * 10, 16 * 53, 3},  // u = 10 < 64 - 53
        {CELL_SPLIT_NE_SW, 16 * 11, 16 * 53, 7},  // on the diagonal
        {CELL_SPLIT_NW_SE, 16 * 20, 16 * 10, 3},  // north-east triangle
        {CELL_SPLIT_NW_SE, 16 * 10, 16 * 10, 7},
        {CELL_SPLIT_NE_SW | CELL_SPLIT_NW_SE, 16 * 10, 16 * 53, 3},
    };
    for (const auto& c : cases) {
        cell.flags = c.flags;
        EXPECT_EQ(Terrain_ClassInCell(&cell, c.x, c.y), c.expected) << c.flags << " " << c.x << " " << c.y;
    }
}

TEST(TerrainCells, HeightsInRaisedAndSplitCells) {
    const struct {
        int32_t nw, ne, sw, se;
        uint32_t flags;
        int32_t u, v;
        int32_t expected;
    } cases[] = {
        {-8192, -8192, -8192, -8192, 0, 17, 45, -32},
        {-8192, -8192, -8192, -8192, CELL_SPLIT_NE_SW, 63, 63, -32},
        {0, -8192, 0, -8192, 0, 32, 5, -16},
        {0, 0, 0, -8192, CELL_SPLIT_NE_SW, 63, 63, -32},
        {0, 0, 0, -8192, CELL_SPLIT_NE_SW, 32, 32, 0},
        {0, 0, 0, -8192, CELL_SPLIT_NE_SW, 10, 10, 0},
        {0, -8192, 0, 0, CELL_SPLIT_NW_SE, 40, 8, -18},
        {0, -8192, 0, 0, CELL_SPLIT_NW_SE, 20, 20, 0},
        {0, -8192, 0, 0, CELL_SPLIT_NW_SE, 8, 40, 0},
    };
    for (const auto& c : cases) {
        GroundCell cell;
        cell.heightNW = c.nw;
        cell.heightNE = c.ne;
        cell.heightSW = c.sw;
        cell.heightSE = c.se;
        cell.flags = c.flags;
        // Each point is offset by whole cells (5 and 9), so only its position inside the cell
        // matters; a flat -8192 corner reads as -32, and halfway between 0 and -8192 it reads as
        // -16.
        EXPECT_EQ(Terrain_HeightInCell(&cell, 5 * 1024 + 16 * c.u, 9 * 1024 + 16 * c.v), c.expected)
            << c.flags << " " << c.u << " " << c.v;
    }
}

TEST_F(TerrainGridTest, HeightAtOnlyOnTheBattleScreen) {
    // Every corner in the grid is raised to -8192, which reads as -32 at any point.
    for (GroundCell& cell : gGroundCells) cell.heightNW = cell.heightNE = cell.heightSW = cell.heightSE = -8192;
    gScreenId = SCREEN_SAILING;
    EXPECT_EQ(Terrain_HeightAt(gGroundWindowX + 100, gGroundWindowY + 100), 0);
    gScreenId = SCREEN_BATTLE;
    EXPECT_EQ(Terrain_HeightAt(gGroundWindowX + 100, gGroundWindowY + 100), -32);
    // A point 100 units west of the window lies outside the grid and reads 0 even on the battle
    // screen.
    EXPECT_EQ(Terrain_HeightAt(gGroundWindowX - 100, gGroundWindowY + 100), 0);
}

}  // namespace
