// The credits screen without a display: its window from the demo files, the tooltips of its nine
// people, its palette from whole, short and missing files, and the game palette given back.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "frontend/credits_screen.h"
#include "tests/support/gui_fixture.h"
#include "tools/demo_frontend_menu.h"

namespace {
// Writes the demo menu files before each test; the destructor runs any exit routine the screen
// installed, so windows and palette are handed back before the globals are reset.
class CreditsScreenTest : public ::testing::Test {
protected:
    CreditsScreenTest() { EXPECT_TRUE(DemoMenu_WriteFiles()); }
    ~CreditsScreenTest() override {
        if (gScreenExit) gScreenExit();
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
        ResetGuiGlobals();
        Flags_Clear(FLAG_FADING | FLAG_FADING_OUT);
    }
    HeadlessDriver driver;
};

// Walks the circular window ring by name and stops when the next window is the first again;
// returns null for an empty ring or when no window is named "Credits".
UiWindow* CreditsWindow() {
    for (UiWindow* w = gUiWindowRing; w; w = w->next) {
        if (std::strcmp(w->name, "Credits") == 0) return w;
        if (w->next == gUiWindowRing) break;
    }
    return nullptr;
}

TEST_F(CreditsScreenTest, NinePeopleNamedByTooltipsInTheScreensPalette) {
    // Entry 7 of the game palette is marked before entering so its return after exit can be
    // checked.
    gScreenPalette[7] = {1, 2, 3, 0};
    Credits_ScreenInit();
    EXPECT_EQ(gScreenId.load(), SCREEN_CREDITS);
    Palette credits = DemoMenu_CreditsPalette();
    // At entry 200 the credits palette is both the fade target and the screen palette.
    EXPECT_EQ(gFadeTarget[200].red, credits[200].red);
    EXPECT_EQ(gScreenPalette[200].green, credits[200].green);
    UiWindow* window = CreditsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->flags & WF_OPEN);
    // For each of the nine people, entering shows the name as a tooltip and activating shows the
    // caption.
    for (int32_t person = 1; person <= 9; ++person) {
        Ui_SendEvent(window, Ui_FindWindowElement(window, person), UIEV_ELEMENT_ENTER);
        EXPECT_STREQ(gTooltipText.data(), kCreditsNames[person - 1]);
        Ui_SendEvent(window, Ui_FindWindowElement(window, person), UIEV_ACTIVATED);
        EXPECT_STREQ(gTooltipText.data(), kCreditsCaptions[person - 1]);
    }
    Ui_SendEvent(window, Ui_FindWindowElement(window, 0), UIEV_ELEMENT_ENTER);
    EXPECT_STREQ(gTooltipText.data(), kCreditsCaptions[8]) << "the backdrop names nobody";
    gScreenExit();
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    EXPECT_EQ(CreditsWindow(), nullptr);
    EXPECT_EQ(gScreenPalette[7].blue, 3) << "the game palette comes back";
}

TEST_F(CreditsScreenTest, ShortAndMissingPalettesLeaveTheRestBlack) {
    // Six bytes are one whole four-byte entry plus a partial one: entry 1 gets red 40 and green
    // 50, its blue stays 0, and every later entry stays black.
    driver.folder.write("gfx/cs/palette.pal", {10, 20, 30, 0, 40, 50});
    Palette palette = Credits_ReadPalette();
    EXPECT_EQ(palette[0].blue, 30);
    EXPECT_EQ(palette[1].green, 50);
    EXPECT_EQ(palette[1].blue, 0);
    EXPECT_EQ(palette[255].red, 0);
    std::filesystem::remove(driver.folder.path() / "gfx/cs/palette.pal");
    EXPECT_EQ(Credits_ReadPalette()[3].red, 0);
}

// Without its layout file the screen still takes its id but opens no window.
TEST_F(CreditsScreenTest, WithoutItsLayoutTheScreenHasNoWindow) {
    std::filesystem::remove(driver.folder.path() / "Graphics/Interface/Credit.kxt");
    Credits_ScreenInit();
    EXPECT_EQ(gScreenId.load(), SCREEN_CREDITS);
    EXPECT_EQ(CreditsWindow(), nullptr);
}
}  // namespace
