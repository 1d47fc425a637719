// The battle screen's root window handler: the radar press, the cursor over the view, orders given
// by a release in the view, selection by Shift-clicks, the right press's command windows, the
// leave buttons and the land targets that go through the land battle's seams.
#include <gtest/gtest.h>

#include <array>

#include "battle/battle_hooks.h"
#include "engine/core/flags.h"
#include "engine/gfx/math.h"
#include "engine/gfx/mouse_state.h"
#include "runtime/campaign_screen.h"
#include "runtime/land_view.h"
#include "runtime/radar_scale.h"
#include "ships/land_orders.h"
#include "ships/ship_orders.h"
#include "tests/battle/battle_handler_fixture.h"

namespace {
// Pixel codes painted into the terrain by these tests; each trailing note gives the terrain class
// the code reads as, and the handler chooses its cursor and its orders by that class.
constexpr uint8_t kLandCode = 40;        // class 0
constexpr uint8_t kProbedCode = 72;      // class 5
constexpr uint8_t kWaterCode = 0;        // class 12
constexpr uint8_t kOpenGroundCode = 56;  // class 10

// Screen pixel (x, y) of the view is world point (16 (x - 16), 32 (y - 8)) with the camera at 0.
constexpr int32_t kWaterMouseX = 116;
// With the mapping above and the row kMouseY, column 216 is world (3,200, 3,200) and column 316 is
// (4,800, 3,200); land and open ground are painted at those points, and the water column at world
// x 1,600 is left unpainted.
constexpr int32_t kLandMouseX = 216;
constexpr int32_t kOpenGroundMouseX = 316;
// One row serves all three columns; (108 - 8) × 32 gives world y 3,200.
constexpr int32_t kMouseY = 108;

using BattleHandlerCursorTest = BattleHandlerTest;
}  // namespace

