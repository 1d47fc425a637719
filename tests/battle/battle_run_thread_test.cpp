// The program over the demo folder with the real main loop and threads (fake clock): a new game
// opens the sea map, the crow's nest the sailing screen, where a hostile fleet closes in and the
// battle opens. There DETAILS folds the panel, SUIVRE follows the flagship, a click on the water
// sails it and the radar moves the view; the crow's nest button and Y go back to the
// sailing screen with the battle's pending pesos banked. Frames match goldens our own code wrote
// (BRINEMARK_WRITE_GOLDENS=1 rewrites them, see tests/seamap/golden_picture.h).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "battle/battle_screen.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/menu_screen.h"
#include "game/startup.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/land_view.h"
#include "runtime/object_select.h"
#include "runtime/render_list.h"
#include "runtime/terrain_map.h"
#include "runtime/world_object.h"
#include "seamap/sail_screen.h"
#include "ships/fleet_ring.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "tests/seamap/golden_picture.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_game_folder.h"
#include "tools/demo_sailing.h"

namespace {
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr uint32_t kKeyY = 'Y';
constexpr int32_t kEnemySide = 3;
constexpr uint8_t kEngagingState = 7;
constexpr int32_t kPendingPesos = 750;
constexpr int32_t kPanelLeft = 600;
constexpr int32_t kPanelWidth = 200;
constexpr int32_t kPanelHeight = 280;

// Where the mouse waits while frames are compared: on the screen's fill between the radar's
// buttons, without hover, tooltip or cursor of its own and away from the edges that scroll the view.
constexpr int32_t kRestX = 780;
constexpr int32_t kRestY = 530;

// The screens entered from a known random state and step count, so that their frames repeat.
void SeededSailEnter() {
    Rand_Seed(1);
    gStepCounter = 0;
    Sail_Enter();
}

void SeededBattleInit() {
    Rand_Seed(2);
    gStepCounter = 0;
    Battle_ScreenInit();
}

class BattleRun : public ::testing::Test {
protected:
    BattleRun() {
        // The run's frames follow from its own start, whatever the program's other tests left: the
        // ships' phases (when each looks round for enemies) are dealt in creation order.
        Rand_Seed(1);
        gStepCounter = 0;
        gPhaseCounter = 0;
        Game_InstallHooks();
        EXPECT_TRUE(DemoFolder_WriteAll());
    }
    ~BattleRun() override {
        Obj_DestroyAll();
        gCampaign = CampaignState{};
        gSceneMode = 0;
    }

    bool RunUntil(const std::function<bool()>& condition) { return driver.RunUntil(condition); }

    bool ElementRect(const char* windowName, int32_t id, ClipRect* rect) {
        LockGuard lock(gUiLock);
        UiWindow* window = Test_FindOpenWindow(windowName);
        return window && Ui_ElementRect(Ui_FindWindowElement(window, id), rect);
    }

    // Presses and lets go of the left button at a screen point, waiting for the input thread to
    // see each edge.
    void ClickAt(int32_t x, int32_t y) {
        Input_SetMousePos(x, y);
        driver.backend.ScriptMouse({0, 0, 0, {0x80, 0, 0, 0}});
        ASSERT_TRUE(RunUntil([] { return (gMouseButtons.load() & 1) != 0; }));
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

    // The right-hand panel's window, the screen's top right corner.
    void ExpectPanel(const char* golden) {
        const Surface frame = driver.backend.LastFrame();
        ASSERT_GE(frame.width, kScreenWidth);
        ExpectGolden(golden, CropPicture(frame.memory.data(), frame.pitch, kPanelLeft, 0, kPanelWidth, kPanelHeight),
                     kPanelWidth, kPanelHeight);
    }

    void StartOnTheSailingScreen() {
        ASSERT_TRUE(driver.Start());
        Menu_StartNewGame(DemoSailing_NewGameSettings());
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && !gNextScreenInit.load(); }));
        {
            LockGuard lock(gUiLock);
            gNextScreenInit = SeededSailEnter;
        }
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING && !gNextScreenInit.load(); }));
    }

    // A brig of another side, its fleet's leader, west of the flagship and heading for it with the
    // engaging state: the sailing screen's next step opens the battle.
    void CloseInAHostileFleet() {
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
}  // namespace

