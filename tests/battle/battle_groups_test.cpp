// The right-hand panel's group selectors and cyclers over land units the test makes, with the land
// battle's answers about them given by the test, the panel's handler on a panel window, and the
// search for the treasure chest in view.
#include "battle/battle_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "battle/battle_panel.h"
#include "battle/battle_windows.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/object_select.h"
#include "runtime/screen_state.h"
#include "runtime/town_scene_state.h"
#include "ships/fleet_ring.h"
#include "ships/land_objects.h"
#include "ships/ship_object.h"
#include "tests/battle/battle_handler_fixture.h"

namespace {
constexpr uint8_t kCutlass = 25;
constexpr uint8_t kMusket = 27;

// What the land battle would say of each test unit; a unit not listed is not ashore.
struct Ashore {
    bool money = false;
    bool prisoner = false;
    int32_t group = -1;
};
std::map<const LandUnit*, Ashore> sAshore;

bool InParty(const LandUnit* unit) { return sAshore.count(unit) != 0; }
bool HasMoney(const LandUnit* unit) { return InParty(unit) && sAshore[unit].money; }
bool LeadsPrisoner(const LandUnit* unit) { return InParty(unit) && sAshore[unit].prisoner; }
int32_t LandingGroupOf(const LandUnit* unit) { return InParty(unit) ? sAshore[unit].group : -1; }

class BattleGroupsTest : public ::testing::Test {
protected:
    BattleGroupsTest() : saved_(gLandQueries) {
        gScreenId = SCREEN_BATTLE;
        gLandQueries.inLandingParty = InParty;
        gLandQueries.hasMoney = HasMoney;
        gLandQueries.leadsPrisoner = LeadsPrisoner;
        gLandQueries.landingGroup = LandingGroupOf;
    }
    ~BattleGroupsTest() override {
        gLandQueries = saved_;
        sAshore.clear();
        Obj_ClearSelection();
        if (gBattleWindows[BW_RIGHT_HAND_INFO]) {
            LockGuard ui(gUiLock);
            Ui_DestroyWindow(gBattleWindows[BW_RIGHT_HAND_INFO]);
        }
        gPlayerFlagship = nullptr;
        Obj_DestroyAll();
        gBattleSaveState.nextUnitPicks.fill(ObjRef{});
        gCommandTarget = {};
        gFocusObject = nullptr;
        gHeldKeys = 0;
        Flags_Clear(FLAG_FOLLOW_FOCUS);
        gScreenId = 0;
    }

    // A player's unit of the kind with the weapon at (x, 0), ashore unless told otherwise.
    static WorldObject* Unit(uint8_t kind, uint8_t weapon, int32_t x, Ashore ashore = {}, bool inParty = true) {
        WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
        object->side = kSidePlayer;
        object->x = x;
        Land_AsUnit(object)->kind = kind;
        Land_AsUnit(object)->weapon = weapon;
        if (inParty) sAshore[Land_AsUnit(object)] = ashore;
        return object;
    }

    static std::vector<WorldObject*> Selection() {
        std::vector<WorldObject*> selected;
        for (WorldObject* o = gSelectedObjects; o && selected.size() < 64; o = o->nextSelected) selected.push_back(o);
        return selected;
    }

