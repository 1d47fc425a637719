/*
 * Checks Terrain_DrawStrip, which projects a chain of cells, linked through their east pointers,
 * from the ground buffer into the battle view image, and Terrain_GroundYInStrip, which maps a view
 * pixel back to a world y. The ground buffer holds row * 5 + column so each texel tells where it
 * came from; view column c of a strip reads buffer row c minus the strip's start x, from the given
 * offset. The view image is 768 wide, and it is filled with 0xEE so untouched bytes show. Row 0 of
 * the view lies two image rows down, and drawing stops at view row 576. Heights are in units of
 * 256 per view row, and negative heights raise a corner.
 */
#include "seamap/terrain_strip.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/camera.h"
#include "seamap/terrain_grid.h"

namespace {

class StripTest : public ::testing::Test {
protected:
    void SetUp() override {
        gGroundBuffer.resize(896 * 704);
        for (size_t i = 0; i < gGroundBuffer.size(); ++i) {
            gGroundBuffer[i] = static_cast<uint8_t>((i / 896) * 5 + (i % 896));
        }
        // Later tests refill the view with assign at the same size, which keeps its storage.
        view.assign(768 * 581, 0xEE);
        gBattleViewImage = view;
        cells.assign(11, GroundCell{});
        // Eleven cells are chained east; the last one's east pointer stays null.
        for (size_t k = 0; k + 1 < cells.size(); ++k) cells[k].east = &cells[k + 1];
    }
    void TearDown() override {
        gBattleViewImage = {};
        gGroundBuffer.clear();
    }
    // View row 0 is image row 2, hence the 2 + row.
    uint8_t View(int column, int row) const { return view[static_cast<size_t>((2 + row) * 768 + column)]; }
    static uint8_t Texel(int imageColumn, int offset, int texel) {
        return gGroundBuffer[static_cast<size_t>(imageColumn * 896 + offset + texel)];
    }
    // Every column of the first cell of the strip shows its 32 texels on rows top..top + 31.
    void ExpectFlatCell(int top, int offset) const {
        for (int c = 0; c < 64; ++c) {
            for (int t = 0; t < 32; ++t) {
                if (top + t < 0 || top + t >= 576) continue;
                ASSERT_EQ(View(c, top + t), Texel(c, offset, t)) << c << "," << t;
            }
            // The row just above the cell must stay untouched, so nothing is drawn above its top.
            if (top - 1 >= 0) {
                ASSERT_EQ(View(c, top - 1), 0xEE) << c;
            }
        }
    }
    void SetHeights(GroundCell& cell, int32_t nw, int32_t ne, int32_t sw, int32_t se) {
        cell.heightNW = nw;
        cell.heightNE = ne;
        cell.heightSW = sw;
        cell.heightSE = se;
    }
    std::vector<uint8_t> view;
    std::vector<GroundCell> cells;
};

TEST_F(StripTest, TenCellsOnACellBoundaryElevenOtherwise) {
    // Starting on a cell boundary draws 10 cells, columns 0 to 639. Starting at -1 draws 11, up to
    // column 702.
    Terrain_DrawStrip(&cells[0], 0, 10, 64);
    EXPECT_EQ(View(639, 10), Texel(639, 64, 0));
    EXPECT_EQ(View(640, 10), 0xEE);
    view.assign(view.size(), 0xEE);
    Terrain_DrawStrip(&cells[0], -1, 10, 64);
    EXPECT_EQ(View(-1, 10), Texel(0, 64, 0));
    EXPECT_EQ(View(639, 10), Texel(640, 64, 0));
    EXPECT_EQ(View(702, 41), Texel(703, 64, 31));
    EXPECT_EQ(View(703, 10), 0xEE);
}

TEST_F(StripTest, FlatCellsOfEveryShapeShowTheirTexelsRowByRow) {
    const uint32_t shapes[] = {0, CELL_SPLIT_NW_SE, CELL_SPLIT_NE_SW};
    for (uint32_t shape : shapes) {
        SCOPED_TRACE(shape);
        view.assign(view.size(), 0xEE);
        cells[0].flags = shape;
        Terrain_DrawStrip(&cells[0], 0, 100, 32);
        ExpectFlatCell(100, 32);
        // The north-west triangle reaches one texel into the cell below in its first column.
        EXPECT_EQ(View(0, 132), shape == CELL_SPLIT_NE_SW ? Texel(0, 32, 32) : 0xEE);
    }
}

TEST_F(StripTest, RaisedCellIsAFlatBandMovedUp) {
    SetHeights(cells[0], -8192, -8192, -8192, -8192);
    // Every corner at -8192 lifts the cell 8192 / 256 = 32 rows, from row 100 to row 68.
    Terrain_DrawStrip(&cells[0], 0, 100, 0);
    ExpectFlatCell(68, 0);
    EXPECT_EQ(View(5, 100), 0xEE);
}

TEST_F(StripTest, ClippedAtTheTopAndBottomRows) {
    Terrain_DrawStrip(&cells[0], 0, -10, 0);
    ExpectFlatCell(-10, 0);
    // Clipping at the top skips rows rather than moving them: view row 0 shows texel 10 when the
    // cell starts at -10.
    EXPECT_EQ(View(3, 0), Texel(3, 0, 10));
    view.assign(view.size(), 0xEE);
    Terrain_DrawStrip(&cells[0], 0, 560, 0);
    ExpectFlatCell(560, 0);
    EXPECT_EQ(View(3, 575), Texel(3, 0, 15));
    // Rows 576 and below are never written, although the image has rows there.
    for (int row = 576; row < 579; ++row) EXPECT_EQ(View(3, row), 0xEE);
}

TEST_F(StripTest, SlopedCellStretchesItsColumns) {
    SetHeights(cells[0], 0, -8192, 0, 0);  // the north-east corner 32 rows up
    Terrain_DrawStrip(&cells[0], 0, 100, 0);
    // Column 0 spans 33 rows, column 63 64 rows; texels run down each column in order.
    const struct {
        int column;
        int firstRow;
        int rows;
    } spans[] = {{0, 100, 33}, {63, 68, 64}};
    for (const auto& span : spans) {
        EXPECT_EQ(View(span.column, span.firstRow - 1), 0xEE);
        EXPECT_EQ(View(span.column, span.firstRow), Texel(span.column, 0, 0));
        EXPECT_EQ(View(span.column, span.firstRow + span.rows), 0xEE);
        int previous = 0;
        for (int row = span.firstRow; row < span.firstRow + span.rows; ++row) {
            int texel = 0;
            while (texel < 32 && Texel(span.column, 0, texel) != View(span.column, row)) ++texel;
            ASSERT_LT(texel, 32) << row;
            ASSERT_GE(texel, previous) << row;
            previous = texel;
        }
        EXPECT_GE(previous, 30);
    }
}

// A column of a split cell that starts above the view shows, on the view's rows, what the whole
// column shows there: clipping moves no texel, whether the column is stretched or squeezed.
TEST_F(StripTest, ColumnsClippedAtTheTopKeepTheirTexels) {
    const struct {
        uint32_t shape;
        int32_t nw, ne, sw, se;
    } slopes[] = {{CELL_SPLIT_NW_SE, 0, -9000, 2000, -4000},
                  {CELL_SPLIT_NW_SE, -2000, 3000, -6000, 9000},
                  {CELL_SPLIT_NE_SW, -3000, 0, 5000, -7000},
                  {CELL_SPLIT_NE_SW, 4000, -8000, -6000, 12000}};
    for (const auto& cell : slopes) {
        SCOPED_TRACE(cell.shape);
        cells[0].flags = cell.shape;
        SetHeights(cells[0], cell.nw, cell.ne, cell.sw, cell.se);
        view.assign(view.size(), 0xEE);
        Terrain_DrawStrip(&cells[0], 0, 200, 0);
        const std::vector<uint8_t> whole = view;
        view.assign(view.size(), 0xEE);
        Terrain_DrawStrip(&cells[0], 0, 10, 0);
        for (int c = 0; c < 64; ++c) {
            for (int row = 0; row < 120; ++row) {
                // The first draw starts 190 rows lower, so its row row + 190 is compared with this
                // draw's row.
                ASSERT_EQ(View(c, row), whole[static_cast<size_t>((2 + row + 190) * 768 + c)]) << c << "," << row;
            }
        }
    }
}

TEST_F(StripTest, UpsideDownHalvesAreLeftOut) {
    cells[0].flags = CELL_SPLIT_NW_SE;
    // -16384 lifts the south-west corner 64 rows, above its north-west corner, so column 0 of that
    // half draws nothing.
    SetHeights(cells[0], 0, 0, -16384, 0);  // the west edge projects upside down
    Terrain_DrawStrip(&cells[0], 0, 200, 0);
    for (int row = 100; row < 300; ++row) ASSERT_EQ(View(0, row), 0xEE) << row;
    for (int t = 0; t < 31; ++t) EXPECT_EQ(View(63, 200 + t), Texel(63, 0, t));

    view.assign(view.size(), 0xEE);
    cells[0].flags = CELL_SPLIT_NE_SW;
    SetHeights(cells[0], 0, 0, 0, -16384);  // the east edge projects upside down
    Terrain_DrawStrip(&cells[0], 0, 200, 0);
    for (int t = 0; t < 32; ++t) EXPECT_EQ(View(0, 200 + t), Texel(0, 0, t));
    EXPECT_EQ(View(63, 200), Texel(63, 0, 0));
    for (int row = 201; row < 300; ++row) ASSERT_EQ(View(63, row), 0xEE) << row;
}

TEST_F(StripTest, NothingWithoutViewBufferOrCells) {
    Terrain_DrawStrip(nullptr, 0, 10, 0);
    // Offset 880 leaves too few texels in a buffer row, and a start 64 columns left of the view
    // leaves nothing of the first cell in view.
    Terrain_DrawStrip(&cells[0], 0, 10, 880);
    Terrain_DrawStrip(&cells[0], -64, 10, 0);
    gGroundBuffer.clear();
    Terrain_DrawStrip(&cells[0], 0, 10, 0);
    for (uint8_t byte : view) ASSERT_EQ(byte, 0xEE);
}

}  // namespace

