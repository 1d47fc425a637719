// The program over the demo folder with the real main loop and threads (fake clock): a new game
// opens the sea map, the crow's nest the sailing screen, where a hostile fleet closes in and the
// battle opens. There DETAILS folds the panel, SUIVRE follows the flagship, a click on the water
// sails it and the radar moves the view; the crow's nest button and Y go back to the
// sailing screen with the battle's pending pesos banked. A right press as the pointer lands on a
// ship opens the ship's window; the command windows close by their box, one at a time. Frames
// match goldens our own code wrote (BRINEMARK_WRITE_GOLDENS=1 rewrites them, see
// tests/seamap/golden_picture.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "battle/battle_screen.h"
#include "battle/battle_windows.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/core/text.h"
#include "engine/platform/surface.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/message_ticker.h"
#include "runtime/render_list.h"
#include "runtime/tuning.h"
#include "ships/ship_object.h"
#include "tests/battle/battle_run_fixture.h"

namespace {
constexpr uint32_t kKeyY = 'Y';
constexpr int32_t kPendingPesos = 750;
constexpr int32_t kCompactPanelTop = 32;
constexpr int32_t kAllShipsButton = 21;

// Where the last step put the object in the view's depth list: the point it is drawn about.
bool DrawPoint(const WorldObject* object, int32_t* x, int32_t* y) {
    LockGuard lock(gUiLock);
    for (int32_t i = 0; i < gRenderListB.count; ++i) {
        const RenderListEntry& entry = gRenderListB.entries[static_cast<size_t>(i)];
        if (entry.object != object) continue;
        *x = entry.screenX;
        *y = entry.screenY;
        return true;
    }
    return false;
}

WorldObject* Picked() {
    LockGuard lock(gUiLock);
    return gPickedObject;
}
}  // namespace

// The flagship selected, and a point of open water east of it, clear of its hull and of the
// windows a click there opens.
class BattleCommandRun : public BattleRun {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
        ASSERT_NO_FATAL_FAILURE(CloseInAHostileFleet());
        flagship = Camp_LiveFlagship();
        ASSERT_NE(flagship, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("BattleScreen", kAllShipsButton));
        ClipRect view{};
        ASSERT_TRUE(ElementRect("BattleScreen", kBattleViewElement, &view));
        waterX = (view.left + view.right) / 2 + 150;
        waterY = (view.top + view.bottom) / 2;
        ASSERT_NO_FATAL_FAILURE(PointAt(waterX, waterY));
        ASSERT_EQ(Picked(), nullptr) << "open water";
    }

    // The pointer at rest there once the input thread has seen it, and frames drawn under it.
    void PointAt(int32_t x, int32_t y) {
        Input_SetMousePos(x, y);
        const uint64_t reads = driver.backend.MouseReads();
        ASSERT_TRUE(WaitForInput([this, reads] { return driver.backend.MouseReads() > reads + 1; }));
        ASSERT_FALSE(driver.RunFrames(2));
    }

    // The pointer on the flagship's hull, the frames since having found it there.
    void RestOnTheFlagship() {
        int32_t x = 0;
        int32_t y = 0;
        ASSERT_TRUE(DrawPoint(flagship, &x, &y));
        ASSERT_NO_FATAL_FAILURE(PointAt(x, y));
        ASSERT_EQ(Picked(), flagship);
    }

    WorldObject* flagship = nullptr;
    int32_t waterX = 0;
    int32_t waterY = 0;
};

// A quick hand: the pointer lands on the ship and the button goes down in the same poll, before
// any frame has drawn the ship under it. The click acts on the ship, not on the water the last
// frame found under the pointer.
TEST_F(BattleCommandRun, APressAsThePointerLandsOnAShipOpensTheShipsWindow) {
    ASSERT_NO_FATAL_FAILURE(RestOnTheFlagship());
    ASSERT_NO_FATAL_FAILURE(PointAt(waterX, waterY));
    ASSERT_EQ(Picked(), nullptr);
    MouseState landAndPress{};
    landAndPress.absolute = true;
    ASSERT_TRUE(DrawPoint(flagship, &landAndPress.x, &landAndPress.y));
    landAndPress.buttons[1] = 0x80;
    driver.backend.ScriptMouse(landAndPress);
    ASSERT_TRUE(WaitForInput([] { return (gMouseButtons.load() & MOUSE_RIGHT) != 0; }));
    const uint64_t reads = driver.backend.MouseReads();
    ASSERT_TRUE(WaitForInput([this, reads] { return driver.backend.MouseReads() > reads + 1; }));
    EXPECT_TRUE(WindowOpen("FriendlyShipOrders"));
    EXPECT_FALSE(WindowOpen("ShipMove"));
    ASSERT_NO_FATAL_FAILURE(Release());
}

