#pragma once
// The program over the whole demo folder with the real main loop and its threads (fake clock),
// driven as a player drives it: scripted clicks and keys, waits until a condition holds, screens
// entered from a known random state and step count, state read under the lock the handlers take,
// and frames compared with goldens. Header only: the threaded tests are built alone under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "battle/battle_screen.h"
#include "battle/pillage_screen.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/mouse_state.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/hall_of_fame.h"
#include "frontend/menu_screen.h"
#include "game/startup.h"
#include "port/port_screen.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "runtime/clock.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "seamap/map_panel.h"
#include "seamap/map_state.h"
#include "seamap/sail_screen.h"
#include "tests/seamap/golden_picture.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_game_folder.h"

namespace main_loop_run {
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
// Frames that bring about anything the main loop alone does: a fade, a voyage, a few days.
constexpr int kMaxFrames = 20000;
// Passes of the input thread within which it sees a scripted mouse.
constexpr uint64_t kMaxInputPasses = 100000;
constexpr int32_t kArrivalEnterPort = 2;
constexpr int32_t kLeavingNo = 4;
// The start-up menu's "Nouvelle partie".
constexpr int32_t kMenuNewGame = 1;
// The new-game page's "Commencer".
constexpr int32_t kNewGameStart = 15;

// The screens as their fades open them, each from its own seed and a step count of 0.
inline void SeededPortInit() {
    Rand_Seed(4);
    gStepCounter = 0;
    Port_ScreenInit();
}

inline void SeededSailEnter() {
    Rand_Seed(1);
    gStepCounter = 0;
    Sail_Enter();
}

inline void SeededBattleInit() {
    Rand_Seed(2);
    gStepCounter = 0;
    Battle_ScreenInit();
}

inline void SeededVictoryInit() {
    Rand_Seed(3);
    gStepCounter = 0;
    Pillage_ScreenInit();
}
}  // namespace main_loop_run

class MainLoopRun : public ::testing::Test {
protected:
    // Where the mouse waits between clicks: a point under no element of the screens the run shows.
    MainLoopRun(int32_t restX, int32_t restY) : restX_(restX), restY_(restY) {
        Rand_Seed(1);
        gStepCounter = 0;
        // A program an earlier test closed at the menu ran the menu's exit, which sets the career
        // running: the menu would open on the hall of fame.
        gCareerEndCode = CAREER_NONE;
        Game_InstallHooks();
        EXPECT_TRUE(DemoFolder_WriteAll());
    }
    // The program closes while the world it leaves is still there, and before that world goes: its
    // threads still read what the objects' clean-ups change.
    ~MainLoopRun() override {
        if (driver.Running()) driver.Close();
        Obj_DestroyAll();
        gCampaign = CampaignState{};
        gSceneMode = 0;
        // A run that started a career would open the next run's menu on the hall of fame.
        gCareerEndCode = CAREER_NONE;
    }

    template <typename T>
    static T Read(const std::function<T()>& read) {
        LockGuard lock(gUiLock);
        return read();
    }

    // Runs frames until the condition, read under the lock the handlers take, holds.
    bool Until(const std::function<bool()>& condition, int maxFrames = main_loop_run::kMaxFrames) {
        return driver.RunFramesUntil(
            [&condition] {
                LockGuard lock(gUiLock);
                return condition();
            },
            maxFrames);
    }

    // Runs frames, giving the threads a moment between them, until the condition holds.
    bool RunUntil(const std::function<bool()>& condition) { return driver.RunUntil(condition); }

    bool OnScreen(uint32_t screen) {
        return Until(
            [screen] { return gScreenId.load() == screen && !gNextScreenInit.load() && !Flags_Any(FLAG_FADING); });
    }

    void WaitForScreen(uint32_t screen) {
        ASSERT_TRUE(RunUntil([screen] { return gScreenId.load() == screen && !gNextScreenInit.load(); }));
    }

