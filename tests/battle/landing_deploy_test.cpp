// The landing dialogs on the demo layout's windows, driven by their events: a fleet of three
// player ships anchored by landing beacons 3 and 7 (3, 1 and 2 officers aboard) and one at sea.
#include "battle/landing_deploy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_dialogs.h"
#include "battle/battle_windows.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/mouse_state.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_windows.h"
#include "runtime/land_records.h"
#include "runtime/startup_tables.h"
#include "runtime/town_scene_state.h"
#include "ships/fleet_ring.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_stores.h"
#include "tests/ships/landing_stores.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_battle.h"

namespace {
constexpr int32_t kDeployPlaceX = 2'000'000;
constexpr int32_t kDeployPlaceY = 1'000'000;
constexpr int32_t kDeployPlaceStep = 200'000;
constexpr int32_t kDeployMunitionsEach = 5000;

using DeployItems = std::array<int16_t, kLandingItemCount>;

class LandingDeployTest : public ShipTest {
protected:
    LandingDeployTest() {
        gLandBattle = LandBattleState{};
        gLandingOfficers = {};
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
        File_SetGameFolder(folder_.path());
        folder_.write(kBattleLayoutPath, DemoBattle_Layout());
        folder_.write("gfx/bs/bs.spb", DemoBattle_ScreenBank());
        folder_.write(kOfficerPortraitsPath, Portraits());
        gBattleScreenBank = Sprite_LoadBank("gfx/bs/bs.spb", true);
        LockGuard ui(gUiLock);
        Battle_CreateWindows(kBattleLayoutPath, gBattleScreenBank);
        first_ = Ship(3, 3);
        second_ = Ship(7, 1);
        third_ = Ship(7, 2);
        for (ShipObject* ship : {second_, third_}) Fleet_Join(ship, first_);
        gPlayerFlagship = Ship_Object(first_);
        for (uint8_t place : {uint8_t{3}, uint8_t{7}}) {
            WorldObject* beacon = Obj_Create(OBJ_BEACON);
            reinterpret_cast<Beacon*>(beacon)->kind = static_cast<uint8_t>(8 + place);
            beacon->x = PlaceX(place);
            beacon->y = kDeployPlaceY;
        }
    }
    ~LandingDeployTest() override {
        {
            LockGuard ui(gUiLock);
            Battle_DestroyWindows();
        }
        Sprite_FreeBankRef(&gBattleScreenBank);
        // The portraits the officers' rows loaded stay cached past the windows: a later display's
        // close frees every bank and would leave the cache naming freed memory.
        Battle_FreeOfficerPortraits();
        gLandBattle = LandBattleState{};
        gLandingOfficers = {};
        gSceneMode = 0;
    }

    // Three plain portraits.
    static std::vector<uint8_t> Portraits() {
        std::vector<SpriteEntryImage> entries(3);
        for (size_t i = 0; i < entries.size(); ++i) {
            entries[i].name = "portrait" + std::to_string(i);
            std::vector<uint8_t> pixels(8 * 8, static_cast<uint8_t>(60 + i));
            entries[i].rleFrames.push_back({8, 8, Sprite_EncodeRle(pixels, 8, 8, 0)});
        }
        return Sprite_WriteBank01(entries);
    }
    static int32_t PlaceX(uint8_t place) { return kDeployPlaceX + kDeployPlaceStep * place; }

    static ShipObject* Ship(uint8_t place, int32_t officers) {
        ShipObject* ship = Make(CLASS_GALLEON, kSidePlayer);
        ship->header.x = PlaceX(place) + 1000;
        ship->header.y = kDeployPlaceY;
        ship->header.flags |= OF_ANCHORED;
        for (int32_t i = 0; i < officers; ++i) AddOfficer(ship, static_cast<uint8_t>(i));
        Ship_AddTroops(ship, 20);
        Ship_AddMuskets(ship, 4);
        ship->guns = 20;
        Ship_AddMunitions(ship, kDeployMunitionsEach);
        Ship_RecomputeLoad(ship);
        return ship;
    }
    static WorldObject* AddOfficer(ShipObject* ship, uint8_t skill) {
        WorldObject* person = Obj_Create(OBJ_LAND_UNIT);
        LandUnit* unit = Land_AsUnit(person);
        unit->kind = kUnitPirateOfficer;
        unit->skills[3] = skill;
        person->side = kSidePlayer;
        Ship_AddPerson(ship, person);
        return person;
    }