    LandQueries saved_;
};

// Each selector takes the matching units of the landing party, carried ones and those not ashore
// left out, and returns the first it met (the type chain holds the newest first).
TEST_F(BattleGroupsTest, SelectorsTakeTheMatchingUnitsAshore) {
    WorldObject* cutlass = Unit(13, kCutlass, 100);
    WorldObject* musketLoot = Unit(14, kMusket, 200, {.money = true});
    WorldObject* escort = Unit(15, kCutlass, 300, {.prisoner = true});
    WorldObject* cannon = Unit(18, 0, 400);
    WorldObject* officer = Unit(16, 0, 500, {.money = true, .group = 2});
    WorldObject* captain = Unit(17, kCutlass, 600, {.group = 2});
    Unit(13, kCutlass, 700, {}, false);
    Obj_MoveToCarriedList(Unit(13, kCutlass, 800));
    using Set = std::vector<WorldObject*>;
    struct Case {
        const char* name;
        WorldObject* (*select)();
        Set expected;
    };
    const Case cases[] = {
        {"cutlasses", [] { return Battle_SelectWeaponGroup(kCutlass); }, {cutlass, escort}},
        {"any weapon", [] { return Battle_SelectWeaponGroup(0); }, {cutlass, musketLoot, escort}},
        {"cannons", [] { return Battle_SelectWeaponGroup(18); }, {cannon}},
        {"loot", Battle_SelectLootCarriers, {musketLoot, officer}},
        {"empty-handed", Battle_SelectEmptyHanded, {cutlass, escort, captain}},
        {"escorts", Battle_SelectPrisonerEscorts, {escort}},
        {"without prisoner", Battle_SelectWithoutPrisoner, {cutlass, musketLoot, officer, captain}},
        {"landing group 2", [] { return Battle_SelectLandingGroupMembers(2); }, {officer, captain}},
        {"officers", Battle_SelectOfficers, {officer, captain}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.select(), c.expected.back()) << c.name;
        EXPECT_EQ(Selection(), c.expected) << c.name;
    }
}

// The pick stays while it is still in the group and becomes the first member otherwise; a group
// with nobody in it empties the selection and leaves the pick alone.
TEST_F(BattleGroupsTest, PicksAreKeptInTheGroupOrResetToTheFirst) {
    WorldObject* first = Unit(13, kCutlass, 100);
    WorldObject* second = Unit(14, kCutlass, 200);
    WorldObject* musket = Unit(15, kMusket, 300);
    gWeaponGroupPick = Obj_MakeRef(first);
    EXPECT_EQ(Battle_SelectWeaponGroup(kCutlass), second);
    EXPECT_EQ(Obj_Resolve(gWeaponGroupPick), first);
    gWeaponGroupPick = Obj_MakeRef(musket);
    Battle_SelectWeaponGroup(kCutlass);
    EXPECT_EQ(Obj_Resolve(gWeaponGroupPick), second);
    gWeaponGroupPick = {};
    Battle_SelectLootCarriers();
    EXPECT_EQ(Obj_Resolve(gWeaponGroupPick), nullptr);
    EXPECT_TRUE(Selection().empty());

    gWeaponGroupPick = Obj_MakeRef(musket);
    Battle_CycleWeaponGroup(26);
    EXPECT_EQ(Obj_Resolve(gWeaponGroupPick), musket);
    EXPECT_TRUE(Selection().empty());
}

// Repeated cycles visit every member once, each selected alone with the view centred on it, then
// wrap; the officers' two kinds share one group.
TEST_F(BattleGroupsTest, CyclersVisitTheMembersOneByOneAndWrap) {
    for (bool officers : {false, true}) {
        const std::vector<WorldObject*> members =
            officers ? std::vector{Unit(16, 0, 1000), Unit(17, 0, 2000), Unit(16, 0, 3000)}
                     : std::vector{Unit(13, kMusket, 1000), Unit(14, kMusket, 2000), Unit(15, kMusket, 3000)};
        ObjRef& pick = officers ? gOfficerPick : gWeaponGroupPick;
        std::vector<WorldObject*> visited;
        for (size_t i = 0; i <= members.size(); ++i) {
            Flags_Set(FLAG_FOLLOW_FOCUS);
            officers ? Battle_CycleOfficers() : Battle_CycleWeaponGroup(kMusket);
            WorldObject* at = Obj_Resolve(pick);
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(Selection(), std::vector{at}) << officers;
            EXPECT_EQ(gCameraGoalX, at->x - kBattleHalfViewX) << officers;
            EXPECT_FALSE(Flags_Any(FLAG_FOLLOW_FOCUS)) << officers;
            visited.push_back(at);
        }
        EXPECT_EQ(visited.back(), visited.front()) << officers;
        std::vector<WorldObject*> once(visited.begin(), visited.end() - 1);
        std::sort(once.begin(), once.end());
        std::vector<WorldObject*> sorted = members;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(once, sorted) << officers;
        for (WorldObject* member : members) Obj_Destroy(member);
        sAshore.clear();
    }
}

// The landing group's cycler moves its pick and the view but keeps the whole group selected; the
// keys reach it only for the town's landing places.
TEST_F(BattleGroupsTest, TheLandingGroupStaysSelectedWhileItsPickMoves) {
    WorldObject* a = Unit(13, kCutlass, 1000, {.group = 4});
    WorldObject* b = Unit(14, kMusket, 2000, {.group = 4});
    Unit(15, kMusket, 3000, {.group = 5});
    Battle_SelectLandingGroup(4);
    WorldObject* first = Obj_Resolve(gLandingGroupPick);
    Battle_SelectLandingGroup(4);
    WorldObject* second = Obj_Resolve(gLandingGroupPick);
    EXPECT_TRUE((first == a && second == b) || (first == b && second == a));
    EXPECT_EQ(Selection().size(), 2u);
    EXPECT_EQ(gCameraGoalX, second->x - kBattleHalfViewX);

    const LandBattleState saved = gLandBattle;
    EXPECT_FALSE(Battle_IsLandingPointMarked(0)) << "no town's places are loaded";
    gLandBattle.usablePlaces = {3, 7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 11};
    for (uint8_t group = 0; group < 12; ++group)
        EXPECT_EQ(Battle_IsLandingPointMarked(group), group == 3 || group == 7 || group == 11) << int{group};
    gLandBattle = saved;
}

class RightHandInfoTest : public BattleGroupsTest {
protected:
    RightHandInfoTest() {
        WindowTemplate t;
        t.flags = WF_VSCROLL;
        t.rect = {400, 0, 599, 299};
        t.contentWidth = 180;
        t.contentHeight = 292;
        t.handler = Battle_RightHandInfoHandler;
        ShipObject* flagship = Ship_From(Obj_Create(OBJ_SHIP));
        ShipObject* escort = Ship_From(Obj_Create(OBJ_SHIP));
        flagship->header.side = escort->header.side = kSidePlayer;
        Fleet_MakeLeader(flagship);
        Fleet_Join(escort, flagship);
        gPlayerFlagship = &flagship->header;
        LockGuard ui(gUiLock);
        gBattleWindows[BW_RIGHT_HAND_INFO] = Ui_CreateWindow(&t, &gBattleWindows[BW_RIGHT_HAND_INFO]);
        Send(UIEV_OPENED, nullptr);
    }

