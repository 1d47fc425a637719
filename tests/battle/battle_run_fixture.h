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
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/menu_screen.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/radar_scale.h"
#include "runtime/world_object.h"
#include "seamap/sail_dial.h"
#include "ships/fleet_ring.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "tests/support/main_loop_run.h"
#include "tools/demo_sailing.h"

class BattleRun : public MainLoopRun {
protected:
    static constexpr int32_t kEnemySide = 3;
    static constexpr uint8_t kEngagingState = 7;
    static constexpr int32_t kPanelLeft = 600;
    static constexpr int32_t kPanelWidth = 200;
    static constexpr int32_t kPanelHeight = 280;
    // Where the mouse waits while frames are compared: on the screen's fill between the radar's
    // buttons, without hover, tooltip or cursor of its own and away from the edges that scroll the view.
    static constexpr int32_t kRestX = 780;
    static constexpr int32_t kRestY = 530;

    // The run's frames follow from its own start, whatever the program's other tests left: the
    // ships' phases (when each looks round for enemies) are dealt in creation order.
    BattleRun() : MainLoopRun(kRestX, kRestY) {
        gPhaseCounter = 0;
        // The radar keeps its scale and last origin between screens: a run after another starts as the first did.
        gRadarScale = 512;
        gRadarOriginX = gRadarOriginY = gRadarPrevX = gRadarPrevY = 0;
        gRadarRedraw = false;
    }

    // The sailing screen's nearest-fleet marker, clicked once it has turned to the fleet's bearing.
    void ClickTheNearestFleetMarker() {
        constexpr int32_t kNearestFleetMarker = 204;
        ASSERT_TRUE(RunUntil([] {
            LockGuard lock(gUiLock);
            const UiElement* marker = Ui_FindWindowElement(gScreenRootWindow, kNearestFleetMarker);
            const DialMarker& dial = gDialMarkers[kDialFleet];
            return marker && !(marker->flags & EF_HIDDEN) && dial.shownBearing == dial.targetBearing;
        }));
        ClipRect r;
        ASSERT_TRUE(ElementRect("SailingScreen", kNearestFleetMarker, &r));
        ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning((r.left + r.right) / 2, (r.top + r.bottom) / 2));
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
        const int32_t travel = (slider.right - slider.left) - (thumb.right - thumb.left);
        ASSERT_GE(travel, positions - 1) << id;
        const int32_t y = (thumb.top + thumb.bottom) / 2;
        Input_SetMousePos(thumb.left, y);
        MouseState pressed{};
        pressed.buttons[0] = 0x80;
        driver.backend.ScriptMouse(pressed);
        ASSERT_TRUE(RunUntil([] {
            LockGuard lock(gUiLock);
            return gUiInputState == UIST_DRAG_SLIDER;
        }));
        // The pixel nearest the thumb's place for the value: the drag takes the position nearest
        // the pointer.
        const int32_t steps = std::max(positions - 1, 1);
        Input_SetMousePos(slider.left + (2 * value * travel + steps) / (2 * steps), y);
        ASSERT_TRUE(RunUntil([windowName, id, value] {
            LockGuard lock(gUiLock);
            UiWindow* window = Test_FindOpenWindow(windowName);
            return window && Ui_FindWindowElement(window, id)->value == value;
        }));
        driver.backend.ScriptMouse({0, 0, 0, {}});
        ASSERT_TRUE(RunUntil([] { return gMouseButtons.load() == 0; }));
        ASSERT_FALSE(driver.RunFrames(2));
    }

    void RestMouse() {
        Input_SetMousePos(kRestX, kRestY);
        ASSERT_TRUE(RunUntil([] {
            LockGuard lock(gUiLock);
            return gUiHotElement == nullptr || gUiHotElement->id < 0 || gUiHotElement->id == 31;
        }));
    }

    // A window alone once the mouse rests and two frames have drawn it.
    void Shoot(const char* window, const char* golden) {
        ASSERT_NO_FATAL_FAILURE(RestMouse());
        ASSERT_FALSE(driver.RunFrames(2));
        ExpectWindow(window, golden);
    }

    // The whole screen as the display thread showed it last.
    void ExpectFrame(const char* golden) {
        ExpectShownArea(golden, {0, 0, main_loop_run::kScreenWidth - 1, main_loop_run::kScreenHeight - 1});
    }

    // The right-hand panel's window, the screen's top right corner.
    void ExpectPanel(const char* golden) {
        ExpectShownArea(golden, {kPanelLeft, 0, kPanelLeft + kPanelWidth - 1, kPanelHeight - 1});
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
            gNextScreenInit = main_loop_run::SeededSailEnter;
        }
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING && !gNextScreenInit.load(); }));
    }

    // A brig of another side, its fleet's leader, at (dx, dy) from the flagship and heading east.
    // Called under the lock with the display thread held.
    void PlaceHostileBrig(int32_t dx, int32_t dy) {
        const WorldObject* flagship = Camp_LiveFlagship();
        ASSERT_NE(flagship, nullptr);
        enemy = Ship_Create(CLASS_BRIG, kEnemySide);
        Fleet_MakeLeader(enemy);
        enemy->header.x = flagship->x + dx;
        enemy->header.y = flagship->y + dy;
        enemy->header.heading = 64;
    }

    // A hostile brig west of the flagship and heading for it with the engaging state: the sailing
    // screen's next step opens the battle. `prepare` runs under the lock with the display thread
    // held, for what the run needs besides.
    void CloseInAHostileFleet(const std::function<void()>& prepare = {}) {
        Disp_SuspendThread();
        {
            LockGuard lock(gUiLock);
            ASSERT_NO_FATAL_FAILURE(PlaceHostileBrig(-15'000, 0));
            enemy->aiBytes[3] = kEngagingState;
            if (prepare) prepare();
        }
        ASSERT_TRUE(RunUntil([] { return gNextScreenInit.load() == Battle_ScreenInit; }));
        gNextScreenInit = main_loop_run::SeededBattleInit;
        // The mouse waits where the battle screen shows nothing for it before the screen opens,
        // so that its first frames follow from the seeded entry alone.
        Input_SetMousePos(kRestX, kRestY);
        Disp_ResumeThread();
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_BATTLE && !gNextScreenInit.load(); }));
    }

    ShipObject* enemy = nullptr;
};
