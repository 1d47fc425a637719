/*
 * Drives Input_GameKeyDown through the game's key handler and checks what each key does on each
 * screen: the gun keys, cruise speeds, setting sail, pause, radar zoom, the battle panel, logbook
 * pages, the follow button and Escape on the start-up screen. Firing and forming up go through
 * gGameKeyActions, which the fixture points at recorders so tests can read the calls. The fixture
 * clears flags, held keys, selection and objects before and after each test, because the handler
 * reads all of them.
 */
#include "game/game_keys.h"

#include <gtest/gtest.h>

#include "battle/battle_handler.h"
#include "battle/battle_messages.h"
#include "battle/battle_screen.h"
#include "battle/battle_windows.h"
#include "battle/mission_message.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_windows.h"
#include "frontend/logbook.h"
#include "frontend/menu_screen.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/clock.h"
#include "runtime/object_select.h"
#include "runtime/pause_window.h"
#include "runtime/radar_scale.h"
#include "runtime/tuning.h"
#include "ships/combat_gunnery.h"
#include "ships/fleet_ring.h"
#include "ships/land_objects.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/ships/order_ring.h"

namespace {
// One recorded fire call: the firing ship, its fire mask and the aimed point; the default
// operator== lets whole call lists be compared.
struct Shot {
    WorldObject* ship;
    int32_t mask, x, y;
    bool operator==(const Shot&) const = default;
};
std::vector<Shot> sShots;
// Stands in for the fire action; it records the call and reports success.
bool RecordShot(WorldObject* ship, WorldObject*, int32_t mask, int32_t x, int32_t y) {
    sShots.push_back({ship, mask, x, y});
    return true;
}
// Counts calls to the form-up action.
int sFormUps = 0;
// Callback-table entries expected at the front of the flagship's and the escort's order rings when
// the fleet sets sail.
constexpr int32_t kSailHeadingEntry = 67;
constexpr int32_t kKeepStationEntry = 70;

class GameKeysTest : public GuiFixture {
protected:
    // Starts every test on the battle screen with no flags, no held keys, no flagship and no
    // objects, with both key actions routed to the recorders above.
    GameKeysTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Recorded().clear();
        sShots.clear();
        sFormUps = 0;
        gFlags = 0;
        gHeldKeys = 0;
        gPlayerFlagship = nullptr;
        gGameHooks.gameKeyDown = Game_KeyDown;
        gGameKeyActions = {RecordShot, [](WorldObject*) { ++sFormUps; }};
        gScreenId = SCREEN_BATTLE;
    }
    // Puts back the default key actions and clears the UI globals a test may have pointed at its
    // own windows, so no later test sees a dangling pointer.
    ~GameKeysTest() override {
        gGameKeyActions = Keys_DefaultActions();
        gGameHooks.gameKeyDown = nullptr;
        Obj_ClearSelection();
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gFocusObject = nullptr;
        gScreenRootWindow = nullptr;
        gActivePanel = gMainMenuPanel = nullptr;
        gFlags = 0;
        gHeldKeys = 0;
    }

    // Creates a ship with Ship_Create(2, 1) and places it; side defaults to the player's.
    ShipObject* MakeShip(int32_t x, int32_t y, uint8_t side = kSidePlayer) {
        ShipObject* ship = Ship_Create(2, 1);
        ship->header.x = x;
        ship->header.y = y;
        ship->header.side = side;
        return ship;
    }
    // Creates a building of the given type with its damage set, so tests can place buildings that
    // are worn, cannot be destroyed or are out of range.
    WorldObject* MakeBuilding(uint32_t type, int32_t x, int32_t y, uint16_t damage = 0) {
        WorldObject* o = Obj_Create(OBJ_BUILDING);
        Building* b = Land_AsBuilding(o);
        b->buildingType = type;
        b->damage = damage;
        o->x = x;
        o->y = y;
        return o;
    }
    // Sets both the focus object and FLAG_FOLLOW_FOCUS; in these tests the keys act on the focus
    // ship only while the flag is set.
    void Focus(ShipObject* ship) {
        gFocusObject = &ship->header;
        Flags_Set(FLAG_FOLLOW_FOCUS);
    }
    static void Press(uint32_t key) { Input_GameKeyDown(key); }
};
}  // namespace

