// The battle screen's step: steering and scrolling by the arrows, Tab along the fleet, the status
// texts, the screen-change buttons, the hover tooltips, the restore and the town scene's streaming.
#include "battle/battle_step.h"

#include <string>
#include <vector>

#include "battle/battle_hover.h"
#include "battle/battle_screen.h"
#include "battle/battle_windows.h"
#include "engine/core/locks.h"
#include "engine/core/text.h"
#include "engine/gfx/math.h"
#include "engine/gfx/mouse_state.h"
#include "engine/platform/key_latch.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "runtime/camera.h"
#include "runtime/land_records.h"
#include "runtime/object_ref.h"
#include "runtime/object_select.h"
#include "runtime/radar_scale.h"
#include "runtime/render_list.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/fleet_ring.h"
#include "ships/nav_network.h"
#include "ships/people_aboard.h"
#include "ships/ship_orders.h"
#include "tests/ships/nav_fixture.h"
#include "tests/ships/popup_windows.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/map_towns.h"
#include "tests/support/scratch_surface.h"
#include "tests/support/temp_folder.h"

namespace {
constexpr int32_t kFleetX = 4'000'000;
constexpr int32_t kFleetY = 3'000'000;
constexpr uint32_t kEngagingFlag = 0x40;

// Serialises a layout holding every window the battle step touches, which MakeWindows parses back.
// The screen window carries the view as element 100, the radar as element 50 at
// (600,400)-(739,539) and the wind arrow as a 20 by 20 sprite element 40; the other windows carry
// only what the tests read or open.
std::vector<uint8_t> StepLayout() {
    std::vector<ElementTemplate> screen = {PopupWindows_Element(100, {16, 8, 783, 588}, IMG_NONE, 0, 0)};
    // Each of these elements sits 20*id pixels from the left of the bottom row, so none overlap;
    // id 12, for example, spans x 240 to 258. Ids 1, 2 and 15 to 17 are the ones the status-text
    // test reads back.
    for (int32_t id : {1, 2, 12, 13, 14, 15, 16, 17})
        screen.push_back(PopupWindows_Element(id, {20 * id, 590, 20 * id + 18, 598}, IMG_NONE, 0, EF_CLICKABLE));
    // The radar is 140 pixels square, which puts its centre at about (669,469) and its radius at
    // 70; the wind arrow test traces positions against these numbers.
    screen.push_back(PopupWindows_Element(50, {600, 400, 739, 539}, IMG_NONE, 0, 0));
    screen.push_back(PopupWindows_Element(40, {0, 0, 19, 19}, IMG_SPRITE, 0, 0));
    LayoutDesc layout;
    PopupWindows_Add(layout, "BattleScreen", WF_BACKDROP, {0, 0, 799, 599}, screen);
    PopupWindows_Add(layout, "ShipInfo", 0, {0, 0, 99, 49}, {PopupWindows_Element(1, {0, 0, 9, 9}, IMG_NONE, 0, 0)});
    PopupWindows_Add(layout, "RightHandInfo", 0, {600, 0, 799, 399}, {});
    PopupWindows_Add(layout, "Pirate_Commands", 0, {0, 0, 99, 49},
                     {PopupWindows_Element(12, {0, 0, 49, 19}, IMG_NONE, 0, EF_CLICKABLE)});
    // Every popup container gets the same 60 by 40 box: a colour-filled element 100 behind a text
    // element 1.
    for (uint32_t i = 0; i < kPopupContainerCount; ++i)
        PopupWindows_Add(layout, kPopupContainerNames[i], 0, {100, 50, 159, 89},
                         {PopupWindows_Element(100, {0, 0, 59, 39}, IMG_COLOUR, 20, 0),
                          PopupWindows_Element(1, {2, 2, 41, 11}, IMG_NONE, 0, 0)});
    return Ui_WriteLayout(layout);
}

// Puts the game on the battle screen with its windows built from StepLayout, and a player brig at
// (kFleetX, kFleetY) that leads a fleet of one with the camera on it. The destructor empties the
// render lists, the objects, the windows and the globals, so that each test starts from the same
// state.
class BattleStepTest : public ShipTest {
protected:
    BattleStepTest() {
        gScreenId = SCREEN_BATTLE;
        // The status-text and wind-arrow tests set 0 before calling Battle_ScreenFrame, and the
        // town-stream test sets 3 itself.
        gSceneMode = 3;
        gFocusObject = nullptr;
        gPickedObject = nullptr;
        gCampaign = CampaignState{};
        TestTowns_Clear();
        Key_ResetAll();
        // Away from the screen's edges, which scroll the view under the mouse.
        gMouseX = 400;
        gMouseY = 300;
        MakeWindows();
        flagship = Player(CLASS_BRIG, kFleetX, kFleetY);
        // A fleet of one whose ring points back at the flagship on both sides, which lets
        // Fleet_Join splice in more ships; the Tab test expects memberCount 3 after two joins.
        flagship->header.flags |= OF_FLEET_LEADER;
        flagship->memberCount = 1;
        flagship->nextInFleet = flagship->prevInFleet = flagship;
        gPlayerFlagship = &flagship->header;
        // The goal and the camera both start on the flagship. The scrolling test measures each
        // arrow's move from the goal, and the town-stream test measures reach from here.
        gCameraGoalX = gCameraX = kFleetX;
        gCameraGoalY = gCameraY = kFleetY;
    }
    ~BattleStepTest() override {
        // The steps put the objects on the render lists, which the main loop empties before a step.
        Render_ResetLists();
        // Runs after the render lists have been emptied, so that no list entry is left pointing at
        // a destroyed object.
        Obj_DestroyAll();
        {
            LockGuard ui(gUiLock);
            // Windows are destroyed under gUiLock, as every other UI window call in this file is.
            for (UiWindow*& window : gBattleWindows) Ui_DestroyWindow(window);
            for (UiWindow* window : gPopupContainers) Ui_DestroyWindow(window);
        }
        gScreenRootWindow = nullptr;
        gUiMouseWindow = nullptr;
        gFocusObject = nullptr;
        gPickedObject = nullptr;
        gCampaign = CampaignState{};
        gLoadedTown = -1;
        TestTowns_Clear();
        Key_ResetAll();
    }

