/*
 * Drives the logbook through its open and close on the fixture's sea map, including the fades,
 * frame timing and covered windows it must restore. Other tests cover the page buttons that need a
 * running campaign, pending screen switches, and a missing layout. The slot pages are tested by
 * writing slot files into the driver's folder, then activating a row and the confirm button (id
 * 99). Failed writes are forced by putting a file or folder where the saves folder or settings
 * file belongs, and each such case expects the refusal click. Drawing tests compare back buffer
 * pixels against element rects.
 */
#include "frontend/logbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_text_edit.h"
#include "engine/ui/ui_windows.h"
#include "frontend/menu_common.h"
#include "frontend/save_slots.h"
#include "runtime/clock.h"
#include "tests/frontend/logbook_fixture.h"
#include "tests/frontend/slot_files.h"
#include "tests/frontend/test_clicks.h"
#include "tests/support/gui_fixture.h"
#include "tools/demo_frontend_logbook.h"

// The first open fades out and back in, two starts and one wait, and runs the logbook at 60 frames
// with 1 step. The covered screen id and scene mode are kept in gLogbookState. Later opens only
// swap the page over page 0, with no fade.
TEST_F(LogbookTest, OpeningTwiceSwitchesPagesWithOneFadeAndKeepsTheCoveredScreen) {
    Logbook_Open(0, 0);
    EXPECT_EQ(sFadeWaits, 1);
    EXPECT_EQ(sFadeStarts, 2) << "to black, then back to the game palette";
    EXPECT_EQ(gScreenId.load(), SCREEN_LOGBOOK);
    EXPECT_EQ(gFrameRate.load(), 60u);
    EXPECT_EQ(gStepsPerFrame.load(), 1u);
    EXPECT_TRUE(Flags_Any(FLAG_LOGBOOK_OPEN));
    Logbook_Open(6, 42);
    EXPECT_EQ(sFadeWaits, 1);
    EXPECT_EQ(sFadeStarts, 2);
    EXPECT_EQ(Logbook_CurrentPage(), 6);
    EXPECT_EQ(Logbook_PageValue(), 42);
    EXPECT_EQ(gLogbookState.screenId, uint32_t{SCREEN_SEA_MAP});
    EXPECT_EQ(gLogbookState.sceneMode, 1);
    EXPECT_EQ(OpenWindows(), (std::vector<UiWindow*>{gLogbookPages[0].window, gLogbookPages[6].window}));
    Logbook_Open(8, 0);
    EXPECT_EQ(OpenWindows(), (std::vector<UiWindow*>{gLogbookPages[0].window, gLogbookPages[8].window}));
    // The close puts back the covered screen's id, scene mode, 20 frames, 4 steps and step
    // routine, and clears the logbook's flags.
    Logbook_Close();
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
    EXPECT_EQ(gSceneMode, 1);
    EXPECT_EQ(gFrameRate.load(), 20u);
    EXPECT_EQ(gStepsPerFrame.load(), 4u);
    EXPECT_EQ(gScreenStep, CoveredStep);
    EXPECT_FALSE(Flags_Any(FLAG_LOGBOOK_OPEN | FLAG_SCREEN_SWITCH | FLAG_INPUT_SUSPENDED));
}

// Windows d and c were opened after a, and b was opened and closed, so only a, d and c return, in
// that order.
TEST_F(LogbookTest, CoveredWindowsComeBackInTheirOrderAndClosedOnesStayClosed) {
    UiWindow* a = MakeWindow("a");
    UiWindow* b = MakeWindow("b");
    UiWindow* c = MakeWindow("c");
    UiWindow* d = MakeWindow("d");
    Ui_OpenWindow(a, PLACE_UNCHANGED);
    Ui_OpenWindow(d, PLACE_UNCHANGED);
    Ui_OpenWindow(c, PLACE_UNCHANGED);
    Ui_OpenWindow(b, PLACE_UNCHANGED);
    Ui_CloseWindow(b);
    Logbook_Open(0, 0);
    EXPECT_EQ(OpenWindows(), std::vector<UiWindow*>{gLogbookPages[0].window});
    Logbook_Close();
    EXPECT_EQ(OpenWindows(), (std::vector<UiWindow*>{a, d, c}));
}

