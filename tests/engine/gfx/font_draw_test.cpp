/*
 * Tests drawing text with a two-glyph font, '!' and '"', onto a 12 x 5 surface, reading the result
 * back as rows of characters with '.' for zero. The fixture loads the glyphs once and builds their
 * kerning profile. Draw renders "!\"" at (1, 1) by default with the given flags, colour bytes,
 * shading table and kerning, and keeps the returned end x in endX. The flags choose how the main
 * and shadow passes put down pixels and where the text is anchored. The colour bytes give the
 * shadow offset and the main and shadow colours.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/font.h"
#include "tests/engine/gfx/sprite_art.h"

namespace {

class FontDraw : public SpriteArtTest {
protected:
    void SetUp() override {
        SpriteArtTest::SetUp();
        // '!' has a right margin of 1 on every row, '"' left margins of 1, 1, 2.
        glyphs = LoadEntry({
            Art_Frame({"11.", "11.", "11."}),
            Art_Frame({".22", ".22", "..2"}),
        });
        ASSERT_NE(glyphs, nullptr);
        // The profile is built for every test but passed only where a test asks for kerning.
        profile = Font_BuildKerning(glyphs);
    }

    std::vector<std::string> Draw(int32_t flags, const FontColours* colours, std::span<const uint8_t> table,
                                  const KerningProfile* kerning = nullptr, int32_t x = 1, int32_t y = 1) {
        Art_SurfacePtr surface(Surface_Create(12, 5));
        // A null clip leaves only the surface's edges to cut the drawing.
        endX = Font_DrawText(surface.get(), nullptr, glyphs, x, y, flags, "!\"", colours, table, kerning);
        return Art_Rows(surface.get());
    }

    // An empty span stands for no table; the passes that need one then draw nothing.
    std::span<const uint8_t> TableIf(bool given) const {
        return given ? std::span<const uint8_t>(table) : std::span<const uint8_t>();
    }

    SpriteBankEntry* glyphs = nullptr;
    KerningProfile profile;
    int32_t endX = 0;
    const std::vector<uint8_t> table = Art_SumTable();
    // Shadow offset of 1 on both axes, main colour 7, shadow colour 9.
    const FontColours colours{1, 1, 7, 9};
};

// With flags 0 the glyphs' own pixels land at (1, 1). '"' starts at x = 5 because '!' is 3 wide
// plus one column of spacing.
const std::vector<std::string> kPlain = {
    "............", ".11...22....", ".11...22....", ".11....2....", "............",
};
const std::vector<std::string> kNothing(5, "............");

TEST_F(FontDraw, MainPassForms) {
    struct Case {
        const char* name;
        int32_t flags;
        bool withColours;
        bool withTable;
        std::vector<std::string> rows;
    };
    // Main colour alone falls back to a plain copy when there are no colour bytes. With the table
    // flag added, missing colour bytes or a missing table draw nothing at all.
    const Case cases[] = {
        {"copy", 0, true, true, kPlain},
        {"one colour",
         FONT_MAIN_COLOUR,
         true,
         false,
         {"............", ".77...77....", ".77...77....", ".77....7....", "............"}},
        {"one colour without colour bytes keeps the glyphs' own", FONT_MAIN_COLOUR, false, false, kPlain},
        {"through the table",
         FONT_MAIN_TABLE,
         false,
         true,
         {"............", ".bb...cc....", ".bb...cc....", ".bb....c....", "............"}},
        {"shaded at the main colour",
         FONT_MAIN_TABLE | FONT_MAIN_COLOUR,
         true,
         true,
         {"............", ".hh...hh....", ".hh...hh....", ".hh....h....", "............"}},
        {"shaded without colour bytes", FONT_MAIN_TABLE | FONT_MAIN_COLOUR, false, true, kNothing},
        {"table pass without a table", FONT_MAIN_TABLE, true, false, kNothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Draw(c.flags, c.withColours ? &colours : nullptr, TableIf(c.withTable)), c.rows) << c.name;
    }
}

TEST_F(FontDraw, ShadowPassForms) {
    struct Case {
        const char* name;
        int32_t flags;
        bool withColours;
        bool withTable;
        std::vector<std::string> rows;
    };
    // The shadow is the glyphs again, one pixel right and down, and shows only where the main
    // glyphs leave zero pixels. Without colour bytes no shadow is drawn, and a shadow table flag
    // without a table drops the shadow but keeps the main pass.
    const Case cases[] = {
        {"copy",
         FONT_SHADOW,
         true,
         false,
         {"............", ".11...22....", ".111..222...", ".111...22...", "..11....2..."}},
        {"one colour",
         FONT_SHADOW | FONT_SHADOW_COLOUR,
         true,
         false,
         {"............", ".11...22....", ".119..229...", ".119...29...", "..99....9..."}},
        {"through the table",
         FONT_SHADOW | FONT_SHADOW_TABLE,
         true,
         true,
         {"............", ".11...22....", ".11b..22c...", ".11b...2c...", "..bb....c..."}},
        {"shaded at the shadow colour",
         FONT_SHADOW | FONT_SHADOW_TABLE | FONT_SHADOW_COLOUR,
         true,
         true,
         {"............", ".11...22....", ".11j..22j...", ".11j...2j...", "..jj....j..."}},
        {"table pass without a table", FONT_SHADOW | FONT_SHADOW_TABLE, true, false, kPlain},
        {"no colour bytes, no shadow", FONT_SHADOW, false, true, kPlain},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Draw(c.flags, c.withColours ? &colours : nullptr, TableIf(c.withTable)), c.rows) << c.name;
    }
}

TEST_F(FontDraw, AlignmentMovesTheTextAndTheEndIsReturned) {
    struct Case {
        int32_t flags;
        int32_t x;
        int32_t y;
    };
    // The text is 8 wide and 3 high. Right alignment at x = 9 and centring at x = 5 both start it
    // at x = 1, and bottom alignment at y = 4 and centring at y = 2 both put its top at 1. The
    // returned end is 9 in each case.
    const Case cases[] = {
        {0, 1, 1}, {FONT_RIGHT, 9, 1}, {FONT_CENTRE_X, 5, 1}, {FONT_BOTTOM, 1, 4}, {FONT_CENTRE_Y, 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Draw(c.flags, nullptr, {}, nullptr, c.x, c.y), kPlain) << c.flags;
        EXPECT_EQ(endX, 9) << c.flags;
    }
}

TEST_F(FontDraw, KerningClosesUpTheMainPass) {
    const std::vector<std::string> kerned = {
        "............", ".11.22......", ".11.22......", ".11..2......", "............",
    };
    // '!' has right margins 1, 1, 1 and '"' left margins 1, 1, 2, so the smallest row sum is 2.
    // '"' moves 2 columns left to start at x = 3, and the end falls at 7 instead of 9.
    EXPECT_EQ(Draw(0, nullptr, {}, &profile), kerned);
    EXPECT_EQ(endX, 7);
}

TEST_F(FontDraw, DrawingKeepsToTheClip) {
    Art_SurfacePtr surface(Surface_Create(12, 5));
    // The clip is inclusive: columns 0 to 5 and rows 0 to 2. Only the first '!' shows, without its
    // third row, and every later glyph's opaque columns are cut.
    const ClipRect clip{0, 0, 5, 2};
    Font_DrawText(surface.get(), &clip, glyphs, 1, 1, 0, "!\"!", nullptr, {}, nullptr);
    EXPECT_EQ(Art_Rows(surface.get()), (std::vector<std::string>{"............", ".11.........", ".11.........",
                                                                 "............", "............"}));
}

TEST_F(FontDraw, WithFontAddsTheDefaultFlagsAndColours) {
    FontEntry font;
    font.glyphs = glyphs;
    font.colours = {1, 1, 7, 9};
    font.defaultFlags = FONT_MAIN_COLOUR;
    Art_SurfacePtr surface(Surface_Create(12, 5));
    int32_t flags = FONT_SHADOW | FONT_SHADOW_COLOUR;
    // The font's default flag adds the main colour to the shadow flags given, its colours give 7
    // for the glyphs and 9 for the shadow, and the end x is returned.
    EXPECT_EQ(Font_DrawWithFont(surface.get(), nullptr, font, flags, "!\"", 1, 1, {}), 9);
    EXPECT_EQ(Art_Rows(surface.get()), (std::vector<std::string>{"............", ".77...77....", ".779..779...",
                                                                 ".779...79...", "..99....9..."}));
}

TEST_F(FontDraw, SurfaceGlyphEntriesAreCopiedWithTheirColourKey) {
    SpriteEntryImage image;
    image.rle = false;
    image.width = 4;
    image.height = 2;
    // The two frames are the left and right 2 x 2 squares of the 4 x 2 image; the 255 pixels are
    // left out when drawn, as the rows below show.
    image.pixels = {1, 255, 2,   2,  //
                    1, 1,   255, 2};
    image.surfaceFrames = {Sprite_RectFrame({0, 0, 1, 1}), Sprite_RectFrame({2, 0, 3, 1})};
    folder.write("surface.spb", Sprite_WriteBank01(std::vector<SpriteEntryImage>{image}));
    SpriteBank* bank = Sprite_LoadBank("surface.spb", true);
    ASSERT_NE(bank, nullptr);
    const SpriteBankEntry* entry = &bank->entries[0];
    auto draw = [&](int32_t flags) {
        Art_SurfacePtr surface(Surface_Create(8, 4));
        Font_DrawText(surface.get(), nullptr, entry, 1, 1, flags, "!\"", &colours, table, nullptr);
        return Art_Rows(surface.get());
    };
    EXPECT_EQ(draw(0), (std::vector<std::string>{"........", ".1..22..", ".11..2..", "........"}));
    EXPECT_EQ(draw(FONT_SHADOW), (std::vector<std::string>{"........", ".1..22..", ".11..22.", "..11..2."}));
    const std::vector<std::string> nothing(4, "........");
    // For these surface-frame glyphs the recolouring and table forms draw nothing, while the plain
    // copy and the copied shadow work.
    EXPECT_EQ(draw(FONT_MAIN_COLOUR), nothing);
    EXPECT_EQ(draw(FONT_SHADOW | FONT_SHADOW_COLOUR | FONT_MAIN_TABLE), nothing);
}
}  // namespace