    // Waits for the input thread alone, by its own passes: no frame runs meanwhile.
    bool WaitForInput(const std::function<bool()>& condition) {
        const uint64_t first = driver.backend.MouseReads();
        while (!condition()) {
            if (driver.backend.MouseReads() > first + main_loop_run::kMaxInputPasses) return false;
            std::this_thread::yield();
        }
        return true;
    }

    // Two frames let the windows find what lies under the pointer; the button goes down as the
    // input thread sees it (0 left, 1 right).
    void PressAt(int32_t x, int32_t y, size_t button = 0) {
        Input_SetMousePos(x, y);
        ASSERT_FALSE(driver.RunFrames(2));
        MouseState pressed{};
        pressed.buttons[button] = 0x80;
        driver.backend.ScriptMouse(pressed);
        const uint8_t bit = button == 0 ? MOUSE_LEFT : MOUSE_RIGHT;
        ASSERT_TRUE(WaitForInput([bit] { return (gMouseButtons.load() & bit) != 0; }));
    }

    // The button comes up as the input thread sees it, a pass more lets the windows answer, then
    // the pointer goes back to rest.
    void Release() {
        driver.backend.ScriptMouse({0, 0, 0, {}});
        ASSERT_TRUE(WaitForInput([] { return gMouseButtons.load() == 0; }));
        const uint64_t reads = driver.backend.MouseReads();
        ASSERT_TRUE(WaitForInput([this, reads] { return driver.backend.MouseReads() > reads + 1; }));
        Input_SetMousePos(restX_, restY_);
        ASSERT_FALSE(driver.RunFrames(2));
    }

    // Where the mouse waits from now on: a screen of the run's other part has elements there.
    void RestAt(int32_t x, int32_t y) {
        restX_ = x;
        restY_ = y;
        Input_SetMousePos(x, y);
    }

    // A click the input thread sees between frames, so that the frames around it repeat.
    void ClickAt(int32_t x, int32_t y, size_t button = 0) {
        ASSERT_NO_FATAL_FAILURE(PressAt(x, y, button));
        ASSERT_NO_FATAL_FAILURE(Release());
    }

    // A little inside the top-left corner of the element the finder gives (under the lock).
    void ClickElement(const std::function<const UiElement*()>& find, size_t button = 0) {
        ClipRect r{};
        {
            LockGuard lock(gUiLock);
            ASSERT_TRUE(Ui_ElementRect(find(), &r));
        }
        ASSERT_NO_FATAL_FAILURE(ClickAt(r.left + 3, r.top + 3, button));
    }

    // The element of that id in a window the game keeps a pointer to.
    void ClickIn(UiWindow* const& window, int32_t id) {
        ASSERT_NO_FATAL_FAILURE(ClickElement([&window, id]() -> const UiElement* {
            return Ui_FindWindowElement(window, id);
        })) << id;
    }

    // The program started and its menu up and still, the pointer at rest.
    void StartAtTheMenu() {
        ASSERT_TRUE(driver.Start());
        Input_SetMousePos(restX_, restY_);
        ASSERT_TRUE(Until([] {
            return gScreenId.load() == SCREEN_STARTUP && gActivePanel == gMainMenuPanel && !Flags_Any(FLAG_FADING);
        }));
    }

    // A new game of the menu's own year from the start-up menu, its seed fixed before "Commencer".
    void StartANewGameFromTheMenu(uint32_t seed) {
        ASSERT_NO_FATAL_FAILURE(StartAtTheMenu());
        ASSERT_NO_FATAL_FAILURE(ClickIn(gMainMenuPanel, main_loop_run::kMenuNewGame));
        ASSERT_NO_FATAL_FAILURE(StartTheNewGameWithSeed(seed));
    }

    // "Commencer" on the new-game page, the random draws and step counts fixed just before, so that
    // a run that needs luck plays the same game every time; the sea map opens.
    void StartTheNewGameWithSeed(uint32_t seed) {
        {
            LockGuard lock(gUiLock);
            Rand_Seed(seed);
            gStepCounter = 0;
            gPhaseCounter = 0;
        }
        ASSERT_NO_FATAL_FAILURE(ClickIn(gMenuWindows.newGame, main_loop_run::kNewGameStart));
        ASSERT_TRUE(OnScreen(SCREEN_SEA_MAP));
    }