    static UiElement* Row(int32_t index) {
        UiElement* element = Ui_FindWindowElement(gBattleWindows[BW_RIGHT_HAND_INFO], UIID_CLIENT)->firstChild;
        for (int32_t i = 0; i < index; ++i) element = element->next;
        return element;
    }
    static UiElement* NewRow(int32_t id) {
        UiElement* element = Ui_NewChild(Ui_FindWindowElement(gBattleWindows[BW_RIGHT_HAND_INFO], UIID_CLIENT));
        element->id = id;
        return element;
    }
    static void Send(int32_t code, UiElement* element) {
        UiEvent event;
        event.code = code;
        event.window = gBattleWindows[BW_RIGHT_HAND_INFO];
        event.element = element;
        Battle_RightHandInfoHandler(&event);
    }
};

// Opening builds a row per ship; a plain press makes a row's ship the only selection, Shift adds
// or removes it, and the view jumps to it once.
TEST_F(RightHandInfoTest, ShipRowsSelectAloneOrToggleWithShift) {
    WorldObject* flagship = Battle_PanelObject(Row(0));
    WorldObject* escort = Battle_PanelObject(Row(1));
    ASSERT_NE(flagship, nullptr);
    ASSERT_NE(escort, nullptr);
    escort->x = 5000;
    Send(UIEV_ACTIVATED, Row(0));
    Send(UIEV_ACTIVATED, Row(1));
    EXPECT_EQ(Selection(), std::vector{escort});
    EXPECT_EQ(gFocusObject, escort);
    EXPECT_EQ(gCameraGoalX, 5000 - kBattleHalfViewX);
    EXPECT_FALSE(Flags_Any(FLAG_FOLLOW_FOCUS));

    gHeldKeys = HELD_SHIFT;
    Send(UIEV_ACTIVATED, Row(0));
    EXPECT_EQ(Selection(), (std::vector{flagship, escort}));
    Send(UIEV_ACTIVATED, Row(1));
    EXPECT_EQ(Selection(), std::vector{flagship});
}

// Group rows: a left press stores the selector's result as the group's pick, a right press cycles;
// a right press on a ship row gives the ship the command target as a right click on it would.
TEST_F(RightHandInfoTest, GroupRowsSelectOrCycleAndShipRowsTakeRightPresses) {
    WorldObject* musket = Unit(14, kMusket, 1000);
    WorldObject* keg = Unit(13, 28, 2000, {.group = 6});
    WorldObject* officer = Unit(16, 0, 3000);
    Send(UIEV_ACTIVATED, NewRow(2));
    EXPECT_EQ(Obj_Resolve(gWeaponGroupPick), musket);
    EXPECT_EQ(Selection(), std::vector{musket});
    Send(UIEV_ACTIVATED, NewRow(26));
    EXPECT_EQ(Obj_Resolve(gLandingGroupPick), keg);
    Send(UIEV_RIGHT_PRESS, NewRow(6));
    EXPECT_EQ(Obj_Resolve(gWeaponGroupPick), keg);
    EXPECT_EQ(Selection(), std::vector{keg});
    Send(UIEV_RIGHT_PRESS, NewRow(40));
    EXPECT_EQ(Obj_Resolve(gOfficerPick), officer);
    EXPECT_EQ(gCameraGoalX, 3000 - kBattleHalfViewX);

    Obj_ClearSelection();
    Send(UIEV_RIGHT_PRESS, Row(1));
    EXPECT_EQ(Obj_Resolve(gCommandTarget), Battle_PanelObject(Row(1)));
}
}  // namespace