    static UiWindow* Window(BattleWindow slot) { return gBattleWindows[slot]; }
    static bool IsOpen(BattleWindow slot) { return Window(slot) && (Window(slot)->flags & WF_OPEN); }
    static void Open(BattleWindow slot) {
        LockGuard ui(gUiLock);
        Ui_OpenWindow(Window(slot), PLACE_LAYOUT);
    }
    static void Send(BattleWindow slot, int32_t code, int32_t id, int32_t value = 0) {
        LockGuard ui(gUiLock);
        UiElement* element = Ui_FindLayoutElement(Window(slot), id);
        ASSERT_NE(element, nullptr) << id;
        Ui_SendEvent(Window(slot), element, code, value);
    }
    static void Slide(int32_t item, int32_t value) { Send(BW_DEPLOY_1, UIEV_ACTIVATED, 41 + item, value); }
    static std::string Text(BattleWindow slot, int32_t id) {
        return std::string(Ui_ElementText(Ui_FindLayoutElement(Window(slot), id)));
    }
    // The officers in the list's order: ship by ship in fleet order, each ship's people in order.
    std::vector<WorldObject*> ListedOfficers() const {
        std::vector<WorldObject*> officers;
        for (ShipObject* ship : {first_, second_, third_})
            for (WorldObject* p = ship->header.firstCarried; p; p = Obj_CarriableLinks(p)->nextInCarrier)
                officers.push_back(p);
        return officers;
    }
    static std::vector<UiElement*> OfficerRows() {
        std::vector<UiElement*> rows;
        UiElement* list = Ui_FindWindowElement(Window(BW_SELECT_OFFICER), 3);
        UiElement* container = list ? list->firstChild : nullptr;
        UiElement* row = container ? container->firstChild : nullptr;
        for (int32_t i = 0; row && i < container->childCount; ++i, row = row->next) rows.push_back(row);
        return rows;
    }