// Each case presses the radar at (dx, dy) from its corner. The camera goal becomes the radar
// origin plus the offset times the scale, less a fixed amount on each axis. For example, scale 512
// and dx 10 give 100,000 + 5,120 - 4,768 = 100,352.
TEST_F(BattleHandlerTest, RadarPressBringsThePressedPixelToTheViewCentre) {
    struct Case {
        int32_t scale;
        int32_t dx;
        int32_t dy;
    };
    for (const Case& c : std::array<Case, 2>{{{512, 10, 20}, {256, 139, 0}}}) {
        gRadarScale = c.scale;
        gRadarOriginX = 100'000;
        gRadarOriginY = 200'000;
        // Follow-focus is set before every press, so the check below shows that the press itself
        // clears it.
        Flags_Set(FLAG_FOLLOW_FOCUS);
        SendTo(UIEV_ACTIVATED, 50, kRadarRect.left + c.dx, kRadarRect.top + c.dy);
        EXPECT_EQ(gCameraGoalX, 100'000 + c.dx * c.scale - 4768) << c.scale;
        EXPECT_EQ(gCameraGoalY, 200'000 + c.dy * c.scale - 9184) << c.scale;
        EXPECT_FALSE(Flags_Any(FLAG_FOLLOW_FOCUS));
    }
}

// Each case sets the selection, the picked object and the mouse buttons, then sends one tick to
// the view element at the case's column and reads the cursor shape the handler left.
TEST_F(BattleHandlerCursorTest, CursorFollowsWhatLiesUnderTheMouse) {
    Paint(16 * (kLandMouseX - 16), 32 * (kMouseY - 8), 300, kLandCode);
    Paint(16 * (kOpenGroundMouseX - 16), 32 * (kMouseY - 8), 300, kOpenGroundCode);
    ShipObject* own = ShipAt(CLASS_FRIGATE, 1000, 1000);
    // The brig is made with side 2, so it counts as an enemy of the frigate.
    WorldObject* enemy = Ship_Object(ShipAt(CLASS_BRIG, 5000, 1000, 2));
    WorldObject* townsman = Unit(4, 1);
    WorldObject* chest = Obj_Create(OBJ_BEACON);
    WorldObject* building = Obj_Create(OBJ_BUILDING);
    struct Case {
        const char* what;
        WorldObject* picked;
        bool selection;
        int32_t mouseX;
        uint8_t buttons;
        int cursor;
    };
    // In the first case a left drag with no target wins over the enemy under the mouse. The two
    // "nothing selected" cases run with an empty selection; every other case has the frigate
    // selected.
    const std::array<Case, 11> cases{{
        {"dragging with no target", enemy, true, kWaterMouseX, MOUSE_LEFT | MOUSE_LEFT_DRAGGED, 8},
        {"own ship", Ship_Object(own), false, kWaterMouseX, 0, 13},
        {"enemy, nothing selected", enemy, false, kWaterMouseX, 0, 7},
        {"enemy ship", enemy, true, kWaterMouseX, 0, 1},
        {"beacon", chest, true, kWaterMouseX, 0, 13},
        {"town unit", townsman, true, kWaterMouseX, 0, 1},
        {"building, no pirates selected", building, true, kWaterMouseX, 0, 7},
        {"nothing, nothing selected", nullptr, false, kLandMouseX, 0, 8},
        {"land", nullptr, true, kLandMouseX, 0, 20},
        {"open ground", nullptr, true, kOpenGroundMouseX, 0, 6},
        {"water", nullptr, true, kWaterMouseX, 0, 6},
    }};
    for (const Case& c : cases) {
        // The selection is cleared each round, so only the frigate is ever selected, and only when
        // the case asks for it.
        Obj_ClearSelection();
        if (c.selection) Obj_AddToSelection(Ship_Object(own));
        gPickedObject = c.picked;
        UiEvent event =
            Event(UIEV_TICK, Ui_FindWindowElement(gScreenRootWindow, kBattleViewElement), c.mouseX, kMouseY);
        event.buttons = c.buttons;
        // The shape is reset to 0 before each tick, so a value left by the previous case cannot
        // pass the check.
        gCursorShape = 0;
        Send(event);
        EXPECT_EQ(gCursorShape, c.cursor) << c.what;
    }
}

// With both ships selected, one release in the view takes the ground point from gMouseGroundX/Y
// and stores it as the order point. The frigate is then given a heading toward that point, while
// the rowing boat is given a go-to with the point itself as its data.
TEST_F(BattleHandlerTest, ReleaseOnWaterSailsTheFrigateOnAHeadingAndRowsTheBoatToThePoint) {
    ShipObject* frigate = ShipAt(CLASS_FRIGATE, 20'000, 20'000);
    ShipObject* boat = ShipAt(CLASS_ROWING_BOAT, 30'000, 20'000);
    Obj_AddToSelection(Ship_Object(frigate));
    Obj_AddToSelection(Ship_Object(boat));
    gMouseGroundX = 20'000;
    gMouseGroundY = 60'000;
    SendTo(UIEV_RELEASED, kBattleViewElement);
    EXPECT_EQ(gOrderPoint.x, 20'000);
    EXPECT_EQ(gOrderPoint.y, 60'000);

    const BehaviourNode* heading = frigate->header.root.current;
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->routine, Order_SailHeading);
    EXPECT_EQ(heading->orderCode, ORDER_PLAYER_HEADING);
    // The heading is computed on coordinates shifted right by 4, target first and then the ship:
    // 20,000 >> 4 = 1,250 and 60,000 >> 4 = 3,750.
    EXPECT_EQ(frigate->wantedHeading, Math_HeadingTo(20'000 >> 4, 60'000 >> 4, 20'000 >> 4, 20'000 >> 4));
    EXPECT_EQ(frigate->statusText, 119);
    EXPECT_TRUE(frigate->header.flags & OF_MOVING);

    const BehaviourNode* row = boat->header.root.current;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->routine, Order_GoTo);
    EXPECT_EQ(row->orderCode, ORDER_HALT);
    EXPECT_EQ(row->data[0], 20'000);
    EXPECT_EQ(row->data[1], 60'000);
    EXPECT_EQ(boat->statusText, 121);
}

// A click on the shore line sends the ships to the first water at 5,120 units in the four
// directions; with none they get nothing.
TEST_F(BattleHandlerTest, ShoreClickSendsShipsToTheFirstWaterProbe) {
    const MathPoint click{80'000, 80'000};
    MathPoint south{};
    // The probe sits at angle 128 and 5,120 units from the click, and it is the only one of the
    // four directions that is ever painted as water.
    Math_PolarOffset(click.x, click.y, 128, 5120, &south.x, &south.y);
    // The test runs once with water at the probe and once without. Each pass repaints the land and
    // makes a new selected ship.
    for (const bool water : {true, false}) {
        // A wide patch of land is painted around the click, then a small patch of the probed code
        // right under it, so the click itself reads as the class-5 shore.
        Paint(click.x, click.y, 8000, kLandCode);
        Paint(click.x, click.y, 200, kProbedCode);
        if (water) Paint(south.x, south.y, 300, kWaterCode);
        ShipObject* ship = ShipAt(CLASS_BRIG, 40'000, 40'000);
        Obj_ClearSelection();
        Obj_AddToSelection(Ship_Object(ship));
        // The current node is kept so the dry pass can show that the release left the ship's
        // behaviour as it was.
        const BehaviourNode* before = ship->header.root.current;
        gMouseGroundX = click.x;
        gMouseGroundY = click.y;
        SendTo(UIEV_RELEASED, kBattleViewElement);
        if (!water) {
            EXPECT_EQ(ship->header.root.current, before);
            // Comparing against 121, the value the go-to pass sets, shows that no order text was
            // written.
            EXPECT_NE(ship->statusText, 121);
            continue;
        }
        const BehaviourNode* goTo = ship->header.root.current;
        ASSERT_NE(goTo, nullptr);
        EXPECT_EQ(goTo->routine, Order_GoTo);
        EXPECT_EQ(goTo->orderCode, ORDER_REGROUP);
        EXPECT_EQ(goTo->data[0], south.x);
        EXPECT_EQ(goTo->data[1], south.y);
        EXPECT_EQ(ship->statusText, 121);
    }
}

// Each press sends a left press at a fixed point; only the picked object and the Shift key change.
// A Shift-press on a kind-12 unit is refused and one on a kind-13 unit is accepted. Shift on the
// already-selected flagship removes it but still makes it the command target. A plain press
// replaces the selection, and a plain press on nothing clears the command target.
TEST_F(BattleHandlerTest, ShiftClickAddsOnlyLandingUnitsAndRemovesTheSelected) {
    ShipObject* flagship = ShipAt(CLASS_FRIGATE, 1000, 1000);
    ShipObject* other = ShipAt(CLASS_SLOOP, 3000, 1000);
    WorldObject* townsman = Unit(12);
    WorldObject* pirate = Unit(13);
    auto press = [](WorldObject* picked, bool shift) {
        // The whole held-key mask is overwritten, so Shift is the only key held, or none at all.
        gHeldKeys = shift ? uint64_t{HELD_SHIFT} : 0;
        gPickedObject = picked;
        SendTo(UIEV_ACTIVATED, kBattleViewElement, 100, 100, MOUSE_LEFT_PRESSED);
    };
    press(Ship_Object(flagship), false);
    press(townsman, true);
    EXPECT_FALSE(townsman->flags & OF_SELECTED) << "kind 12 is no landing unit";
    press(pirate, true);
    EXPECT_TRUE(pirate->flags & OF_SELECTED);
    press(Ship_Object(flagship), true);
    EXPECT_FALSE(flagship->header.flags & OF_SELECTED) << "a selected object leaves";
    EXPECT_EQ(Obj_Resolve(gCommandTarget), Ship_Object(flagship));
    press(Ship_Object(other), false);
    // gSelectedObjects heads a list chained through nextSelected, so a null link after "other"
    // means it is the only selected object.
    EXPECT_EQ(gSelectedObjects, Ship_Object(other));
    EXPECT_EQ(other->header.nextSelected, nullptr) << "without Shift the click selects only it";
    press(nullptr, false);
    EXPECT_EQ(Obj_Resolve(gCommandTarget), nullptr);
}

// Only the frigate is selected. Each right press on a picked ship must open the window named by
// the case and make that ship the command target.
TEST_F(BattleHandlerTest, RightPressOnAShipOpensTheWindowOfItsSideAndClass) {
    ShipObject* selected = ShipAt(CLASS_FRIGATE, 1000, 1000);
    ShipObject* unselected = ShipAt(CLASS_SLOOP, 3000, 1000);
    ShipObject* boat = ShipAt(CLASS_ROWING_BOAT, 5000, 1000);
    ShipObject* enemy = ShipAt(CLASS_BRIG, 9000, 1000, 2);
    Obj_AddToSelection(Ship_Object(selected));
    struct Case {
        ShipObject* ship;
        bool ctrl;
        BattleWindow window;
    };
    // The sloop appears twice: without Ctrl it opens the dock window, and with Ctrl it opens the
    // sloop attack window.
    for (const Case& c : std::array<Case, 5>{{{selected, false, BW_FRIENDLY_SHIP_ORDERS},
                                              {unselected, false, BW_DOCK_SHIP},
                                              {boat, false, BW_ROWING_BOAT_ORDERS},
                                              {enemy, false, BW_BRIG_ATTACK},
                                              {unselected, true, BW_SLOOP_ATTACK}}}) {
        gHeldKeys = c.ctrl ? uint64_t{HELD_CTRL} : 0;
        gPickedObject = Ship_Object(c.ship);
        SendTo(UIEV_RIGHT_PRESS, kBattleViewElement);
        EXPECT_TRUE(IsOpen(c.window)) << c.window;
        EXPECT_EQ(Obj_Resolve(gCommandTarget), Ship_Object(c.ship));
        // The window is closed after each case so the next case starts with every window shut.
        Ui_CloseWindow(gBattleWindows[c.window]);
    }
}

// Buttons 12, 13 and 14 lead to the sea map, sailing and port screens, each with its own reason.
// While ransom heads are held, the release opens the press-men window and does not touch the
// screen target. Once the heads drop to 0, the same release changes the screen.
TEST_F(BattleHandlerTest, LeavingWithCapturedTownspeopleOpensPressMenInstead) {
    struct Case {
        int32_t button;
        int32_t target;
        int32_t reason;
    };
    for (const Case& c :
         std::array<Case, 3>{{{12, SCREEN_SEA_MAP, 11}, {13, SCREEN_SAILING, 8}, {14, SCREEN_PORT, 9}}}) {
        // The target is reset to -1 so that any value written by the release shows up.
        gScreenChangeTarget = -1;
        gLandFightActive = 1;
        gRansomHeads = 3;
        SendTo(UIEV_RELEASED, c.button);
        EXPECT_TRUE(IsOpen(BW_PRESS_MEN));
        EXPECT_EQ(gScreenChangeTarget, -1);
        Ui_CloseWindow(gBattleWindows[BW_PRESS_MEN]);
        gRansomHeads = 0;
        SendTo(UIEV_RELEASED, c.button);
        EXPECT_FALSE(IsOpen(BW_PRESS_MEN));
        EXPECT_EQ(gScreenChangeTarget, c.target);
        EXPECT_EQ(gScreenChangeReason, c.reason);
    }
}

// Until the land battle is built its orders do nothing; the handler still picks the target.
TEST_F(BattleHandlerTest, LandTargetsBecomeTheCommandTargetWithoutOrders) {
    // A ship and a kind-13 unit are selected. Each target gets a left press, which must make it
    // the command target, and then a right press.
    ShipObject* ship = ShipAt(CLASS_FRIGATE, 1000, 1000);
    Obj_AddToSelection(Ship_Object(ship));
    Obj_AddToSelection(Unit(13));
    WorldObject* chest = Obj_Create(OBJ_BEACON);
    // The beacon's kind is written through a Beacon cast to make it a treasure chest, which is
    // what the right press answers with the chest window.
    reinterpret_cast<Beacon*>(chest)->kind = kBeaconTreasureChest;
    for (WorldObject* target :
         {Unit(20, 1), Unit(4, 1), Obj_Create(OBJ_BUILDING), chest, Obj_Create(OBJ_MISSION_PERSON)}) {
        gPickedObject = target;
        SendTo(UIEV_ACTIVATED, kBattleViewElement, 100, 100, MOUSE_LEFT_PRESSED);
        EXPECT_EQ(Obj_Resolve(gCommandTarget), target);
        // Windows opened by the right presses are never closed, so the checks after the loop see
        // everything the five presses left open.
        SendTo(UIEV_RIGHT_PRESS, kBattleViewElement);
    }
    EXPECT_TRUE(IsOpen(BW_TREASURE_CHEST));
    EXPECT_FALSE(IsOpen(BW_BUILDING_ATTACK)) << "no pirates are selected";
}

// With a ship under the mouse, the button focuses that ship and turns following on. With nothing
// under it, following is turned off and the focus falls back to gPlayerFlagship.
TEST_F(BattleHandlerTest, FollowButtonFocusesTheObjectUnderTheMouse) {
    ShipObject* flagship = ShipAt(CLASS_FRIGATE, 1000, 1000);
    gPlayerFlagship = Ship_Object(flagship);
    ShipObject* other = ShipAt(CLASS_SLOOP, 3000, 1000);
    gPickedObject = Ship_Object(other);
    SendTo(UIEV_ACTIVATED, kFollowButtonId);
    EXPECT_EQ(gFocusObject, Ship_Object(other));
    EXPECT_TRUE(Flags_Any(FLAG_FOLLOW_FOCUS));
    gPickedObject = nullptr;
    SendTo(UIEV_ACTIVATED, kFollowButtonId);
    EXPECT_FALSE(Flags_Any(FLAG_FOLLOW_FOCUS));
    EXPECT_EQ(gFocusObject, Ship_Object(flagship)) << "nothing selected: the flagship";
}

// The world's base asks the screen where the mouse is: over the view (picking), or where the view
// may scroll at the screen's edge (not on the ticker, not while a button is down).
TEST_F(BattleHandlerTest, RuntimeHooksTellWhereTheMouseIs) {
    UiElement* view = Ui_FindWindowElement(gScreenRootWindow, kBattleViewElement);
    UiElement* ticker = Ui_FindWindowElement(gScreenRootWindow, 75);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(ticker, nullptr);
    struct Case {
        UiWindow* window;
        UiElement* hot;
        uint8_t buttons;
        bool overView;
        bool scrolls;
    };
    // In the view with no button down, both answers are true, and any button stops only the
    // scrolling. The ticker blocks both answers. With no hot element, scrolling is allowed but not
    // picking. The view under another window, the ship-move window, blocks both.
    const Case cases[] = {
        {gScreenRootWindow, view, 0, true, true},
        {gScreenRootWindow, view, 1, true, false},
        {gScreenRootWindow, ticker, 0, false, false},
        {gScreenRootWindow, nullptr, 0, false, true},
        {gBattleWindows[BW_SHIP_MOVE], view, 0, false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        gUiMouseWindow = cases[i].window;
        gUiHotElement = cases[i].hot;
        gMouseButtons = cases[i].buttons;
        EXPECT_EQ(Battle_MouseOverWorldView(), cases[i].overView) << i;
        EXPECT_EQ(Battle_EdgeScrollAllowed(), cases[i].scrolls) << i;
    }
    // The UI globals are put back so later tests don't start with a hot view element or a held
    // button.
    gUiMouseWindow = nullptr;
    gUiHotElement = nullptr;
    gMouseButtons = 0;
}
