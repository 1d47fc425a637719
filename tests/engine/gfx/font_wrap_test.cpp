/*
 * Tests wrapping text into a box with a three-glyph font, '!', '"' and '#'. Font_TextHeight
 * reports the height wrapped text needs, counting the line height plus a step for each further
 * line. Font_DrawTextBox draws into a surface through Box and returns the line height plus a step
 * for every line drawn, so the two give different numbers for the same text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/font.h"
#include "tests/engine/gfx/sprite_art.h"

namespace {
// Line height 3 and a space advance of 4 (frame 0 is 3 wide); '#' advances 3, so "##" is 6 wide.
// With a spacing of 1 every line steps 4 rows.
class FontWrap : public SpriteArtTest {
protected:
    void SetUp() override {
        SpriteArtTest::SetUp();
        glyphs = LoadEntry({
            Art_Frame({"111", "111", "111"}),
            Art_Frame({"2", "2", "2"}),
            Art_Frame({"33", "33", "33"}),
        });
        ASSERT_NE(glyphs, nullptr);
    }

    // The box is as tall as the 32 x 32 surface and only its width varies; a spacing of 1 gives
    // the 4-row step.
    int32_t Box(int32_t width, std::string_view text, int32_t flags = 0) {
        std::unique_ptr<Surface, void (*)(Surface*)> surface(Surface_Create(32, 32), Surface_Release);
        TextBox box{0, 0, width, 32};
        return Font_DrawTextBox(surface.get(), nullptr, box, glyphs, flags, text, nullptr, {}, 1, nullptr);
    }

    SpriteBankEntry* glyphs = nullptr;
};

struct WrapCase {
    const char* name;
    int32_t boxWidth;
    const char* text;
    int32_t height;
};

// Four words at width 21 make two lines, 3 + 4 = 7; text that makes a single line, or none, gives
// just the line height 3.
TEST_F(FontWrap, TextHeightCountsLines) {
    const WrapCase cases[] = {
        {"words measured with a space", 21, "## ## ## ##", 7},
        {"a line feed", 100, "##\n##", 7},
        {"a closing line feed", 100, "##\n", 7},
        {"a word as wide as the box", 10, "##", 7},
        {"carriage return as a separator", 100, "## \r##", 3},
        {"empty", 100, "", 3},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(Font_TextHeight(c.boxWidth, glyphs, 0, c.text, 1, nullptr), c.height) << c.name;
}

// At width 21 two words share a line, giving 3 + 2 x 4 = 11; at width 20 each word takes its own
// line, giving 3 + 4 x 4 = 19.
TEST_F(FontWrap, TextBoxCountsLines) {
    // The result is the line height plus one step of 4 for every line drawn.
    const WrapCase cases[] = {
        {"two words a line", 21, "## ## ## ##", 11},
        {"a word a line", 20, "## ## ## ##", 19},
        {"a line feed", 100, "##\n##", 11},
        {"line feed and carriage return", 100, "##\n\r##", 11},
        {"a lone carriage return", 100, "##\r##", 11},
        {"an empty line", 100, "##\n\n##", 15},
        {"a closing line feed draws an empty line", 100, "##\n", 11},
        {"a word wider than the box follows an empty line", 5, "##", 11},
        {"a line feed after a word that did not fit is dropped", 21, "#### ##\n##", 11},
        {"empty text", 100, "", 3},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(Box(c.boxWidth, c.text), c.height) << c.name;
}

TEST_F(FontWrap, TextBoxPlacesLines) {
    std::unique_ptr<Surface, void (*)(Surface*)> surface(Surface_Create(24, 12), Surface_Release);
    // Consecutive spaces are kept: the second word starts after two space advances.
    TextBox box{0, 0, 100, 12};
    // Row 0 shows "##" at x = 0, then two space advances of 4 take the pen from 6 to 14, where the
    // next "##" starts. The line feed puts "#" on row 4, leaving row 3 as the spacing gap, and two
    // lines give 3 + 2 x 4 = 11.
    int32_t height = Font_DrawTextBox(surface.get(), nullptr, box, glyphs, 0, "##  ##\n#", nullptr, {}, 1, nullptr);
    EXPECT_EQ(height, 11);
    EXPECT_EQ(Art_Row(surface.get(), 0), "33.33.........33.33.....");
    EXPECT_EQ(Art_Row(surface.get(), 3), "........................");
    EXPECT_EQ(Art_Row(surface.get(), 4), "33......................");
}

TEST_F(FontWrap, TextBoxAlignsEachLineAndTheBlock) {
    std::unique_ptr<Surface, void (*)(Surface*)> surface(Surface_Create(24, 12), Surface_Release);
    // Bottom: the block's height (7) is taken from the bottom; right: each line ends at x = 24.
    TextBox box{0, 0, 24, 12};
    int32_t flags = FONT_RIGHT | FONT_BOTTOM;
    // The block is 7 rows high, so its top is at 12 - 7 = 5 and the second line at 9. "#" advances
    // 3 and starts at 21, while "##" advances 6 and starts at 18, so both end at the box's right
    // edge 24.
    int32_t height = Font_DrawTextBox(surface.get(), nullptr, box, glyphs, flags, "#\n##", nullptr, {}, 1, nullptr);
    EXPECT_EQ(height, 11);
    EXPECT_EQ(Art_Row(surface.get(), 4), "........................");
    EXPECT_EQ(Art_Row(surface.get(), 5), ".....................33.");
    EXPECT_EQ(Art_Row(surface.get(), 9), "..................33.33.");
    EXPECT_EQ(Art_Row(surface.get(), 11), "..................33.33.");
}
}  // namespace
