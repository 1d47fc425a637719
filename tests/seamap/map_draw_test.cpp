// The chart, the trail, the route, the markers and the gauges as exact bytes of the back buffer.
#include <gtest/gtest.h>

#include "engine/ui/ui_element.h"
#include "map_fixture.h"
#include "runtime/behaviour.h"
#include "seamap/map_draw.h"
#include "seamap/map_fleet.h"
#include "seamap/map_gauges.h"
#include "seamap/map_marker.h"
#include "seamap/map_markers.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"

namespace {
constexpr int32_t kUnitX = kMapUnitsX;
constexpr int32_t kUnitY = kMapUnitsY;
// The same rectangle the fixture sets as gViewRect: the chart's corner at (2, 2).
const ClipRect kView = {2, 2, 41, 31};

// Turns int literals into the byte vectors that Row returns, for whole-row comparisons.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) { return {values.begin(), values.end()}; }

// Adds a node under the object's root with no parent, an order code, a routine and a target point
// in data[0] and data[1].
BehaviourNode* AddNode(WorldObject* object, int32_t code, BehaviourFn routine, int32_t x, int32_t y) {
    BehaviourNode* node = Behav_NewNode(&object->root, nullptr);
    node->orderCode = code;
    node->routine = routine;
    node->data[0] = x;
    node->data[1] = y;
    return node;
}

// A routine that finishes at once; as a leg with no GoTo routine it stands for the speed change
// the route must skip.
int NoRoutine(WorldObject*) { return kBehaviourDone; }
}  // namespace

// With no element the chart goes at the view's corner and the camera resets to 0. Entry 0 is 6 by
// 4 in colour 100, so row 2 holds it at x 2 to 7 and column 2 ends at y 5. The legend, entry 2 (2
// by 2, colour 120), appears at (68, 116) only while COURSE_LEGEND_SHOWN is set.
TEST_F(MapDrawTest, TheUnzoomedChartSitsAtTheElementsCornerWithTheCameraAtTheOrigin) {
    gCameraX = 5;
    gCameraY = 6;
    Map_DrawMap(nullptr, &kView, &kView);
    EXPECT_EQ(gCameraX, 0);
    EXPECT_EQ(gCameraY, 0);
    EXPECT_EQ(Row(2, 1, 8), Bytes({kBackground, 100, 100, 100, 100, 100, 100, kBackground}));
    EXPECT_EQ(At(2, 5), 100);
    EXPECT_EQ(At(2, 6), kBackground);
    EXPECT_EQ(At(2 + 66, 2 + 114), kBackground) << "no legend unless shown";
    gCourseFlags |= COURSE_LEGEND_SHOWN;
    const ClipRect screen = {0, 0, kWidth - 1, kHeight - 1};
    Map_DrawMap(nullptr, &screen, &kView);
    EXPECT_EQ(Row(116, 67, 70), Bytes({kBackground, 120, 120, kBackground}));
}

TEST_F(MapDrawTest, TheZoomedChartIsDrawnAtItsOffsetsWithinTheClip) {
    // Assigning rather than or-ing leaves COURSE_ZOOMED as the only course flag.
    gCourseFlags = COURSE_ZOOMED;
    gMapScrollX = 4;
    gMapScrollY = 3;
    gMapScrollOffsetX = -4;
    gMapScrollOffsetY = -3;
    const ClipRect screen = {0, 0, kWidth - 1, kHeight - 1};
    Map_DrawMap(nullptr, &screen, &kView);
    // Offsets -4, -3: the 10 x 8 chart covers x 0..5, y 0..4 of the screen.
    EXPECT_EQ(Row(0, 0, 6), Bytes({110, 110, 110, 110, 110, 110, kBackground}));
    EXPECT_EQ(At(0, 4), 110);
    EXPECT_EQ(At(0, 5), kBackground);
}