// Page windows survive a close and are reused on the next open, with the window count unchanged.
TEST_F(LogbookTest, PageWindowsAreBuiltOnceAndKeptBetweenOpenings) {
    Logbook_Open(7, 0);
    std::vector<UiWindow*> first;
    for (const LogbookPage& page : gLogbookPages) first.push_back(page.window);
    const int32_t count = gUiWindowCount;
    EXPECT_NE(gLogbookPages[6].window, gLogbookPages[7].window) << "two windows from one layout window";
    Logbook_Close();
    Logbook_Open(7, 0);
    EXPECT_EQ(gUiWindowCount, count);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(gLogbookPages[i].window, first[i]) << i;
    Logbook_Close();
    // A screen switch destroys them; the next opening builds them again.
    Ui_DestroyAllWindows();
    EXPECT_EQ(gLogbookPages[0].window, nullptr);
    Logbook_Open(0, 0);
    EXPECT_NE(gLogbookPages[0].window, nullptr);
}

// The close adds a third fade start to the opening's two and installs the page's next screen,
// leaving input suspended for it.
TEST_F(LogbookTest, APagesNextScreenIsInstalledOnCloseWithInputStillSuspended) {
    Logbook_Open(9, 0);
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    Logbook_SetNextScreen(NextScreen);
    Logbook_Close();
    EXPECT_EQ(gNextScreenInit.load(), NextScreen);
    EXPECT_TRUE(Flags_Any(FLAG_INPUT_SUSPENDED));
    EXPECT_FALSE(Flags_Any(FLAG_LOGBOOK_OPEN | FLAG_SCREEN_SWITCH));
    EXPECT_EQ(sFadeStarts, 3) << "the close fades to black and not back in before the switch";
}

// A next screen already pending under the logbook is taken aside on opening and put back on close.
TEST_F(LogbookTest, ACoveredScreensPendingSwitchWaitsForTheClose) {
    gNextScreenInit = NextScreen;
    Logbook_Open(0, 0);
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    Logbook_Close();
    EXPECT_EQ(gNextScreenInit.load(), NextScreen);
}

// Buttons 6, 8 and 10 stay enabled without a campaign, and button 5 is hidden in both passes.
TEST_F(LogbookTest, PageButtonsNeedARunningCampaignExceptLoadOptionsAndClose) {
    for (bool campaign : {false, true}) {
        if (campaign) Flags_Set(FLAG_CAMPAIGN_RUNNING);
        Logbook_Open(0, 0);
        for (int32_t id = 1; id <= 10; ++id) {
            const UiElement* button = PageElement(0, id);
            ASSERT_NE(button, nullptr);
            const bool alwaysOn = id == 6 || id == 8 || id == 10;
            EXPECT_EQ((button->flags & EF_DISABLED) != 0, !campaign && !alwaysOn) << id;
            EXPECT_EQ((button->flags & EF_HIDDEN) != 0, id == 5) << id;
        }
        EXPECT_STREQ(PageElement(0, 7)->name, "Sauvegarder");
        Logbook_Close();
    }
}

// The current page's button uses font 4 and the others font 3, so switching from page 6 to 8 drops
// button 6 back to 3.
TEST_F(LogbookTest, PageButtonsSwitchPagesAndCloseTheLogbook) {
    Logbook_Open(0, 0);
    Activate(0, 6);
    EXPECT_EQ(Logbook_CurrentPage(), 6);
    EXPECT_EQ((PageElement(0, 6)->flags & EF_FONT) >> kElementFontShift, 4u);
    Activate(0, 8);
    EXPECT_EQ((PageElement(0, 6)->flags & EF_FONT) >> kElementFontShift, 3u);
    EXPECT_EQ(Logbook_CurrentPage(), 8);
    Activate(0, 10);
    EXPECT_FALSE(Logbook_IsOpen());
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
}

TEST_F(LogbookTest, WithoutItsLayoutTheLogbookStillCoversAndGivesBackTheScreen) {
    // Without the layout file, no page windows are built, yet the screen is still switched to the
    // logbook and back.
    std::filesystem::remove(driver.folder.path() / "gfx/lb/lb.kxt");
    Logbook_Open(6, 0);
    EXPECT_EQ(gScreenId.load(), SCREEN_LOGBOOK);
    EXPECT_EQ(gLogbookPages[0].window, nullptr);
    Logbook_Close();
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
    EXPECT_FALSE(Flags_Any(FLAG_LOGBOOK_OPEN));
}

