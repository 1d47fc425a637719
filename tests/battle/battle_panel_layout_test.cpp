// The right-hand panel's rebuild: which elements it adds, where, and how tall its content becomes,
// in a panel window the test makes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/battle_panel.h"
#include "battle/battle_windows.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "ships/fleet_ring.h"
#include "ships/land_panel.h"
#include "ships/ship_object.h"

namespace {
// A 200 x 300 window with a vertical bar whose content fills its 292 px high client area.
constexpr ClipRect kPanelRect{400, 0, 599, 299};
constexpr int32_t kClientHeight = 292;

struct Placed {
    int32_t id;
    ClipRect rect;
};

class BattlePanelLayoutTest : public ::testing::Test {
protected:
    BattlePanelLayoutTest() {
        gScreenId = SCREEN_BATTLE;
        WindowTemplate t;
        t.flags = WF_VSCROLL;
        t.rect = kPanelRect;
        t.contentWidth = 180;
        t.contentHeight = kClientHeight;
        LockGuard ui(gUiLock);
        gBattleWindows[BW_RIGHT_HAND_INFO] = Ui_CreateWindow(&t, &gBattleWindows[BW_RIGHT_HAND_INFO]);
    }
    ~BattlePanelLayoutTest() override {
        LockGuard ui(gUiLock);
        Ui_DestroyWindow(gBattleWindows[BW_RIGHT_HAND_INFO]);
        gPlayerFlagship = nullptr;
        Obj_DestroyAll();
        gLandingGroupCounts.fill(0);
        for (LandingBoatGroup& boat : gLandBattle.boats) boat.landIt = 0;
        gLandBattle.namedPersons = nullptr;
        gLandBattle.namedPersonCount = 0;
        Flags_Clear(FLAG_BATTLE_PANEL_EXPANDED);
        gScreenId = 0;
    }

    // A fleet of the given size led by the flagship.
    static void MakeFleet(int32_t ships) {
        ShipObject* flagship = Ship_From(Obj_Create(OBJ_SHIP));
        Fleet_MakeLeader(flagship);
        for (int32_t i = 1; i < ships; ++i) Fleet_Join(Ship_From(Obj_Create(OBJ_SHIP)), flagship);
        gPlayerFlagship = &flagship->header;
    }

    static UiWindow* Panel() { return gBattleWindows[BW_RIGHT_HAND_INFO]; }

    static std::vector<Placed> Elements() {
        std::vector<Placed> placed;
        const UiElement* client = Ui_FindWindowElement(Panel(), UIID_CLIENT);
        const UiElement* element = client->firstChild;
        for (int32_t i = 0; i < client->childCount; ++i, element = element->next) {
            placed.push_back({element->id, element->rect});
            EXPECT_EQ(element->flags & (EF_CLICKABLE | EF_RIGHT_CLICKABLE), EF_CLICKABLE | EF_RIGHT_CLICKABLE);
            EXPECT_EQ(element->kinds[0], IMG_DRAW_FN);
        }
        return placed;
    }

    static void ExpectElements(const std::vector<Placed>& expected) {
        const std::vector<Placed> placed = Elements();
        ASSERT_EQ(placed.size(), expected.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].id, expected[i].id) << i;
            const ClipRect& a = placed[i].rect;
            const ClipRect& e = expected[i].rect;
            EXPECT_TRUE(a.left == e.left && a.top == e.top && a.right == e.right && a.bottom == e.bottom)
                << i << ": " << a.left << "," << a.top << "," << a.right << "," << a.bottom;
        }
    }
};

// Two ships and nobody ashore: ship rows only (and, expanded, the statistics under each); a short
// content still fills the client area.
TEST_F(BattlePanelLayoutTest, ShipsAloneFillTheClientArea) {
    MakeFleet(2);
    Battle_BuildRightHandInfo();
    ExpectElements({{0, {2, 2, -4, 24}}, {0, {2, 28, -4, 50}}});
    EXPECT_EQ(Panel()->contentHeight, kClientHeight);

    Flags_Set(FLAG_BATTLE_PANEL_EXPANDED);
    Battle_BuildRightHandInfo();
    ExpectElements({{0, {2, 2, -4, 23}}, {0, {2, 25, -4, 134}}, {0, {2, 138, -4, 159}}, {0, {2, 161, -4, 270}}});
    // The running y ends at 270 + 32 for the officer slot that stays empty.
    EXPECT_EQ(Panel()->contentHeight, 305);
}