    // Parses the layout once, creates each window into its slot in gBattleWindows or
    // gPopupContainers, and opens only the screen. The view's rectangle is then copied into
    // gViewRect from the opened screen.
    static void MakeWindows() {
        LockGuard ui(gUiLock);
        const std::vector<uint8_t> layout = StepLayout();
        gBattleWindows[BW_SCREEN] =
            Ui_CreateWindowFromLayout(layout, "BattleScreen", nullptr, nullptr, &gBattleWindows[BW_SCREEN]);
        // The root window is where the lookups for the screen's buttons and hover start.
        gScreenRootWindow = gBattleWindows[BW_SCREEN];
        gBattleWindows[BW_SHIP_INFO] =
            Ui_CreateWindowFromLayout(layout, "ShipInfo", nullptr, nullptr, &gBattleWindows[BW_SHIP_INFO]);
        gBattleWindows[BW_RIGHT_HAND_INFO] =
            Ui_CreateWindowFromLayout(layout, "RightHandInfo", nullptr, nullptr, &gBattleWindows[BW_RIGHT_HAND_INFO]);
        gBattleWindows[BW_PIRATE_COMMANDS] =
            Ui_CreateWindowFromLayout(layout, "Pirate_Commands", nullptr, nullptr, &gBattleWindows[BW_PIRATE_COMMANDS]);
        for (size_t i = 0; i < kPopupContainerCount; ++i)
            gPopupContainers[i] =
                Ui_CreateWindowFromLayout(layout, kPopupContainerNames[i], nullptr, nullptr, &gPopupContainers[i]);
        Ui_OpenWindow(gScreenRootWindow, PLACE_LAYOUT);
        Ui_ElementRectById(gScreenRootWindow, kBattleViewElement, &gViewRect);
    }