    TempFolder folder_;
    ShipObject* first_ = nullptr;
    ShipObject* second_ = nullptr;
    ShipObject* third_ = nullptr;
};

// The kegs are what the munitions leave after the arms: 10,000 less 5 muskets and 2 cannons makes 9.
// A slider jump that leaves less than the kegs ashore brings them down to what is allowed.
TEST_F(LandingDeployTest, PowderLimitFollowsTheArmsAshore) {
    first_->munitions = 10000;
    second_->munitions = third_->munitions = 0;
    Open(BW_DEPLOY_1);
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_EQ(gLandBattle.landingTotals[kLandPowderKegs], 10);
    Slide(kLandMuskets, 5);
    Slide(kLandCannons, 2);
    EXPECT_EQ(gLandBattle.landingTotals[kLandPowderKegs], 9);
    EXPECT_EQ(gLandBattle.fleetCounts[kLandPowderKegs], 9);
    EXPECT_EQ(Text(BW_DEPLOY_1, 5 * 6 + 4), "9");
    Slide(kLandPowderKegs, 9);
    EXPECT_EQ(gLandBattle.shoreCounts[kLandPowderKegs], 9);
    EXPECT_EQ(gLandBattle.fleetCounts[kLandPowderKegs], 0);
    Slide(kLandCannons, 30);
    EXPECT_EQ(gLandBattle.shoreCounts[kLandCannons], 30);
    EXPECT_EQ(gLandBattle.landingTotals[kLandPowderKegs], 6);
    EXPECT_EQ(gLandBattle.shoreCounts[kLandPowderKegs], 6);
    EXPECT_EQ(gLandBattle.fleetCounts[kLandPowderKegs], 0);
    EXPECT_EQ(Ui_FindWindowElement(Window(BW_DEPLOY_1), 46)->value, 6);
    EXPECT_EQ(Text(BW_DEPLOY_1, 5 * 6 + 7), "6");
    // The arrows move one at a time and only from a side that has one.
    Send(BW_DEPLOY_1, UIEV_ACTIVATED, 5 * 6 + 6);
    EXPECT_EQ(gLandBattle.shoreCounts[kLandPowderKegs], 6);
    Send(BW_DEPLOY_1, UIEV_ACTIVATED, 1 * 6 + 5);
    EXPECT_EQ(gLandBattle.shoreCounts[kLandMuskets], 4);
    EXPECT_EQ(gLandBattle.fleetCounts[kLandMuskets], 8);
    Send(BW_DEPLOY_1, UIEV_ACTIVATED, 39);
    EXPECT_FALSE(IsOpen(BW_DEPLOY_1));
    EXPECT_EQ(gSceneMode, 3);
}

// The gauge's empty top is what the party uses of the munitions, its fill colour steps with it, and
// the kegs' worth left is written beside it; with no munitions it is all colour 52.
TEST_F(LandingDeployTest, MunitionsGaugeBytes) {
    constexpr int32_t kWidth = 3;
    constexpr int32_t kHeight = 10;
    struct Case {
        int32_t munitions;
        DeployItems shore;
        int32_t empty;
        uint8_t fill;
        const char* left;
    };
    const Case cases[] = {
        {10000, {0, 5, 0, 0, 2, 4, 0}, 4, 55, "5.70"},
        {10000, {0, 0, 0, 0, 0, 0, 0}, 0, 52, "10.00"},
        {10000, {0, 0, 0, 0, 0, 10, 0}, 10, 58, "-"},
        {0, {0, 3, 0, 0, 0, 0, 0}, 0, 52, "-"},
    };
    Surface* back = Surface_Create(kWidth, kHeight);
    ASSERT_NE(back, nullptr);
    gBackBuffer = back;
    UiElement* gauge = Ui_FindWindowElement(Window(BW_DEPLOY_1), 50);
    const ClipRect rect{0, 0, kWidth - 1, kHeight - 1};
    for (const Case& c : cases) {
        gLandBattle.landingMunitions = c.munitions;
        gLandBattle.shoreCounts = c.shore;
        Ui_SetElementTextById(Window(BW_DEPLOY_1), 2, "-", false);
        Battle_DrawMunitionsGauge(gauge, &rect, &rect);
        SurfaceDesc desc{};
        ASSERT_EQ(Surface_Lock(back, &desc), SURFACE_OK);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
                EXPECT_EQ(desc.pixels[y * desc.pitch + x], y < c.empty ? 0 : c.fill) << c.munitions << " " << y;
        Surface_Unlock(back);
        EXPECT_EQ(Text(BW_DEPLOY_1, 2), c.left);
    }
    gBackBuffer = nullptr;
    Surface_Release(back);
}

// Ships with 3, 1 and 2 officers spare 2 + 0 + 1; every officer is listed, and the rows clicked
// become the chosen officers in list order.
TEST_F(LandingDeployTest, OfficersAvailableAndChosen) {
    Open(BW_DEPLOY_1);
    EXPECT_EQ(Text(BW_DEPLOY_1, 52), "3");
    EXPECT_EQ(Text(BW_DEPLOY_1, 53), "0");
    Send(BW_DEPLOY_1, UIEV_ACTIVATED, 51);
    ASSERT_TRUE(IsOpen(BW_SELECT_OFFICER));
    EXPECT_EQ(Text(BW_SELECT_OFFICER, 1), "OK");
    EXPECT_EQ(Text(BW_SELECT_OFFICER, 2), "Annuler");
    const std::vector<UiElement*> rows = OfficerRows();
    ASSERT_EQ(rows.size(), 6u);
    // The list's scroll bar numbers its parts as the buttons are numbered: pressing it keeps the
    // window open and chooses nobody.
    {
        LockGuard ui(gUiLock);
        UiElement* bar = Ui_ListBar(Ui_FindLayoutElement(Window(BW_SELECT_OFFICER), 3)->firstChild);
        ASSERT_NE(bar, nullptr);
        Ui_SendEvent(Window(BW_SELECT_OFFICER), bar, UIEV_ACTIVATED, 0);
    }
    EXPECT_TRUE(IsOpen(BW_SELECT_OFFICER));
    EXPECT_EQ(gLandingOfficers.count, 0);
    for (size_t pick : {size_t{4}, size_t{1}, size_t{4}, size_t{3}}) {
        ClipRect rect{};
        ASSERT_TRUE(Ui_ElementRect(rows[pick]->firstChild, &rect));
        gMouseX = rect.left + 1;
        gMouseY = rect.top + 1;
        Send(BW_SELECT_OFFICER, UIEV_ACTIVATED, 3);
    }
    Send(BW_SELECT_OFFICER, UIEV_ACTIVATED, 1);
    EXPECT_FALSE(IsOpen(BW_SELECT_OFFICER));
    ASSERT_EQ(gLandingOfficers.count, 2);
    const std::vector<WorldObject*> listed = ListedOfficers();
    EXPECT_EQ(Obj_Resolve(gLandingOfficers.refs[0]), listed[1]);
    EXPECT_EQ(Obj_Resolve(gLandingOfficers.refs[1]), listed[3]);
    EXPECT_EQ(Text(BW_DEPLOY_1, 52), "1");
    EXPECT_EQ(Text(BW_DEPLOY_1, 53), "2");
}

// Of more than sixty rows picked the first sixty in list order are kept; a portrait beyond the
// bank's entries shows nothing.
TEST_F(LandingDeployTest, MoreThanSixtyOfficersKeepTheFirstSixty) {
    std::vector<WorldObject*> extra;
    for (int32_t i = 0; i < 61; ++i) extra.push_back(AddOfficer(third_, 0));
    Land_AsUnit(extra[0])->portrait = 250;
    Open(BW_DEPLOY_1);
    Open(BW_SELECT_OFFICER);
    const std::vector<UiElement*> rows = OfficerRows();
    const std::vector<WorldObject*> listed = ListedOfficers();
    ASSERT_EQ(rows.size(), 67u);
    ASSERT_EQ(listed.size(), 67u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool known = listed[i] != extra[0];
        EXPECT_EQ(Ui_ResolveSprite(rows[i]->firstChild->images[0].sprite) != nullptr, known) << i;
        Ui_SetState2(rows[i]);
    }
    Send(BW_SELECT_OFFICER, UIEV_ACTIVATED, 1);
    ASSERT_EQ(gLandingOfficers.count, 60);
    for (size_t i = 0; i < 60; ++i) EXPECT_EQ(Obj_Resolve(gLandingOfficers.refs[i]), listed[i]) << i;
}

// A boat's icon shows its men: none, up to 5, up to 12, more.
TEST_F(LandingDeployTest, Deploy2BoatIconByMen) {
    Open(BW_DEPLOY_1);
    gLandBattle.boats[3].shownItem = 200;
    Open(BW_DEPLOY_2);
    EXPECT_TRUE(Ui_FindWindowElement(Window(BW_DEPLOY_2), 29)->flags & EF_HIDDEN);
    EXPECT_FALSE(Ui_FindWindowElement(Window(BW_DEPLOY_2), 29 + 21)->flags & EF_HIDDEN);
    EXPECT_EQ(Text(BW_DEPLOY_2, 34 + 21), "Officiers");
    const std::pair<int16_t, uint16_t> cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {12, 2}, {13, 3}};
    for (const auto& [men, frame] : cases) {
        gLandBattle.boats[3].men = men;
        Send(BW_DEPLOY_2, UIEV_ACTIVATED, 33 + 21);
        const UiElement* icon = Ui_FindWindowElement(Window(BW_DEPLOY_2), 29 + 21);
        EXPECT_EQ(icon->images[0].sprite.entry, 21);
        EXPECT_EQ(icon->images[0].sprite.frame, frame) << men;
    }
    Send(BW_DEPLOY_2, UIEV_ELEMENT_ENTER, 31 + 21);
    EXPECT_TRUE(Ui_FindWindowElement(Window(BW_DEPLOY_2), 17 + 3)->flags & EF_STATE2);
    Send(BW_DEPLOY_2, UIEV_ELEMENT_LEAVE, 31 + 21);
    EXPECT_FALSE(Ui_FindWindowElement(Window(BW_DEPLOY_2), 17 + 3)->flags & EF_STATE2);
}