// The panel shows the objects of its rows: the ship rows and statistics the fleet in ring order.
TEST_F(BattlePanelLayoutTest, RowsCarryTheirShips) {
    MakeFleet(2);
    Flags_Set(FLAG_BATTLE_PANEL_EXPANDED);
    Battle_BuildRightHandInfo();
    const UiElement* client = Ui_FindWindowElement(Panel(), UIID_CLIENT);
    const ShipObject* flagship = Ship_From(gPlayerFlagship);
    const UiElement* row = client->firstChild;
    EXPECT_EQ(Battle_PanelObject(row), gPlayerFlagship);
    EXPECT_EQ(Battle_PanelObject(row->next), gPlayerFlagship);
    EXPECT_EQ(Battle_PanelObject(row->next->next), &flagship->nextInFleet->header);
    Obj_Destroy(&flagship->nextInFleet->header);
    EXPECT_EQ(Battle_PanelObject(row->next->next), nullptr);
}

// One ship with a landing party: compact, the ten tally rows and the plunder; expanded, the wide
// tally rows, the icons of the groups marked for landing (0, 5 and 7) and the plunder below them.
TEST_F(BattlePanelLayoutTest, LandingPartyAddsTalliesIconsAndPlunder) {
    MakeFleet(1);
    gLandingGroupCounts[3] = 4;
    for (size_t group : {0, 5, 7}) gLandBattle.boats[group].landIt = 1;
    std::vector<Placed> compact{{0, {2, 2, -4, 24}}};
    for (int32_t row = 0; row < kPanelLandingRows; ++row)
        compact.push_back({1 + row, {2, 48 + 19 * row, -4, 63 + 19 * row}});
    compact.push_back({60, {2, 250, -4, 286}});
    Battle_BuildRightHandInfo();
    ExpectElements(compact);
    EXPECT_EQ(Panel()->contentHeight, kClientHeight);

    Flags_Set(FLAG_BATTLE_PANEL_EXPANDED);
    std::vector<Placed> expanded{{0, {2, 2, -4, 23}}, {0, {2, 25, -4, 134}}};
    for (int32_t row = 0; row < kPanelLandingRows; ++row)
        expanded.push_back({1 + row, {2, 158 + 19 * row, -2, 173 + 19 * row}});
    // y is 344 after the rows: icons from 360 and 380, plunder 412..448, the empty officer slot to 480.
    expanded.push_back({20, {6, 360, 26, 376}});
    expanded.push_back({25, {126, 360, 146, 376}});
    expanded.push_back({27, {30, 380, 50, 396}});
    expanded.push_back({60, {2, 412, -4, 448}});
    Battle_BuildRightHandInfo();
    ExpectElements(expanded);
    EXPECT_EQ(Panel()->contentHeight, 483);
}

// Expanded, a negative count alone shows no landing party; compact, any count not zero does.
TEST_F(BattlePanelLayoutTest, TheFormsTestTheCountsDifferently) {
    MakeFleet(1);
    gLandingGroupCounts[6] = -1;
    Flags_Set(FLAG_BATTLE_PANEL_EXPANDED);
    Battle_BuildRightHandInfo();
    EXPECT_EQ(Elements().size(), 2u);
    Flags_Clear(FLAG_BATTLE_PANEL_EXPANDED);
    Battle_BuildRightHandInfo();
    EXPECT_EQ(Elements().size(), 12u);
}

// Officers ashore: expanded, a row per named person not taken aboard; compact, one count row, and
// none (the count cleared) when the ring is gone.
TEST_F(BattlePanelLayoutTest, OfficersAshoreGetRowsOrACount) {
    MakeFleet(1);
    auto* person = Land_AsUnit(Obj_Create(OBJ_LAND_UNIT));
    gLandBattle.namedPersons = person;
    gLandBattle.namedPersonCount = 1;
    Battle_BuildRightHandInfo();
    ExpectElements({{0, {2, 2, -4, 24}}, {40, {2, 40, -4, 58}}});

    Flags_Set(FLAG_BATTLE_PANEL_EXPANDED);
    Battle_BuildRightHandInfo();
    ExpectElements({{0, {2, 2, -4, 23}}, {0, {2, 25, -4, 134}}, {0, {2, 150, -4, 166}}});
    EXPECT_EQ(Battle_PanelObject(Ui_FindWindowElement(Panel(), UIID_CLIENT)->firstChild->prev),
              &person->carried.header);

    Flags_Clear(FLAG_BATTLE_PANEL_EXPANDED);
    gLandBattle.namedPersons = nullptr;
    Battle_BuildRightHandInfo();
    EXPECT_EQ(gLandBattle.namedPersonCount, 0);
    EXPECT_EQ(Elements().size(), 1u);
}

// Off the battle screen or without a flagship the panel is left as it is.
TEST_F(BattlePanelLayoutTest, NothingIsRebuiltOffTheScreenOrWithoutAFlagship) {
    Battle_BuildRightHandInfo();
    EXPECT_TRUE(Elements().empty());
    MakeFleet(1);
    gScreenId = SCREEN_SAILING;
    Battle_BuildRightHandInfo();
    EXPECT_TRUE(Elements().empty());
}
}  // namespace