TEST_F(LogbookTest, ASaveFromTheSavePageWritesTheSlotAndClosesTheLogbook) {
    Logbook_Open(7, 0);
    // Slot rows are ids 1 + slot, so id 3 is slot 2, whose file is 02.sav; id 99 confirms.
    Activate(7, 3);
    Activate(7, 99);
    EXPECT_FALSE(Logbook_IsOpen());
    ASSERT_TRUE(driver.folder.exists("SavedGames/02.sav"));
    EXPECT_STREQ(Save_ParseSlotHead(driver.folder.read("SavedGames/02.sav")).name.data(), kEmptySlotName)
        << "the name the slot's field held";
}

TEST_F(LogbookTest, AFailedSaveKeepsTheSavePageOpenWithTheRefusalClickAndALine) {
    TestClicks clicks;
    ASSERT_TRUE(clicks.Loaded());
    // A file where the saves' folder belongs: no write gets through, even for root.
    driver.folder.write("SavedGames", {0});
    Logbook_Open(7, 0);
    Activate(7, 3);
    Activate(7, 99);
    EXPECT_TRUE(clicks.Played(kTestRefusalGroup));
    ASSERT_NO_FATAL_FAILURE(ExpectRefusalLine(7,
                                              "Partie non sauvegard\xE9"
                                              "e."));
    EXPECT_EQ(driver.folder.read("SavedGames"), std::vector<uint8_t>{0});
    Activate(7, 1001);
    EXPECT_FALSE(Logbook_IsOpen());
}

TEST_F(LogbookTest, LeavingTheOptionsPageWhenTheSettingsCannotBeWrittenPlaysTheRefusalClick) {
    TestClicks clicks;
    ASSERT_TRUE(clicks.Loaded());
    // A folder in the settings file's place.
    driver.folder.write("Brinemark.cfg/x", {});
    Logbook_Open(8, 0);
    EXPECT_FALSE(clicks.Played(kTestRefusalGroup));
    Logbook_Close();
    EXPECT_TRUE(clicks.Played(kTestRefusalGroup));
}

// Every pixel that differs between the two drawings must lie inside slot 2's name row (id 3) or
// description row (id 13), and at least one must differ.
TEST_F(LogbookTest, ADamagedSlotsTextsStayInsideTheirRows) {
    // The load page drawn with slot 2 empty, then with a head of random bytes (no NUL) there.
    auto drawPage = [] {
        Logbook_Open(6, 0);
        Gfx_ClearSurface(gBackBuffer, 0);
        Ui_DrawAllWindows();
        std::vector<uint8_t> pixels = gBackBuffer->memory;
        Logbook_Close();
        return pixels;
    };
    const std::vector<uint8_t> empty = drawPage();
    std::mt19937 random(31);
    std::vector<uint8_t> head(248);
    // Each byte is 1 to 255, never 0, so the head holds no terminator anywhere.
    for (uint8_t& byte : head) byte = static_cast<uint8_t>(random() % 255 + 1);
    driver.folder.write("SavedGames/02.sav", head);
    const std::vector<uint8_t> damaged = drawPage();
    ClipRect name;
    ClipRect description;
    ASSERT_TRUE(Ui_ElementRect(PageElement(6, 3), &name));
    ASSERT_TRUE(Ui_ElementRect(PageElement(6, 13), &description));
    auto inside = [](const ClipRect& r, int32_t x, int32_t y) {
        return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
    };
    int32_t changed = 0;
    for (int32_t y = 0; y < 600; ++y) {
        for (int32_t x = 0; x < 800; ++x) {
            const size_t at = static_cast<size_t>(y * gBackBuffer->pitch + x);
            if (empty[at] == damaged[at]) continue;
            ++changed;
            ASSERT_TRUE(inside(name, x, y) || inside(description, x, y)) << x << ", " << y;
        }
    }
    EXPECT_GT(changed, 0);
}