    // Makes a ship through the ShipTest fixture on the player's side and places it at (x, y). It
    // does not join the ship to any fleet.
    static ShipObject* Player(uint32_t shipClass, int32_t x, int32_t y) {
        ShipObject* ship = Make(shipClass, kSidePlayer);
        ship->header.x = x;
        ship->header.y = y;
        return ship;
    }

    // Notes only a key-down, so the key stays held across later steps. The Tab test holds Tab this
    // way, and later Shift.
    static void Hold(uint32_t key) {
        const WindowEvent event{WindowMessage::KeyDown, key, 0};
        Key_NoteEvents(std::span<const WindowEvent>(&event, 1));
    }
    // Notes a press and its release in the same batch, as a quick tap. Each arrow test runs one
    // steering step after every tap.
    static void Tap(uint32_t key) {
        const WindowEvent events[] = {{WindowMessage::KeyDown, key, 0}, {WindowMessage::KeyUp, key, 0}};
        Key_NoteEvents(events);
    }

    static UiElement* ScreenElement(int32_t id) { return Ui_FindWindowElement(gBattleWindows[BW_SCREEN], id); }
    static std::string Text(int32_t id) { return std::string(Ui_ElementText(ScreenElement(id))); }
    // True when the element lacks EF_DISABLED.
    static bool Enabled(int32_t id) { return !(ScreenElement(id)->flags & EF_DISABLED); }

    ShipObject* flagship = nullptr;
};

// Each ship starts at heading 250, and one tap moves its wanted heading by its class's step. The
// galleon's right tap gives 252 (+2), the brig's left tap 247 (-3), the sloop's right tap 254 (+4)
// and the rowing boat's left tap 242 (-8).
TEST_F(BattleStepTest, ArrowsSteerTheFollowedShipByItsClassTurnStepAndPushTheHeadingOrderOnce) {
    const struct {
        uint32_t shipClass;
        uint32_t key;
        uint8_t wanted;
    } cases[] = {{CLASS_GALLEON, VKEY_RIGHT, 252},
                 {CLASS_BRIG, VKEY_LEFT, 247},
                 {CLASS_SLOOP, VKEY_RIGHT, 254},
                 {CLASS_ROWING_BOAT, VKEY_LEFT, 242}};
    // With follow on, the arrows act on the focused ship instead of scrolling the view; the next
    // test covers the other case.
    Flags_Set(FLAG_FOLLOW_FOCUS);
    for (const auto& c : cases) {
        ShipObject* ship = Player(c.shipClass, kFleetX, kFleetY);
        ship->header.heading = 250;
        ship->header.flags |= 0x100 | 0x20000;
        gFocusObject = &ship->header;
        // A stopped popup is opened on the ship so that the test can check that steering clears
        // ship->popup.
        ASSERT_TRUE(Battle_OpenUnitPopup(&ship->header, kPopupStopped, &ship->popup, nullptr, nullptr));
        Tap(c.key);
        Battle_SteerByKeys();
        EXPECT_EQ(ship->wantedHeading, c.wanted) << c.shipClass;
        EXPECT_EQ(ship->header.flags & (0x1 | 0x100 | 0x20000), 0x1u) << c.shipClass;
        EXPECT_EQ(ship->popup, nullptr) << c.shipClass;
        const BehaviourNode* order = ship->header.root.current;
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->routine, Order_SailHeading);
        // The serial is kept so the second tap can show that the same node stands and was not
        // issued again.
        const int32_t serial = order->serial;
        Tap(c.key);
        Battle_SteerByKeys();
        EXPECT_EQ(ship->header.root.current, order) << "the heading order is not pushed again";
        EXPECT_EQ(order->serial, serial);
        EXPECT_EQ(ship->wantedHeading, c.wanted) << "the heading has not turned yet";
    }
}

