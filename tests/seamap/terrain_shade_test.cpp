/*
 * Checks the two tile shaders against hand-made textures. Terrain_ShadeTile writes a cell's 32 by
 * 64 texture tile into the 896 by 704 ground buffer. Terrain_ShadeSeaTile writes a 16 by 16 block
 * into a surface, clipped to its edges. A shade table whose output is colour plus light makes each
 * output byte show both the texel and its light. The ground buffer is filled with 0xEE, so any
 * write outside the tile shows up. TearDown puts back the cycle-counter variant source that two of
 * the tests replace.
 */
#include "seamap/terrain_shade.h"

#include <gtest/gtest.h>

#include "engine/gfx/math.h"
#include "engine/gfx/palette.h"

namespace {

// Shade table whose entry (colour, light) is colour + light, so every output byte shows both.
void AddingShadeTable() {
    gFadeTable.resize(65536);
    // The sum wraps modulo 256 through the byte cast, which is why the expected values are cast
    // the same way.
    for (size_t i = 0; i < gFadeTable.size(); ++i) gFadeTable[i] = static_cast<uint8_t>((i >> 8) + (i & 255));
}

class ShadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddingShadeTable();
        gWaterTextureWidth = 128;
        gWaterTextureHeight = 64;
        gWaterTexture.resize(128 * 64);
        // Multiples of 7 make neighbouring texels differ, so a shifted or flipped read is caught.
        for (size_t i = 0; i < gWaterTexture.size(); ++i) gWaterTexture[i] = static_cast<uint8_t>(i * 7);
        gGroundBuffer.assign(896 * 704, 0xEE);
    }
    void TearDown() override {
        gFadeTable.clear();
        gWaterTexture.clear();
        gGroundBuffer.clear();
        gWaterTextureWidth = gWaterTextureHeight = 0;
        gSeaVariantSource = Math_ReadCycleCounter;
    }
    static GroundCell Lights(uint8_t nw, uint8_t ne, uint8_t sw, uint8_t se) {
        GroundCell cell;
        cell.lightNW = nw;
        cell.lightNE = ne;
        cell.lightSW = sw;
        cell.lightSE = se;
        return cell;
    }
    // Buffer rows are 896 bytes; one buffer row holds a tile's 32 texels from offset on.
    static uint8_t Ground(int row, int offset) { return gGroundBuffer[static_cast<size_t>(row * 896 + offset)]; }
};

TEST_F(ShadeTest, EqualLightsShadeEveryTexelAlike) {
    GroundCell cell = Lights(40, 40, 40, 40);
    cell.tileRow = gWaterTexture.data() + 32;
    cell.tileStride = 128;
    // Offset 864 plus 32 texels ends exactly at the 896-byte edge, so a tile that just fits is
    // still drawn.
    Terrain_ShadeTile(&cell, 64, 864);
    for (int j = 0; j < 64; ++j) {
        for (int i = 0; i < 32; ++i) {
            ASSERT_EQ(Ground(64 + j, 864 + i),
                      static_cast<uint8_t>(gWaterTexture[static_cast<size_t>(j * 128 + 32 + i)] + 40));
        }
    }
    EXPECT_EQ(Ground(63, 864), 0xEE);
    EXPECT_EQ(Ground(128, 864), 0xEE);
    EXPECT_EQ(Ground(64, 863), 0xEE);
}

TEST_F(ShadeTest, LightRunsFromNorthToSouthAlongTheColumns) {
    GroundCell cell = Lights(0, 0, 64, 64);
    gWaterTexture.assign(gWaterTexture.size(), 0);
    cell.tileRow = gWaterTexture.data();
    cell.tileStride = 128;
    // Within a buffer row the offset runs north to south: at offset 16 the light is halfway from 0
    // to 64, giving 32, and offset 31 gives 64 * 31 / 32 = 62.
    Terrain_ShadeTile(&cell, 0, 0);
    EXPECT_EQ(Ground(0, 0), 0);
    EXPECT_EQ(Ground(0, 16), 32);
    EXPECT_EQ(Ground(63, 31), 62);
    cell.lightNW = cell.lightSW = 64;  // dark to the east
    cell.lightNE = cell.lightSE = 0;
    Terrain_ShadeTile(&cell, 0, 0);
    // Across buffer rows the light runs west to east: row 32 of 64 is halfway from 64 to 0.
    EXPECT_EQ(Ground(0, 5), 64);
    EXPECT_EQ(Ground(32, 5), 32);
}

TEST_F(ShadeTest, FlippedTileReadsItsLastRowFirst) {
    GroundCell cell = Lights(0, 0, 0, 0);
    cell.tileRow = gWaterTexture.data() + 63 * 128;
    // A negative stride starts at the tile's last texture row and walks up, so buffer row 0 shows
    // texture row 63.
    cell.tileStride = -128;
    Terrain_ShadeTile(&cell, 0, 0);
    EXPECT_EQ(Ground(0, 3), gWaterTexture[63 * 128 + 3]);
    EXPECT_EQ(Ground(63, 3), gWaterTexture[3]);
}

