// The program on the real SDL back-end (SDL's dummy video driver under test) over the demo folder,
// its main loop and threads on a fake clock, played by mouse events pushed into SDL's own queue as
// a window would receive them: the menu's new game, the sea map's "Prt" to Tortuga's port, its
// crow's nest out to the sailing screen, the logbook's end of the game, the hall of fame and the
// menu's quit box, after which the program ends with code 0 and leaves no thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/gfx/mouse_state.h"
#include "engine/platform/sdl_backend.h"
#include "engine/platform/sdl_synthetic_input.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_windows.h"
#include "frontend/logbook.h"
#include "frontend/menu_screen.h"
#include "game/startup.h"
#include "port/port_side_bar.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "seamap/map_panel.h"
#include "seamap/map_state.h"
#include "seamap/sail_handlers.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_game_folder.h"

namespace sdl_loop {
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr int32_t kMenuNewGame = 1;
constexpr int32_t kNewGameStart = 15;
constexpr int32_t kLeavingYes = 3;
constexpr int32_t kEndGameYes = 2;
constexpr int32_t kPanelOk = 99;
constexpr int32_t kQuitYes = 3;
// Frames within which the program ends once its quit box said yes.
constexpr int kFramesToQuit = 2000;

std::string CaptainName() { return "Anne Bonny"; }

size_t ThreadCount() {
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator{}));
}

class SdlLoop : public ::testing::Test {
protected:
    SdlLoop() {
        Game_InstallHooks();
        // A program an earlier test closed at the menu set the career running: the menu would open
        // on the hall of fame.
        gCareerEndCode = 2;
        gMenuLoginName = CaptainName;
        EXPECT_TRUE(DemoFolder_WriteAll());
        Sys_SetBackend(&sdl);
    }
    ~SdlLoop() override {
        gMenuLoginName = nullptr;
        gCareerEndCode = 2;
    }

    bool RunUntil(const std::function<bool()>& condition) {
        return driver.RunUntil([&condition] {
            LockGuard lock(gUiLock);
            return condition();
        });
    }

    bool PanelIs(UiWindow* const& window) {
        LockGuard lock(gUiLock);
        return window && gActivePanel == window && (window->flags & WF_OPEN);
    }

    // The pointer moves there through SDL's queue, then the left button goes down and up there,
    // each edge seen by the input thread before the next is pushed.
    void PressAndRelease(int32_t x, int32_t y) {
        ASSERT_TRUE(Sdl_PushMouseMotion(x, y, 1, 1));
        ASSERT_TRUE(RunUntil([x, y] { return gMouseX.load() == x && gMouseY.load() == y; })) << x << "," << y;
        ASSERT_FALSE(driver.RunFrames(2));
        ASSERT_TRUE(Sdl_PushMouseButton(0, true, x, y));
        ASSERT_TRUE(RunUntil([] { return (gMouseButtons.load() & MOUSE_LEFT) != 0; }));
        ASSERT_TRUE(Sdl_PushMouseButton(0, false, x, y));
    }

    void ClickAt(int32_t x, int32_t y) {
        ASSERT_NO_FATAL_FAILURE(PressAndRelease(x, y));
        ASSERT_TRUE(RunUntil([] { return gMouseButtons.load() == 0; }));
        ASSERT_FALSE(driver.RunFrames(2));
    }

    // The middle of a window's element.
    static bool Middle(UiWindow* window, int32_t id, int32_t* x, int32_t* y) {
        LockGuard lock(gUiLock);
        ClipRect r{};
        if (!window || !Ui_ElementRect(Ui_FindWindowElement(window, id), &r)) return false;
        *x = (r.left + r.right) / 2;
        *y = (r.top + r.bottom) / 2;
        return true;
    }

    void ClickIn(UiWindow* const& window, int32_t id) {
        int32_t x = 0;
        int32_t y = 0;
        ASSERT_TRUE(Middle(window, id, &x, &y)) << id;
        ASSERT_NO_FATAL_FAILURE(ClickAt(x, y));
    }

