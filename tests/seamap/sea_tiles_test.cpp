/*
 * Checks how a terrain-map block is classified from eight ring samples into a tile column, row and
 * sheet, and the corner lights an all-low ring gets. It also checks what Sea_DrawCell draws into
 * one 16 by 16 cell. SeaMap builds a 64 by 64 one-byte-per-pixel map and plants ring values around
 * the sample origin (24, 24). SeaDrawTest installs global fade, water-texture, terrain-map and
 * sheet-15 state in SetUp and restores all of it in TearDown.
 */
#include "seamap/sea_tiles.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/gfx/palette.h"
#include "runtime/terrain_map.h"
#include "seamap/terrain_grid.h"
#include "seamap/terrain_shade.h"

namespace {

// Ring positions from the sample origin, in matcher order TR, R1, R2, BR, BL, L2, L1, TL.
constexpr int kRing[8][2] = {{11, 2}, {11, 6}, {11, 9}, {10, 12}, {6, 12}, {4, 9}, {4, 6}, {4, 2}};

struct SeaMap {
    // desc points into pixels, so the vector may only be refilled at its own size, as the light
    // test does, or the pointer goes stale.
    explicit SeaMap(uint8_t fill) : pixels(64 * 64, fill), desc{64, 64, 64, 8, pixels.data()} {}
    void Ring(const std::array<uint8_t, 8>& values) {
        // Sample i lands at (24 + dx, 24 + dy). For example, TR at {11, 2} writes index 26 * 64 +
        // 35 = 1699.
        for (size_t i = 0; i < 8; ++i)
            pixels[static_cast<size_t>((24 + kRing[i][1]) * 64 + 24 + kRing[i][0])] = values[i];
    }
    bool Classify(SeaTileChoice* choice, SeaLights* lights) { return Sea_ClassifyCell(&desc, choice, lights, 24, 24); }
    std::vector<uint8_t> pixels;
    SurfaceDesc desc;
};

TEST(SeaTiles, MatcherCases) {
    const struct {
        const char* what;
        uint8_t fill;
        std::array<uint8_t, 8> ring;
        bool lowNear;
        // A random column is taken for some blocks, so 0 here accepts any of 1 to 3.
        int32_t column;  // 0: any of 1..3
        int32_t row;
        int32_t sheet;
    } cases[] = {
        {"open water of 64", 64, {64, 64, 64, 64, 64, 64, 64, 64}, false, 0, 0, 15},
        {"all 88", 88, {88, 88, 88, 88, 88, 88, 88, 88}, false, 0, 0, 22},
        {"an unnamed byte", 64, {64, 64, 105, 64, 64, 64, 64, 64}, false, 0, 0, 15},
        {"three values, any L2", 64, {41, 41, 65, 65, 3, 200, 7, 0}, true, 7, 6, 21},
        {"coast of 88 at the east", 0, {88, 88, 88, 88, 5, 5, 5, 5}, true, 0, 6, 22},
        {"two-value row 4", 0, {88, 88, 8, 8, 8, 8, 8, 8}, true, 1, 4, 22},
        {"the last matcher, row 5", 0, {65, 65, 65, 65, 65, 65, 41, 41}, false, 1, 5, 21},
        {"all 65: the first of three matchers", 65, {65, 65, 65, 65, 65, 65, 65, 65}, false, 0, 1, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SeaMap map(c.fill);
        map.Ring(c.ring);
        SeaTileChoice choice;
        SeaLights lights{};
        // A value no case expects, so each sheet checked must have been set by the classification.
        gSeaTileSheet = -7;
        EXPECT_EQ(map.Classify(&choice, &lights), c.lowNear);
        if (c.column == 0) {
            EXPECT_GE(choice.column, 1);
            EXPECT_LE(choice.column, 3);
        } else {
            EXPECT_EQ(choice.column, c.column);
        }
        EXPECT_EQ(choice.row, c.row);
        EXPECT_EQ(gSeaTileSheet, c.sheet);
    }
}

TEST(SeaTiles, AllLowRingGetsLightsAndNoTile) {
    SeaMap map(0);
    SeaTileChoice choice;
    SeaLights lights{};
    // The all-low case must leave the sheet untouched, which the 9 shows.
    gSeaTileSheet = 9;
    EXPECT_TRUE(map.Classify(&choice, &lights));
    EXPECT_EQ(choice.column, kAllLowBytes);
    EXPECT_EQ(gSeaTileSheet, 9);
    EXPECT_EQ(lights, (SeaLights{115, 115, 115, 115}));
    // Corner samples: high bytes count 4, low bytes their code; the mean picks the light.
    map.pixels.assign(map.pixels.size(), 200);
    map.Ring({200, 200, 200, 200, 200, 200, 200, 16});  // TL low: class 2
    EXPECT_TRUE(map.Classify(&choice, &lights));
    EXPECT_EQ(lights, (SeaLights{220, 255, 255, 255}));
}

class SeaDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each entry equals its index shifted right by 8, its high byte, so the fade picks a
        // colour from that byte whatever the other byte holds.
        gFadeTable.assign(65536, 0);
        for (size_t i = 0; i < gFadeTable.size(); ++i) gFadeTable[i] = static_cast<uint8_t>(i >> 8);
        // With the whole texture 0x11, any shaded pixel comes out 0x11, whatever its light.
        gWaterTexture.assign(128 * 16, 0x11);
        gWaterTextureWidth = 128;
        gWaterTextureHeight = 16;
        map.assign(64 * 64, 64);
        gTerrainMapDesc = SurfaceDesc{64, 64, 64, 8, map.data()};
        // Nine columns by eight rows of 16-pixel tiles. The i % 7 pattern puts colour 0, the
        // transparent key, in every tile.
        sheet = Surface_Create(16 * 9, 16 * 8);
        for (size_t i = 0; i < sheet->memory.size(); ++i) sheet->memory[i] = static_cast<uint8_t>(i % 7);
        Surface_SetColourKey(sheet, 0, 0);
        // An all-64 map classifies to sheet 15, so this is the sheet the draw test uses.
        gSeaTiles[15] = sheet;
        target = Surface_Create(32, 32);
        // 0xEE marks every pixel the draw left alone.
        Surface_ColourFill(target, 0, 0, 32, 32, 0xEE);
    }
    void TearDown() override {
        gSeaTiles[15] = nullptr;
        Surface_Release(sheet);
        Surface_Release(target);
        gTerrainMapDesc = SurfaceDesc{};
        gFadeTable.clear();
        gWaterTexture.clear();
        gWaterTextureWidth = gWaterTextureHeight = 0;
    }
    uint8_t At(int x, int y) const { return target->memory[static_cast<size_t>(y * target->pitch + x)]; }
    std::vector<uint8_t> map;
    Surface* sheet = nullptr;
    Surface* target = nullptr;
};

TEST_F(SeaDrawTest, OpenSeaGetsATileAndNoTexture) {
    // A fixed seed fixes the random column, so the drawn tile repeats.
    Rand_Seed(3);
    Sea_DrawCell(target, 16, 16, 8, 8);
    int drawn = 0;
    for (int y = 8; y < 24; ++y) {
        for (int x = 8; x < 24; ++x) drawn += At(x, y) != 0xEE ? 1 : 0;
    }
    EXPECT_GT(drawn, 0);
    // The columns just left and right of the 8 to 23 cell stay 0xEE, so the draw stays 16 pixels
    // wide.
    EXPECT_EQ(At(7, 8), 0xEE);
    EXPECT_EQ(At(24, 8), 0xEE);
}

TEST_F(SeaDrawTest, AllLowBlockIsShadedWithoutATile) {
    map.assign(map.size(), 0);
    Sea_DrawCell(target, 16, 16, 8, 8);
    for (int y = 8; y < 24; ++y) {
        for (int x = 8; x < 24; ++x) ASSERT_EQ(At(x, y), 0x11);
    }
    EXPECT_EQ(At(7, 7), 0xEE);
}

}  // namespace