// Enter first fires at will, then fires at one building per side. On starboard the barn at 20,000
// is nearer than the church at 30,000, and neither the dry yard nor the half-strength prison is
// chosen, although both are nearer. On port only the barracks at -40,000 is within range.
TEST_F(GameKeysTest, EnterFiresAtWillThenAtTheNearestBuildingOnEachSide) {
    ShipObject* ship = MakeShip(0, 0);  // heading 0: north
    Focus(ship);
    // A range of 100,000 keeps every building but the one at -500,000 within reach.
    gTuning.gunRangeMax = 100'000;
    MakeBuilding(5, 30'000, 0);      // church, east: starboard
    MakeBuilding(0, 20'000, 1'000);  // barn, nearer on the starboard side
    MakeBuilding(10, 10'000, 0);     // dry yard: cannot be destroyed
    MakeBuilding(7, 5'000, 0, 150);  // prison at half its strength of 300
    MakeBuilding(1, -40'000, 0);     // barracks, west: port
    MakeBuilding(1, -500'000, 0);    // out of range
    MakeBuilding(1, 0, -20'000);     // ahead: in neither arc
    Press(VKEY_RETURN);
    const std::vector<Shot> expected = {{&ship->header, kFireAtWill, 0, 0},
                                        {&ship->header, kFireAtPoint, 20'000, 1'000},
                                        {&ship->header, kFireAtPoint, -40'000, 0}};
    EXPECT_EQ(sShots, expected);

    sShots.clear();
    Press(VKEY_SPACE);
    EXPECT_EQ(sShots, expected) << "Space fires as Enter in battle";
}

// With no focus ship the keys fire the selected ships, and only those of the player's side: the
// side-2 ship in the selection never fires.
TEST_F(GameKeysTest, GunKeysFireTheFocusShipOrElseThePlayersSelectedShips) {
    ShipObject* mine = MakeShip(0, 0);
    ShipObject* theirs = MakeShip(0, 0, 2);
    Press(VKEY_RETURN);
    EXPECT_TRUE(sShots.empty()) << "no selection and no focus ship";
    Obj_AddToSelection(&mine->header);
    Obj_AddToSelection(&theirs->header);
    // Each of Q, A and Z fires with its own mask and no aimed point.
    for (auto [key, mask] : {std::pair{VKEY_Q, kFireMaskQ}, {VKEY_A, kFireMaskA}, {VKEY_Z, kFireMaskZ}}) {
        sShots.clear();
        Press(key);
        EXPECT_EQ(sShots, (std::vector<Shot>{{&mine->header, mask, 0, 0}})) << key;
    }
    Flags_Set(FLAG_PAUSED);
    sShots.clear();
    Press(VKEY_Q);
    Press(VKEY_RETURN);
    EXPECT_TRUE(sShots.empty()) << "nothing fires while paused";
}

// The expected target 4, reason 1 and value 1 are the screen-change request that Enter makes on
// the sailing screen.
TEST_F(GameKeysTest, EnterOnTheSailingScreenAsksToGoIntoBattle) {
    gScreenId = SCREEN_SAILING;
    gScreenChangeTarget = gScreenChangeReason = 0;
    Press(VKEY_SPACE);
    EXPECT_EQ(gScreenChangeTarget, 0) << "Space is a battle key only";
    Press(VKEY_RETURN);
    EXPECT_EQ(gScreenChangeTarget, 4);
    EXPECT_EQ(gScreenChangeReason, 1);
    EXPECT_EQ(gScreenChangeValue, 1);
}

// Up and Down move the focus ship's cruise speed by one speedStep; with the follow flag cleared,
// Page Up and Page Down do the same for the selected ship.
TEST_F(GameKeysTest, ArrowsAndPageKeysChangeCruiseSpeeds) {
    ShipObject* ship = MakeShip(0, 0);
    ship->cruiseSpeed = 50;
    Press(VKEY_UP);
    EXPECT_EQ(ship->cruiseSpeed, 50) << "no focus ship";
    // The held-key bit is set even when no ship changes speed.
    EXPECT_EQ(gHeldKeys, HELD_UP) << "the Up bit is set in every case";
    Focus(ship);
    Press(VKEY_UP);
    EXPECT_EQ(ship->cruiseSpeed, 50 + gTuning.speedStep);
    Press(VKEY_DOWN);
    EXPECT_EQ(ship->cruiseSpeed, 50);
    Flags_Clear(FLAG_FOLLOW_FOCUS);
    Obj_AddToSelection(&ship->header);
    Press(VKEY_PRIOR);
    EXPECT_EQ(ship->cruiseSpeed, 50 + gTuning.speedStep);
    Press(VKEY_NEXT);
    EXPECT_EQ(ship->cruiseSpeed, 50);
}

// When the fleet is stopped, the first Page Up calls the form-up action once and clears
// sail-to-point. It sets every ship to one speedStep with its current speed at 0 (the flagship's 9
// included), marks it moving and lifts the escort's anchor. The second Page Up only adds a step,
// so the escort reaches 2 * speedStep.
TEST_F(GameKeysTest, PageUpOnTheSailingScreenSetsTheFleetSailingOrSpeedsItUp) {
    gScreenId = SCREEN_SAILING;
    ShipObject* flagship = MakeShip(0, 0);
    ShipObject* escort = MakeShip(0, 0);
    Fleet_Join(escort, flagship);
    gPlayerFlagship = &flagship->header;
    escort->header.flags |= OF_ANCHORED;
    flagship->currentSpeed = 9;
    Flags_Set(FLAG_SAIL_TO_POINT);
    Press(VKEY_NEXT);
    EXPECT_EQ(sFormUps, 0) << "PgDn does not set sail";
    Press(VKEY_PRIOR);
    EXPECT_EQ(sFormUps, 1);
    EXPECT_FALSE(Flags_Any(FLAG_SAIL_TO_POINT));
    for (ShipObject* ship : {flagship, escort}) {
        EXPECT_EQ(ship->cruiseSpeed, gTuning.speedStep);
        EXPECT_EQ(ship->currentSpeed, 0);
        EXPECT_EQ(ship->header.flags & (OF_MOVING | OF_ANCHORED), OF_MOVING);
    }
    Press(VKEY_PRIOR);
    EXPECT_EQ(escort->cruiseSpeed, 2 * gTuning.speedStep) << "under way: every ship one step up";
    EXPECT_EQ(sFormUps, 1);
}

// Uses the real form-up action: the flagship keeps heading 96 and heads its ring with the
// sail-heading entry (data 0), while the escort heads its ring with a keep-station order.
TEST_F(GameKeysTest, SettingSailFormsTheFleetUpBehindTheFlagshipSailingOnItsHeading) {
    gScreenId = SCREEN_SAILING;
    gGameKeyActions.formUpAndSail = Keys_DefaultActions().formUpAndSail;
    ShipObject* flagship = MakeShip(0, 0);
    ShipObject* escort = MakeShip(2048, 0);
    Fleet_Join(escort, flagship);
    gPlayerFlagship = &flagship->header;
    flagship->header.heading = 96;
    Press(VKEY_PRIOR);
    EXPECT_EQ(flagship->wantedHeading, 96);
    ASSERT_FALSE(OrderRing(flagship).empty());
    EXPECT_EQ(OrderRing(flagship).front(), RingEntry(kSailHeadingEntry, 0));
    ASSERT_FALSE(OrderRing(escort).empty());
    EXPECT_EQ(OrderRing(escort).front(), RingEntry(kKeepStationEntry, ORDER_KEEP_STATION));
}

// Closing the pause keeps the pause window, so gPauseWindow is still valid on the second press;
// with the logbook open, P does nothing.
TEST_F(GameKeysTest, PauseKeyTogglesThePauseUnlessTheLogbookIsOpen) {
    Press(VKEY_P);
    EXPECT_TRUE(Flags_Any(FLAG_PAUSED));
    ASSERT_NE(gPauseWindow, nullptr);
    EXPECT_TRUE(gPauseWindow->flags & WF_OPEN);
    Press(VKEY_P);
    EXPECT_FALSE(Flags_Any(FLAG_PAUSED));
    EXPECT_FALSE(gPauseWindow->flags & WF_OPEN) << "the window is closed and kept";
    Flags_Set(FLAG_LOGBOOK_OPEN);
    Press(VKEY_P);
    EXPECT_FALSE(Flags_Any(FLAG_PAUSED));
}

// In scene mode 3, plus halves the radar scale down to 256 and minus doubles it up to 1024; at a
// limit the scale, camera and redraw flag stay as they were. In scene mode 1 the keys do not zoom.
TEST_F(GameKeysTest, RadarZoomLimitsInTheBattleScene) {
    gSceneMode = 3;
    struct Case {
        uint32_t key;
        int32_t before, after;
    };
    for (Case c : {Case{VKEY_ADD, 512, 256}, Case{VKEY_ADD, 256, 256}, Case{VKEY_SUBTRACT, 512, 1024},
                   Case{VKEY_SUBTRACT, 1024, 1024}}) {
        gRadarScale = c.before;
        gCameraX = gCameraGoalX = 1000;
        gRadarRedraw = false;
        Press(c.key);
        EXPECT_EQ(gRadarScale, c.after);
        // A change is seen as the camera moved away from its goal of 1000.
        EXPECT_EQ(gCameraX != gCameraGoalX, c.before != c.after) << "a change forces a full refresh";
        EXPECT_EQ(gRadarRedraw, c.before != c.after) << "the radar's picture is drawn anew at the new scale";
    }
    gSceneMode = 1;
    gRadarScale = 512;
    Press(VKEY_ADD);
    EXPECT_EQ(gRadarScale, 512);
}

// The first press both expands the panel and asks for it to be rebuilt.
TEST_F(GameKeysTest, InsertTogglesTheBattlePanel) {
    Press(VKEY_INSERT);
    EXPECT_TRUE(Flags_Any(FLAG_BATTLE_PANEL_EXPANDED));
    EXPECT_TRUE(Flags_Any(FLAG_REBUILD_BATTLE_PANEL));
    Press(VKEY_INSERT);
    EXPECT_FALSE(Flags_Any(FLAG_BATTLE_PANEL_EXPANDED));
}

// F1 opens the logbook only while a campaign runs; Shift with F2 is kept for landing groups and
// does not change screen; Escape on the sea map opens the logbook too.
TEST_F(GameKeysTest, FunctionKeysOpenLogbookPagesInACampaign) {
    gScreenId = SCREEN_SEA_MAP;
    Press(VKEY_F1);
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP) << "no campaign";
    Flags_Set(FLAG_CAMPAIGN_RUNNING);
    Press(VKEY_F1);
    EXPECT_EQ(gScreenId.load(), SCREEN_LOGBOOK);
    Logbook_Close();
    gHeldKeys = HELD_SHIFT;
    Press(VKEY_F1 + 1);
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP) << "Shift + F keys are landing groups";
    gHeldKeys = 0;
    Press(VKEY_ESCAPE);
    EXPECT_EQ(gScreenId.load(), SCREEN_LOGBOOK);
    Logbook_Close();
}

// F acts through the root window's follow button: with no root window, or no child with
// kFollowButtonId, it does nothing; once the button exists, each press toggles the follow flag.
TEST_F(GameKeysTest, FollowKeyActivatesTheFollowButtonOfTheRootWindow) {
    Press(VKEY_F);  // no root window: nothing
    EXPECT_FALSE(Flags_Any(FLAG_FOLLOW_FOCUS));
    WindowTemplate t = MakeTemplate(UIEV_ACTIVATED, {0, 0, 799, 599}, 800, 600);
    t.handler = Battle_ScreenHandler;
    gScreenRootWindow = Ui_CreateWindow(&t, &gScreenRootWindow);
    gScreenRootWindow->flags |= UIEV_ACTIVATED;
    Press(VKEY_F);
    EXPECT_FALSE(Flags_Any(FLAG_FOLLOW_FOCUS)) << "no follow button";
    Ui_NewChild(Ui_FindWindowElement(gScreenRootWindow, UIID_CLIENT))->id = kFollowButtonId;
    Press(VKEY_F);
    EXPECT_TRUE(Flags_Any(FLAG_FOLLOW_FOCUS));
    Press(VKEY_F);
    EXPECT_FALSE(Flags_Any(FLAG_FOLLOW_FOCUS));
}

// The mission box takes the battle view's handler away, so F reaches nothing until the box closes.
TEST_F(GameKeysTest, FollowKeyDoesNothingWhileTheMissionBoxIsUp) {
    // The root window is registered as the battle screen's window so the mission box can take its
    // handler away and give it back.
    WindowTemplate t = MakeTemplate(0, {0, 0, 799, 599}, 800, 600);
    t.handler = Battle_ScreenHandler;
    gScreenRootWindow = Ui_CreateWindow(&t, &gBattleWindows[BW_SCREEN]);
    gBattleWindows[BW_SCREEN] = gScreenRootWindow;
    gScreenRootWindow->flags |= UIEV_ACTIVATED;
    Ui_NewChild(Ui_FindWindowElement(gScreenRootWindow, UIID_CLIENT))->id = kFollowButtonId;
    t = MakeTemplate(0, {0, 0, 199, 99}, 200, 100);
    t.handler = Battle_MissionMessageHandler;
    UiWindow* box = Ui_CreateWindow(&t, &gBattleWindows[BW_MISSION_MESSAGE]);
    gBattleWindows[BW_MISSION_MESSAGE] = box;
    box->flags |= UIEV_OPENED | UIEV_CLOSE_REQUEST;

    Battle_OpenMissionMessage();
    ASSERT_TRUE(box->flags & WF_OPEN);
    Press(VKEY_F);
    EXPECT_FALSE(Flags_Any(FLAG_FOLLOW_FOCUS));
    Ui_SendEvent(box, nullptr, UIEV_CLOSE_REQUEST);
    Press(VKEY_F);
    EXPECT_TRUE(Flags_Any(FLAG_FOLLOW_FOCUS)) << "the view's handler is back";
    // These windows are not owned by the fixture, so the test destroys them and clears the slots.
    for (const BattleWindow slot : {BW_SCREEN, BW_MISSION_MESSAGE}) {
        Ui_DestroyWindow(gBattleWindows[slot]);
        gBattleWindows[slot] = nullptr;
    }
}

// Escape on the start-up screen first closes the open panel and reopens the main menu as the
// active panel. Only a second Escape, with the menu in front, releases the quit button.
TEST_F(GameKeysTest, EscapeOnTheStartUpScreenGoesBackToTheMainMenuThenAsksToQuit) {
    gScreenId = SCREEN_STARTUP;
    Press(VKEY_ESCAPE);  // without the menu's windows nothing happens
    WindowTemplate t = MakeTemplate(kAllEvents, {0, 0, 199, 199}, 200, 200);
    t.handler = RecordEvent;
    gMainMenuPanel = Ui_CreateWindow(&t, &gMainMenuPanel);
    gMainMenuPanel->flags |= UIEV_RELEASED;
    UiElement* quit = Ui_NewChild(Ui_FindWindowElement(gMainMenuPanel, UIID_CLIENT));
    quit->id = kMainMenuQuitId;
    UiWindow* other = Ui_CreateWindow(&t, &gActivePanel);
    gActivePanel = other;
    Ui_OpenWindow(other, PLACE_UNCHANGED);

    Press(VKEY_ESCAPE);
    EXPECT_FALSE(other->flags & WF_OPEN);
    EXPECT_TRUE(gMainMenuPanel->flags & WF_OPEN);
    EXPECT_EQ(gActivePanel, gMainMenuPanel);
    EXPECT_EQ(CountEvents(UIEV_RELEASED, quit), 0);
    Press(VKEY_ESCAPE);
    EXPECT_EQ(CountEvents(UIEV_RELEASED, quit), 1) << "\"Quitter\" is let go";
}