// The ground point under the mouse: the row's world y plus the pixel's place between the edges
// of the cell under it, flat, raised and sloped across.
TEST(GroundYInStrip, PlacesThePixelBetweenTheCellsEdges) {
    Terrain_CreateGrid(21, 40);
    gGroundWindowX = 0;
    gGroundWindowY = 100 * kCellSize;
    gCameraX = 32 * 16;
    gCameraY = 0;
    // Raises the north-east corner of the cell at (6, 104) cells by 32 rows.
    GroundCell* sloped = Terrain_CellAt(6 * kCellSize, 104 * kCellSize);
    ASSERT_NE(sloped, nullptr);
    sloped->heightNE = -32 * 256;
    const int32_t rowY = 104 * kCellSize;
    struct Case {
        int32_t viewX;
        int32_t viewY;
        int32_t expected;
    };
    // Strip 1 lies on rows 0..31; the cell east of the camera's is raised 16 rows at view x 64.
    const Case cases[] = {
        {0, 0, rowY}, {0, 16, rowY + 512}, {0, 31, rowY + 992}, {64, 0, rowY + 16 * 32 / 48 * 32}, {32, 8, rowY + 256},
    };
    for (const Case& c : cases) {
        int32_t y = 0;
        ASSERT_TRUE(Terrain_GroundYInStrip(1, c.viewX, c.viewY, &y));
        EXPECT_EQ(y, c.expected) << c.viewX << "," << c.viewY;
    }
    int32_t y = 0;
    // Strip 28 gives no ground point, and neither does any strip once the grid is destroyed.
    EXPECT_FALSE(Terrain_GroundYInStrip(28, 0, 0, &y));
    Terrain_DestroyGrid();
    EXPECT_FALSE(Terrain_GroundYInStrip(1, 0, 0, &y));
}