TEST_F(ShadeTest, NothingWithoutTileTableOrRoom) {
    GroundCell cell = Lights(9, 9, 9, 9);
    Terrain_ShadeTile(&cell, 0, 0);  // no tile
    cell.tileRow = gWaterTexture.data();
    cell.tileStride = 128;
    // Row 641 would need rows up to 704 and offset 865 would end at 897; neither fits. A negative
    // row and an empty fade table also write nothing.
    Terrain_ShadeTile(&cell, 704 - 63, 0);
    Terrain_ShadeTile(&cell, 0, 896 - 31);
    Terrain_ShadeTile(&cell, -64, 0);
    gFadeTable.clear();
    Terrain_ShadeTile(&cell, 0, 0);
    for (uint8_t byte : gGroundBuffer) ASSERT_EQ(byte, 0xEE);
}

TEST_F(ShadeTest, ATileOutsideTheTextureLoadedNowIsNotShaded) {
    GroundCell cell = Lights(9, 9, 9, 9);
    cell.tileStride = 128;
    // Shrinking the texture to 63 rows leaves a 64-row tile at row 0 too short, so it is skipped.
    gWaterTexture.resize(63 * 128);  // a smaller picture replaced the one the cell was classified on
    cell.tileRow = gWaterTexture.data() + 96;
    Terrain_ShadeTile(&cell, 0, 0);
    cell.tileRow = gWaterTexture.data() + 62 * 128;
    cell.tileStride = -128;  // flipped: its last row would lie before the picture
    Terrain_ShadeTile(&cell, 0, 0);
    for (uint8_t byte : gGroundBuffer) ASSERT_EQ(byte, 0xEE);
    // tileRow is taken again after the resize, since the vector may have moved its storage.
    gWaterTexture.resize(64 * 128);
    cell.tileRow = gWaterTexture.data() + 63 * 128;
    Terrain_ShadeTile(&cell, 0, 0);
    EXPECT_EQ(Ground(0, 0), static_cast<uint8_t>(gWaterTexture[63 * 128] + 9));
    EXPECT_EQ(Ground(63, 0), static_cast<uint8_t>(gWaterTexture[0] + 9));
}

TEST_F(ShadeTest, SeaBlockTakesTheVariantAndClipsToTheTarget) {
    // Variant 3 reads texture columns from 3 * 16 = 48 on.
    gSeaVariantSource = [] { return uint32_t{0x35}; };  // variant 3
    std::vector<uint8_t> view(40 * 40, 0xEE);
    SurfaceDesc desc{40, 40, 40, 8, view.data()};
    Terrain_ShadeSeaTile(Lights(20, 20, 20, 20), &desc, 4, 6);
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            ASSERT_EQ(view[static_cast<size_t>((6 + j) * 40 + 4 + i)],
                      static_cast<uint8_t>(gWaterTexture[static_cast<size_t>(j * 128 + 48 + i)] + 20));
        }
    }
    EXPECT_EQ(view[5 * 40 + 4], 0xEE);
    EXPECT_EQ(view[6 * 40 + 20], 0xEE);
    view.assign(view.size(), 0xEE);
    // At (30, -10) the top 10 rows and everything past column 39 are cut off, so view row 0 shows
    // texture row 10 and only 6 rows are written.
    Terrain_ShadeSeaTile(Lights(0, 0, 0, 0), &desc, 30, -10);
    EXPECT_EQ(view[0 * 40 + 30], gWaterTexture[10 * 128 + 48]);
    EXPECT_EQ(view[5 * 40 + 39], gWaterTexture[15 * 128 + 48 + 9]);
    EXPECT_EQ(view[6 * 40 + 30], 0xEE);
}

TEST_F(ShadeTest, SeaLightRunsSouthThenEast) {
    gSeaVariantSource = [] { return uint32_t{0}; };
    gWaterTexture.assign(gWaterTexture.size(), 0);
    std::vector<uint8_t> view(16 * 16, 0);
    SurfaceDesc desc{16, 16, 16, 8, view.data()};
    // In a sea block view y runs north to south: row 8 of 16 lies halfway to 160, giving 80. The
    // second call checks that column 8 lies halfway east.
    Terrain_ShadeSeaTile(Lights(0, 0, 160, 160), &desc, 0, 0);
    EXPECT_EQ(view[0], 0);
    EXPECT_EQ(view[8 * 16 + 15], 80);
    Terrain_ShadeSeaTile(Lights(0, 160, 0, 160), &desc, 0, 0);
    EXPECT_EQ(view[3 * 16 + 8], 80);
}

}  // namespace
