/*
 * Tests the render list's depth rules and its use in drawing and picking. Render_InsertStep
 * compares an offered object with a listed one: movers against a building's base line, buildings
 * by type, ships by their keel lines, and units against a ship's lower hull edge. Render_AddSorted
 * and Render_AddVisible decide whether an object is taken, compute its screen point, and place it
 * in gRenderListA or gRenderListB. Render_DrawAndPick and Render_PickAtClick then find the object
 * under the pointer. Test objects come from Drawable, and ship outlines come from the global
 * gHulls table through the shipHullOutline hook.
 */
#include "runtime/render_list.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "runtime/draw_target.h"
#include "runtime/object_update.h"
#include "runtime/render_order.h"
#include "tests/runtime/world_fixture.h"

namespace {
// Adds nothing to WorldTest, so every test here runs on that fixture's world.
class RenderListTest : public WorldTest {};

// Draw callback that does nothing; any non-null draw is enough, because an object whose draw is
// null is refused when offered.
void NoDraw(WorldObject*, int32_t, int32_t) {}

// Hull outlines keyed by ship and read through HullOf; it is global, so each test that fills it
// clears it before ending.
std::map<const WorldObject*, std::array<MathPoint, 5>> gHulls;
// Installed as gRuntimeHooks.shipHullOutline; it copies the five stored points, or returns false
// for a ship with no entry, which makes that ship's outline unavailable.
bool HullOf(const WorldObject* ship, MathPoint points[5]) {
    auto found = gHulls.find(ship);
    if (found == gHulls.end()) return false;
    for (int i = 0; i < 5; ++i) points[i] = found->second[i];
    return true;
}

// Creates an object at world (x, y) with the no-op draw, shown on the battle screen unless another
// mask is given.
WorldObject* Drawable(uint32_t type, int32_t x, int32_t y, uint32_t mask = OBJ_SCREEN_BATTLE) {
    WorldObject* object = Obj_Create(type);
    object->x = x;
    object->y = y;
    object->draw = NoDraw;
    object->screenMask = mask;
    return object;
}

// A keel from (x0, y0) to (x1, y1): hull point 0 and the middle of points 2 and 3.
void SetKeel(const WorldObject* ship, MathPoint a, MathPoint b) { gHulls[ship] = {a, a, b, b, a}; }

// The base runs from (1000, 500) to (2000, 700), so at the building's own x of 1500 the base line
// is at y 600, the default y.
WorldObject* MakeBuilding(uint32_t type, int32_t y = 600) {
    WorldObject* object = Drawable(OBJ_BUILDING, 1500, y);
    Building* b = Land_AsBuilding(object);
    b->baseX0 = 1000;
    b->baseY0 = 500;
    b->baseX1 = 2000;
    b->baseY1 = 700;
    b->baseMinY = 500;
    b->baseMaxY = 700;
    b->buildingType = type;
    return object;
}

// layered sets layer 1, which the step tables show only matters against building type 170.
WorldObject* MakeUnit(int32_t x, int32_t y, bool layered = false) {
    WorldObject* unit = Drawable(OBJ_LAND_UNIT, x, y);
    Land_AsUnit(unit)->layer = layered ? 1 : 0;
    return unit;
}

// One row of a step table: unit position, layer, the building's type, and the ScanStep expected
// from the comparison.
struct StepCase {
    const char* name;
    int32_t x;
    int32_t y;
    bool layered;
    uint32_t buildingType;
    ScanStep step;
};

// The unit is offered against a listed building; for example, at x 1500 the base line lies at y
// 600, so y 650 anchors and y 550 ends.
TEST_F(RenderListTest, AMoverAgainstABuildingFollowsItsBaseLine) {
    const StepCase cases[] = {
        {"far left, lower than the building", 500, 900, false, 10, ScanStep::Anchor},
        {"far left, higher", 500, 100, false, 10, ScanStep::Pass},
        {"near left, below the base's start", 800, 501, false, 10, ScanStep::Anchor},
        {"near left, above", 800, 400, false, 10, ScanStep::End},
        {"over the base, above its range", 1500, 400, false, 10, ScanStep::End},
        {"over the base, below its range", 1500, 800, false, 10, ScanStep::Anchor},
        {"over the base, below the line", 1500, 650, false, 10, ScanStep::Anchor},
        {"over the base, above the line", 1500, 550, false, 10, ScanStep::End},
        {"near right, below the base's end", 2100, 701, false, 10, ScanStep::Anchor},
        {"near right, level with it", 2100, 700, false, 10, ScanStep::End},
        {"far right uses y", 2320, 700, false, 10, ScanStep::Anchor},
        {"a layered unit stays in front of a wall", 1500, 550, true, 170, ScanStep::Anchor},
        {"the layer counts only for walls", 1500, 550, true, 10, ScanStep::End},
    };
    // Each case builds its own building and unit and destroys both, so no case sees another's
    // objects.
    for (const StepCase& c : cases) {
        WorldObject* building = MakeBuilding(c.buildingType);
        WorldObject* unit = MakeUnit(c.x, c.y, c.layered);
        // The offered object comes first, the listed one second.
        EXPECT_EQ(Render_InsertStep(unit, building), c.step) << c.name;
        Obj_Destroy(unit);
        Obj_Destroy(building);
    }
}

// The building is offered against a listed unit and the answers invert: at x 1500 a unit on the
// line at y 600 ends the scan, one at 599 anchors.
TEST_F(RenderListTest, ABuildingAgainstAMoverIsTheMirrorRule) {
    const StepCase cases[] = {
        {"near left, level with the base", 800, 500, false, 10, ScanStep::End},
        {"near left, above", 800, 499, false, 10, ScanStep::Anchor},
        {"over the base, above its range", 1500, 400, false, 10, ScanStep::Anchor},
        {"over the base, below its range", 1500, 800, false, 10, ScanStep::End},
        {"over the base, on the line", 1500, 600, false, 10, ScanStep::End},
        {"over the base, above the line", 1500, 599, false, 10, ScanStep::Anchor},
        {"near right, level with the end", 2100, 700, false, 10, ScanStep::End},
        {"near right, above", 2100, 699, false, 10, ScanStep::Anchor},
        {"far away uses y", 3000, 100, false, 10, ScanStep::Anchor},
        {"a layered unit before a wall ends the scan", 1500, 400, true, 170, ScanStep::End},
    };
    for (const StepCase& c : cases) {
        WorldObject* building = MakeBuilding(c.buildingType);
        WorldObject* unit = MakeUnit(c.x, c.y, c.layered);
        EXPECT_EQ(Render_InsertStep(building, unit), c.step) << c.name;
        Obj_Destroy(unit);
        Obj_Destroy(building);
    }
}

// Two buildings with the same base, offered and listed by type, with only the offered building's y
// varied.
TEST_F(RenderListTest, BuildingsAgainstBuildingsByType) {
    struct Case {
        uint32_t offered;
        uint32_t listed;
        int32_t offeredY;
        ScanStep step;
    };
    // At equal y 600, type 48 against 49 ends but 49 against 48 anchors, and moving the offered 48
    // down to 601 turns the end into an anchor.
    const Case cases[] = {
        {82, 20, 900, ScanStep::End},    {20, 82, 100, ScanStep::Anchor}, {48, 49, 600, ScanStep::End},
        {49, 48, 600, ScanStep::Anchor}, {48, 49, 601, ScanStep::Anchor}, {10, 11, 599, ScanStep::Pass},
    };
    for (const Case& c : cases) {
        WorldObject* listed = MakeBuilding(c.listed);
        WorldObject* offered = MakeBuilding(c.offered, c.offeredY);
        EXPECT_EQ(Render_InsertStep(offered, listed), c.step) << c.offered << " against " << c.listed;
        Obj_Destroy(listed);
        Obj_Destroy(offered);
    }
}

// A's keel runs (0,100) to (100,100) and B's runs (50,90) to (150,90), so over x 50..100 A lies
// lower and is in front.
TEST_F(RenderListTest, ShipsOrderByTheirKeelLines) {
    gRuntimeHooks.shipHullOutline = HullOf;
    WorldObject* a = Drawable(OBJ_SHIP, 0, 0);
    WorldObject* b = Drawable(OBJ_SHIP, 0, 1000);
    SetKeel(a, {0, 100}, {100, 100});
    SetKeel(b, {50, 90}, {150, 90});
    EXPECT_TRUE(Render_ShipInFront(a, b)) << "A's bow overlaps B's stern lower down";
    EXPECT_FALSE(Render_ShipInFront(b, a));
    EXPECT_EQ(Render_InsertStep(a, b), ScanStep::Anchor);
    // Once B's keel rises across A's, the keels cross and the result comes from y: A at 0 is not
    // in front of B at 1000.
    SetKeel(b, {50, 150}, {150, 50});
    EXPECT_FALSE(Render_ShipInFront(a, b)) << "crossing keels fall back to y";
    // Without B's outline, HullOf fails and y alone decides, so B at y 1000 is in front.
    gHulls.erase(b);
    EXPECT_FALSE(Render_ShipInFront(a, b));
    EXPECT_TRUE(Render_ShipInFront(b, a));
    gHulls.clear();
}

// Sorting ignores keels for ships 6000 apart in y, so A at 0 draws first; at a distance of 10 the
// keel rule puts A in front, so A draws after B.
TEST_F(RenderListTest, SortingPutsFarPairsInYOrderWhateverTheirKeels) {
    gRuntimeHooks.shipHullOutline = HullOf;
    WorldObject* a = Drawable(OBJ_SHIP, 0, 0);
    WorldObject* b = Drawable(OBJ_SHIP, 0, 6000);
    SetKeel(a, {0, 100}, {100, 100});
    SetKeel(b, {50, 90}, {150, 90});
    EXPECT_TRUE(Render_DrawsBefore(a, b));
    EXPECT_FALSE(Render_DrawsBefore(b, a));
    b->y = 10;
    EXPECT_FALSE(Render_DrawsBefore(a, b)) << "close ships: A's keel puts it in front, so it is drawn later";
    gHulls.clear();
}

// The unit's test line runs from the leftmost hull point to the rightmost, and beyond either end
// it uses that end's y.
TEST_F(RenderListTest, UnitsAgainstTheLowerHullEdge) {
    gRuntimeHooks.shipHullOutline = HullOf;
    WorldObject* ship = Drawable(OBJ_SHIP, 500, 500);
    gHulls[ship] = {MathPoint{0, 100}, {100, 300}, {200, 200}, {0, 150}, {100, 50}};
    struct Case {
        int32_t x;
        int32_t y;
        bool inFront;
    };
    // Leftmost (0, 150) (the lower of the two at x 0), rightmost (200, 200).
    const Case cases[] = {{-10, 151, true},  {-10, 150, false}, {100, 176, true},
                          {100, 175, false}, {250, 201, true},  {250, 200, false}};
    // At x 100 the line from (0,150) to (200,200) is at y 175, so 176 is in front and 175 is not;
    // x -10 uses 150 and x 250 uses 200.
    for (const Case& c : cases) {
        WorldObject* unit = MakeUnit(c.x, c.y);
        EXPECT_EQ(Render_UnitInFrontOfShip(unit, ship), c.inFront) << c.x << "," << c.y;
        Obj_Destroy(unit);
    }
    gHulls.clear();
}

// Offered out of order, the objects end up sorted by ascending y (1000, 2000, 3000); the screen
// point is x/16, y/32, here (6, 93).
TEST_F(RenderListTest, OfferedObjectsLandAtTheirDepthPlace) {
    WorldObject* low = Drawable(OBJ_EFFECT, 100, 3000);
    WorldObject* high = Drawable(OBJ_EFFECT, 100, 1000);
    WorldObject* middle = Drawable(OBJ_TOWN_PROP, 100, 2000);
    for (WorldObject* object : {low, high, middle}) ASSERT_TRUE(Render_AddSorted(gRenderListB, object));
    ASSERT_EQ(gRenderListB.count, 3);
    EXPECT_EQ(gRenderListB.entries[0].object, high);
    EXPECT_EQ(gRenderListB.entries[1].object, middle);
    EXPECT_EQ(gRenderListB.entries[2].object, low);
    EXPECT_EQ(gRenderListB.entries[2].screenX, 100 / 16);
    EXPECT_EQ(gRenderListB.entries[2].screenY, 3000 / 32);
}

// Resetting with false makes the next step undrawn: objects are appended in offer order but still
// pass or fail the same visibility test, and resetting with true restores sorting.
TEST_F(RenderListTest, AStepTheFrameDoesNotDrawAppendsWhatItTakesAndADrawnStepOrdersAgain) {
    gViewRect = {0, 0, 100, 100};
    WorldObject* low = Drawable(OBJ_EFFECT, 100, 3000);
    WorldObject* high = Drawable(OBJ_EFFECT, 100, 1000);
    // World x 100000 is screen x 6250, far outside the 100-pixel view.
    WorldObject* hidden = Drawable(OBJ_EFFECT, 100000, 1000);
    Render_ResetLists(false);
    for (WorldObject* object : {low, high}) EXPECT_TRUE(Render_AddSorted(gRenderListB, object));
    EXPECT_FALSE(Render_AddSorted(gRenderListB, hidden)) << "taken or refused as in a drawn step";
    ASSERT_EQ(gRenderListB.count, 2);
    EXPECT_EQ(gRenderListB.entries[0].object, low) << "in offer order";
    EXPECT_EQ(gRenderListB.entries[1].object, high);
    EXPECT_EQ(gRenderListB.entries[1].screenY, 1000 / 32);

    Render_ResetLists(true);
    for (WorldObject* object : {low, high}) ASSERT_TRUE(Render_AddSorted(gRenderListB, object));
    EXPECT_EQ(gRenderListB.entries[0].object, high);
    EXPECT_EQ(gRenderListB.entries[1].object, low);
}

TEST_F(RenderListTest, TheBattleScreenPointFollowsHeightAndGround) {
    // The ground height hook always answers 7.
    gRuntimeHooks.terrainHeightAt = [](int32_t, int32_t) { return 7; };
    WorldObject* raised = Drawable(OBJ_EFFECT, 1600, 3200);
    raised->z = 20;
    WorldObject* flat = Drawable(OBJ_EFFECT, 1600, 3200);
    flat->flags |= OF_FLAT;
    Render_AddSorted(gRenderListA, raised);
    Render_AddSorted(gRenderListA, flat);
    ASSERT_EQ(gRenderListA.count, 2);
    // Both objects share one y, so their order in the list is not checked; each is matched by
    // identity.
    for (int i = 0; i < 2; ++i) {
        const RenderListEntry& entry = gRenderListA.entries[i];
        // The raised object's screen y is 3200/32 - z + ground = 100 - 20 + 7 = 87; the OF_FLAT
        // one keeps 100, ignoring both height and ground.
        EXPECT_EQ(entry.screenY, entry.object == raised ? 100 - 20 + 7 : 100);
    }
}

// The object is refused when its screen mask excludes the current screen, when its draw is null,
// or when it is throttled, except that the sea map takes throttled objects; a full list refuses
// more.
TEST_F(RenderListTest, RefusalsAndTheFullList) {
    WorldObject* hidden = Drawable(OBJ_EFFECT, 0, 0, OBJ_SCREEN_SAILING);
    EXPECT_FALSE(Render_AddSorted(gRenderListB, hidden));
    WorldObject* undrawable = Drawable(OBJ_EFFECT, 0, 0);
    undrawable->draw = nullptr;
    EXPECT_FALSE(Render_AddSorted(gRenderListB, undrawable));
    WorldObject* throttled = Drawable(OBJ_EFFECT, 0, 0);
    throttled->flags |= OF_THROTTLED;
    EXPECT_FALSE(Render_AddSorted(gRenderListB, throttled));
    gScreenId = SCREEN_SEA_MAP;
    throttled->screenMask = OBJ_SCREEN_MAP;
    EXPECT_TRUE(Render_AddSorted(gRenderListB, throttled)) << "the sea map draws throttled objects";
    // Empties the lists so the fill below starts from a count of zero.
    Render_ResetLists();
    for (int i = 0; i < kRenderListCapacity; ++i) ASSERT_TRUE(Render_AddSorted(gRenderListB, throttled)) << i;
    EXPECT_FALSE(Render_AddSorted(gRenderListB, throttled)) << "the 2049th is refused";
    EXPECT_EQ(gRenderListB.count, kRenderListCapacity);
}

// The view spans x 300..700; with no frame, screen x is accepted from 101 to 899, strictly inside
// 300 - 200 and 700 + 200.
TEST_F(RenderListTest, ObjectsWithoutAFrameHaveA200PixelMargin) {
    gViewRect = {300, 0, 700, 575};
    struct Case {
        int32_t screenX;
        bool taken;
    };
    for (const Case& c : {Case{150, true}, Case{101, true}, Case{100, false}, Case{899, true}, Case{900, false}}) {
        // The world x is chosen so that the object lands at the case's screen x inside the view.
        WorldObject* effect = Drawable(OBJ_EFFECT, (c.screenX - 300) * 16, 3200);
        EXPECT_EQ(Render_AddSorted(gRenderListB, effect), c.taken) << c.screenX;
    }
}

// With frame offsets (8, 6), the accepted screen x runs from -8 to 614 and y from -6 to 580; one
// pixel beyond each limit is refused.
TEST_F(RenderListTest, FramesAreTestedByTheirHalfExtents) {
    AnimBank bank;
    WorldFixture_Bank(bank, 1, 1, 1, false);  // frame offsets (8, 6)
    struct Case {
        int32_t screenX;
        int32_t screenY;
        bool taken;
    };
    const Case cases[] = {{-8, 100, true}, {-9, 100, false}, {614, 100, true}, {615, 100, false},
                          {100, -6, true}, {100, -7, false}, {100, 580, true}, {100, 581, false}};
    for (const Case& c : cases) {
        WorldObject* effect = Drawable(OBJ_EFFECT, c.screenX * 16, c.screenY * 32);
        Anim_Start(effect->anim, &bank, 0);
        EXPECT_EQ(Render_AddSorted(gRenderListB, effect), c.taken) << c.screenX << "," << c.screenY;
    }
}

// A throttled ship with phaseMask 1 and phase 1 is expected in the list on steps 0, 1 and 3 but
// not on step 2.
TEST_F(RenderListTest, TheSeaMapDrawsAThrottledShipOnItsUpdateFrames) {
    gScreenId = SCREEN_SEA_MAP;
    WorldObject* ship = Drawable(OBJ_SHIP, 0, 0, OBJ_SCREEN_MAP);
    ship->flags |= OF_THROTTLED;
    ship->phaseMask = 1;
    ship->phase = 1;
    std::vector<int32_t> drawn;
    for (uint64_t step = 0; step < 4; ++step) {
        gStepCounter = step;
        Render_ResetLists();
        Obj_UpdateAll();
        drawn.push_back(gRenderListB.count);
    }
    EXPECT_EQ(drawn, (std::vector<int32_t>{1, 1, 0, 1}));
}

// Render_AddVisible appends without sorting and takes a framed ship outside gViewRect; the first
// object offered stays at entry 0.
TEST_F(RenderListTest, TheAppendingVariantKeepsOrderAndTestsTheWholeScreen) {
    gScreenId = SCREEN_SAILING;
    gViewRect = {0, 0, 100, 100};
    AnimBank bank;
    WorldFixture_Bank(bank, 1, 1, 1, false);
    WorldObject* far = Drawable(OBJ_SHIP, 2560 * 700, 2560 * 10, OBJ_SCREEN_SAILING);
    Anim_Start(far->anim, &bank, 0);
    WorldObject* near = Drawable(OBJ_SHIP, 2560 * 5, 0, OBJ_SCREEN_SAILING);
    EXPECT_TRUE(Render_AddVisible(gRenderListA, far)) << "outside the view but on the screen";
    EXPECT_TRUE(Render_AddVisible(gRenderListA, near));
    EXPECT_EQ(gRenderListA.entries[0].object, far);
    EXPECT_EQ(gRenderListA.entries[1].object, near);
}

// Counter that gives each Paints call a fresh value.
uint8_t gPaint = 0;
// Writes the next counter value to pixel 0, so the last object drawn at the mouse's pixel (0,0) is
// the one whose value stays there.
void Paints(WorldObject*, int32_t, int32_t) { gWorldDrawTarget.desc.pixels[0] = ++gPaint; }

// The marker sits in list A and the prop in list B; the prop paints over the marker but is not
// picked, while a ship added to B is.
TEST_F(RenderListTest, DrawingFindsTheObjectUnderTheMouse) {
    Surface* back = Surface_Create(16, 16);
    gBackBuffer = back;
    gMouseX = 0;
    gMouseY = 0;
    gScreenId = SCREEN_SEA_MAP;
    WorldObject* marker = Drawable(OBJ_MAP_MARKER, 0, 0, OBJ_SCREEN_MAP);
    marker->draw = Paints;
    WorldObject* prop = Drawable(OBJ_TOWN_PROP, 0, 100, OBJ_SCREEN_MAP);
    prop->draw = Paints;
    Render_AddSorted(gRenderListA, marker);
    Render_AddSorted(gRenderListB, prop);
    Render_DrawAndPick();
    EXPECT_EQ(gPickedObject, marker) << "a town prop drawn over it is not picked";
    WorldObject* ship = Drawable(OBJ_SHIP, 0, 50, OBJ_SCREEN_MAP);
    ship->draw = Paints;
    Render_AddSorted(gRenderListB, ship);
    Render_DrawAndPick();
    EXPECT_EQ(gPickedObject, ship);
    gBackBuffer = nullptr;
    Surface_Release(back);
}

// Colour PaintsItsPlace writes, changed by the test to show picking does not depend on it.
uint8_t gPlaceColour = 0;
// Paints the one pixel at its place.
void PaintsItsPlace(WorldObject*, int32_t x, int32_t y) {
    // The pixel is written only when the place lies inside the target, so off-surface places paint
    // nothing.
    const SurfaceDesc& desc = gWorldDrawTarget.desc;
    if (x >= 0 && y >= 0 && x < desc.width && y < desc.height)
        desc.pixels[static_cast<size_t>(y) * desc.pitch + x] = gPlaceColour;
}

// The frame picked where the pointer stood then; a click elsewhere finds what lies under it by
// the frame's own rule, whatever colour the object has there, and a click where the frame picked
// keeps its pick.
TEST_F(RenderListTest, AClickPicksWhereItIsMadeUnlessTheFramePickedThere) {
    // List entries are written directly to fix the screen points (3,2) and (5,9) without going
    // through the add functions.
    Surface* back = Surface_Create(16, 16);
    gBackBuffer = back;
    gScreenId = SCREEN_SEA_MAP;
    gViewRect = {0, 0, 15, 15};
    WorldObject* marker = Drawable(OBJ_MAP_MARKER, 0, 0, OBJ_SCREEN_MAP);
    marker->draw = PaintsItsPlace;
    WorldObject* ship = Drawable(OBJ_SHIP, 0, 0, OBJ_SCREEN_MAP);
    ship->draw = PaintsItsPlace;
    gRenderListA.entries[0] = {marker, 3, 2};
    gRenderListA.count = 1;
    gRenderListB.entries[0] = {ship, 5, 9};
    gRenderListB.count = 1;
    // Across all 256 colours, the frame picks nothing at (12,12), while clicks at each object's
    // point still find that object.
    for (int colour = 0; colour < 256; ++colour) {
        gPlaceColour = static_cast<uint8_t>(colour);
        gMouseX = 12;
        gMouseY = 12;
        Render_DrawAndPick();
        ASSERT_EQ(gPickedObject, nullptr) << "open sea under the pointer";
        Render_PickAtClick(3, 2);
        EXPECT_EQ(gPickedObject, marker) << colour;
        Render_PickAtClick(5, 9);
        EXPECT_EQ(gPickedObject, ship) << colour;
    }
    // The frame picks the marker at (3,2); after the marker's entry moves to x 8, a click at (3,2)
    // still returns the frame's pick, and a click at (4,2) finds nothing.
    gPlaceColour = 7;  // not the colour the loop's last frames left there
    gMouseX = 3;
    gMouseY = 2;
    Render_DrawAndPick();
    ASSERT_EQ(gPickedObject, marker);
    gRenderListA.entries[0].screenX = 8;
    Render_PickAtClick(3, 2);
    EXPECT_EQ(gPickedObject, marker) << "the frame's pick at the click's point";
    Render_PickAtClick(4, 2);
    EXPECT_EQ(gPickedObject, nullptr);
    gBackBuffer = nullptr;
    Surface_Release(back);
}

// With the mouse over nothing, the sailing screen picks a ship rather than nothing: not the one
// with flag 0x400, but the other, until that one is moved 20000 further away.
TEST_F(RenderListTest, TheSailingScreenPicksTheNearestShipWhenNothingWasHit) {
    gScreenId = SCREEN_SAILING;
    gMouseX = 10;
    gMouseY = 10;
    WorldObject* inPort = Drawable(OBJ_SHIP, 25600, 25600, OBJ_SCREEN_SAILING);
    inPort->flags |= 0x400;
    WorldObject* ship = Drawable(OBJ_SHIP, 25600 + 30000, 25600, OBJ_SCREEN_SAILING);
    Render_DrawAndPick();
    EXPECT_EQ(gPickedObject, ship);
    ship->x += 20000;
    Render_DrawAndPick();
    EXPECT_EQ(gPickedObject, nullptr);
    Render_PickAtClick(30, 10);
    EXPECT_EQ(gPickedObject, ship) << "and so does a click";
}
}  // namespace