    // A window's own element (not a list's part of that id).
    void Click(const char* windowName, int32_t id, size_t button = 0) {
        ASSERT_NO_FATAL_FAILURE(ClickElement(
            [windowName, id]() -> const UiElement* {
                UiWindow* window = Test_FindOpenWindow(windowName);
                return window ? Ui_FindLayoutElement(window, id) : nullptr;
            },
            button))
            << windowName << " " << id;
    }

    // A list's row (made by the panel, not the layout): its element of the id.
    void ClickMade(const char* windowName, int32_t id) {
        ASSERT_NO_FATAL_FAILURE(ClickElement([windowName, id]() -> const UiElement* {
            UiWindow* window = Test_FindOpenWindow(windowName);
            return window ? Ui_FindWindowElement(window, id) : nullptr;
        })) << windowName
            << " " << id;
    }

    // Presses and lets go of a button (0 left, 1 right) at a screen point while frames run until
    // the input thread sees each edge: for screens whose frames move on their own.
    void ClickAtWhileRunning(int32_t x, int32_t y, int button = 0) {
        Input_SetMousePos(x, y);
        MouseState pressed{};
        pressed.buttons[button] = 0x80;
        driver.backend.ScriptMouse(pressed);
        const int32_t bit = 1 << button;
        ASSERT_TRUE(RunUntil([bit] { return (gMouseButtons.load() & bit) != 0; }));
        driver.backend.ScriptMouse({0, 0, 0, {}});
        ASSERT_TRUE(RunUntil([] { return gMouseButtons.load() == 0; }));
        ASSERT_FALSE(driver.RunFrames(2));
    }

