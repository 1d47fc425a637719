/*
 * Tests the palette routines: stepwise fading of one palette toward another, filling index ranges
 * from a packed colour, nearest-colour lookup, the 256 × 256 blend and shade tables built from a
 * palette, and reading and writing palette and colour table files. GreyRamp makes a palette index
 * equal its grey level, so the expected table values are plain arithmetic. The file tests point
 * the game folder at a fresh temporary folder first, since the paths they pass are relative.
 */
#include "engine/gfx/palette.h"

#include <gtest/gtest.h>

#include "engine/files/file_library.h"
#include "tests/support/temp_folder.h"

namespace {
// Entry i gets level i in all three channels and flags 0.
Palette GreyRamp() {
    Palette p{};
    for (size_t i = 0; i < p.size(); ++i) {
        auto v = static_cast<uint8_t>(i);
        p[i] = {v, v, v, 0};
    }
    return p;
}

// Compares all four bytes, flags included, which the fade and file tests rely on.
bool SameEntry(const PaletteEntry& a, const PaletteEntry& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.flags == b.flags;
}
}  // namespace

TEST(PaletteFade, ChannelFrom0To200ArrivesInTheFifteenthStep) {
    Palette current{}, target{}, rates{};
    target[7] = {200, 0, 0, 0};
    target[9] = {0, 0, 15, 0};
    current[9] = {30, 0, 0, 0};
    current[9].flags = 0x55;
    // Each rate is the channel's distance divided by the step count, plus one: 200 / 15 + 1 = 14
    // for entry 7's red, 15 / 15 + 1 = 2 for entry 9's blue, and 0 where current and target agree.
    Pal_FadeRates(current, target, rates, 15);
    EXPECT_EQ(rates[7].red, 14);
    EXPECT_EQ(rates[7].green, 0);
    EXPECT_EQ(rates[9].red, 3) << "30 / 15 + 1, fading down";
    EXPECT_EQ(rates[9].blue, 2);

    // Entry 9 arrives early (red reaches 0 after 10 steps, blue reaches 15 after 8), but the step
    // keeps returning false while entry 7 still moves.
    for (int step = 1; step <= 14; ++step) ASSERT_FALSE(Pal_FadeStep(current, target, rates)) << step;
    EXPECT_EQ(current[7].red, 196);
    // The fifteenth step would carry red to 210; the move stops at the target instead, as entry
    // 9's overshoots did.
    EXPECT_TRUE(Pal_FadeStep(current, target, rates));
    EXPECT_EQ(current[7].red, 200);
    EXPECT_EQ(current[9].red, 0);
    EXPECT_EQ(current[9].blue, 15);
    EXPECT_EQ(current[9].flags, 0x55) << "the fourth byte is not faded";
}

TEST(PaletteFade, EqualPalettesArriveAtOnceUnchanged) {
    Palette current = GreyRamp(), target = GreyRamp(), rates{};
    // Non-zero rates go in first, so the check below shows that every entry is overwritten.
    rates.fill({9, 9, 9, 9});
    Pal_FadeRates(current, target, rates, 15);
    for (const PaletteEntry& r : rates) ASSERT_TRUE(r.red == 0 && r.green == 0 && r.blue == 0);
    EXPECT_TRUE(Pal_FadeStep(current, target, rates));
    for (size_t i = 0; i < current.size(); ++i) EXPECT_TRUE(SameEntry(current[i], target[i]));
}

TEST(PaletteFade, OneStepFadeOfAFullChannelArrives) {
    // 255 / 1 + 1 does not fit a byte; the rate must still carry the channel all the way.
    Palette current{}, target{}, rates{};
    target.fill({255, 255, 255, 0});
    Pal_FadeRates(current, target, rates, 1);
    EXPECT_TRUE(Pal_FadeStep(current, target, rates));
    EXPECT_EQ(current[3].green, 255);
    Pal_FadeRates(current, Palette{}, rates, 0);
    EXPECT_TRUE(Pal_FadeStep(current, Palette{}, rates)) << "a step count below 1 counts as 1";
}

TEST(PaletteFill, RangesAreInclusiveAndCheckedAgainstThePalette) {
    Palette p = GreyRamp();
    // Start above end writes nothing, so entry 10 keeps its grey.
    Pal_FillRange(p, 10, 9, 0x00332211);
    EXPECT_TRUE(SameEntry(p[10], {10, 10, 10, 0}));
    // Red comes from the low byte and flags from the high byte, and both ends of the range are
    // written.
    Pal_FillRange(p, 3, 4, 0x44332211);
    EXPECT_TRUE(SameEntry(p[3], {0x11, 0x22, 0x33, 0x44}));
    EXPECT_TRUE(SameEntry(p[4], {0x11, 0x22, 0x33, 0x44}));
    EXPECT_TRUE(SameEntry(p[5], {5, 5, 5, 0}));
    // Bounds beyond either end are clipped to the palette, so this clears every entry.
    Pal_FillRange(p, -5, 300, 0);
    for (const PaletteEntry& e : p) ASSERT_TRUE(SameEntry(e, {}));
}