    void Click(const char* windowName, int32_t id) {
        UiWindow* window = nullptr;
        {
            LockGuard lock(gUiLock);
            window = Test_FindOpenWindow(windowName);
        }
        ASSERT_NE(window, nullptr) << windowName;
        ASSERT_NO_FATAL_FAILURE(ClickIn(window, id)) << windowName;
    }

    bool OnScreen(uint32_t screen) {
        return RunUntil(
            [screen] { return gScreenId.load() == screen && !gNextScreenInit.load() && !Flags_Any(FLAG_FADING); });
    }

    // Declared first, so that it outlives the program the driver closes.
    SdlBackend sdl{true};
    HeadlessDriver driver;
};

TEST_F(SdlLoop, MenuPortSailingLogbookAndQuitThroughSdlsQueue) {
    std::thread([] {}).join();
    const size_t threadsBefore = ThreadCount();
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(sdl.HasWindow());
    ASSERT_TRUE(RunUntil([this] { return gScreenId.load() == SCREEN_STARTUP && PanelIs(gMainMenuPanel); }));
    ASSERT_TRUE(RunUntil([] { return !Flags_Any(FLAG_FADING); }));

    SCOPED_TRACE("a new game of the menu's year");
    ASSERT_NO_FATAL_FAILURE(ClickIn(gMainMenuPanel, kMenuNewGame));
    ASSERT_TRUE(PanelIs(gMenuWindows.newGame));
    ASSERT_NO_FATAL_FAILURE(ClickIn(gMenuWindows.newGame, kNewGameStart));
    ASSERT_TRUE(OnScreen(SCREEN_SEA_MAP));
    EXPECT_STREQ(gCampaign.captainName, "Anne Bonny");

    SCOPED_TRACE("the sea map's port button and the port's crow's nest");
    ASSERT_TRUE(RunUntil([] { return gPanelWindow != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(ClickIn(gPanelWindow, PANEL_SAFE_PORT));
    ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", kLeavingYes));
    ASSERT_TRUE(OnScreen(SCREEN_PORT));
    ASSERT_NO_FATAL_FAILURE(Click("SideBar", SB_LEAVE_SAILING));
    ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", kLeavingYes));
    ASSERT_TRUE(OnScreen(SCREEN_SAILING));

    SCOPED_TRACE("the logbook ends the game; the hall of fame and the credits lead back to the menu");
    ASSERT_NO_FATAL_FAILURE(Click("SailingScreen", SAIL_LOGBOOK));
    ASSERT_TRUE(OnScreen(SCREEN_LOGBOOK));
    ASSERT_NO_FATAL_FAILURE(Click("Background", LOGBOOK_END_GAME));
    ASSERT_NO_FATAL_FAILURE(Click("EndGame", kEndGameYes));
    ASSERT_TRUE(RunUntil([this] { return gScreenId.load() == SCREEN_STARTUP && PanelIs(gMenuWindows.hallOfFame); }));
    ASSERT_NO_FATAL_FAILURE(ClickIn(gMenuWindows.hallOfFame, kPanelOk));
    ASSERT_NO_FATAL_FAILURE(ClickIn(gMenuWindows.about, kPanelOk));
    ASSERT_TRUE(PanelIs(gMainMenuPanel));

    SCOPED_TRACE("the quit box's yes ends the program");
    ASSERT_NO_FATAL_FAILURE(ClickIn(gMainMenuPanel, kMainMenuQuitId));
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(Middle(gMenuWindows.quitBox, kQuitYes, &x, &y));
    ASSERT_NO_FATAL_FAILURE(PressAndRelease(x, y));
    std::optional<int> code;
    // The input thread hands the quit to the main loop: frames run, a moment between them, until it ends.
    for (int frame = 0; frame < kFramesToQuit && !code; ++frame) {
        code = driver.RunFrames(1);
        std::this_thread::yield();
    }
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
    EXPECT_FALSE(sdl.HasWindow());
    EXPECT_EQ(ThreadCount(), threadsBefore);
}
}  // namespace sdl_loop