    // A little inside the element's top-left corner (the demo's frames may cover its lower part).
    void ClickWhileRunning(const char* windowName, int32_t id) {
        ClipRect r;
        ASSERT_TRUE(ElementRect(windowName, id, &r)) << windowName << " " << id;
        ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning(r.left + 3, r.top + 3));
    }

    void Key(uint32_t key) {
        driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::KeyDown, key, 0});
        driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::KeyUp, key, 0});
        ASSERT_FALSE(driver.RunFrames(2));
    }

    bool WindowOpen(const char* windowName) {
        LockGuard lock(gUiLock);
        return Test_FindOpenWindow(windowName) != nullptr;
    }

    bool ElementRect(const char* windowName, int32_t id, ClipRect* rect) {
        LockGuard lock(gUiLock);
        UiWindow* window = Test_FindOpenWindow(windowName);
        return window && Ui_ElementRect(Ui_FindWindowElement(window, id), rect);
    }

    // The text of a window's element, as the player's Windows-1252 bytes.
    static std::string ElementText(const char* windowName, int32_t id) {
        LockGuard lock(gUiLock);
        UiWindow* window = Test_FindOpenWindow(windowName);
        const UiElement* element = window ? Ui_FindLayoutElement(window, id) : nullptr;
        return element ? std::string(Ui_ElementText(element)) : std::string("<none>");
    }

    // The frame the main loop composed last, cut to the rectangle: not the one the display thread
    // showed, which it presents on its own beat with the pointer drawn.
    static void ExpectArea(const char* golden, const ClipRect& r) {
        Surface frame;
        {
            LockGuard display(gDisplayLock);
            ASSERT_NE(gBackBuffer, nullptr);
            frame = *gBackBuffer;
        }
        ExpectCrop(golden, frame, r);
    }

    // The frame the display thread presented last, cut to the rectangle.
    void ExpectShownArea(const char* golden, const ClipRect& r) { ExpectCrop(golden, driver.backend.LastFrame(), r); }

    static void ExpectCrop(const char* golden, const Surface& frame, const ClipRect& r) {
        ASSERT_GE(frame.width, r.right + 1);
        ASSERT_GE(frame.height, r.bottom + 1);
        const int32_t width = r.right - r.left + 1;
        const int32_t height = r.bottom - r.top + 1;
        ExpectGolden(golden, CropPicture(frame.memory.data(), frame.pitch, r.left, r.top, width, height), width,
                     height);
    }

    // An open window inside its outer frame, cut to the screen: the frame's corners let the scene
    // behind show through, and what lies behind moves with the frames the clicks took.
    static void ExpectWindow(const char* windowName, const char* golden) {
        ClipRect r;
        {
            LockGuard lock(gUiLock);
            const UiWindow* window = Test_FindOpenWindow(windowName);
            ASSERT_NE(window, nullptr) << windowName;
            r = window->rect;
        }
        constexpr int32_t kFrameInset = 4;
        r.left = std::max(r.left + kFrameInset, 0);
        r.top = std::max(r.top + kFrameInset, 0);
        r.right = std::min(r.right - kFrameInset, main_loop_run::kScreenWidth - 1);
        r.bottom = std::min(r.bottom - kFrameInset, main_loop_run::kScreenHeight - 1);
        ASSERT_TRUE(r.left <= r.right && r.top <= r.bottom) << windowName;
        ExpectArea(golden, r);
    }

    // The sea map's town clicked and "Appareiller" set the fleet sailing; the main loop runs the
    // voyage until the arrival window opens there.
    void SailTo(uint8_t town) {
        ASSERT_TRUE(Until([] { return gPanelWindow != nullptr; }));
        int32_t townX = 0;
        int32_t townY = 0;
        {
            LockGuard lock(gUiLock);
            Render_WorldToScreen(gTowns[town].x, gTowns[town].y, &townX, &townY);
        }
        ASSERT_NO_FATAL_FAILURE(ClickAt(townX, townY));
        ASSERT_EQ(gCampaign.destinationTown, town);
        ClipRect sail{};
        ASSERT_TRUE(Read<bool>([&sail] { return Ui_ElementRectById(gPanelWindow, PANEL_SET_SAIL, &sail); }));
        ASSERT_NO_FATAL_FAILURE(ClickAt((sail.left + sail.right) / 2, (sail.top + sail.bottom) / 2));
        ASSERT_TRUE(Until([] { return gSceneMode == 1; }));
        gStepsPerFrame = 64;
        const auto arrived = [] { return gMapWindows.arrival && (gMapWindows.arrival->flags & WF_OPEN); };
        // A sail sighted on the way stops the world and asks for the crow's nest: Non sails on.
        while (!Read<bool>(arrived)) {
            ASSERT_TRUE(Until([&arrived] { return arrived() || Test_FindOpenWindow("LeavingConfirm"); }));
            if (WindowOpen("LeavingConfirm")) {
                ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", main_loop_run::kLeavingNo));
            }
        }
        gStepsPerFrame = 1;
        ASSERT_EQ(gCampaign.currentTown, town);
    }

    // "ENTRER AU PORT" in the arrival window, the port entered from a seeded state; `beforeEntry`
    // runs under the lock first.
    void EnterPort(const std::function<void()>& beforeEntry = {}) {
        if (beforeEntry) {
            LockGuard lock(gUiLock);
            beforeEntry();
        }
        // The fade cannot end while the display thread is held: the port is entered seeded.
        Disp_SuspendThread();
        ClipRect enter{};
        ASSERT_TRUE(Read<bool>([&enter] {
            return Ui_ElementRect(Ui_FindLayoutElement(gMapWindows.arrival, main_loop_run::kArrivalEnterPort), &enter);
        }));
        ASSERT_NO_FATAL_FAILURE(ClickAt(enter.left + 3, enter.top + 3));
        ASSERT_TRUE(Until([] { return gNextScreenInit.load() == Screen_InitRoutine(SCREEN_PORT); }));
        gNextScreenInit = main_loop_run::SeededPortInit;
        Disp_ResumeThread();
        ASSERT_TRUE(OnScreen(SCREEN_PORT));
        // The picture, or the prize court in its place.
        ASSERT_TRUE(Until([] { return gActivePanel && (gActivePanel->flags & WF_OPEN); }));
    }

    HeadlessDriver driver;

private:
    int32_t restX_;
    int32_t restY_;
};
