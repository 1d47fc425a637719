#pragma once
// The program over the demo folder with the real main loop and threads (fake clock), brought to
// the battle screen the way play reaches it: a new game, the sailing screen, a hostile fleet that
// closes in. The screens are entered from a known random state and step count, and the mouse
// rests where nothing answers it, so that frames repeat in every build. Header only: the threaded
// tests are built alone under ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "battle/battle_screen.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/math.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/menu_screen.h"
#include "game/startup.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/radar_scale.h"
#include "runtime/world_object.h"
#include "seamap/sail_screen.h"
#include "ships/fleet_ring.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "tests/seamap/golden_picture.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_game_folder.h"
#include "tools/demo_sailing.h"

class BattleRun : public ::testing::Test {
protected:
    static constexpr int32_t kScreenWidth = 800;
    static constexpr int32_t kScreenHeight = 600;
    static constexpr int32_t kEnemySide = 3;
    static constexpr uint8_t kEngagingState = 7;
    static constexpr int32_t kPanelLeft = 600;
    static constexpr int32_t kPanelWidth = 200;
    static constexpr int32_t kPanelHeight = 280;
    // Where the mouse waits while frames are compared: on the screen's fill between the radar's
    // buttons, without hover, tooltip or cursor of its own and away from the edges that scroll the view.
    static constexpr int32_t kRestX = 780;
    static constexpr int32_t kRestY = 530;

    BattleRun() {
        // The run's frames follow from its own start, whatever the program's other tests left: the
        // ships' phases (when each looks round for enemies) are dealt in creation order.
        Rand_Seed(1);
        gStepCounter = 0;
        gPhaseCounter = 0;
        // The radar keeps its scale and last origin between screens: a run after another starts as the first did.
        gRadarScale = 512;
        gRadarOriginX = gRadarOriginY = gRadarPrevX = gRadarPrevY = 0;
        gRadarRedraw = false;
        Game_InstallHooks();
        EXPECT_TRUE(DemoFolder_WriteAll());
    }
    // The program closes while the world it leaves is still there, and before that world goes: its
    // threads still read what the objects' clean-ups change.
    ~BattleRun() override {
        if (driver.Running()) driver.Close();
        Obj_DestroyAll();
        gCampaign = CampaignState{};
        gSceneMode = 0;
    }

    static void SeededSailEnter() {
        Rand_Seed(1);
        gStepCounter = 0;
        Sail_Enter();
    }

    static void SeededBattleInit() {
        Rand_Seed(2);
        gStepCounter = 0;
        Battle_ScreenInit();
    }

    bool RunUntil(const std::function<bool()>& condition) { return driver.RunUntil(condition); }

    bool WindowOpen(const char* windowName) {
        LockGuard lock(gUiLock);
        return Test_FindOpenWindow(windowName) != nullptr;
    }

    bool ElementRect(const char* windowName, int32_t id, ClipRect* rect) {
        LockGuard lock(gUiLock);
        UiWindow* window = Test_FindOpenWindow(windowName);
        return window && Ui_ElementRect(Ui_FindWindowElement(window, id), rect);
    }