TEST_F(BattleRun, AHostileFleetOpensTheBattleAndTheScreenAnswersItsControls) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
    ASSERT_NO_FATAL_FAILURE(CloseInAHostileFleet());
    ShipObject* flagship = Ship_From(Camp_LiveFlagship());
    ASSERT_NE(flagship, nullptr);

    SCOPED_TRACE("the screen as it opens: view, panel rows, radar, ticker and buttons");
    ASSERT_FALSE(driver.RunFrames(20));
    ExpectFrame("battle_open.bmp");

    SCOPED_TRACE("DETAILS folds the panel, SUIVRE follows the focus");
    ASSERT_TRUE(Flags_Any(FLAG_BATTLE_PANEL_EXPANDED));
    ASSERT_NO_FATAL_FAILURE(Click("BattleScreen", 20));
    EXPECT_FALSE(Flags_Any(FLAG_BATTLE_PANEL_EXPANDED));
    const bool following = Flags_Any(FLAG_FOLLOW_FOCUS);
    ASSERT_NO_FATAL_FAILURE(Click("BattleScreen", 23));
    EXPECT_NE(Flags_Any(FLAG_FOLLOW_FOCUS), following);
    ASSERT_NO_FATAL_FAILURE(RestMouse());
    ASSERT_FALSE(driver.RunFrames(5));
    // Only the panel: the frames the clicks took moved the enemy and the radar's marks.
    ExpectPanel("battle_compact_panel.bmp");

    SCOPED_TRACE("a click on the water east of the flagship sails it there");
    ClipRect view;
    ASSERT_TRUE(ElementRect("BattleScreen", 100, &view));
    ASSERT_NO_FATAL_FAILURE(ClickAt((view.left + view.right) / 2 + 120, (view.top + view.bottom) / 2));
    EXPECT_EQ(flagship->statusText, 119);

    SCOPED_TRACE("the radar moves the view");
    const int32_t goalX = gCameraGoalX;
    ClipRect radar;
    ASSERT_TRUE(ElementRect("BattleScreen", 50, &radar));
    ASSERT_NO_FATAL_FAILURE(ClickAt(radar.left + 20, (radar.top + radar.bottom) / 2));
    EXPECT_LT(gCameraGoalX, goalX);

    SCOPED_TRACE("with the enemy gone, the crow's nest and Y go back to the sailing screen, the pending pesos banked");
    const int32_t pesos = flagship->pesos;
    {
        LockGuard lock(gUiLock);
        Obj_Destroy(&enemy->header);
        flagship->lootPesos = kPendingPesos;
    }
    ASSERT_TRUE(RunUntil([] {
        LockGuard lock(gUiLock);
        const UiElement* nest = Ui_FindWindowElement(gScreenRootWindow, 13);
        return nest && !(nest->flags & EF_DISABLED);
    }));
    ASSERT_NO_FATAL_FAILURE(Click("BattleScreen", 13));
    ASSERT_TRUE(RunUntil([] {
        LockGuard lock(gUiLock);
        return Test_FindOpenWindow("LeavingConfirm") != nullptr;
    }));
    ASSERT_NO_FATAL_FAILURE(Key(kKeyY));
    // The leaving salvage window holds the switch back until its OK shares out what was picked up.
    ASSERT_TRUE(RunUntil([] {
        LockGuard lock(gUiLock);
        return Test_FindOpenWindow("PostSeaBattle1") != nullptr;
    }));
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    {
        LockGuard lock(gUiLock);
        UiWindow* salvage = Test_FindOpenWindow("PostSeaBattle1");
        ASSERT_NE(salvage, nullptr);
        // The demo layout's copy has no OK button of its own yet.
        UiElement ok;
        ok.id = 20;
        UiEvent event;
        event.code = UIEV_RELEASED;
        event.window = salvage;
        event.element = &ok;
        salvage->handler(&event);
    }
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING && !gNextScreenInit.load(); }));
    EXPECT_EQ(flagship->pesos, pesos + kPendingPesos);
    EXPECT_EQ(flagship->lootPesos, 0);
}
