// Left and right presses on the chart by what lies under the mouse: towns, treasures at a town and
// at a beach, the flagship, the fleet marker, the drag of the zoomed chart.
#include <gtest/gtest.h>

#include "engine/shell/input.h"
#include "seamap/beaches.h"
#include "seamap/map_marker.h"
#include "tests/seamap/map_panel_fixture.h"

namespace {
class MapChartOrdersTest : public MapPanelTest {
protected:
    // The beach list is global and survives the base fixture, so each test leaves it empty.
    ~MapChartOrdersTest() override { gBeaches.clear(); }

    // Creates a map marker with the given flags, index and position. EXPECT_NE reports a failed
    // creation without stopping the test.
    MapMarker* Marker(uint8_t flags, int32_t index, int32_t x = 0, int32_t y = 0) {
        MapMarker* marker = Map_AsMarker(Obj_Create(OBJ_MAP_MARKER));
        EXPECT_NE(marker, nullptr);
        marker->markerFlags = flags;
        marker->index = index;
        marker->header.x = x;
        marker->header.y = y;
        return marker;
    }
    // A press where the pointer stands, on what the last frame picked there.
    static void PressOn(WorldObject* picked, int32_t code = UIEV_ACTIVATED) {
        gPickedObject = picked;
        // The pick point is taken from the present mouse position, so the press and the picked
        // object agree.
        gPickPoint = {gMouseX.load(), gMouseY.load()};
        // Sends the event code to the chart element of the panel, which acts on gPickedObject.
        Panel(PANEL_CHART, code);
    }
};

// With the fleet selected, a town press gives one "town" order for 12, makes 12 both the
// destination and the information town, and selects element 3000. It drops the lookout from
// cruising to 10 miles and clears all four course flags set here.
TEST_F(MapChartOrdersTest, TownClickWithTheFleetSelectedSetsTheCourse) {
    TestTown_Place(12, 50'000'000, 40'000'000, 3, 1);
    gLookoutMode = LOOKOUT_CRUISING;
    gCourseFlags |= COURSE_AT_ANCHOR | COURSE_CRUISE_AT_SEA | COURSE_ARRIVED | COURSE_ARRIVAL_WINDOW;
    PressOn(&Marker(MARKER_TOWN, 12)->header);
    EXPECT_EQ(MapOrders(), (std::vector<MapOrder>{{"town", 12, 0}}));
    EXPECT_EQ(gCampaign.destinationTown, 12);
    EXPECT_EQ(gInfoTown, 12);
    EXPECT_EQ(gLookoutMode, LOOKOUT_10_MILES);
    EXPECT_TRUE(Selected(gPanelWindow, 3000));
    EXPECT_FALSE(gCourseFlags & (COURSE_AT_ANCHOR | COURSE_CRUISE_AT_SEA | COURSE_ARRIVED | COURSE_ARRIVAL_WINDOW));
}

// Index 81 is refused outright. Town 5 is refused only once it is the current town and the
// flagship carries OF_IN_PORT.
TEST_F(MapChartOrdersTest, TownClicksThatDoNothing) {
    PressOn(&Marker(MARKER_TOWN, 81)->header);
    EXPECT_TRUE(MapOrders().empty()) << "towns above 80 take no orders";
    gCampaign.currentTown = 5;
    flagship->header.flags |= OF_IN_PORT;
    PressOn(&Marker(MARKER_TOWN, 5)->header);
    EXPECT_TRUE(MapOrders().empty()) << "the town the fleet lies at";
}

TEST_F(MapChartOrdersTest, TownClickWithoutTheFleetSelectedOpensTheTownInformation) {
    // Clearing the selection turns the same press into a request for information: the town window
    // opens, no order is given and gFoundTown falls back to -1.
    gCourseFlags &= ~COURSE_FLEET_SELECTED;
    gFoundTown = 4;
    PressOn(&Marker(MARKER_TOWN, 7)->header);
    EXPECT_EQ(gInfoTown, 7);
    EXPECT_EQ(gFoundTown, -1);
    EXPECT_TRUE(IsOpen(gMapWindows.townInfo));
    EXPECT_TRUE(MapOrders().empty());
}

TEST_F(MapChartOrdersTest, TreasureAtPlace84SendsTheFleetToTown84) {
    gLookoutMode = LOOKOUT_CRUISING;
    // Treasure markers carry place + 85, so 169 stands for place 84. A town place gives a plain
    // "town" order, the lookout goes to none and the beach flag stays clear.
    PressOn(&Marker(MARKER_TREASURE, 84 + 85)->header);
    EXPECT_EQ(MapOrders(), (std::vector<MapOrder>{{"town", 84, 0}}));
    EXPECT_EQ(gCampaign.destinationTown, 84);
    EXPECT_EQ(gLookoutMode, LOOKOUT_NONE);
    EXPECT_FALSE(Flags_Any(FLAG_AT_BEACH));
}

TEST_F(MapChartOrdersTest, TreasureAtBeachPlace90SendsTheFleetToTheMarkersPoint) {
    gLookoutMode = LOOKOUT_CRUISING;
    // Index 175 stands for place 90, a beach. The order goes to the marker's own point, both
    // destination and seaMapValue become 90, the beach flag rises and the lookout goes to 10 miles
    // rather than none.
    PressOn(&Marker(MARKER_TREASURE, 90 + 85, 7'000'000, 9'000'000)->header);
    EXPECT_EQ(MapOrders(), (std::vector<MapOrder>{{"port point", 7'000'000, 9'000'000}}));
    EXPECT_EQ(gCampaign.destinationTown, 90);
    EXPECT_EQ(gCampaign.seaMapValue, 90);
    EXPECT_EQ(gCourseFlags & 0x10800u, 0x10800u);
    EXPECT_TRUE(Flags_Any(FLAG_AT_BEACH));
    EXPECT_EQ(gLookoutMode, LOOKOUT_10_MILES);
}

TEST_F(MapChartOrdersTest, FlagshipClickTogglesTheSelectionAndFleetMarkerStops) {
    // The first press clears the selection the base fixture starts with; the second sets it again.
    PressOn(Ship_Object(flagship));
    EXPECT_FALSE(gCourseFlags & COURSE_FLEET_SELECTED);
    PressOn(Ship_Object(flagship));
    EXPECT_TRUE(gCourseFlags & COURSE_FLEET_SELECTED);

    // The fleet marker acts only with COURSE_AT_ANCHOR set. It then sets the scene mode to 0 and
    // opens the second arrival window.
    MapMarker* fleet = Marker(MARKER_FLEET, 2000);
    gSceneMode = 1;
    PressOn(&fleet->header);
    EXPECT_EQ(gSceneMode, 1) << "under way the marker does nothing";
    gCourseFlags |= COURSE_AT_ANCHOR;
    PressOn(&fleet->header);
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_TRUE(IsOpen(gMapWindows.arrival2));
}

TEST_F(MapChartOrdersTest, RightPressOnATownOpensItsInformationAndDragsTheZoomedChart) {
    gFoundTown = 3;
    gCourseFlags |= COURSE_ZOOMED;
    // With the chart zoomed, a right press on a town opens its information and also swaps the
    // panel's handler for Map_DragMap, hiding the software cursor.
    PressOn(&Marker(MARKER_TOWN, 9)->header, UIEV_RIGHT_PRESS);
    EXPECT_EQ(gInfoTown, 9);
    EXPECT_EQ(gFoundTown, -1);
    EXPECT_TRUE(IsOpen(gMapWindows.townInfo));
    EXPECT_EQ(gPanelWindow->handler, Map_DragMap);
    EXPECT_EQ(gCursorShape, 0) << "no software cursor during the drag";

    gMouseButtons = MOUSE_RIGHT;
    Input_SetMousePos(300, 200);
    // Each tick with the right button held moves the scroll to the mouse position, here (300,
    // 200). The first tick after release restores Map_PanelHandler and cursor shape 8 and clears
    // the window's tick bit.
    Ui_SendEvent(gPanelWindow, nullptr, UIEV_TICK);
    EXPECT_EQ(gMapScrollX, 300);
    EXPECT_EQ(gMapScrollY, 200);
    EXPECT_EQ(gPanelWindow->handler, Map_DragMap);
    gMouseButtons = 0;
    Ui_SendEvent(gPanelWindow, nullptr, UIEV_TICK);
    EXPECT_EQ(gPanelWindow->handler, Map_PanelHandler);
    EXPECT_EQ(gCursorShape, 8);
    EXPECT_FALSE(gPanelWindow->flags & UIEV_TICK);
}

TEST_F(MapChartOrdersTest, UnderWayTheRightPressStartsNoDrag) {
    // Zoomed but under way, a right press on nothing leaves the panel handler in place.
    gCourseFlags |= COURSE_ZOOMED | COURSE_UNDER_WAY;
    PressOn(nullptr, UIEV_RIGHT_PRESS);
    EXPECT_EQ(gPanelWindow->handler, Map_PanelHandler);
}

}  // namespace
