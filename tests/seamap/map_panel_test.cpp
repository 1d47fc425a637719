// The sea map's panel driven by events on the demo layout's windows: opening, filters, lookout,
// flags, zoom, toggles, hold buttons, setting sail and stopping, and the route that resumes.
#include <gtest/gtest.h>

#include <array>

#include "economy/econ_tables.h"
#include "engine/core/text.h"
#include "runtime/behaviour.h"
#include "runtime/camera.h"
#include "runtime/campaign_screen.h"
#include "seamap/map_gauges.h"
#include "ships/ship_orders.h"
#include "tests/seamap/map_panel_fixture.h"

namespace {
// Ids of three filter buttons on the panel; the element at id + 1 is that filter's choice list,
// hidden until a right press shows it.
constexpr int32_t kFilterImport = 10;
constexpr int32_t kFilterWealth = 50;
constexpr int32_t kFilterNation = 80;

// The fixture already opened the panel window, so these first checks read the state that opening
// left.
TEST_F(MapPanelTest, OpeningSelectsTheFleetShowsTheLegendAndPicksTheLookoutButton) {
    EXPECT_EQ(gCourseFlags & (COURSE_FLEET_SELECTED | COURSE_LEGEND_SHOWN),
              COURSE_FLEET_SELECTED | COURSE_LEGEND_SHOWN);
    EXPECT_TRUE(Selected(gPanelWindow, PANEL_LEGEND));
    EXPECT_EQ(gFoundTown, -1);
    // A mode without a button of its own becomes ten miles.
    EXPECT_EQ(gLookoutMode, LOOKOUT_10_MILES);
    // Button 3000 stands for ten miles, which is why it is the one selected.
    EXPECT_TRUE(Selected(gPanelWindow, 3000));
    for (int32_t id = 11; id <= 23; ++id) EXPECT_TRUE(Hidden(gPanelWindow, id)) << id;

    struct Case {
        int16_t mode;
        int32_t selected;  // 0: none (the layout has no button 3002)
        int16_t after;
    };
    // Each case forces a mode, clears every lookout button's selected flag and reopens the panel:
    // mode 8 has no button and is kept with none selected, while LOOKOUT_CRUISING is replaced by 2
    // with button 3000 selected.
    for (const Case c : {Case{LOOKOUT_5_MILES, 3001, LOOKOUT_5_MILES}, Case{8, 0, 8},
                         Case{LOOKOUT_ATTACKED, 3005, LOOKOUT_ATTACKED}, Case{LOOKOUT_CRUISING, 3000, 2}}) {
        for (int32_t id = 3000; id <= 3005; ++id)
            if (UiElement* e = Element(gPanelWindow, id)) Ui_ClearState2(e);
        gLookoutMode = c.mode;
        // A null element with UIEV_OPENED runs the panel's opening handling, as when the window
        // opens.
        Ui_SendEvent(gPanelWindow, nullptr, UIEV_OPENED);
        EXPECT_EQ(gLookoutMode, c.after);
        // 3002 is left out because the layout has no such element.
        for (int32_t id : {3000, 3001, 3003, 3004, 3005})
            EXPECT_EQ(Selected(gPanelWindow, id), id == c.selected) << "mode " << c.mode << ", button " << id;
    }
}

TEST_F(MapPanelTest, GaugeScalesAreComputedAfreshAtEachOpening) {
    // With a brig minimum of 10, the flagship counts 20 sailors + 5 gunners = 25 and the sloop 15,
    // for a crew scale of 40; the sloop's AddShip minimum is overwritten by the 15.
    gTuning.crewTable[CLASS_BRIG][1] = 10;
    flagship->sailors = 20;
    flagship->gunners = 5;
    AddShip(CLASS_SLOOP)->sailors = 15;
    Ui_SendEvent(gPanelWindow, nullptr, UIEV_OPENED);
    const GaugeCapacity first = gGaugeCapacity;
    EXPECT_EQ(first.crew, 40);
    // A second opening recomputes from the fleet and does not add to the last result, so crew
    // stays 40 and the goods scales stay the same.
    Ui_SendEvent(gPanelWindow, nullptr, UIEV_OPENED);
    EXPECT_EQ(gGaugeCapacity.crew, 40);
    EXPECT_EQ(gGaugeCapacity.goods, first.goods) << "the scales do not grow at each opening";
}

TEST_F(MapPanelTest, EachGaugeScaleHoldsNinetyDaysOfItsStoreForEveryManTheCrewGaugeCounts) {
    // gPlayConsum is a global the fixture does not reset, so it is saved here and restored at the
    // end.
    const std::array<uint8_t, 4> saved = gPlayConsum;
    gPlayConsum = {1, 4, 8, 2};  // rations, fruit, cattle, rum per man and day
    flagship->sailors = 20;
    flagship->gunners = 5;
    flagship->troops = 3;
    flagship->officers = 2;
    flagship->passengers = 1;
    flagship->prisoners = 1;
    // Men marked for moving in a looting pop-up are still the ones counted above.
    flagship->markedSailors = 7;
    flagship->markedTroops = 4;
    ShipObject* second = AddShip(CLASS_SLOOP);
    second->sailors = 10;
    second->officers = 1;
    // Flagship 20 + 5 + 3 + 2 + 1 + 1 = 32 and sloop 10 + 1 = 11; the marked men add nothing.
    const int32_t crew = 32 + 11;
    Ui_SendEvent(gPanelWindow, nullptr, UIEV_OPENED);
    EXPECT_EQ(gGaugeCapacity.crew, crew);
    EXPECT_EQ(Map_GaugeAmount(kGaugeCrew), crew) << "a full crew fills its gauge exactly";
    struct Case {
        const char* store;
        float perMan;
    };
    // gPlayConsum lists rations, fruit, cattle, rum, but the gauge stores run rations, rum,
    // fruits, cattle, so each case pairs a goods index with its own per-man value; for rum the
    // scale is 43 * 90 * 2 * 2 = 15480.
    const Case cases[] = {{"rations", 1}, {"rum", 2}, {"fruits", 4}, {"cattle", 8}};
    for (size_t store = 0; store < 4; ++store)
        EXPECT_EQ(gGaugeCapacity.goods[store], crew * 90.0f * cases[store].perMan * 2) << cases[store].store;
    gPlayConsum = saved;
}

TEST_F(MapPanelTest, FilterPressedBeforeAnyChoiceComparesMinusOne) {
    // The fixture filled every filter value with -1, so the first press turns the filter on while
    // it still compares against -1.
    Panel(kFilterImport);
    EXPECT_TRUE(Selected(gPanelWindow, kFilterImport));
    EXPECT_EQ(gMapFilterMask, COURSE_IMPORT_CHOICES);
    EXPECT_EQ(gMapFilterValues[FILTER_IMPORT], -1);
    // A second press on a selected filter button turns it off and clears its mask bit.
    Panel(kFilterImport);
    EXPECT_FALSE(Selected(gPanelWindow, kFilterImport));
    EXPECT_EQ(gMapFilterMask, 0);
}

TEST_F(MapPanelTest, ChoosingFromTheListSelectsTheFilterAtOnce) {
    struct Case {
        int32_t button;
        int32_t choice;
        MapFilterSlot slot;
        int8_t value;
        uint32_t bit;
    };
    for (const Case c : {Case{kFilterImport, 13, FILTER_IMPORT, 3, COURSE_IMPORT_CHOICES},
                         Case{kFilterWealth, 50, FILTER_WEALTH, 2, COURSE_WEALTH_CHOICES},
                         Case{kFilterWealth, 52, FILTER_WEALTH, 0, COURSE_WEALTH_CHOICES},
                         Case{kFilterNation, 85, FILTER_NATION, 5, COURSE_NATION_CHOICES}}) {
        // Wealth appears in two cases, and a press on a still-selected button switches it off, so
        // the selection left by the case before is cleared first.
        if (Selected(gPanelWindow, c.button)) Panel(c.button);  // unselect from the case before
        // A right press opens the choice list: the filter's course bit is set and element button +
        // 1 is shown.
        Panel(c.button, UIEV_RIGHT_PRESS);
        EXPECT_TRUE(gCourseFlags & c.bit);
        EXPECT_FALSE(Hidden(gPanelWindow, c.button + 1));
        // Picking a choice stores its value, selects the filter and sets its mask bit in one step,
        // so no extra press is needed, and it also closes the list.
        Panel(c.choice);
        EXPECT_EQ(gMapFilterValues[c.slot], c.value) << c.choice;
        EXPECT_TRUE(Selected(gPanelWindow, c.button));
        EXPECT_TRUE(gMapFilterMask & c.bit);
        EXPECT_FALSE(gCourseFlags & c.bit) << "the list closes";
        EXPECT_TRUE(Hidden(gPanelWindow, c.button + 1));
    }
    // A second right press closes the list without choosing.
    Panel(kFilterImport, UIEV_RIGHT_PRESS);
    Panel(kFilterImport, UIEV_RIGHT_PRESS);
    EXPECT_FALSE(gCourseFlags & COURSE_IMPORT_CHOICES);
    // 11 is the import button's list, kFilterImport + 1.
    EXPECT_TRUE(Hidden(gPanelWindow, 11));
}

TEST_F(MapPanelTest, SelectedLookoutButtonPressedAgainLeavesHostileOnly) {
    Panel(kFilterImport);
    // The import filter is turned on first to show that lookout presses leave the filter buttons
    // alone.
    Panel(3001);
    EXPECT_EQ(gLookoutMode, LOOKOUT_5_MILES);
    for (int32_t id : {3000, 3003, 3004, 3005}) EXPECT_FALSE(Selected(gPanelWindow, id)) << id;
    EXPECT_TRUE(Selected(gPanelWindow, 3001));
    EXPECT_TRUE(Selected(gPanelWindow, kFilterImport)) << "the filter buttons keep their looks";
    // Pressing the lookout button that is already selected sets LOOKOUT_NONE and selects 3005 in
    // its place.
    Panel(3001);
    EXPECT_EQ(gLookoutMode, LOOKOUT_NONE);
    EXPECT_FALSE(Selected(gPanelWindow, 3001));
    EXPECT_TRUE(Selected(gPanelWindow, 3005));
    // Each of the two lookout changes played one clip through the recorder; rfind from position 0
    // checks that the path starts with the prefix.
    ASSERT_EQ(MapClips().size(), 2u);
    for (const std::string& clip : MapClips()) EXPECT_EQ(clip.rfind("gfx/ad/cnk/cnack", 0), 0u) << clip;
    Panel(3004);
    EXPECT_EQ(gLookoutMode, LOOKOUT_WEAKER);
    EXPECT_TRUE(Selected(gPanelWindow, 3004));
    EXPECT_TRUE(Selected(gPanelWindow, 3005)) << "only the remembered and 3000..3004 are cleared";
}

TEST_F(MapPanelTest, FlagButtonsFlyOneNationOrNone) {
    // The flag buttons are numbered from PANEL_FLAG_FIRST by nation, so the offset is the nation
    // flown.
    Panel(PANEL_FLAG_FIRST + 2);
    EXPECT_EQ(gCampaign.nation, 2);
    Panel(PANEL_FLAG_FIRST + 3);
    EXPECT_EQ(gCampaign.nation, 3);
    EXPECT_FALSE(Selected(gPanelWindow, PANEL_FLAG_FIRST + 2));
    EXPECT_TRUE(Selected(gPanelWindow, PANEL_FLAG_FIRST + 3));
    // Pressing the flag already flown sets the nation back to 7, the value the fixture gave it.
    Panel(PANEL_FLAG_FIRST + 3);
    EXPECT_EQ(gCampaign.nation, 7);
}

TEST_F(MapPanelTest, ZoomPutsTheCameraOnTheFlagshipAndBack) {
    // The flagship is moved off the fixture's start, so the camera's position depends on this
    // test's numbers.
    flagship->header.x = 120'000'000;
    flagship->header.y = 90'000'000;
    Panel(PANEL_ZOOM_IN);
    EXPECT_TRUE(gCourseFlags & COURSE_ZOOMED);
    EXPECT_TRUE(Flags_Any(FLAG_MAP_ZOOMED));
    ClipRect view{};
    ASSERT_TRUE(Ui_ElementRectById(gPanelWindow, PANEL_VIEW, &view));
    // The camera's corner sits half the view's right and bottom edges away from the flagship, at
    // 155,347 map units per pixel across and 155,151 down; the scroll is the camera in pixels less
    // the view's left and top.
    EXPECT_EQ(gCameraX, 120'000'000 - (view.right / 2) * 155'347);
    EXPECT_EQ(gCameraY, 90'000'000 - (view.bottom / 2) * 155'151);
    EXPECT_EQ(gMapScrollX, gCameraX / 155'347 - view.left);
    EXPECT_EQ(gMapScrollY, gCameraY / 155'151 - view.top);
    // Zooming out clears both the course bit and the global flag and puts the camera back at 0, 0.
    Panel(PANEL_ZOOM_OUT);
    EXPECT_FALSE(gCourseFlags & COURSE_ZOOMED);
    EXPECT_FALSE(Flags_Any(FLAG_MAP_ZOOMED));
    EXPECT_EQ(gCameraX, 0);
    EXPECT_EQ(gCameraY, 0);
}

TEST_F(MapPanelTest, TogglesAndHoldButtons) {
    Panel(PANEL_WEATHER);
    EXPECT_TRUE(gCourseFlags & COURSE_WIND_SHOWN);
    EXPECT_TRUE(Selected(gPanelWindow, PANEL_WEATHER));
    // Two presses toggle treasures on and back off.
    Panel(PANEL_TREASURE);
    Panel(PANEL_TREASURE);
    EXPECT_FALSE(gCourseFlags & COURSE_TREASURES_SHOWN);
    // The opening showed the legend, so one press hides it.
    Panel(PANEL_LEGEND);
    EXPECT_FALSE(gCourseFlags & COURSE_LEGEND_SHOWN);

    struct Case {
        int32_t id, target, reason;
        const char* question;
    };
    // Each hold button acts on release: it records a target screen and a reason code and asks for
    // confirmation. The confirm window is closed first, so each case sees it opened again.
    for (const Case c :
         {Case{PANEL_CROWS_NEST, SCREEN_SAILING, 8, "Etes-vous sûr de vouloir ouvrir l'écran du nid de pie ?"},
          Case{PANEL_BATTLE, SCREEN_BATTLE, 1, "Etes-vous sûr de vouloir ouvrir l'écran de bataille ?"},
          Case{PANEL_SAFE_PORT, SCREEN_PORT, 9, "Etes-vous sûr de vouloir ouvrir l'écran de port sûr ?"}}) {
        Ui_CloseWindow(gMapWindows.leavingConfirm);
        Panel(c.id, UIEV_RELEASED);
        EXPECT_EQ(gScreenChangeTarget, c.target);
        EXPECT_EQ(gScreenChangeReason, c.reason);
        ASSERT_TRUE(IsOpen(gMapWindows.leavingConfirm));
        // The question of the reason and the two answers, in a box of at least 93 pixels.
        EXPECT_EQ(Ui_ElementText(Ui_FindWindowElement(gMapWindows.leavingConfirm, 2)), Text_ToCp1252(c.question));
        EXPECT_EQ(Ui_ElementText(Ui_FindWindowElement(gMapWindows.leavingConfirm, 3)), "Oui");
        EXPECT_EQ(Ui_ElementText(Ui_FindWindowElement(gMapWindows.leavingConfirm, 4)), "Non");
        // Adding 1 counts both the top and the bottom row of the window.
        EXPECT_GE(gMapWindows.leavingConfirm->rect.bottom - gMapWindows.leavingConfirm->rect.top + 1, 93);
    }
    Ui_CloseWindow(gMapWindows.leavingConfirm);
    // Once COURSE_ARRIVAL_OPENED is set, a hold button neither changes the target nor opens the
    // confirmation.
    gCourseFlags |= COURSE_ARRIVAL_OPENED;
    gScreenChangeTarget = 0;
    Panel(PANEL_BATTLE, UIEV_RELEASED);
    EXPECT_EQ(gScreenChangeTarget, 0) << "ignored once an arrival window was opened";
    EXPECT_FALSE(IsOpen(gMapWindows.leavingConfirm));
}

TEST_F(MapPanelTest, FindTownClearsTheFiltersAndOpensTheList) {
    Panel(kFilterImport);
    // Find town turns off any active filter before opening its list.
    Panel(PANEL_FIND_TOWN);
    EXPECT_EQ(gMapFilterMask, 0);
    EXPECT_TRUE(IsOpen(gMapWindows.findTown));
    // A close request sent to the panel also closes the find-town list.
    Ui_SendEvent(gPanelWindow, nullptr, UIEV_CLOSE_REQUEST);
    EXPECT_FALSE(IsOpen(gMapWindows.findTown));
}

TEST_F(MapPanelTest, SetSailAtSeaResumesTheRoute) {
    // At anchor while cruising at sea, a set-sail press drops both flags, marks the fleet under
    // way, switches the scene to mode 1 and plays one clip.
    gCourseFlags |= COURSE_AT_ANCHOR | COURSE_CRUISE_AT_SEA;
    Panel(PANEL_SET_SAIL);
    EXPECT_TRUE(gCourseFlags & COURSE_UNDER_WAY);
    EXPECT_FALSE(gCourseFlags & (COURSE_AT_ANCHOR | COURSE_CRUISE_AT_SEA));
    EXPECT_EQ(gSceneMode, 1);
    EXPECT_EQ(MapClips(), std::vector<std::string>{"gfx/ad/cnk/cnack.smk"});
    EXPECT_TRUE(Selected(gPanelWindow, PANEL_SET_SAIL));
    EXPECT_FALSE(Selected(gPanelWindow, PANEL_STOP));
}

TEST_F(MapPanelTest, SetSailFromPortAsksAboutTheQuayOrTheShipsShortOfCrew) {
    // With the flagship in port and a frigate at zero sailors, set sail first asks about the ships
    // short of crew.
    flagship->header.flags |= OF_IN_PORT;
    ShipObject* shorthanded = AddShip(CLASS_FRIGATE);
    shorthanded->sailors = 0;
    Panel(PANEL_SET_SAIL);
    EXPECT_TRUE(IsOpen(gMapWindows.shipsInDock));
    // The panel's handler is removed while the question is open, so the test puts Map_PanelHandler
    // back by hand before pressing again.
    EXPECT_EQ(gPanelWindow->handler, nullptr);
    EXPECT_EQ(gSceneMode, 0);
    Ui_CloseWindow(gMapWindows.shipsInDock);
    gPanelWindow->handler = Map_PanelHandler;

    // With crew now waiting in the dock pool, set sail warns about the quay instead.
    gDockPool.sailors = 3;
    Panel(PANEL_SET_SAIL);
    EXPECT_TRUE(IsOpen(gMapWindows.dockWarning));
    Ui_CloseWindow(gMapWindows.dockWarning);

    // Emptying the pool and crewing the frigate leaves no reason to ask, so the fleet leaves port
    // and the route resumes.
    Spoils_Reset(gDockPool, 0);
    shorthanded->sailors = 100;
    Panel(PANEL_SET_SAIL);
    EXPECT_EQ(gSceneMode, 1) << "nothing left behind: the route resumes";
    EXPECT_FALSE(flagship->header.flags & OF_IN_PORT);
}

TEST_F(MapPanelTest, StopWhileStoppedOnlyEnablesTheLookoutButtons) {
    // The lookout buttons are disabled first to show that a stop press while not under way
    // re-enables them and does nothing else.
    Map_DisableLookoutButtons();
    Panel(PANEL_STOP);
    EXPECT_FALSE(Disabled(gPanelWindow, 3000));
    EXPECT_FALSE(IsOpen(gMapWindows.arrival2));
    EXPECT_FALSE(Selected(gPanelWindow, PANEL_STOP));

    // Under way in scene mode 1, stop returns to mode 0, opens the second arrival window and
    // selects the stop button.
    gCourseFlags |= COURSE_UNDER_WAY;
    gSceneMode = 1;
    Panel(PANEL_STOP);
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_TRUE(IsOpen(gMapWindows.arrival2));
    EXPECT_TRUE(Selected(gPanelWindow, PANEL_STOP));
}

TEST_F(MapPanelTest, CancelLookoutClearsTheRouteStepsAndDepartsFromTheCurrentTown) {
    // The second push lands as a child of the first, which the childCount check confirms.
    BehaviourNode* route = Behav_Push(Ship_Object(flagship), 0, kBehavNoLimit, Order_Hold, 23);
    ASSERT_NE(route, nullptr);
    Behav_Push(Ship_Object(flagship), 0, kBehavNoLimit, Order_Hold, 24);
    ASSERT_EQ(route->childCount, 1u);
    // currentTown differs from homeTown, so the check below shows the home town is taken from the
    // current one.
    gCampaign.currentTown = 12;
    gCampaign.homeTown = 3;
    flagship->header.flags |= OF_IN_PORT;
    Map_DisableLookoutButtons();
    // Cancelling clears the route's children, re-enables the lookout buttons and sets sail from
    // port with the speed override flag set.
    Map_CancelLookout();
    EXPECT_EQ(route->childCount, 0u);
    EXPECT_EQ(gCampaign.homeTown, 12);
    EXPECT_FALSE(Disabled(gPanelWindow, 3005));
    EXPECT_FALSE(flagship->header.flags & OF_IN_PORT);
    EXPECT_TRUE(flagship->header.flags & OF_SPEED_OVERRIDE);
    EXPECT_TRUE(gCourseFlags & COURSE_UNDER_WAY);
    EXPECT_EQ(gSceneMode, 1);
}

}  // namespace