// The square in a command window's corner closes it, and a right click elsewhere shows the window
// of what lies there in place of the one open: one command window at a time.
TEST_F(BattleCommandRun, ACommandWindowClosesByItsBoxAndGivesWayToTheNextOne) {
    ASSERT_NO_FATAL_FAILURE(ClickAt(waterX, waterY, 1));
    ASSERT_TRUE(WindowOpen("ShipMove"));
    ASSERT_NO_FATAL_FAILURE(
        ClickElement([] { return Ui_FindWindowElement(Test_FindOpenWindow("ShipMove"), UIID_CLOSE); }));
    EXPECT_FALSE(WindowOpen("ShipMove"));

    ASSERT_NO_FATAL_FAILURE(ClickAt(waterX, waterY, 1));
    ASSERT_TRUE(WindowOpen("ShipMove"));
    ASSERT_NO_FATAL_FAILURE(RestOnTheFlagship());
    ASSERT_NO_FATAL_FAILURE(ClickAt(gMouseX.load(), gMouseY.load(), 1));
    EXPECT_TRUE(WindowOpen("FriendlyShipOrders"));
    EXPECT_FALSE(WindowOpen("ShipMove"));
}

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
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("BattleScreen", 20));
    EXPECT_FALSE(Flags_Any(FLAG_BATTLE_PANEL_EXPANDED));
    const bool following = Flags_Any(FLAG_FOLLOW_FOCUS);
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("BattleScreen", 23));
    EXPECT_NE(Flags_Any(FLAG_FOLLOW_FOCUS), following);
    ASSERT_NO_FATAL_FAILURE(RestMouse());
    ASSERT_FALSE(driver.RunFrames(5));
    // Only the folded panel under the flagship's name and bar: the frames the clicks took moved the
    // enemy and the radar's marks, and the bar follows the fight by a pixel or so.
    ExpectShownArea("battle_compact_panel.bmp",
                    {kPanelLeft, kCompactPanelTop, kPanelLeft + kPanelWidth - 1, kPanelHeight - 1});

    SCOPED_TRACE("a click on the water east of the flagship sails it there");
    ClipRect view;
    ASSERT_TRUE(ElementRect("BattleScreen", 100, &view));
    ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning((view.left + view.right) / 2 + 120, (view.top + view.bottom) / 2));
    EXPECT_EQ(flagship->statusText, 119);

    SCOPED_TRACE("the radar moves the view");
    const int32_t goalX = gCameraGoalX;
    ClipRect radar;
    ASSERT_TRUE(ElementRect("BattleScreen", 50, &radar));
    ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning(radar.left + 20, (radar.top + radar.bottom) / 2));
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
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("BattleScreen", 13));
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
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("PostSeaBattle1", 20));
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING && !gNextScreenInit.load(); }));
    EXPECT_EQ(flagship->pesos, pesos + kPendingPesos);
    EXPECT_EQ(flagship->lootPesos, 0);
}