// The whole landing by the windows' events: the party chosen, split, shared over the two places
// and put ashore; the ships give up what landed, their loads stay true and the battle runs again.
TEST_F(LandingDeployTest, LandingThroughTheDialogs) {
    Open(BW_DEPLOY_1);
    Slide(kLandMen, 10);
    Slide(kLandMuskets, 3);
    Slide(kLandCannons, 1);
    Slide(kLandPowderKegs, 2);
    const LandingStores before = SumLandingStores({first_, second_, third_});
    Send(BW_DEPLOY_1, UIEV_ACTIVATED, 40);
    EXPECT_FALSE(IsOpen(BW_DEPLOY_1));
    ASSERT_TRUE(IsOpen(BW_DEPLOY_2));
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_EQ(gLandBattle.shoreCounts, (DeployItems{1, 3, 0, 0, 1, 2, 0}));
    EXPECT_EQ(Text(BW_DEPLOY_2, 4), "3");
    Send(BW_DEPLOY_2, UIEV_ACTIVATED, 3);
    for (int32_t i = 0; i < 3; ++i) Send(BW_DEPLOY_2, UIEV_ACTIVATED, 31 + 7 * 7);
    EXPECT_EQ(gLandBattle.boats[7].counts[kLandMuskets], 3);
    EXPECT_EQ(gLandBattle.boats[7].men, 3);
    EXPECT_EQ(Text(BW_DEPLOY_2, 4), "0");
    Send(BW_DEPLOY_2, UIEV_ACTIVATED, 30 + 7 * 7);
    EXPECT_EQ(Text(BW_DEPLOY_2, 32 + 7 * 7), "2");
    Send(BW_DEPLOY_2, UIEV_ACTIVATED, 16);
    EXPECT_FALSE(IsOpen(BW_DEPLOY_2));
    EXPECT_EQ(gSceneMode, 3);
    int32_t atThree = 0;
    int32_t atSeven = 0;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        if (!Land_AsUnit(o)->active) continue;
        atThree += Land_AsUnit(o)->boatGroup == 3;
        atSeven += Land_AsUnit(o)->boatGroup == 7;
    }
    EXPECT_EQ(atThree, 5);  // a cutlass man, a musketeer, a cannon and two powder carriers
    EXPECT_EQ(atSeven, 2);
    // A cutlass man, three musketeers, four cannon crew and two powder carriers.
    ExpectShipsShortBy({first_, second_, third_}, before, {10, 3, 1, 2000});
    EXPECT_TRUE(Land_HasLandingParty());
}
}  // namespace