TEST_F(MapDrawTest, TheTrailRunsFromTheFlagshipThroughTheTrackMarkersNewestFirst) {
    MakeFlagship(10 * kUnitX, 5 * kUnitY);
    WorldObject* older = Obj_Create(OBJ_TRACK_MARKER);
    older->x = 30 * kUnitX;
    older->y = 5 * kUnitY;
    WorldObject* newer = Obj_Create(OBJ_TRACK_MARKER);
    newer->x = 20 * kUnitX;
    newer->y = 5 * kUnitY;
    // A new track marker becomes the first of its type's list, so the trail visits the one at x 20
    // before the one at x 30.
    ASSERT_EQ(gObjectTypes[OBJ_TRACK_MARKER].first, newer);
    Map_DrawTrail(kView);
    // Screen x = 2 + world / unit; the straight line includes both ends: x 12..32 on row 7.
    EXPECT_EQ(At(11, 7), kBackground);
    for (int32_t x = 12; x <= 32; ++x) EXPECT_EQ(At(x, 7), kMapTrailColour) << x;
    EXPECT_EQ(At(33, 7), kBackground);
    // Row 6 stays clear: the line is one pixel thick.
    EXPECT_EQ(At(20, 6), kBackground);
}

TEST_F(MapDrawTest, TheRouteJoinsTheLegsUntilTheArrivalAndSkipsSpeedChanges) {
    ShipObject* flagship = Ship_From(MakeFlagship(10 * kUnitX, 5 * kUnitY));
    // The flagship stands at screen (12, 7). The current leg goes to (12, 17), the skipped node
    // adds nothing and the next leg goes to (22, 17), giving a vertical then a horizontal run.
    flagship->header.root.current = AddNode(&flagship->header, ORDER_PLAYER_LEG, Order_GoTo, 10 * kUnitX, 15 * kUnitY);
    AddNode(&flagship->header, ORDER_PLAYER_LEG, NoRoutine, 0, 0);
    AddNode(&flagship->header, ORDER_PLAYER_LEG, Order_GoTo, 20 * kUnitX, 15 * kUnitY);
    AddNode(&flagship->header, ORDER_PLAYER_ARRIVAL, Order_GoTo, 0, 0);
    Map_DrawRoute(kView);
    for (int32_t y = 7; y <= 17; ++y) EXPECT_EQ(At(12, y), kMapRouteColour) << y;
    for (int32_t x = 12; x <= 22; ++x) EXPECT_EQ(At(x, 17), kMapRouteColour) << x;
    EXPECT_EQ(At(2, 2), kBackground) << "neither the speed change nor the arrival draws to the origin";
    EXPECT_EQ(At(23, 17), kBackground);
}

TEST_F(MapDrawTest, NoRouteWithoutALegNode) {
    ShipObject* flagship = Ship_From(MakeFlagship(10 * kUnitX, 5 * kUnitY));
    flagship->header.root.current =
        AddNode(&flagship->header, ORDER_PLAYER_ARRIVAL, Order_GoTo, 20 * kUnitX, 5 * kUnitY);
    Map_DrawRoute(kView);
    EXPECT_EQ(At(15, 7), kBackground);
}

struct GaugeCase {
    const char* name;
    int32_t id;
    float capacity;  // the store's scale, or the crew scale
    double amount;
    int32_t firstRow;  // first row drawn, or -1 for no gauge
};