    // Presses and lets go of a button (0 left, 1 right) at a screen point, waiting for the input
    // thread to see each edge.
    void ClickAt(int32_t x, int32_t y, int button = 0) {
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
    void Click(const char* windowName, int32_t id) {
        ClipRect r;
        ASSERT_TRUE(ElementRect(windowName, id, &r)) << windowName << " " << id;
        ASSERT_NO_FATAL_FAILURE(ClickAt(r.left + 3, r.top + 3));
    }

    // Drags the slider's thumb to the point that gives the value, and lets go there.
    void DragSlider(const char* windowName, int32_t id, int32_t value) {
        ClipRect slider{};
        ClipRect thumb{};
        int32_t positions = 0;
        {
            LockGuard lock(gUiLock);
            UiWindow* window = Test_FindOpenWindow(windowName);
            ASSERT_NE(window, nullptr) << windowName;
            UiElement* element = Ui_FindWindowElement(window, id);
            ASSERT_TRUE(element && element->childCount == 2) << id;
            ASSERT_TRUE(Ui_ElementRect(element, &slider));
            ASSERT_TRUE(Ui_ElementRect(element->firstChild->next, &thumb));
            positions = element->control[2];
        }
        const int32_t travel = (slider.right - slider.left + 1) - (thumb.right - thumb.left + 1) + 1;
        ASSERT_GE(travel, positions) << id;
        const int32_t y = (thumb.top + thumb.bottom) / 2;
        Input_SetMousePos(thumb.left, y);
        MouseState pressed{};
        pressed.buttons[0] = 0x80;
        driver.backend.ScriptMouse(pressed);
        ASSERT_TRUE(RunUntil([] {
            LockGuard lock(gUiLock);
            return gUiInputState == UIST_DRAG_SLIDER;
        }));
        Input_SetMousePos(slider.left + (value * travel + positions - 1) / positions, y);
        ASSERT_TRUE(RunUntil([windowName, id, value] {
            LockGuard lock(gUiLock);
            UiWindow* window = Test_FindOpenWindow(windowName);
            return window && Ui_FindWindowElement(window, id)->value == value;
        }));
        driver.backend.ScriptMouse({0, 0, 0, {}});
        ASSERT_TRUE(RunUntil([] { return gMouseButtons.load() == 0; }));
        ASSERT_FALSE(driver.RunFrames(2));
    }

    void Key(uint32_t key) {
        driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::KeyDown, key, 0});
        driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::KeyUp, key, 0});
        ASSERT_FALSE(driver.RunFrames(2));
    }

    void RestMouse() {
        Input_SetMousePos(kRestX, kRestY);
        ASSERT_TRUE(RunUntil([] {
            LockGuard lock(gUiLock);
            return gUiHotElement == nullptr || gUiHotElement->id < 0 || gUiHotElement->id == 31;
        }));
    }

    void ExpectFrame(const char* golden) {
        const Surface frame = driver.backend.LastFrame();
        ASSERT_GE(frame.width, kScreenWidth);
        ASSERT_GE(frame.height, kScreenHeight);
        ExpectGolden(golden, CropPicture(frame.memory.data(), frame.pitch, 0, 0, kScreenWidth, kScreenHeight),
                     kScreenWidth, kScreenHeight);
    }

    // An open window alone, cut to the screen: what lies behind it moves with the frames the clicks took.
    void ExpectWindow(const char* windowName, const char* golden) {
        ClipRect r;
        {
            LockGuard lock(gUiLock);
            const UiWindow* window = Test_FindOpenWindow(windowName);
            ASSERT_NE(window, nullptr) << windowName;
            r = window->rect;
        }
        // The frame's corners let the scene behind show through, and the scene goes on moving
        // until the dialog stops it: the picture is the window inside its outer frame.
        constexpr int32_t kFrameInset = 4;
        r.left += kFrameInset;
        r.top += kFrameInset;
        r.right -= kFrameInset;
        r.bottom -= kFrameInset;
        r.left = std::max(r.left, 0);
        r.top = std::max(r.top, 0);
        r.right = std::min(r.right, kScreenWidth - 1);
        r.bottom = std::min(r.bottom, kScreenHeight - 1);
        ASSERT_TRUE(r.left <= r.right && r.top <= r.bottom) << windowName;
        // The frame the main loop composed last, not the one the display thread showed: that thread
        // presents on its own beat and draws the pointer, so after clicks its frame may lag behind.
        Surface frame;
        {
            LockGuard display(gDisplayLock);
            ASSERT_NE(gBackBuffer, nullptr);
            frame = *gBackBuffer;
        }
        ASSERT_GE(frame.width, kScreenWidth);
        ASSERT_GE(frame.height, kScreenHeight);
        const int32_t width = r.right - r.left + 1;
        const int32_t height = r.bottom - r.top + 1;
        ExpectGolden(golden, CropPicture(frame.memory.data(), frame.pitch, r.left, r.top, width, height), width,
                     height);
    }

    // The right-hand panel's window, the screen's top right corner.
    void ExpectPanel(const char* golden) {
        const Surface frame = driver.backend.LastFrame();
        ASSERT_GE(frame.width, kScreenWidth);
        ExpectGolden(golden, CropPicture(frame.memory.data(), frame.pitch, kPanelLeft, 0, kPanelWidth, kPanelHeight),
                     kPanelWidth, kPanelHeight);
    }

    void StartOnTheSailingScreen() {
        ASSERT_TRUE(driver.Start());
        {
            // The ships look round on steps their phases pick, and the program's first start makes a
            // few objects once only: the new game's phases count from here.
            LockGuard lock(gUiLock);
            gPhaseCounter = 0;
        }
        Menu_StartNewGame(DemoSailing_NewGameSettings());
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && !gNextScreenInit.load(); }));
        {
            LockGuard lock(gUiLock);
            gNextScreenInit = SeededSailEnter;
        }
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING && !gNextScreenInit.load(); }));
    }

    // A brig of another side, its fleet's leader, west of the flagship and heading for it with the
    // engaging state: the sailing screen's next step opens the battle. `prepare` runs under the
    // lock with the display thread held, for what the run needs besides.
    void CloseInAHostileFleet(const std::function<void()>& prepare = {}) {
        Disp_SuspendThread();
        {
            LockGuard lock(gUiLock);
            const WorldObject* flagship = Camp_LiveFlagship();
            ASSERT_NE(flagship, nullptr);
            enemy = Ship_Create(CLASS_BRIG, kEnemySide);
            Fleet_MakeLeader(enemy);
            enemy->header.x = flagship->x - 15'000;
            enemy->header.y = flagship->y;
            enemy->header.heading = 64;
            enemy->aiBytes[3] = kEngagingState;
            if (prepare) prepare();
        }
        ASSERT_TRUE(RunUntil([] { return gNextScreenInit.load() == Battle_ScreenInit; }));
        gNextScreenInit = SeededBattleInit;
        // The mouse waits where the battle screen shows nothing for it before the screen opens,
        // so that its first frames follow from the seeded entry alone.
        Input_SetMousePos(kRestX, kRestY);
        Disp_ResumeThread();
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_BATTLE && !gNextScreenInit.load(); }));
    }

    HeadlessDriver driver;
    ShipObject* enemy = nullptr;
};