// Each tap moves the camera goal by gTuning.scrollStep at the key's angle on a 256-step circle: up
// 0, right 64, down 128, left 192. Each expected point is computed from the goal the previous tap
// left.
TEST_F(BattleStepTest, WithoutFollowTheArrowsScrollTheViewAndSteerNothing) {
    gFocusObject = &flagship->header;
    const struct {
        uint32_t key;
        uint8_t angle;
    } cases[] = {{VKEY_RIGHT, 64}, {VKEY_LEFT, 192}, {VKEY_UP, 0}, {VKEY_DOWN, 128}};
    for (const auto& c : cases) {
        MathPoint expected{};
        Math_PolarOffset(gCameraGoalX, gCameraGoalY, c.angle, static_cast<int32_t>(gTuning.scrollStep), &expected.x,
                         &expected.y);
        Tap(c.key);
        Battle_SteerByKeys();
        EXPECT_EQ(gCameraGoalX, expected.x) << c.key;
        EXPECT_EQ(gCameraGoalY, expected.y) << c.key;
    }
    EXPECT_EQ(flagship->header.root.current, nullptr);
}

// Focus starts on the third ship with Tab held. A move happens only when the step counter is a
// multiple of 16, so step 17 leaves the focus where step 16 put it. Forward moves follow
// nextInFleet. From step 48 Shift is held as well, and the moves follow prevInFleet.
TEST_F(BattleStepTest, HeldTabMovesTheFocusAlongTheFleetEverySixteenthStep) {
    ShipObject* second = Player(CLASS_SLOOP, kFleetX + 5000, kFleetY);
    ShipObject* third = Player(CLASS_PINNACE, kFleetX + 10000, kFleetY);
    Fleet_Join(second, flagship);
    Fleet_Join(third, flagship);
    ASSERT_EQ(flagship->memberCount, 3);
    gFocusObject = &third->header;
    Hold(VKEY_TAB);
    const struct {
        uint64_t step;
        bool shift;
        WorldObject* focus;
    } steps[] = {{16, false, &flagship->header},
                 {17, false, &flagship->header},
                 {32, false, &flagship->nextInFleet->header},
                 {48, true, &flagship->header},
                 {64, true, &flagship->prevInFleet->header}};
    // On every move the focus also becomes the selection and follow is switched on, which the two
    // later checks assert.
    for (const auto& s : steps) {
        if (s.shift) Hold(VKEY_SHIFT);
        gStepCounter = s.step;
        Battle_CycleFocusByTab();
        EXPECT_EQ(gFocusObject, s.focus) << s.step;
        EXPECT_TRUE(Flags_Any(FLAG_FOLLOW_FOCUS)) << s.step;
        EXPECT_EQ(gSelectedObjects, s.focus) << s.step;
    }
}

// Wind strengths of 160 and 255 both read "Tempête", so the top band runs up to 255. The accented
// names are converted with Text_ToCp1252 before they are compared with the element text.
TEST_F(BattleStepTest, StatusTextsShowTheDateWindFameInfamyAndGold) {
    gSceneMode = 0;
    gCampaign.fame = 12;
    gCampaign.infamy = 34;
    gCampaign.totalGold = 5678;
    const struct {
        uint8_t strength;
        const char* name;
    } winds[] = {{0, "Calme"}, {16, "Très légère brise"}, {160, "Tempête"}, {255, "Tempête"}};
    for (const auto& w : winds) {
        flagship->windStrength = w.strength;
        Battle_ScreenFrame();
        EXPECT_EQ(Text(2), Text_ToCp1252(w.name)) << int{w.strength};
    }
    // Element 1 shows gDate as Clock_FormatDateTime writes it. Elements 15 and 16 show fame and
    // infamy as bare numbers, and element 17 shows gold after a "$".
    EXPECT_EQ(Text(1), Clock_FormatDateTime(gDate));
    EXPECT_EQ(Text(15), "12");
    EXPECT_EQ(Text(16), "34");
    EXPECT_EQ(Text(17), "$5678");
}