namespace {
// What the chest seam was asked and the chest it answers with.
struct ChestQuery {
    int32_t calls = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t kind = 0;
    uint32_t flags = 0;
};
ChestQuery sChestQuery;
WorldObject* sRevealedChest = nullptr;

WorldObject* NearestRevealedChest(int32_t x, int32_t y, uint8_t kind, uint32_t flags) {
    sChestQuery = {sChestQuery.calls + 1, x, y, kind, flags};
    return sRevealedChest;
}

// The battle screen's windows with the world view at 16..607 x 8..583: its centre pixel lies
// 295 x 287 pixels in, 4720 x 9184 units from the camera at 16 x 32 units a pixel.
constexpr int32_t kViewCentreX = 295 * 16;
constexpr int32_t kViewCentreY = 287 * 32;

class TreasureChestTest : public BattleHandlerTest {
protected:
    TreasureChestTest() : savedQueries_(gLandQueries) {
        gLandQueries.findNearestMarker = NearestRevealedChest;
        sChestQuery = {};
    }
    ~TreasureChestTest() override {
        gLandQueries = savedQueries_;
        sRevealedChest = nullptr;
        gCameraX = gCameraY = 0;
        Flags_Clear(FLAG_FOLLOW_FOCUS);
    }

    static WorldObject* Chest(int32_t x, int32_t y) {
        WorldObject* chest = Obj_Create(OBJ_BEACON);
        chest->x = x;
        chest->y = y;
        return chest;
    }

    LandQueries savedQueries_;
};
}  // namespace

// The view's centre, as a world point, is where the land battle looks for the nearest revealed
// chest; a centre off the world's top or left edge looks for none.
TEST_F(TreasureChestTest, TheViewsCentreAsksForTheNearestRevealedChest) {
    ASSERT_EQ(gViewRect.left, 16);
    ASSERT_EQ(gViewRect.bottom, 583);
    sRevealedChest = Chest(30'000, 40'000);
    struct Case {
        int32_t cameraX;
        int32_t cameraY;
        bool asks;
    };
    const Case cases[] = {
        {1000, 2000, true},
        {-kViewCentreX, -kViewCentreY, true},
        {-kViewCentreX - 1, 0, false},
        {0, -kViewCentreY - 1, false},
        {-20'000, -20'000, false},
    };
    for (const Case& c : cases) {
        sChestQuery = {};
        gCameraX = c.cameraX;
        gCameraY = c.cameraY;
        EXPECT_EQ(Battle_FindTreasureChestInView(), c.asks ? sRevealedChest : nullptr) << c.cameraX << "," << c.cameraY;
        EXPECT_EQ(sChestQuery.calls, c.asks ? 1 : 0) << c.cameraX << "," << c.cameraY;
        if (!c.asks) continue;
        EXPECT_EQ(sChestQuery.x, c.cameraX + kViewCentreX);
        EXPECT_EQ(sChestQuery.y, c.cameraY + kViewCentreY);
        EXPECT_EQ(sChestQuery.kind, kBeaconTreasureChest);
        EXPECT_EQ(sChestQuery.flags, 0u);
    }
    sRevealedChest = nullptr;
    gCameraX = gCameraY = 0;
    EXPECT_EQ(Battle_FindTreasureChestInView(), nullptr) << "no chest revealed";
}

// Centring on the chest moves the camera's goal to it; whether or not a chest was found, the view
// stops following the focus.
TEST_F(TreasureChestTest, CentringMovesToTheChestAndAlwaysStopsFollowing) {
    struct Case {
        const char* what;
        bool revealed;
        int32_t cameraX;
    };
    const Case cases[] = {{"a chest", true, 0}, {"no chest", false, 0}, {"centre off the world", true, -50'000}};
    for (const Case& c : cases) {
        sRevealedChest = c.revealed ? Chest(30'000, 40'000) : nullptr;
        gCameraX = c.cameraX;
        gCameraGoalX = gCameraGoalY = 777;
        Flags_Set(FLAG_FOLLOW_FOCUS);
        Battle_CentreOnTreasureChest();
        const bool moves = c.revealed && c.cameraX >= 0;
        EXPECT_EQ(gCameraGoalX, moves ? 30'000 - kBattleHalfViewX : 777) << c.what;
        EXPECT_EQ(gCameraGoalY, moves ? 40'000 - kBattleHalfViewY : 777) << c.what;
        EXPECT_FALSE(Flags_Any(FLAG_FOLLOW_FOCUS)) << c.what;
    }
}

// Without the battle screen's windows there is no view to look from.
TEST_F(BattleGroupsTest, NoChestIsSoughtWithoutTheScreen) {
    const LandQueries saved = gLandQueries;
    gLandQueries.findNearestMarker = NearestRevealedChest;
    sChestQuery = {};
    ASSERT_EQ(gBattleWindows[BW_SCREEN], nullptr);
    EXPECT_EQ(Battle_FindTreasureChestInView(), nullptr);
    EXPECT_EQ(sChestQuery.calls, 0);
    gLandQueries = saved;
}
