/*
 * Tests the ground-map footprint functions on GroundMapFixture's 640 x 640 map. Bldg_DrawFootprint
 * paints each outline polygon's ground code and records the building's rectangle and key points.
 * Bldg_EraseFootprint turns the same pixels to passage. Bldg_AllocateEntrances sizes the door and
 * blocked arrays that drawing and Bldg_StorePolygonPoints later fill, Bldg_ComputeBounds finds the
 * base's extreme points, and Bldg_PlaceFootprints centres the scene on the loaded town and
 * replaces barrel buildings with kegs. The tests allocate entrances before they draw, and the
 * fixture frees those arrays and destroys the buildings after each test.
 */
#include "landbattle/ground_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy/econ_tables.h"
#include "ships/building_geometry.h"
#include "ships/land_objects.h"
#include "tests/landbattle/ground_map_fixture.h"

namespace {
constexpr uint32_t kHouseType = 12;
// Bldg_PlaceFootprints removes buildings of this type and hands their positions to the keg hook.
constexpr uint32_t kBarrelType = 65;

// A house of every ground class, 160 x 160 outline pixels: at facing 0 its base covers map
// pixels 310..329 around its position's pixel 320 (turned values that come out positive end one
// short: the sine table's whole turn factor is 32,767).
VfShape ClassHouse() {
    VfShape shape;
    // The deck box lies outside the 160 x 160 base, to its right. That is why a deck pixel shows
    // at column 333, while column 331 on a lower row stays empty.
    shape.polygons = {
        GroundBox(kGroundWall, 0, 0, 160, 160),
        GroundPolygon(kGroundInner, {{40, 40}, {120, 40}, {120, 100}, {40, 100}}),
        GroundBox(kGroundPassage, 10, 10, 40, 40),
        GroundBox(kGroundBlocked, 120, 10, 150, 40),
        GroundBox(kGroundDoor, 60, 140, 100, 160),
        GroundBox(kGroundDeck, 170, 0, 200, 40),
    };
    return shape;
}

class GroundMapTest : public GroundMapFixture {};

TEST_F(GroundMapTest, EachClassPaintsItsCodeAndAnEraseLeavesPassage) {
    VfShape shape = ClassHouse();
    UseShape(kHouseType, &shape, 160, 160);
    Building* house = MakeBuilding(kHouseType, kCentre, kCentre);
    Bldg_DrawFootprint(map_, house);
    struct Probe {
        int32_t x, y;
        uint8_t code;
    };
    const Probe probes[] = {
        {311, 325, kGroundWall},
        {329, 329, kGroundWall},
        {320, 318, kGroundInner},
        {313, 313, kGroundPassage},
        {326, 313, kGroundBlocked},
        {320, 329, kGroundDoor},
        {333, 312, kGroundDeck},
        {300, 300, 0},
        {331, 325, 0},
    };
    for (const Probe& p : probes) EXPECT_EQ(Pixel(p.x, p.y), p.code) << p.x << ", " << p.y;

    int32_t painted = 0;
    for (uint8_t code : {kGroundWall, kGroundInner, kGroundPassage, kGroundBlocked, kGroundDoor, kGroundDeck})
        painted += CountCode(code);
    // Each pixel holds one code, so the sum counts every painted pixel once, and the erase must
    // turn exactly that many pixels to passage.
    Bldg_EraseFootprint(map_, house);
    EXPECT_EQ(CountCode(kGroundPassage), painted) << "the erase covers exactly what was painted";
    for (const Probe& p : probes) EXPECT_EQ(Pixel(p.x, p.y), p.code ? kGroundPassage : 0) << p.x << ", " << p.y;
}

TEST_F(GroundMapTest, APolygonIsFilledWithItsOutlineAndClippedToTheMap) {
    VfShape small;
    small.polygons = {GroundBox(kGroundWall, 0, 0, 24, 24)};
    UseShape(kHouseType, &small, 24, 24);
    Bldg_DrawFootprint(map_, MakeBuilding(kHouseType, kCentre, kCentre));
    // A 24-pixel box covers 3 map pixels each way at 8 outline pixels per map pixel.
    EXPECT_EQ(CountCode(kGroundWall), 9) << "pixels 319..321 both ways: the fill and its closing outline";
    for (int32_t y = 319; y <= 321; ++y)
        for (int32_t x = 319; x <= 321; ++x) EXPECT_EQ(Pixel(x, y), kGroundWall);

    VfShape big;
    big.polygons = {GroundBox(kGroundWall, 0, 0, 160, 160)};
    UseShape(kHouseType, &big, 160, 160);
    // At map pixel (635, 2) the 20-pixel base would reach columns 625..644 and rows -8..11, and
    // only the part on the map is painted.
    Building* edge = MakeBuilding(kHouseType, 635 * 128, 2 * 128);
    Bldg_DrawFootprint(map_, edge);
    EXPECT_EQ(CountCode(kGroundWall), 9 + 15 * 12) << "columns 625..639, rows 0..11";
    EXPECT_EQ(edge->baseRect[2], 635 * 128 + 79 * 16) << "the rectangle is kept beyond the map";
}

TEST_F(GroundMapTest, FootprintRecordsItsPointsAndRectangle) {
    VfShape shape = ClassHouse();
    UseShape(kHouseType, &shape, 160, 160);
    Building* house = MakeBuilding(kHouseType, kCentre, kCentre);
    Bldg_AllocateEntrances(house);
    ASSERT_EQ(house->doorCount, 1);
    ASSERT_EQ(house->blockedCount, 1);
    Bldg_DrawFootprint(map_, house);
    // There are 16 world units per outline pixel. The turned corners -80 and 79 (one short on the
    // positive side) give -1280 and +1264, and the sort bounds take the bottom and top of the same
    // rectangle.
    EXPECT_EQ(house->baseRect[0], kCentre - 1280);
    EXPECT_EQ(house->baseRect[1], kCentre - 1280);
    EXPECT_EQ(house->baseRect[2], kCentre + 1264);
    EXPECT_EQ(house->baseRect[3], kCentre + 1264);
    EXPECT_EQ(house->sortLowerBound, kCentre + 1264);
    EXPECT_EQ(house->sortUpperBound, kCentre - 1280);
    // Inner area turned to (-40, -40)..(39, 19): its centre is 10 pixels above the position.
    EXPECT_EQ(house->kPoint[0], kCentre);
    EXPECT_EQ(house->kPoint[1], kCentre - 160);
    // Passage (-70, -70)..(-40, -40), centre (-55, -55).
    EXPECT_EQ(house->passagePoint[0], kCentre - 880);
    EXPECT_EQ(house->passagePoint[1], kCentre - 880);
    // The door sits 8 pixels lower: (-20, 67)..(19, 87).
    EXPECT_EQ(house->doors[0].x, kCentre);
    EXPECT_EQ(house->doors[0].y, kCentre + 77 * 16);

    int32_t x = -1;
    int32_t y = -1;
    EXPECT_TRUE(Bldg_GetEntryPoint(house, &x, &y));
    EXPECT_EQ(x, house->kPoint[0]);
    EXPECT_EQ(y, house->kPoint[1]);
    EXPECT_TRUE(Bldg_GetAlarmPoint(house, &x, &y));
    EXPECT_EQ(x, house->passagePoint[0]);
    EXPECT_EQ(y, house->passagePoint[1]);
    // Hiding the door alone makes both lookups fail and zero their outputs, although the points
    // are still recorded.
    house->doorCount = 0;
    EXPECT_FALSE(Bldg_GetEntryPoint(house, &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(Bldg_GetAlarmPoint(house, &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    house->doorCount = 1;
}

TEST_F(GroundMapTest, WithTwoDoorsTheFirstDoorPointIsTheSecondDoorsMidpoint) {
    VfShape shape;
    shape.polygons = {
        GroundBox(kGroundWall, 0, 0, 160, 160),
        GroundBox(kGroundDoor, 20, 140, 50, 160),
        GroundPolygon(kGroundDoor, {{100, 140}, {140, 140}, {140, 150}, {120, 160}, {100, 150}}),
    };
    UseShape(kHouseType, &shape, 160, 160);
    Building* house = MakeBuilding(kHouseType, kCentre, kCentre);
    Bldg_AllocateEntrances(house);
    ASSERT_EQ(house->doorCount, 2);
    Bldg_DrawFootprint(map_, house);
    EXPECT_EQ(house->doors[0].x, kCentre + (-60 - 30) / 2 * 16) << "first the first door's centre";
    // This call rewrites doors[0] after drawing, so the first door's centre that
    // Bldg_DrawFootprint left there no longer holds.
    Bldg_StorePolygonPoints(house);
    // The second door turns to (19, 67), (59, 67), (59, 77), (39, 87), (19, 77).
    EXPECT_EQ(house->doors[1].x, kCentre + 39 * 16) << "its rectangle's centre";
    EXPECT_EQ(house->doors[1].y, kCentre + 77 * 16);
    EXPECT_EQ(house->doors[0].x, kCentre + 39 * 16) << "the midpoint of its points 0 and 2";
    EXPECT_EQ(house->doors[0].y, kCentre + 72 * 16);
}

TEST_F(GroundMapTest, BaseExtentTakesTheOuterCornersAndTheLowerOnATie) {
    struct Case {
        const char* name;
        std::vector<MathPoint> base;
        int32_t width, height, facing;
        std::array<int32_t, 6> extent;  // x0, y0, x1, y1, min y, max y, in pixels about the position
    };
    // Two of the triangle's points share the leftmost x of -80, at y -40 and y 39, and the lower
    // one (39) is kept for the left corner.
    const Case cases[] = {
        {"a triangle", {{0, 0}, {160, 40}, {0, 80}}, 160, 80, 0, {-80, 39, 79, 0, 0, 39}},
        {"a quarter-turned box", {{0, 0}, {160, 0}, {160, 80}, {0, 80}}, 160, 80, 2, {-40, 79, 39, 79, 79, 79}},
    };
    for (const Case& c : cases) {
        VfShape shape;
        // The extent follows the wall polygon alone, not the large door box added beside it.
        shape.polygons = {GroundPolygon(kGroundWall, c.base), GroundBox(kGroundDoor, -500, -500, 500, 500)};
        UseShape(kHouseType, &shape, c.width, c.height);
        Building* b = MakeBuilding(kHouseType, kCentre, kCentre, c.facing);
        Bldg_ComputeBounds(b);
        const std::array<int32_t, 6> got = {b->baseX0, b->baseY0, b->baseX1, b->baseY1, b->baseMinY, b->baseMaxY};
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], kCentre + c.extent[i] * 16) << c.name << " " << i;
    }
}

TEST_F(GroundMapTest, PlacingSetsTheOriginAndTurnsPowderBarrelsIntoKegs) {
    const auto savedIcon = gTownIconPos[3];
    gTownIconPos[3] = {100'000, 120'000, 0};
    gLoadedTown = 3;
    VfShape shape;
    shape.polygons = {GroundBox(kGroundWall, 0, 0, 16, 16)};
    UseShape(kHouseType, &shape, 16, 16);
    UseShape(kBarrelType, &shape, 16, 16);
    MakeBuilding(kHouseType, 100'000, 120'000);
    Building* barrel = MakeBuilding(kBarrelType, 100'000 + 1280, 120'000);
    // The hook lambda captures nothing, so what it records goes through these function-local
    // statics.
    static std::vector<std::array<int32_t, 3>> kegs;
    static const WorldObject* barrelObject;
    kegs.clear();
    barrelObject = &barrel->header;
    gFootprintHooks.placeKeg = [](WorldObject* carrier, int32_t x, int32_t y) {
        kegs.push_back({carrier == barrelObject, x, y});
    };
    Bldg_PlaceFootprints();
    // The hooks are cleared so that no later test calls into this test's lambda.
    gFootprintHooks = {};
    gTownIconPos[3] = savedIcon;

    // The origin sits 320 map pixels (40,960 world units) up and to the left of the town's icon
    // position, so that position lands on the map's centre pixel.
    EXPECT_EQ(gSceneOrigin.x, 100'000 - 40'960);
    EXPECT_EQ(gSceneOrigin.y, 120'000 - 40'960);
    EXPECT_EQ(Pixel(320, 320), kGroundWall) << "the house at the town's position is the map's centre";
    // The barrel stood 1280 units, or 10 map pixels, to the right, so its erased footprint shows
    // at column 330.
    EXPECT_EQ(Pixel(330, 320), kGroundPassage) << "the barrel's footprint is erased";
    ASSERT_EQ(kegs.size(), 1u);
    EXPECT_EQ(kegs[0], (std::array<int32_t, 3>{1, 100'000 + 1280, 120'000}));
    for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType)
        EXPECT_NE(Land_AsBuilding(o)->buildingType, kBarrelType) << "the barrel is gone";
}

TEST_F(GroundMapTest, BuildingsWithoutOutlinePolygonsLeaveTheMapAlone) {
    VfShape empty;
    UseShape(kHouseType, &empty, 0, 0);
    gBuildingOutlines[kHouseType + 1].fill(nullptr);
    Building* cases[] = {
        MakeBuilding(kHouseType, kCentre, kCentre),
        MakeBuilding(kHouseType + 1, kCentre, kCentre),
        MakeBuilding(9'999, kCentre, kCentre),
    };
    // With style 200 the calls below leave the map untouched even though the type has a shape.
    // After the style is reset to 0, the empty shape draws nothing either.
    cases[0]->style = 200;
    for (Building* b : {cases[0], cases[1], cases[2]}) {
        Bldg_AllocateEntrances(b);
        EXPECT_EQ(b->doorCount, 0);
        EXPECT_EQ(b->doors, nullptr);
        Bldg_DrawFootprint(map_, b);
        Bldg_StorePolygonPoints(b);
        Bldg_ComputeBounds(b);
        Bldg_EraseFootprint(map_, b);
    }
    cases[0]->style = 0;
    Bldg_DrawFootprint(map_, cases[0]);
    // Every pixel of the map is still 0.
    EXPECT_EQ(CountCode(0), kGroundMapSide * kGroundMapSide);
}
}  // namespace