// The ticker's messages move a few pixels a frame over the strip: each frame shows them only where
// they are, so once the last has gone the strip is as it was before the first came.
TEST_F(BattleRun, TheTickerStripShowsOnlyTheMessagesItHolds) {
    constexpr int kScrollFrames = 30;
    constexpr uint8_t kMessageSpeed = 2;
    ClipRect ticker{};
    const auto strip = [this, &ticker] {
        const Surface& frame = driver.backend.LastFrame();
        std::vector<uint8_t> pixels;
        for (int32_t y = ticker.top; y <= ticker.bottom; ++y) {
            const auto row = frame.memory.begin() + static_cast<ptrdiff_t>(y) * frame.pitch;
            pixels.insert(pixels.end(), row + ticker.left, row + ticker.right + 1);
        }
        return pixels;
    };
    ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
    ASSERT_NO_FATAL_FAILURE(CloseInAHostileFleet());
    ASSERT_TRUE(ElementRect("BattleScreen", kTickerStripId, &ticker));
    {
        LockGuard lock(gUiLock);
        Screen_TickerClear();
    }
    ASSERT_FALSE(driver.RunFrames(2));
    const std::vector<uint8_t> empty = strip();
    {
        // The demo configuration's speed: the run's own configuration may leave the messages still.
        LockGuard lock(gUiLock);
        gTuning.messageSpeed = kMessageSpeed;
        ASSERT_NE(Screen_TickerAdd("Jolly Rover", nullptr), nullptr);
    }
    ASSERT_TRUE(Until([&] { return strip() != empty; }, kScrollFrames)) << "the message shows";
    ASSERT_FALSE(driver.RunFrames(kScrollFrames / 10));
    {
        LockGuard lock(gUiLock);
        Screen_TickerClear();
    }
    ASSERT_FALSE(driver.RunFrames(2));
    EXPECT_EQ(strip(), empty) << "pixels left over from earlier frames";
}

namespace {
struct PanelTooltip {
    int32_t id;
    const char* text;
};
constexpr PanelTooltip kPanelTooltips[] = {{10, "Agrandir"},
                                           {11, "Réduire"},
                                           {12, "Ouvrir l'écran carte"},
                                           {13, "Ouvrir l'écran du nid de pie"},
                                           {14, "Ouvrir l'écran port sûr"},
                                           {20, "Donner plus d'informations"},
                                           {21, "Sélectionner tous les navires"},
                                           {22, "Sélectionner toutes les troupes"},
                                           {23, "Centrer la vue et suivre"}};
constexpr int32_t kSeaMapButton = 12;
constexpr int32_t kCrowsNestButton = 13;
constexpr int32_t kPortButton = 14;

bool Dimmed(int32_t id) {
    LockGuard lock(gUiLock);
    const UiElement* button = Ui_FindWindowElement(gScreenRootWindow, id);
    return button && (button->flags & EF_DISABLED);
}
}  // namespace

// The pointer resting on a panel button shows what the button does, whether the fight leaves the
// button usable or dims it: the screen-change buttons are dimmed while an enemy is close.
TEST_F(BattleRun, ThePointerRestingOnAPanelButtonShowsItsTooltipEnabledOrDimmed) {
    const auto expectTooltips = [this](bool leaveButtonsDimmed) {
        for (const PanelTooltip& button : kPanelTooltips) {
            // The port also needs a place at hand, which the open sea may not give.
            if (button.id == kSeaMapButton || button.id == kCrowsNestButton) {
                EXPECT_EQ(Dimmed(button.id), leaveButtonsDimmed) << button.id;
            }
            ClipRect r;
            ASSERT_TRUE(ElementRect("BattleScreen", button.id, &r));
            Input_SetMousePos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            const std::string wanted = Text_ToCp1252(button.text);
            EXPECT_TRUE(RunUntil([&wanted] {
                LockGuard lock(gUiLock);
                return gTooltipWindow && (gTooltipWindow->flags & WF_OPEN) && wanted == gTooltipText.data();
            })) << button.id
                << (Dimmed(button.id) ? " dimmed" : " enabled");
        }
    };
    ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
    ASSERT_NO_FATAL_FAILURE(CloseInAHostileFleet());
    ASSERT_TRUE(RunUntil([] { return Dimmed(kSeaMapButton) && Dimmed(kCrowsNestButton) && Dimmed(kPortButton); }));
    SCOPED_TRACE("the enemy close: the screen-change buttons dimmed");
    ASSERT_NO_FATAL_FAILURE(expectTooltips(true));

    {
        LockGuard lock(gUiLock);
        Obj_Destroy(&enemy->header);
    }
    ASSERT_TRUE(RunUntil([] { return !Dimmed(kSeaMapButton) && !Dimmed(kCrowsNestButton); }));
    SCOPED_TRACE("the enemy gone: the sea map and the crow's nest usable again");
    ASSERT_NO_FATAL_FAILURE(expectTooltips(false));
}
