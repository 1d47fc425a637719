// The sea map's windows driven by events on the demo layout: town list and information, the two
// arrival windows, the quay's warning and the ships short of crew.
#include <gtest/gtest.h>

#include "battle/battle_screen.h"
#include "engine/core/text.h"
#include "engine/platform/backend.h"
#include "engine/ui/ui_tooltip.h"
#include "game/game_keys.h"
#include "port/port_screen.h"
#include "runtime/behaviour.h"
#include "seamap/beaches.h"
#include "seamap/map_places.h"
#include "seamap/map_screen.h"
#include "ships/ship_orders.h"
#include "ships/ship_stores.h"
#include "tests/seamap/map_panel_fixture.h"

namespace {
// Tests the sea map's town list, town information, arrival, stop, quay warning and stranded-ships
// windows. Each test prepares places, beaches, course flags or the dock pool, opens a window,
// sends UI events to element ids, and then checks globals such as gFoundTown, gCourseFlags,
// gLookoutMode, gSceneMode, gNextScreenInit and the panel window's handler. Helpers such as Send,
// Text, Hidden, Disabled and Selected read and drive elements by id. Open centres a window on
// screen, and Title converts the window's title from Windows-1252 so it can be compared with the
// source's literals.
class MapWindowsTest : public MapPanelTest {
protected:
    static void Open(UiWindow* window) { Ui_OpenWindow(window, PLACE_SCREEN_CENTRE); }
    static std::string Title(UiWindow* window) { return Text_FromCp1252(Text(window, UIID_TITLE)); }
};

TEST_F(MapWindowsTest, FindTownListsOnlyPlacesWithASizeAndAPressedRowMarksTheTown) {
    // Only places 2, 40 and 84 are given a size, so the loop below expects list rows for exactly
    // these three ids and none for the other places up to 85.
    TestTown_Place(2, 0, 0, 5, 0);
    TestTown_Place(40, 0, 0, 1, 1);
    TestTown_Place(84, 0, 0, 9, 2);
    // This stale choice must be reset to -1, meaning no town chosen, just by opening the list.
    gFoundTown = 7;
    Open(gMapWindows.findTown);
    EXPECT_EQ(gFoundTown, -1);
    UiElement* client = Element(gMapWindows.findTown, UIID_CLIENT);
    ASSERT_NE(client, nullptr);
    for (int32_t place = 0; place <= 85; ++place) {
        // Rows are looked up by place id among the client's children, so a row's id is its place
        // number.
        const UiElement* row = Ui_FindElement(client->firstChild, client->childCount, place, false);
        EXPECT_EQ(row != nullptr, place == 2 || place == 40 || place == 84) << place;
    }
    // Three rows are shorter than the view: the list still starts at the view's top.
    EXPECT_GE(gMapWindows.findTown->contentHeight, 3 * kFindTownRowHeight);
    EXPECT_EQ(gMapWindows.findTown->visible.top, 0);

    // Activating the client element itself, not a row, must leave the list open and the choice
    // unset.
    Ui_SendEvent(gMapWindows.findTown, client, UIEV_ACTIVATED);
    EXPECT_TRUE(IsOpen(gMapWindows.findTown)) << "a press outside the rows does nothing";

    // Pressing row 40 stores 40 in gFoundTown, marks that row selected and closes the list in one
    // step.
    Send(gMapWindows.findTown, 40);
    EXPECT_EQ(gFoundTown, 40);
    EXPECT_TRUE(Selected(gMapWindows.findTown, 40));
    EXPECT_FALSE(IsOpen(gMapWindows.findTown));
    Open(gMapWindows.findTown);
    // A close request without a press resets the choice to -1, so reopening never keeps the
    // previous town.
    Ui_SendEvent(gMapWindows.findTown, nullptr, UIEV_CLOSE_REQUEST);
    EXPECT_EQ(gFoundTown, -1);

    // With every town place sized, the content is exactly one row height per town, taller than the
    // view, and the list still opens scrolled to the top.
    for (int32_t place = 0; place < kMapPlaceTownCount; ++place) TestTown_Place(place, 0, 0, 5, 0);
    Open(gMapWindows.findTown);
    EXPECT_EQ(gMapWindows.findTown->contentHeight, kMapPlaceTownCount * kFindTownRowHeight) << "a long list scrolls";
    EXPECT_EQ(gMapWindows.findTown->visible.top, 0);
}

TEST_F(MapWindowsTest, TownInformationShowsWhatIsKnownAndHidesTheRest) {
    TestTown_Place(6, 0, 0, 4, 3);
    // gInfoTown picks which place the window describes; with no intel stored, ids 102 to 107 are
    // all hidden.
    gInfoTown = 6;
    Open(gMapWindows.townInfo);
    for (int32_t id = 102; id <= 107; ++id) EXPECT_TRUE(Hidden(gMapWindows.townInfo, id)) << id;
    Ui_CloseWindow(gMapWindows.townInfo);

    const TestTownIntel intel{4, 9, 1, -2, 0, 3, "Don Pedro"};
    TestTown_SetIntel(6, &intel);
    // After intel is stored, the same window shows the learned fields and keeps id 103 hidden.
    Open(gMapWindows.townInfo);
    EXPECT_EQ(Text(gMapWindows.townInfo, 100), "Don Pedro");
    for (int32_t id : {102, 105, 106, 107}) EXPECT_FALSE(Hidden(gMapWindows.townInfo, id)) << id;
    EXPECT_TRUE(Hidden(gMapWindows.townInfo, 103)) << "wealth not learned yet";
    EXPECT_EQ(Element(gMapWindows.townInfo, 106)->images[0].sprite.frame, 4);
}

// The shared port texts reach the tooltips as their Windows-1252 bytes, the panel's own as converted.
TEST_F(MapWindowsTest, TooltipsReadTheSharedTexts) {
    // The town information window is opened so that its ids 101, 104 and 107 exist to be hovered
    // alongside the panel's.
    TestTown_Place(6, 0, 0, 4, 3);
    gInfoTown = 6;
    Open(gMapWindows.townInfo);
    struct Case {
        UiWindow* window;
        int32_t id;
        const char* text;
    };
    const Case cases[] = {
        {gPanelWindow, 92, "R\xE9srves de fruits"},
        {gPanelWindow, 193, "R\xE9serves de b\xE9tail"},
        {gPanelWindow, 94, "Equipage"},
        {gPanelWindow, 61, "Tr\xE8s amical"},
        {gPanelWindow, 1009, "M\xE9t\xE9o"},
        {gPanelWindow, 2003, "Journal de bord"},
        {gPanelWindow, 1003,
         "R\xE9"
         "duire"},
        {gPanelWindow, 12, "Sucre"},
        {gMapWindows.townInfo, 101, "Nationality"},
        {gMapWindows.townInfo, 104, "Garnison"},
        {gMapWindows.townInfo, 107, "Principale importation"},
    };
    for (const Case& c : cases) {
        // The buffer is zeroed before each hover, so a case that writes no tooltip fails instead
        // of passing on the previous case's text.
        gTooltipText.fill(0);
        // An element-enter event is what fills the tooltip, and the check compares raw bytes, not
        // converted text.
        Send(c.window, c.id, UIEV_ELEMENT_ENTER);
        EXPECT_EQ(std::string(gTooltipText.data()), c.text) << c.id;
    }
}

TEST_F(MapWindowsTest, ArrivalTitleNamesTheTownOrTheBeach) {
    // Place 84 is sized as a town, so the title names it; the expected name is converted from
    // Windows-1252 in the same way Title converts the window's text.
    TestTown_Place(84, 0, 0, 1, 0);
    gInfoTown = 84;
    Open(gMapWindows.arrival);
    EXPECT_EQ(Title(gMapWindows.arrival), std::string("Arrivé à ") + Text_FromCp1252(Map_TownName(84)));
    // Opening the arrival window sets COURSE_ARRIVAL_OPENED and detaches the panel's handler, so
    // the panel ignores input while the window is up.
    EXPECT_TRUE(gCourseFlags & COURSE_ARRIVAL_OPENED);
    EXPECT_EQ(gPanelWindow->handler, nullptr);
    EXPECT_EQ(Text(gMapWindows.arrival, 1), "DEBARQUER");
    Ui_CloseWindow(gMapWindows.arrival);
    // With FLAG_AT_BEACH set, the same window names the beach instead, even though gInfoTown still
    // points at the town.
    Flags_Set(FLAG_AT_BEACH);
    Open(gMapWindows.arrival);
    EXPECT_EQ(Title(gMapWindows.arrival), "Arrivé à Plage");
}

TEST_F(MapWindowsTest, CruiseAndAnchorKeepTheArrivalWindowOpen) {
    // A hold order is pushed on the flagship first, so the test can see the cruise button change
    // the current routine to Order_HoldOnMap.
    Behav_Push(Ship_Object(flagship), 0, kBehavNoLimit, Order_Hold, 24);
    Open(gMapWindows.arrival);
    // Unlike the other choices, button 3 (cruise) and button 4 (anchor) keep the window open and
    // toggle between each other. Each one selects itself and leaves only its own course flag of
    // the pair.
    Send(gMapWindows.arrival, 3);
    EXPECT_TRUE(IsOpen(gMapWindows.arrival));
    EXPECT_TRUE(Selected(gMapWindows.arrival, 3));
    EXPECT_EQ(gLookoutMode, LOOKOUT_CRUISING);
    EXPECT_EQ(gCourseFlags & (COURSE_ARRIVAL_WINDOW | COURSE_AT_ANCHOR), COURSE_ARRIVAL_WINDOW);
    EXPECT_EQ(gSceneMode, 1);
    EXPECT_EQ(flagship->header.root.current->routine, Order_HoldOnMap);
    // While cruising, the panel has its handler back, yet its button 3000 stays disabled.
    EXPECT_TRUE(Disabled(gPanelWindow, 3000));
    EXPECT_EQ(MapClips(), std::vector<std::string>{"gfx/ad/sm/smcruise.smk"});
    EXPECT_EQ(gPanelWindow->handler, Map_PanelHandler);

    // Anchoring deselects button 3, turns the lookout off and swaps COURSE_ARRIVAL_WINDOW for
    // COURSE_AT_ANCHOR.
    Send(gMapWindows.arrival, 4);
    EXPECT_TRUE(IsOpen(gMapWindows.arrival));
    EXPECT_FALSE(Selected(gMapWindows.arrival, 3));
    EXPECT_TRUE(Selected(gMapWindows.arrival, 4));
    EXPECT_EQ(gLookoutMode, LOOKOUT_NONE);
    EXPECT_EQ(gCourseFlags & (COURSE_ARRIVAL_WINDOW | COURSE_AT_ANCHOR), COURSE_AT_ANCHOR);
}

TEST_F(MapWindowsTest, EnterPortAndLandChooseTheNextScreen) {
    Open(gMapWindows.arrival);
    // Button 2 enters the port: the port screen is chosen next and the panel's handler is restored
    // before the screen changes.
    Send(gMapWindows.arrival, 2);
    EXPECT_EQ(gNextScreenInit.load(), Port_ScreenInit);
    EXPECT_EQ(gPanelWindow->handler, Map_PanelHandler);
}

// A course to beach k ends with the landing at the beach's landing point, not at a town.
TEST_F(MapWindowsTest, LandingAfterABeachCourseUsesTheBeachsLandingPoint) {
    // The first entry has a zero landing point and the second a set one. Destination 86 reaches
    // the second entry and destination 85 the first, as the two halves of this test show.
    gBeaches = {BeachEntry{1'000, 2'000, 0, 0, 1}, BeachEntry{3'000'000, 4'000'000, 3'100'000, 4'100'000, 2}};
    gBeachCount = 2;
    // A second ship checks that the landing moves the whole fleet, not only the flagship.
    ShipObject* second = AddShip(CLASS_SLOOP);
    gCampaign.destinationTown = 86;
    // COURSE_UNDER_WAY is set beforehand so the test can see the landing clear it.
    gCourseFlags |= COURSE_UNDER_WAY;
    Open(gMapWindows.arrival);
    // Button 1 lands. Every ship is anchored at 3,100,000 by 4,100,000 with zero speed, and the
    // battle screen is chosen next.
    Send(gMapWindows.arrival, 1);
    for (ShipObject* ship : {flagship, second}) {
        EXPECT_EQ(ship->header.x, 3'100'000);
        EXPECT_EQ(ship->header.y, 4'100'000);
        EXPECT_TRUE(ship->header.flags & OF_ANCHORED);
        EXPECT_EQ(ship->currentSpeed, 0);
    }
    EXPECT_TRUE(gCourseFlags & COURSE_LANDING);
    EXPECT_FALSE(gCourseFlags & COURSE_UNDER_WAY);
    EXPECT_EQ(gNextScreenInit.load(), Battle_ScreenInit);
    EXPECT_FALSE(IsOpen(gMapWindows.arrival));

    // Destination 85 reaches the first entry, whose landing point is zero, so the flagship lands
    // at the beach's own x of 1,000.
    gCampaign.destinationTown = 85;
    Open(gMapWindows.arrival);
    Send(gMapWindows.arrival, 1);
    EXPECT_EQ(flagship->header.x, 1'000) << "a beach without a landing point: the beach itself";
    // The beach table is global, so it is emptied here to put the next tests back on the demo
    // layout.
    gBeaches.clear();
    gBeachCount = 0;
}

TEST_F(MapWindowsTest, ContinueIsDisabledAfterAnArrivalAtAPoint) {
    // After COURSE_ARRIVED, button 3 of the second arrival window is disabled. A press on it
    // changes nothing: the window stays open and no course starts.
    gCourseFlags |= COURSE_ARRIVED;
    Open(gMapWindows.arrival2);
    EXPECT_TRUE(Disabled(gMapWindows.arrival2, 3));
    Send(gMapWindows.arrival2, 3);
    EXPECT_TRUE(IsOpen(gMapWindows.arrival2));
    EXPECT_FALSE(gCourseFlags & COURSE_UNDER_WAY);
    Ui_CloseWindow(gMapWindows.arrival2);

    gCourseFlags &= ~COURSE_ARRIVED;
    // With the arrival flag swapped for COURSE_AT_ANCHOR, button 3 continues the course. It
    // replaces the anchor flag with COURSE_UNDER_WAY, sets the ten-mile lookout, selects panel
    // button 3000 and restarts the scene.
    gCourseFlags |= COURSE_AT_ANCHOR;
    Open(gMapWindows.arrival2);
    EXPECT_FALSE(Disabled(gMapWindows.arrival2, 3));
    Send(gMapWindows.arrival2, 3);
    EXPECT_FALSE(IsOpen(gMapWindows.arrival2));
    EXPECT_EQ(gCourseFlags & (COURSE_UNDER_WAY | COURSE_AT_ANCHOR), COURSE_UNDER_WAY);
    EXPECT_EQ(gLookoutMode, LOOKOUT_10_MILES);
    EXPECT_TRUE(Selected(gPanelWindow, 3000));
    EXPECT_EQ(gSceneMode, 1);
}

TEST_F(MapWindowsTest, StopAtSeaCruisesOrAnchors) {
    Open(gMapWindows.arrival2);
    // Opening the stop window detaches the panel's handler, and each choice below gives it back.
    EXPECT_EQ(gPanelWindow->handler, nullptr);
    // Button 1 cruises at sea and, unlike the arrival window's cruise button, closes its window.
    Send(gMapWindows.arrival2, 1);
    EXPECT_FALSE(IsOpen(gMapWindows.arrival2));
    EXPECT_EQ(gLookoutMode, LOOKOUT_CRUISING);
    EXPECT_EQ(gCourseFlags & (COURSE_CRUISE_AT_SEA | COURSE_AT_ANCHOR), COURSE_CRUISE_AT_SEA);
    EXPECT_EQ(flagship->header.root.current->routine, Order_HoldOnMap);
    EXPECT_EQ(gPanelWindow->handler, Map_PanelHandler);

    Open(gMapWindows.arrival2);
    // Button 2 anchors after the cruise. The behaviour root still holds two nodes, which shows the
    // hold order took the cruise's place instead of being stacked over it.
    Send(gMapWindows.arrival2, 2);
    EXPECT_EQ(gCourseFlags & (COURSE_CRUISE_AT_SEA | COURSE_AT_ANCHOR), COURSE_AT_ANCHOR);
    EXPECT_EQ(flagship->header.root.current->routine, Order_Hold) << "in place of the cruise, not above it";
    EXPECT_EQ(Behav_CountNodes(&flagship->header.root), 2u);
}

// Closed without a choice, the stop window leaves the chart stopped and its panel answering, so
// that "Appareiller" sets sail again.
TEST_F(MapWindowsTest, ClosingTheStopWindowGivesThePanelBack) {
    gCourseFlags |= COURSE_UNDER_WAY;
    // Scene mode 0 is the stopped chart. The close request must leave it at 0, and only the
    // panel's set-sail press moves it to 1.
    gSceneMode = 0;
    Open(gMapWindows.arrival2);
    EXPECT_EQ(gPanelWindow->handler, nullptr);
    Ui_SendEvent(gMapWindows.arrival2, nullptr, UIEV_CLOSE_REQUEST);
    EXPECT_FALSE(IsOpen(gMapWindows.arrival2));
    EXPECT_EQ(gPanelWindow->handler, Map_PanelHandler);
    EXPECT_EQ(gSceneMode, 0);
    Send(gPanelWindow, PANEL_SET_SAIL);
    EXPECT_EQ(gSceneMode, 1);
}

TEST_F(MapWindowsTest, EmbarkIsEnabledAtEqualCapacityAndDisabledBelow) {
    // The load is recomputed first so the free room is measured against the flagship's actual
    // cargo.
    Ship_RecomputeLoad(flagship);
    // Capacity and load are both in load units, and dividing the room by kLoadPerTon turns it into
    // tons for the quay's goods.
    const float capacity = static_cast<float>(gTuning.holdCapacity[CLASS_BRIG] * kLoadPerTon);
    const float room = capacity - static_cast<float>(flagship->load);
    ASSERT_GT(room, 0.0f);
    // Quay goods equal to exactly the free room must still leave Embarquer, button 1, enabled.
    gDockPool.goods[2] = room / kLoadPerTon;
    Open(gMapWindows.dockWarning);
    EXPECT_FALSE(Disabled(gMapWindows.dockWarning, 1));
    EXPECT_EQ(Text(gMapWindows.dockWarning, 0).rfind("Vous avez abandonn", 0), 0u);
    Ui_CloseWindow(gMapWindows.dockWarning);

    // One more ton exceeds the capacity, so button 1 is disabled and remapped and the message
    // switches to the too-much text.
    gDockPool.goods[2] += 1.0f;
    Open(gMapWindows.dockWarning);
    EXPECT_TRUE(Disabled(gMapWindows.dockWarning, 1));
    EXPECT_TRUE(Element(gMapWindows.dockWarning, 1)->flags & EF_REMAP);
    EXPECT_EQ(Text(gMapWindows.dockWarning, 0).rfind("Il y a trop", 0), 0u);
}

TEST_F(MapWindowsTest, QuayExamplesLowerTheProvisionsBonusByATenthOfTheMen) {
    struct Case {
        int32_t officers;
        uint32_t sailors;
        int32_t button;
        int32_t drop;
    };
    // Each case gives officers, sailors, the button pressed and the expected drop. Three officers
    // and 22 sailors take the bonus from 10 to 8, while 9 sailors alone take nothing, since a
    // tenth of 9 rounds down to zero.
    for (const Case c : {Case{3, 22, 2, 2}, Case{0, 9, 2, 0}, Case{3, 22, 1, 2}}) {
        // The bonus and the order queue are reset in each case because every press changes them.
        gCampaign.standingAdjustment = 10;
        gDockPool.officers = c.officers;
        gDockPool.sailors = c.sailors;
        MapOrders().clear();
        Open(gMapWindows.dockWarning);
        // Whichever button is released, the quay is emptied, the window closes and the route
        // resumes; only button 1 queues a map order.
        Send(gMapWindows.dockWarning, c.button, UIEV_RELEASED);
        EXPECT_EQ(gCampaign.standingAdjustment, 10 - c.drop) << c.officers << " officers, " << c.sailors << " sailors";
        EXPECT_EQ(Spoils_CountAll(gDockPool), 0u);
        EXPECT_FALSE(IsOpen(gMapWindows.dockWarning));
        EXPECT_EQ(gSceneMode, 1) << "the route resumes";
        EXPECT_EQ(MapOrders().size(), c.button == 1 ? 1u : 0u) << "only Embarquer shares the quay out";
    }
}

TEST_F(MapWindowsTest, OpenFleetScreenGoesToThePort) {
    // FLAG_AT_BEACH is set so the test can see button 3 clear it as it heads for the port's fleet
    // window.
    Flags_Set(FLAG_AT_BEACH);
    Open(gMapWindows.dockWarning);
    Send(gMapWindows.dockWarning, 3, UIEV_RELEASED);
    EXPECT_TRUE(gCourseFlags & COURSE_OPEN_FLEET_WINDOW);
    EXPECT_FALSE(Flags_Any(FLAG_AT_BEACH));
    EXPECT_EQ(gNextScreenInit.load(), Port_ScreenInit);
}

TEST_F(MapWindowsTest, LeavingShipsBehindDestroysExactlyTheShortOnesButNeverTheFlagship) {
    ShipObject* manned = AddShip(CLASS_SLOOP);
    ShipObject* shortA = AddShip(CLASS_FRIGATE);
    ShipObject* shortB = AddShip(CLASS_PINNACE);
    // One sailor below the frigate's crew table value at index 1 is enough to make it short.
    shortA->sailors = gTuning.crewTable[CLASS_FRIGATE][1] - 1;
    shortB->sailors = 0;
    // The flagship is short too, so it counts among the three stranded ships, yet leaving ships
    // behind keeps it.
    flagship->sailors = 0;
    Open(gMapWindows.shipsInDock);
    EXPECT_EQ(gDockStranded, 3);
    EXPECT_EQ(Text(gMapWindows.shipsInDock, 0), "Vous avez 3 navire(s) au port qui ne peut(peuvent) appareiller.");
    EXPECT_EQ(MapClips(), std::vector<std::string>{"gfx/ad/qm/qnocrew.smk"});
    // Button 1 destroys the two short escorts and keeps the flagship and the manned sloop, in that
    // order, as the player's fleet.
    Send(gMapWindows.shipsInDock, 1, UIEV_RELEASED);
    const std::vector<ShipObject*> fleet = Map_PlayerFleet();
    EXPECT_EQ(fleet, (std::vector<ShipObject*>{flagship, manned}));
    EXPECT_EQ(gPlayerFlagship, Ship_Object(flagship));
    EXPECT_EQ(gDockStranded, 0);
    EXPECT_FALSE(IsOpen(gMapWindows.shipsInDock));
    EXPECT_EQ(gPanelWindow->handler, Map_PanelHandler);
    EXPECT_EQ(gSceneMode, 1);
}

TEST_F(MapWindowsTest, LeavingTheSeaMapLeavesNoRootWindowForTheBattleKeys) {
    // While the sea map is up, the panel is the screen's root window.
    ASSERT_EQ(gScreenRootWindow, gPanelWindow);
    // Leaving must clear gScreenRootWindow, because the panel is freed with the screen; the
    // battle's key handling then finds no root window.
    Map_Leave();
    EXPECT_EQ(gScreenRootWindow, nullptr) << "the panel window is freed with the screen";
    gScreenId = SCREEN_BATTLE;
    Game_KeyDown(VKEY_F);
    EXPECT_FALSE(Flags_Any(FLAG_FOLLOW_FOCUS)) << "the battle has no follow button of its own yet";
    // Off the battle screen the fixture's clean-up ends no career.
    gScreenId = SCREEN_SEA_MAP;
}
}  // namespace
