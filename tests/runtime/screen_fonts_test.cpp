// A screen's fonts take their colours from the game's palette, whatever the display shows while the
// screen opens (a fade to black leaves the display's palette dark).
#include "runtime/screen_fonts.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/files/memory_files.h"
#include "engine/gfx/font.h"
#include "engine/gfx/palette.h"
#include "engine/shell/display.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_pixel_font.h"

namespace {
constexpr uint8_t kFontColourIndex = 200;

TEST(ScreenFontsTest, ColoursMatchTheGamePaletteNotTheFadedDisplay) {
    HeadlessDriver driver;
    SystemDesc request;
    request.title = kProgramTitle;
    ASSERT_EQ(Disp_Open(request), 0);
    const std::vector<uint8_t> table = DemoFont_Table();
    std::unique_ptr<FontTable> fonts = Font_ReadTable(table);
    ASSERT_NE(fonts, nullptr);
    const std::array<uint8_t, 4> ink = fonts->entries[0].colour1;
    const Palette saved = gScreenPalette;
    Pal_FillRange(gScreenPalette, 0, 255, 0);
    gScreenPalette[kFontColourIndex] = {ink[0], ink[1], ink[2], 0};

    File_HoldInMemory("demo/fonts.spb", DemoFont_GlyphBank());
    File_HoldInMemory("demo/fonts.fst", table);
    ScreenFonts screenFonts;
    screenFonts.Load("demo/fonts.spb", "demo/fonts.fst");
    ASSERT_NE(gDisplay->fontTable, nullptr);
    EXPECT_EQ(gDisplay->fontTable[0].colours.main, kFontColourIndex);
    screenFonts.Free();
    File_ReleaseHeldFiles();
    gScreenPalette = saved;
    Disp_Close();
}
}  // namespace
