// The program over the demo folder with the real main loop and threads (fake clock): the menu
// comes up, the options reach "Brinemark.cfg", a new game with a typed name and year starts, a
// saved slot is listed and loaded (and a damaged one refused), a finished career comes back to
// the hall of fame, and the quit box ends the program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "engine/config/config_file.h"
#include "engine/core/locks.h"
#include "engine/gfx/palette.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/hall_of_fame.h"
#include "frontend/menu_screen.h"
#include "frontend/save_slots.h"
#include "game/new_game.h"
#include "game/save_game.h"
#include "game/startup.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_data.h"
#include "tools/demo_frontend_menu.h"
#include "tools/demo_startup.h"

namespace {
std::string NoLogin() { return {}; }

class FrontEndRun : public ::testing::Test {
protected:
    FrontEndRun() {
        Game_InstallHooks();
        gMenuLoginName = NoLogin;
        EXPECT_TRUE(DemoData_WritePalette() && DemoData_WriteColourTables() && DemoData_WriteGuiFiles() &&
                    DemoStartup_WriteFiles() && DemoMenu_WriteFiles());
    }
    ~FrontEndRun() override {
        gMenuLoginName = nullptr;
        gCareerEndCode = 2;
    }

    bool RunUntil(const std::function<bool()>& condition) {
        return driver.RunUntil(condition, std::chrono::seconds(5));
    }

    // Presses and lets go of the element in the middle of its rectangle.
    void Click(UiWindow* const& window, int32_t id) {
        ClipRect r;
        {
            LockGuard lock(gUiLock);
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(Ui_ElementRect(Ui_FindWindowElement(window, id), &r)) << id;
        }
        Input_SetMousePos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        driver.backend.ScriptMouse({0, 0, 0, {0x80, 0, 0, 0}});
        ASSERT_TRUE(RunUntil([] { return (gMouseButtons.load() & 1) != 0; }));
        driver.backend.ScriptMouse({0, 0, 0, {}});
        ASSERT_TRUE(RunUntil([] { return gMouseButtons.load() == 0; }));
        ASSERT_FALSE(driver.RunFrames(2));
    }

    void Key(uint32_t key) {
        driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::KeyDown, key, 0});
        driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::KeyUp, key, 0});
        ASSERT_FALSE(driver.RunFrames(2));
    }

    // Clears the field being edited (Shift+Backspace) and types the text into it.
    void Retype(const std::string& text) {
        driver.backend.SetShiftHeld(true);
        Key(VKEY_BACK);
        driver.backend.SetShiftHeld(false);
        for (char c : text)
            driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::Char, static_cast<uint8_t>(c), 0});
        ASSERT_FALSE(driver.RunFrames(2));
    }

    bool PanelIs(UiWindow* const& window) {
        LockGuard lock(gUiLock);
        return window && gActivePanel == window && (window->flags & WF_OPEN);
    }

    // What the input thread's handlers wrote, read under the lock they hold.
    template <typename Fn>
    static auto Locked(Fn fn) {
        LockGuard lock(gUiLock);
        return fn();
    }

    void SaveFrame(const char* name) { EXPECT_TRUE(driver.SaveLastFrame(std::string("frames/") + name)); }

    HeadlessDriver driver;
};

