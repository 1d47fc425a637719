/*
 * Checks the explored-sea mask, a one-bit picture of 1,580 by 1,054 cells. Camp_LoadExploredMask
 * reads it into gExploredMask, and the lookups consult it by cell or by world coordinate. With no
 * mask loaded every cell inside the world counts as explored, and nothing outside it does. The
 * fixture points the game folder at a temporary folder and clears the mask afterwards so later
 * tests see none.
 */
#include "runtime/campaign_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/files/bmp.h"
#include "engine/files/game_folder.h"
#include "tests/support/temp_folder.h"

namespace {
// 1,580 one-bit cells need 197.5 bytes, so each row is padded to 200, the next multiple of four,
// as BMP rows are.
constexpr size_t kRowBytes = 200;

class SeaMaskTest : public ::testing::Test {
protected:
    SeaMaskTest() { File_SetGameFolder(folder.path()); }
    ~SeaMaskTest() override { gExploredMask.bytes.clear(); }
    TempFolder folder;
};

// World coordinates of the middle of a cell.
int32_t CellX(int32_t cx) {
    // int64 keeps cx × kWorldWidth from overflowing, since the world is 245,760,000 units wide and
    // cell 1579 alone goes far past 32 bits; adding half the width before dividing aims at the
    // middle of the cell.
    return static_cast<int32_t>((int64_t{cx} * kWorldWidth + kWorldWidth / 2) / kSeaMaskWidth);
}
int32_t CellY(int32_t cy) {
    return static_cast<int32_t>((int64_t{cy} * kWorldHeight + kWorldHeight / 2) / kSeaMaskHeight);
}

TEST_F(SeaMaskTest, WithoutAMaskEveryCellInsideTheWorldIsSea) {
    EXPECT_TRUE(Camp_IsExploredWorld(0, 0));
    EXPECT_TRUE(Camp_IsExploredWorld(245759999, 163839999));
    EXPECT_TRUE(Camp_IsExploredCell(1579, 1053));
    const int32_t outside[][2] = {{-1, 0}, {0, -1}, {245760000, 5}, {5, 163840000}};
    for (const auto& p : outside) EXPECT_FALSE(Camp_IsExploredWorld(p[0], p[1])) << p[0] << "," << p[1];
    EXPECT_FALSE(Camp_IsExploredCell(1580, 0));
    EXPECT_FALSE(Camp_IsExploredCell(0, -1));
}

TEST_F(SeaMaskTest, ThePicturesRowsAreTheMaskAndMarkingSetsOneCell) {
    std::vector<uint8_t> rows(kRowBytes * kSeaMaskHeight, 0);
    // Bits run from the high bit: 0x80 in byte 0 is cell 0, 0x01 in byte 1 is cell 8 + 7 = 15, and
    // 0x10 in byte 197 is cell 197 × 8 + 3 = 1,579.
    rows[0] = 0x80;                       // cell (0, 0)
    rows[3 * kRowBytes + 1] = 0x01;       // cell (15, 3)
    rows[1053 * kRowBytes + 197] = 0x10;  // cell (1579, 1053)
    folder.write(kSeaMaskPath, Camp_EncodeExploredMask(rows));
    ASSERT_TRUE(Camp_LoadExploredMask(kSeaMaskPath));
    const int32_t cells[][3] = {{0, 0, 1}, {1, 0, 0}, {15, 3, 1}, {14, 3, 0}, {1579, 1053, 1}, {1578, 1053, 0}};
    for (const auto& c : cells) {
        EXPECT_EQ(Camp_IsExploredCell(c[0], c[1]), c[2] == 1) << c[0] << "," << c[1];
        EXPECT_EQ(Camp_IsExploredWorld(CellX(c[0]), CellY(c[1])), c[2] == 1) << c[0] << "," << c[1];
    }
    Camp_MarkExploredWorld(CellX(700), CellY(500));
    EXPECT_TRUE(Camp_IsExploredCell(700, 500));
    EXPECT_FALSE(Camp_IsExploredCell(701, 500));
    EXPECT_FALSE(Camp_IsExploredCell(700, 501));
    // Both points lie outside the world; the checks below look at the cells that clamping onto the
    // edge would hit, showing such marks are dropped.
    Camp_MarkExploredWorld(-5, 10);
    Camp_MarkExploredWorld(245760000, 10);
    EXPECT_FALSE(Camp_IsExploredCell(1579, 0));
    EXPECT_FALSE(Camp_IsExploredCell(0, 1));
}

TEST_F(SeaMaskTest, AnyOtherPictureLeavesEverySea) {
    BmpLayout small;
    // A picture one cell too narrow is refused even at the right depth, and the mask stays empty,
    // so every cell still reads as explored.
    small.width = 1579;
    small.height = 1054;
    small.bitCount = 1;
    const std::vector<uint8_t> pixels((1579 + 7) / 8 * 1054, 0);
    const PaletteEntry colours[2] = {};
    folder.write(kSeaMaskPath, Bmp_Write(small, colours, pixels));
    EXPECT_FALSE(Camp_LoadExploredMask(kSeaMaskPath));
    EXPECT_TRUE(gExploredMask.bytes.empty());
    EXPECT_TRUE(Camp_IsExploredCell(5, 5));

    // The right size at 8 bits per pixel is refused too, as are a four-byte header and a missing
    // file.
    BmpLayout deep;
    deep.width = 1580;
    deep.height = 1054;
    deep.bitCount = 8;
    folder.write(kSeaMaskPath, Bmp_Write(deep, colours, std::vector<uint8_t>(1580u * 1054, 0)));
    EXPECT_FALSE(Camp_LoadExploredMask(kSeaMaskPath));

    folder.write(kSeaMaskPath, {'B', 'M', 0, 0});
    EXPECT_FALSE(Camp_LoadExploredMask(kSeaMaskPath));
    EXPECT_FALSE(Camp_LoadExploredMask("gfx/ms2/none.bmp"));
    EXPECT_TRUE(gExploredMask.bytes.empty());
}
}  // namespace