// The arrow sits on the radar's rim (centre 669, 469, radius 70) where the wind comes from; its
// frame is the wind's sector of 64.
TEST_F(BattleStepTest, TheWindArrowRidesTheRadarRimUpwind) {
    gSceneMode = 0;
    const struct {
        uint8_t direction;
        ClipRect rect;
        uint16_t frame;
    } winds[] = {{0, {660, 530, 679, 549}, 0}, {64, {590, 460, 609, 479}, 16}, {130, {663, 391, 682, 410}, 33}};
    for (const auto& w : winds) {
        flagship->windDirection = w.direction;
        Battle_ScreenFrame();
        const UiElement* arrow = ScreenElement(40);
        EXPECT_EQ(arrow->rect.left, w.rect.left) << int{w.direction};
        EXPECT_EQ(arrow->rect.top, w.rect.top) << int{w.direction};
        EXPECT_EQ(arrow->rect.right, w.rect.right) << int{w.direction};
        EXPECT_EQ(arrow->rect.bottom, w.rect.bottom) << int{w.direction};
        // Every direction uses sprite entry 1; only the frame changes.
        EXPECT_EQ(arrow->images[0].sprite.entry, 1) << int{w.direction};
        EXPECT_EQ(arrow->images[0].sprite.frame, w.frame) << int{w.direction};
    }
}

// Blocking sets WF_NO_HIT on the screen and on the right-hand panel but leaves the ship info
// window able to take the mouse.
TEST_F(BattleStepTest, BlockedWindowsIgnoreTheMouse) {
    Battle_BlockWindows();
    EXPECT_TRUE(gBattleWindows[BW_SCREEN]->flags & WF_NO_HIT);
    EXPECT_TRUE(gBattleWindows[BW_RIGHT_HAND_INFO]->flags & WF_NO_HIT);
    EXPECT_FALSE(gBattleWindows[BW_SHIP_INFO]->flags & WF_NO_HIT);
}