// A name typed over an empty slot replaces its placeholder; one typed over a named slot adds to it.
TEST_F(LogbookTest, TypingOverAnEmptySlotsPlaceholderReplacesIt) {
    auto typeInto = [this](int32_t id, const char* text) {
        Logbook_Open(7, 0);
        // A text edit of at most 63 characters begins on the row before it is activated, so the
        // typed characters go into that slot's field.
        Input_BeginTextEdit(PageElement(7, id), 63);
        Activate(7, id);
        for (const char* c = text; *c; ++c) Input_CharTyped(static_cast<uint8_t>(*c));
        Input_EndTextEdit();
        Activate(7, 99);
        return std::string(Save_ParseSlotHead(driver.folder.read("SavedGames/02.sav")).name.data());
    };
    EXPECT_EQ(typeInto(3, "Havane"), "Havane");
    EXPECT_EQ(typeInto(3, "!"), "Havane!");
}

// A slot whose file the reader refuses brings the load page back with the refusal and its OK.
TEST_F(LogbookTest, ARefusedLoadSaysSoOnTheLoadPage) {
    TestClicks clicks;
    ASSERT_TRUE(clicks.Loaded());
    // A 248-byte head with four leading bytes and filler that the reader refuses to load.
    std::vector<uint8_t> damaged = {'B', 'M', 'K', '5'};
    damaged.resize(248, 'x');
    driver.folder.write("SavedGames/02.sav", damaged);
    Logbook_Open(6, 0);
    Activate(6, 3);
    Activate(6, 99);
    EXPECT_TRUE(clicks.Played(kTestRefusalGroup));
    ASSERT_NO_FATAL_FAILURE(ExpectRefusalLine(6, kGameNotLoadedText));
    Activate(6, 1001);
    EXPECT_FALSE(Logbook_IsOpen());
    // Opened again, the page lists the slots.
    Logbook_Open(6, 0);
    EXPECT_FALSE(PageElement(6, 3)->flags & EF_HIDDEN);
    EXPECT_TRUE(PageElement(6, 1000)->flags & EF_HIDDEN);
}

// Each slot's row says what its file holds, a damaged one included, and only a slot the reader may
// load can be chosen.
TEST_F(LogbookTest, EachSlotsRowSaysWhatItsFileHoldsOnTheLoadPage) {
    const std::vector<SlotFileCase> cases = SlotFileCases();
    WriteSlotFiles(driver.folder, cases);
    Logbook_Open(6, 0);
    for (size_t slot = 0; slot < cases.size(); ++slot) {
        const SlotFileCase& c = cases[slot];
        const auto id = static_cast<int32_t>(slot);
        EXPECT_EQ(Ui_ElementText(PageElement(6, 1 + id)), std::string_view(c.name)) << c.what;
        EXPECT_EQ(Ui_ElementText(PageElement(6, 11 + id)), std::string_view(c.line)) << c.what;
        EXPECT_EQ(!(PageElement(6, 1 + id)->flags & EF_DISABLED), c.canBeChosen) << c.what;
        Activate(6, 1 + id);
        EXPECT_EQ(gSelectedSlot == id, c.canBeChosen) << c.what;
    }
}

// A name longer than its slot is drawn as far as it fits.
TEST_F(LogbookTest, ALongNameIsCutToItsSlotOnTheLoadPage) {
    // Bytes 4 to 66 hold 63 W's, byte 67 stays 0 and the description starts at 68. The shown name
    // must then be shortened but not emptied, and its measured width must fit the row's inclusive
    // width.
    std::vector<uint8_t> head(248, 0);
    std::fill_n(head.begin() + 4, 63, static_cast<uint8_t>('W'));
    const std::string description = "Mars 1660";
    std::copy(description.begin(), description.end(), head.begin() + 68);
    driver.folder.write("SavedGames/02.sav", head);
    Logbook_Open(6, 0);
    const UiElement* name = PageElement(6, 3);
    ASSERT_NE(name, nullptr);
    ClipRect rect;
    ASSERT_TRUE(Ui_ElementRect(name, &rect));
    const FontEntry& font = gDisplay->fontTable[(name->flags & EF_FONT) >> kElementFontShift];
    ASSERT_NE(font.glyphs, nullptr);
    const std::string_view shown = Ui_ElementText(name);
    EXPECT_GT(shown.size(), 10u);
    EXPECT_LT(shown.size(), 63u);
    EXPECT_LE(Font_MeasureText(font.glyphs, shown, &font.kerning), rect.right - rect.left + 1);
}
