#include <gtest/gtest.h>

#include "engine/gfx/font.h"
#include "tests/engine/gfx/sprite_art.h"

namespace {
// '!' has a right margin of 1 on every row, '"' a left margin of 1, 1, 2, '#' no margins.
std::vector<RleFrameImage> PairGlyphs() {
    return {
        Art_Frame({"11.", "11.", "11."}),
        Art_Frame({".22", ".22", "..2"}),
        Art_Frame({"33", "33", "33"}),
    };
}

std::vector<RleFrameImage> Glyphs(size_t count, int32_t width) {
    std::string row(static_cast<size_t>(width), '1');
    return std::vector<RleFrameImage>(count, Art_Frame({row, row}));
}

using FontMeasure = SpriteArtTest;

TEST_F(FontMeasure, KerningMarginsPerRow) {
    SpriteBankEntry* glyphs = LoadEntry({
        Art_Frame({"..11.", "1..1.", ".....", "1...."}), Art_Frame({".1", ".."}),  // two rows short of the line height
    });
    ASSERT_NE(glyphs, nullptr);
    KerningProfile profile = Font_BuildKerning(glyphs);
    EXPECT_EQ(profile.glyphCount, 2);
    EXPECT_EQ(profile.rows, 4);
    const std::vector<uint8_t> expected = {
        2, 1, 0, 1, 5, 5, 0, 4,  // skips before the first literal; width less every run
        1, 0, 0, 2, 2, 2, 2, 2,  // the end code ends row 1 as an empty opaque run
    };
    EXPECT_EQ(profile.margins, expected);
}

TEST_F(FontMeasure, KerningMarginsAreClampedToAByte) {
    SpriteBankEntry* glyphs = LoadEntry({
        Art_Frame({std::string(300, '.') + "1", std::string(301, '.')}),
    });
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(Font_BuildKerning(glyphs).margins, (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(FontMeasure, PairsCloseUpByTheirSmallestRowGap) {
    SpriteBankEntry* glyphs = LoadEntry(PairGlyphs());
    ASSERT_NE(glyphs, nullptr);
    KerningProfile profile = Font_BuildKerning(glyphs);
    struct Case {
        const char* text;
        int32_t plain;
        int32_t kerned;
    };
    const Case cases[] = {
        {"!\"", 8, 6},                   // margins add up to at least 2 on every row
        {"!#", 7, 6},     {"##", 6, 6},  // a row with both margins 0: no close-up
        {"! \"", 12, 12},                // a space breaks the pair
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Font_MeasureText(glyphs, c.text, nullptr), c.plain) << c.text;
        EXPECT_EQ(Font_MeasureText(glyphs, c.text, &profile), c.kerned) << c.text;
    }
}

TEST_F(FontMeasure, SpacesAdvanceByFrame64) {
    std::vector<RleFrameImage> frames = Glyphs(65, 2);
    frames[64] = Art_Frame({"11111", "11111"});
    SpriteBankEntry* glyphs = LoadEntry(frames);
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(Font_SpaceAdvance(glyphs), 6);
    EXPECT_EQ(Font_MeasureText(glyphs, "   ", nullptr), 18);
    // Control characters and codes past the last glyph ("a" is frame 64, "b" would be 65) are
    // spaces; the text ends at a NUL.
    EXPECT_EQ(Font_MeasureText(glyphs,
                               "\t\x01"
                               "ab",
                               nullptr),
              6 + 6 + 6 + 6);
    EXPECT_EQ(Font_MeasureText(glyphs, std::string_view("!\0!!", 4), nullptr), 3);
}

TEST_F(FontMeasure, FewerThan65GlyphsFallBackToFrame0) {
    SpriteBankEntry* glyphs = LoadEntry(PairGlyphs());
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(Font_SpaceAdvance(glyphs), 4);
    EXPECT_EQ(Font_LineHeight(glyphs), 3);
    EXPECT_EQ(Font_MeasureText(glyphs, "  ", nullptr), 8);
    EXPECT_EQ(Font_SpaceAdvance(nullptr), 1);
    EXPECT_EQ(Font_LineHeight(nullptr), 0);
    EXPECT_EQ(Font_MeasureText(nullptr, "ab", nullptr), 2);
}

TEST_F(FontMeasure, HighBytesIndexGlyphsUnsigned) {
    std::vector<RleFrameImage> frames = Glyphs(201, 2);
    frames[200] = Art_Frame({"1111111", "1111111"});
    SpriteBankEntry* glyphs = LoadEntry(frames);
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(Font_MeasureText(glyphs, "\xE9", nullptr), 8) << "0xE9 is frame 200";
    EXPECT_EQ(Font_MeasureText(glyphs, "\xEA", nullptr), 3) << "past the glyphs: a space (frame 64)";
}

TEST_F(FontMeasure, SurfaceGlyphEntriesGetAnEmptyProfile) {
    SpriteEntryImage image;
    image.rle = false;
    image.width = 4;
    image.height = 2;
    image.pixels = {1, 1, 255, 2, 1, 255, 2, 2};
    image.surfaceFrames = {Sprite_RectFrame({0, 0, 1, 1}), Sprite_RectFrame({2, 0, 3, 1})};
    folder.write("surface.spb", Sprite_WriteBank01(std::vector<SpriteEntryImage>{image}));
    SpriteBank* bank = Sprite_LoadBank("surface.spb", true);
    ASSERT_NE(bank, nullptr);
    KerningProfile profile = Font_BuildKerning(&bank->entries[0]);
    EXPECT_EQ(profile.margins, std::vector<uint8_t>(2 * 2 * 2, 0));
    EXPECT_EQ(Font_MeasureText(&bank->entries[0], "!\"", &profile), 6);
}
}  // namespace