TEST_F(BattleStepTest, ScreenButtonsFollowTheEnemiesAndThePlaces) {
    // The enemy reaches the button logic through flagship's contact list, with the engaging bit
    // set in its aiFlags.
    ShipObject* enemy = Make(CLASS_FRIGATE, 2);
    enemy->aiFlags |= kEngagingFlag;
    flagship->contacts[0] = enemy;
    flagship->contactCount = 1;
    // Place 82 is no town: every one of the 85 places counts for the port.
    TestTown_Place(82, kFleetX + 40'000, kFleetY, 0, 0);
    const struct {
        int32_t enemyDistance;
        int32_t placeDistance;
        bool map;
        bool crowsNest;
        bool port;
    } cases[] = {{50'000, 40'000, false, false, false},
                 {500'000, 40'000, false, true, true},
                 {2'000'000, 40'000, true, true, true},
                 {2'000'000, 100'000, true, true, false}};
    // Traced from the cases: the map button needs the enemy farther than 500,000 (2,000,000
    // enables it), and the crow's nest needs it farther than 50,000 (500,000 enables it). The port
    // needs place 82 nearer than 100,000 (40,000 enables it), and also needs the enemy farther
    // than 50,000.
    for (const auto& c : cases) {
        enemy->header.x = kFleetX + c.enemyDistance;
        enemy->header.y = kFleetY;
        TestTown_Place(82, kFleetX + c.placeDistance, kFleetY, 0, 0);
        Battle_UpdateScreenButtons();
        EXPECT_EQ(Enabled(kBattleMapButton), c.map) << c.enemyDistance << " " << c.placeDistance;
        EXPECT_EQ(Enabled(kBattleCrowsNestButton), c.crowsNest) << c.enemyDistance << " " << c.placeDistance;
        EXPECT_EQ(Enabled(kBattlePortButton), c.port) << c.enemyDistance << " " << c.placeDistance;
    }
}

TEST_F(BattleStepTest, HoverTextsNameWhatTheMouseIsOver) {
    struct Unit {
        uint8_t kind;
        uint8_t weapon;
        const char* name;
        const char* text;
    };
    const Unit units[] = {{1, 27, "", "Mousquet"}, {13, 25, "Jack", "Coutelas"},
                          {10, 22, "", "Arc"},     {3, 0, "Don Diego", "Don Diego"},
                          {16, 0, "", "Officier"}, {5, 0, "Ana", "Noble dame"},
                          {19, 0, "", "Mortier"},  {20, 0, "", "Baril de poudre"},
                          {12, 0, "Luis", ""},     {14, 0, "", ""}};
    // The cases as traced: kind 1 and kind 13 show their weapon's name, even for the named Jack.
    // Kind 3 shows its own name, and kind 16 shows "Officier". Kind 5 shows "Noble dame" rather
    // than Ana. Kinds 12 and 14 show nothing, even for the named Luis.
    for (const Unit& u : units) {
        WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
        LandUnit* unit = Land_AsUnit(object);
        unit->kind = u.kind;
        unit->weapon = u.weapon;
        std::snprintf(unit->name, sizeof unit->name, "%s", u.name);
        EXPECT_EQ(Battle_HoverText(object), Text_ToCp1252(u.text)) << int{u.kind};
    }
    WorldObject* target = Obj_Create(OBJ_LAND_UNIT);
    Land_AsUnit(target)->kind = 12;
    // Once a kind 12 unit is the mission's target, it reads "Passager civil" instead of nothing.
    gCampaign.mission.target = Obj_MakeRef(target);
    EXPECT_EQ(Battle_HoverText(target), Text_ToCp1252("Passager civil")) << "the mission's target";

    const struct {
        uint32_t type;
        const char* text;
    } buildings[] = {{9, "Château"}, {178, "Quai"},   {186, "Quai"},    {0, "Grange"},
                     {1, "Caserne"}, {16, "Trésor"},  {39, "Entrepôt"}, {20, "Chantier naval"},
                     {48, "Tour"},   {49, "Rempart"}, {159, "Arbre"},   {30, ""}};
    // Types 178 and 186 both read "Quai", and type 30 reads nothing.
    for (const auto& b : buildings) {
        WorldObject* object = Obj_Create(OBJ_BUILDING);
        Land_AsBuilding(object)->buildingType = b.type;
        EXPECT_EQ(Battle_HoverText(object), Text_ToCp1252(b.text)) << b.type;
    }
    WorldObject* governor = Obj_Create(OBJ_BUILDING);
    Land_AsBuilding(governor)->buildingType = 9;
    // The same type 9 that reads "Château" reads "Gouverneur" while it is the land battle's key
    // building. The reference is cleared afterwards, so the beacon cases are not affected.
    gLandBattle.keyBuilding = Obj_MakeRef(governor);
    EXPECT_EQ(Battle_HoverText(governor), "Gouverneur") << "the town's key building";
    gLandBattle.keyBuilding = {};
    for (uint8_t kind : {kBeaconTreasureChest, uint8_t{3}}) {
        WorldObject* object = Obj_Create(OBJ_BEACON);
        reinterpret_cast<Beacon*>(object)->kind = kind;
        EXPECT_EQ(Battle_HoverText(object), kind == kBeaconTreasureChest ? Text_ToCp1252("Coffre à trésor") : "");
    }
    std::snprintf(flagship->name.data(), flagship->name.size(), "Bonne Chance");
    // A ship shows the name stored in it.
    EXPECT_EQ(Battle_HoverText(&flagship->header), "Bonne Chance");
}

// By the scale in the enemy's comment, one skill point is 40,960/20 = 2,048 units. The captain's
// skills[1] of 20 opens the ship info over the enemy; 19 does not.
TEST_F(BattleStepTest, ShipInfoOpensOverAnEnemyOnlyWhenACaptainJudgesItsDistance) {
    ShipObject* enemy = Make(CLASS_FRIGATE, 2);
    enemy->header.x = kFleetX + 40'960;  // 20 skill points away
    enemy->header.y = kFleetY;
    WorldObject* captain = Obj_Create(OBJ_LAND_UNIT);
    captain->side = kSidePlayer;
    Ship_AddPerson(flagship, captain);
    Ship_MakeCaptain(captain);
    // The hover info only opens while the mouse is over the screen window. With gUiMouseWindow
    // null, the window only closes.
    gUiMouseWindow = gBattleWindows[BW_SCREEN];
    gPickedObject = &enemy->header;
    for (uint8_t skill : {20, 19}) {
        Land_AsUnit(captain)->skills[1] = skill;
        Battle_ShowHoverInfo();
        EXPECT_EQ((gBattleWindows[BW_SHIP_INFO]->flags & WF_OPEN) != 0, skill == 20) << int{skill};
    }
    gUiMouseWindow = nullptr;
    Land_AsUnit(captain)->skills[1] = 20;
    Battle_ShowHoverInfo();
    EXPECT_FALSE(gBattleWindows[BW_SHIP_INFO]->flags & WF_OPEN) << "away from the screen it only closes";
}

// Kind 13 carrying weapon 25 reads "Coutelas", as in the hover-text cases. While Pirate_Commands
// is open, the view's tooltip is emptied and closed, and it comes back once that window closes.
TEST_F(BattleStepTest, ACommandWindowOpenAtTheUnitHidesTheViewsTooltip) {
    WorldObject* man = Obj_Create(OBJ_LAND_UNIT);
    man->side = kSidePlayer;
    Land_AsUnit(man)->kind = 13;
    Land_AsUnit(man)->weapon = 25;
    gUiMouseWindow = gBattleWindows[BW_SCREEN];
    gPickedObject = man;
    Battle_ShowHoverInfo();
    EXPECT_STREQ(gTooltipText.data(), Text_ToCp1252("Coutelas").c_str());
    {
        LockGuard ui(gUiLock);
        Ui_OpenWindow(gBattleWindows[BW_PIRATE_COMMANDS], PLACE_TOOLTIP);
    }
    Battle_ShowHoverInfo();
    EXPECT_STREQ(gTooltipText.data(), "") << "the man's orders stand where his tooltip stood";
    EXPECT_FALSE(gTooltipWindow->flags & WF_OPEN);
    {
        LockGuard ui(gUiLock);
        Ui_CloseWindow(gBattleWindows[BW_PIRATE_COMMANDS]);
    }
    Battle_ShowHoverInfo();
    EXPECT_STREQ(gTooltipText.data(), Text_ToCp1252("Coutelas").c_str()) << "closed, the view names him again";
    // Closes the tooltip and clears the mouse window, so the shared globals do not carry into the
    // next test.
    Ui_CloseTooltip();
    gUiMouseWindow = nullptr;
}

// Restoring marks the radar for redraw and moves gCameraX back by one, from 1000 to 999.
TEST_F(BattleStepTest, RestoreRedrawsTheRadarAndTheGround) {
    gRadarRedraw = false;
    gCameraX = 1000;
    Battle_ScreenRestore();
    EXPECT_TRUE(gRadarRedraw);
    EXPECT_EQ(gCameraX, 999);
}

// Two towns lie east of the fleet: kNear at 100,000, with a three-node approach network, and
// kOther at 2,000,000, with a five-node one. Both are written into a temporary game folder.
class BattleTownStreamTest : public BattleStepTest {
protected:
    BattleTownStreamTest() {
        File_SetGameFolder(folder.path());
        gDate.year = 1625;
        TestTowns_Clear();
        TestTown_Place(kNear, kFleetX + 100'000, kFleetY, 500, 1);
        TestTown_Place(kOther, kFleetX + 2'000'000, kFleetY, 500, 1);
        WriteNetwork(Approach(kNear), NavChain(3));
        WriteNetwork(Approach(kOther), NavChain(5));
    }
    // Loading town -1 unloads the approach network, so the next test starts with none.
    ~BattleTownStreamTest() override { Nav_LoadTownApproach(-1); }

    // The file name carries the year 1625, the same year the constructor sets in gDate.
    static std::string Approach(int town) {
        return std::string("data/nr/") + gTownFileNames[static_cast<size_t>(town)] + "_1625S.nf";
    }

    static constexpr int kNear = 10;
    static constexpr int kOther = 20;
    TempFolder folder;
    ScopedScratchSurface groundMap;
};

// The scene is checked only on steps that are multiples of 256. Step 257 keeps kNear even though
// the fleet has moved. Step 512 switches to kOther, which is now the nearer town, and step 768,
// 20,000,000 away from everything, keeps kOther.
TEST_F(BattleTownStreamTest, TheNearestTownsSceneFollowsTheView) {
    gSceneMode = 3;
    gStepCounter = 256;
    Battle_ScreenFrame();
    EXPECT_EQ(gLoadedTown, kNear);
    EXPECT_EQ(gTownApproach.size(), 3u);
    // The fleet sails on with the view: the camera keeps a ship of the fleet in sight.
    flagship->header.x = gCameraGoalX = gCameraX = kFleetX + 2'000'000;
    gStepCounter = 257;
    Battle_ScreenFrame();
    EXPECT_EQ(gLoadedTown, kNear) << "only every 256th step";
    gStepCounter = 512;
    Battle_ScreenFrame();
    EXPECT_EQ(gLoadedTown, kOther);
    EXPECT_EQ(gTownApproach.size(), 5u);
    flagship->header.x = gCameraGoalX = gCameraX = kFleetX + 20'000'000;
    gStepCounter = 768;
    Battle_ScreenFrame();
    EXPECT_EQ(gLoadedTown, kOther) << "out of every town's reach the scene stays";
}

// Builds the entry test: town 33's approach network of four nodes, and a brig flagship at
// (kFleetX, kFleetY). gLoadedTown is set to 0 first, so a -1 after Battle_ScreenInit can only come
// from the init itself.
class BattleEnterTownTest : public ShipTest {
protected:
    BattleEnterTownTest() {
        File_SetGameFolder(folder.path());
        TestTowns_Clear();
        gLoadedTown = 0;
        gDate.year = 1625;
        ShipObject* flagship = Make(CLASS_BRIG, kSidePlayer);
        flagship->header.x = kFleetX;
        flagship->header.y = kFleetY;
        gPlayerFlagship = &flagship->header;
        WriteNetwork(std::string("data/nr/") + gTownFileNames[kTown] + "_1625S.nf", NavChain(4));
    }
    // Leaves the screen before unloading the approach network and clearing the towns.
    ~BattleEnterTownTest() override {
        Battle_ScreenExit();
        Nav_LoadTownApproach(-1);
        gLoadedTown = -1;
        TestTowns_Clear();
    }

    static constexpr size_t kTown = 33;
    TempFolder folder;
    ScopedScratchSurface groundMap;
};

// A town 200,000 away is in reach on entry, while the next test shows that one 300,000 away is
// not.
TEST_F(BattleEnterTownTest, EnteringBuildsTheSceneOfATownInReach) {
    TestTown_Place(kTown, kFleetX, kFleetY + 200'000, 500, 1);
    Battle_ScreenInit();
    EXPECT_EQ(gLoadedTown, static_cast<int32_t>(kTown));
    EXPECT_EQ(gTownApproach.size(), 4u);
}

TEST_F(BattleEnterTownTest, EnteringFarFromEveryTownLoadsNoScene) {
    TestTown_Place(kTown, kFleetX, kFleetY + 300'000, 500, 1);
    Battle_ScreenInit();
    EXPECT_EQ(gLoadedTown, -1);
    EXPECT_TRUE(gTownApproach.empty());
}
}  // namespace