TEST_F(FrontEndRun, MenuOptionsNewGameLoadHallOfFameAndQuit) {
    driver.folder.write("frames/.keep", {});
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(RunUntil([this] { return gScreenId.load() == SCREEN_STARTUP && PanelIs(gMainMenuPanel); }));
    ASSERT_TRUE(RunUntil([] { return !Flags_Any(FLAG_FADING); }));
    ASSERT_FALSE(driver.RunFrames(2));
    SaveFrame("menu.bmp");
    Surface frame = driver.backend.LastFrame();
    EXPECT_EQ(frame.memory[static_cast<size_t>(100 * frame.pitch + 100)], 123) << "the backdrop's sky";
    EXPECT_FALSE(Flags_Any(FLAG_CAMPAIGN_RUNNING));

    // Options: "Menu principal" writes the options file.
    Click(gMainMenuPanel, 4);
    ASSERT_TRUE(PanelIs(gMenuWindows.options));
    SaveFrame("options.bmp");
    Click(gMenuWindows.options, 6);
    EXPECT_FALSE(Flags_Any(FLAG_FRAME_LIMITER)) << "the limiter is switched off at once";
    Click(gMenuWindows.options, 99);
    ASSERT_TRUE(PanelIs(gMainMenuPanel));
    ASSERT_TRUE(driver.folder.exists(kConfigPath));
    EXPECT_EQ(driver.folder.read(kConfigPath)[2], 0) << "the limiter byte";

    // A new game with a typed captain and flagship, in 1660.
    Click(gMainMenuPanel, 1);
    ASSERT_TRUE(PanelIs(gMenuWindows.newGame));
    Retype("Anne Bonny");
    Key(VKEY_TAB);
    Retype("Revenge");
    Key(VKEY_RETURN);
    for (int i = 0; i < 7; ++i) Click(gMenuWindows.newGame, 10);
    ASSERT_FALSE(driver.RunFrames(2));
    SaveFrame("new_game.bmp");
    EXPECT_EQ(Locked([] { return gNewGameSettings.startYear; }), 1660);
    EXPECT_EQ(Locked([] { return gNewGameSettings.homeTown; }), 48);
    Click(gMenuWindows.newGame, 15);
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP; }));
    EXPECT_STREQ(gNewGameSettings.captainName, "Anne Bonny");
    EXPECT_STREQ(gNewGameSettings.flagshipName, "Revenge");
    EXPECT_STREQ(gCampaign.captainName, "Anne Bonny");
    EXPECT_EQ(gCampaign.homeTown, 48);
    EXPECT_EQ(gCareerEndCode, 1) << "a career runs";
    EXPECT_EQ(gMainMenuPanel, nullptr) << "the menu's windows are gone";

    // The running game saved in slot 1; slot 4 holds a damaged copy.
    {
        LockGuard lock(gUiLock);
        ASSERT_EQ(Save_Write(Save_SlotPath(1), "Anne", "La partie d'Anne"), 0);
    }
    std::vector<uint8_t> saved = driver.folder.read("SavedGames/01.sav");
    driver.folder.write("SavedGames/04.sav", std::vector<uint8_t>(saved.begin(), saved.begin() + 300));

    // The career ends: the menu opens on the hall of fame, without the campaign's flag.
    // The sea map weighs the fame again at every step, from its base and the fleet.
    gEndReason = 3;
    gCampaign.fameBase = 4000000;
    gNextScreenInit = Menu_ScreenInit;
    ASSERT_TRUE(RunUntil([this] { return gScreenId.load() == SCREEN_STARTUP && PanelIs(gMenuWindows.hallOfFame); }));
    EXPECT_FALSE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
    SaveFrame("hall_of_fame.bmp");
    Key(VKEY_ESCAPE);
    ASSERT_TRUE(PanelIs(gMainMenuPanel)) << "Esc goes back to the main menu";
    // Leaving by Esc still writes the table with the career in it.
    HallOfFameTable table{};
    ASSERT_EQ(Career_DecodeHallOfFame(driver.folder.read(kHallOfFamePath), table), kHallOfFameRows);
    EXPECT_STREQ(table[0].captainName, "Anne Bonny");
    EXPECT_GE(table[0].fame, 3000000u) << "a death keeps three quarters";
    EXPECT_LT(table[0].fame, 3100000u) << "a death keeps three quarters";
    EXPECT_EQ(table[0].endCode, CAREER_KILLED);

    // The load page lists both slots; the damaged one is refused and the menu comes back.
    Click(gMainMenuPanel, 2);
    ASSERT_TRUE(PanelIs(gMenuWindows.loadGame));
    SaveFrame("load.bmp");
    EXPECT_EQ(Locked([] { return std::string(gSaveSlots[1].description.data()); }), "La partie d'Anne");
    Click(gMenuWindows.loadGame, 13);
    EXPECT_EQ(Locked([] { return gSelectedSlot; }), 4);
    Click(gMenuWindows.loadGame, 99);
    ASSERT_TRUE(RunUntil([] { return !Flags_Any(FLAG_FADING) && gCursorShape == 8; }));
    EXPECT_EQ(gScreenId.load(), SCREEN_STARTUP);
    EXPECT_EQ(gFadeTarget[200].red, gScreenPalette[200].red) << "faded back in";

    // Slot 1 loads: the saved sea map comes back.
    Click(gMenuWindows.loadGame, 7);
    Click(gMenuWindows.loadGame, 99);
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP; }));
    EXPECT_STREQ(gCampaign.captainName, "Anne Bonny");

    // Back on the menu: Esc opens the quit box, 'N' closes it, 'Y' ends the program.
    gCareerEndCode = 2;
    gNextScreenInit = Menu_ScreenInit;
    ASSERT_TRUE(RunUntil([this] { return gScreenId.load() == SCREEN_STARTUP && PanelIs(gMainMenuPanel); }));
    auto quitBoxOpen = [] { return Locked([] { return (gMenuWindows.quitBox->flags & WF_OPEN) != 0; }); };
    Key(VKEY_ESCAPE);
    ASSERT_TRUE(quitBoxOpen());
    SaveFrame("quit.bmp");
    Key('N');
    EXPECT_FALSE(quitBoxOpen());
    EXPECT_FALSE(Locked([] { return (gMainMenuPanel->flags & WF_NO_HIT) != 0; }));
    Key(VKEY_ESCAPE);
    ASSERT_TRUE(quitBoxOpen());
    driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::KeyDown, 'Y', 0});
    std::optional<int> code = driver.RunFrames(50);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(driver.folder.exists("frames/quit.bmp"));
}
}  // namespace