TEST_F(MapDrawTest, GaugesFillFromTheBottomByTheirScale) {
    // Rows 10 to 30 by the top-left and bottom-right corners.
    const ClipRect rect = {50, 10, 52, 30};  // height 20 by the gauge's rule
    const GaugeCase cases[] = {
        {"half the rations", 90, 10 * 2048.0f, 5, 20},
        {"cattle over the scale fills it", 93, 2048.0f, 9, 10},
        {"a zero store scale draws nothing", 91, 0, 5, -1},
        {"no rum draws nothing", 91, 2048.0f, 0, -1},
        {"a crew larger than the height in pixels", 94, 100, 50, 20},
        {"a zero crew scale draws nothing", 94, 0, 50, -1},
    };
    for (const GaugeCase& c : cases) {
        // Cleared before each case so one case's scale never feeds the next.
        gGaugeCapacity = {};
        if (c.id == 94) {
            gGaugeCapacity.crew = static_cast<uint16_t>(c.capacity);
        } else {
            // Store ids 90 to 93 index goods 0 to 3.
            gGaugeCapacity.goods[static_cast<size_t>(c.id - 90)] = c.capacity;
        }
        int32_t top = 0;
        const bool drawn = Map_GaugeTop(c.id, c.amount, rect, &top);
        EXPECT_EQ(drawn, c.firstRow >= 0) << c.name;
        if (drawn) {
            EXPECT_EQ(top, c.firstRow) << c.name;
        }
    }
}

TEST_F(MapDrawTest, TheGaugePictureShowsOnlyItsLowerPart) {
    ShipObject* flagship = Ship_From(MakeFlagship(0, 0));
    flagship->cargo[0] = 5;
    // Sailors and gunners add up to 50 of the crew scale of 100, and cargo 5 is half its store.
    // Both gauges fill rows 20 to 30 across x 50 to 52.
    flagship->sailors = 30;
    flagship->gunners = 20;
    gGaugeCapacity.goods[0] = 10 * 2048.0f;
    gGaugeCapacity.crew = 100;
    const ClipRect rect = {50, 10, 52, 30};
    const ClipRect screen = {0, 0, kWidth - 1, kHeight - 1};
    for (int32_t id : {90, 94}) {
        // Refilled for each id, so the crew gauge is not checked against pixels left by the
        // rations gauge.
        Fill(kBackground);
        UiElement element;
        element.id = id;
        Map_DrawGauge(&element, &screen, &rect);
        const uint8_t colour = BankColour(MAPBANK_GAUGES, id - 90);
        EXPECT_EQ(At(50, 19), kBackground) << id;
        EXPECT_EQ(Row(20, 49, 53), Bytes({kBackground, colour, colour, colour, kBackground})) << id;
        EXPECT_EQ(At(51, 30), colour) << id;
    }
}

TEST_F(MapDrawTest, TreasureMarkersShowOnlyWhileTreasuresAreShown) {
    auto* marker = reinterpret_cast<MapMarker*>(Obj_Create(OBJ_MAP_MARKER));
    marker->markerFlags = MARKER_TREASURE;
    marker->index = 90;
    marker->frame = 1;
    DrawLocked([&] { Map_DrawTownMarker(&marker->header, 10, 10); });
    EXPECT_EQ(At(10, 10), kBackground);
    gCourseFlags |= COURSE_TREASURES_SHOWN;
    DrawLocked([&] { Map_DrawTownMarker(&marker->header, 10, 10); });
    // Colour 181 is bank entry 8 frame 1, a 3 by 3 frame, so x 9 to 11 centred on the given point.
    EXPECT_EQ(Row(10, 8, 12), Bytes({kBackground, 181, 181, 181, kBackground}));
}

TEST_F(MapDrawTest, AnUninhabitedTownLosesItsComputerShipsOnly) {
    ShipObject* player = Ship_From(MakeFlagship(0, 0));
    player->homeTown = 12;
    std::vector<WorldObject*> others;
    // Two computer ships of town 12 and one of town 13. Only town 12 is passed as uninhabited, and
    // the player's flagship shares town 12.
    for (uint8_t home : {12, 12, 13}) {
        WorldObject* ship = Obj_Create(OBJ_SHIP);
        ship->side = 1;
        Ship_From(ship)->homeTown = home;
        others.push_back(ship);
    }
    const std::array<int32_t, 1> empty = {12};
    Map_DestroyShipsOfTowns(empty);
    EXPECT_FALSE(player->header.flags & OF_DESTROYED);
    EXPECT_EQ(gObjectTypes[OBJ_SHIP].liveCount, 2) << "the player's ship and the ship of town 13 stay";
}