TEST(PaletteNearest, ExactMatchAndLowestIndexOnATie) {
    Palette p{};
    p.fill({255, 255, 255, 0});
    p[20] = {100, 0, 0, 0};
    p[30] = {110, 0, 0, 0};
    p[40] = {0, 50, 60, 0};
    EXPECT_EQ(Pal_NearestIndex(p, 0, 50, 60), 40);
    EXPECT_EQ(Pal_NearestIndex(p, 104, 0, 0), 20);
    // The distance is 5 to both red 100 and red 110, and the lower index, 20, is kept.
    EXPECT_EQ(Pal_NearestIndex(p, 105, 0, 0), 20) << "equally near 20 and 30";
    EXPECT_EQ(Pal_NearestIndex(p, 250, 250, 250), 0) << "every white entry is as near; 0 wins";
}

TEST(PaletteTables, GreyRampGivesAveragesAndDarkenedLevels) {
    std::vector<uint8_t> blend = Pal_BuildBlendTable(GreyRamp());
    std::vector<uint8_t> shade = Pal_BuildShadeTable(GreyRamp());
    ASSERT_EQ(blend.size(), kColourTableSize);
    ASSERT_EQ(shade.size(), kColourTableSize);
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            // Blend finds the colour nearest the average of colours a and b; on the grey ramp that
            // is index (a + b) / 2, rounded down.
            ASSERT_EQ(blend[static_cast<size_t>(a * 256 + b)], (a + b) / 2) << a << "," << b;
            // Shade darkens colour a by level b: 255 keeps a, and lower levels subtract 255 - b,
            // floored at 0. For example, a = 100 and b = 200 give 45.
            ASSERT_EQ(shade[static_cast<size_t>(a * 256 + b)], std::max(0, a - (255 - b))) << a << "," << b;
        }
    }
}

TEST(PaletteTables, BlendTableIsSymmetricWithTheColourOnItsDiagonal) {
    Palette p{};
    // Blue is 255 - i, so every entry is distinct and a colour blended with itself finds exactly
    // its own index.
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = {static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 11 + 5), static_cast<uint8_t>(255 - i), 0};
    std::vector<uint8_t> blend = Pal_BuildBlendTable(p);
    for (size_t a = 0; a < 256; ++a) {
        ASSERT_EQ(blend[a * 256 + a], a);
        for (size_t b = 0; b < a; ++b) ASSERT_EQ(blend[a * 256 + b], blend[b * 256 + a]);
    }
}

class PaletteFiles : public ::testing::Test {
protected:
    void SetUp() override {
        File_SetGameFolder(folder.path());
        // An empty file under data/ makes that folder exist for the palette files the tests write.
        folder.write("data/.keep", {});
    }
    TempFolder folder;
};

TEST_F(PaletteFiles, GamePaletteForcesBlackAndWhiteEnds) {
    Palette p = GreyRamp();
    p[0] = {1, 2, 3, 4};
    p[100] = {10, 20, 30, 0};
    p[255] = {9, 9, 9, 9};
    ASSERT_TRUE(Pal_WritePalette("data/palette.dat", p));
    // 256 entries of 4 bytes each.
    EXPECT_EQ(folder.read("data/palette.dat").size(), 1024u);
    ASSERT_TRUE(Pal_LoadGamePalette("data/palette.dat"));
    // Entry 0 is forced to black and entry 255 to white, flags cleared, whatever the file holds.
    EXPECT_TRUE(SameEntry(gScreenPalette[0], {0, 0, 0, 0}));
    EXPECT_TRUE(SameEntry(gScreenPalette[100], {10, 20, 30, 0}));
    EXPECT_TRUE(SameEntry(gScreenPalette[254], {254, 254, 254, 0}));
    EXPECT_TRUE(SameEntry(gScreenPalette[255], {255, 255, 255, 0}));
}

TEST_F(PaletteFiles, ShortGamePaletteFillsWhatItHas) {
    gScreenPalette = GreyRamp();
    folder.write("data/palette.dat", {7, 7, 7, 7, 1, 2, 3, 0, 4, 5});
    ASSERT_TRUE(Pal_LoadGamePalette("data/palette.dat"));
    EXPECT_TRUE(SameEntry(gScreenPalette[1], {1, 2, 3, 0}));
    // Missing bytes of a partial entry read as 0, and entries past the data are cleared rather
    // than keeping the earlier grey ramp.
    EXPECT_TRUE(SameEntry(gScreenPalette[2], {4, 5, 0, 0}));
    EXPECT_TRUE(SameEntry(gScreenPalette[3], {}));
    EXPECT_TRUE(SameEntry(gScreenPalette[0], {}));
    EXPECT_TRUE(SameEntry(gScreenPalette[255], {255, 255, 255, 0}));
    EXPECT_FALSE(Pal_LoadGamePalette("data/missing.dat"));
}

TEST_F(PaletteFiles, ColourTablesAreTakenOnlyAtTheirExactSize) {
    std::vector<uint8_t> table(kColourTableSize);
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(Pal_WriteColourTable("data/trans.dat", table));
    std::optional<std::vector<uint8_t>> read = Pal_ReadColourTable("data/trans.dat");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, table);

    // Writing accepts only a table of exactly kColourTableSize bytes.
    EXPECT_FALSE(Pal_WriteColourTable("data/fade.dat", std::span(table).first(100)));
    for (size_t size : {size_t{0}, kColourTableSize - 1, kColourTableSize + 1}) {
        folder.write("data/fade.dat", std::vector<uint8_t>(size, 1));
        EXPECT_FALSE(Pal_ReadColourTable("data/fade.dat").has_value()) << size;
    }
    EXPECT_FALSE(Pal_ReadColourTable("data/none.dat").has_value());
}
