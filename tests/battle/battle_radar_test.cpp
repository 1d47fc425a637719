#include "battle/battle_radar.h"

#include <gtest/gtest.h>

#include <iterator>
#include <tuple>
#include <vector>

#include "engine/gfx/display_device.h"
#include "engine/gfx/mouse_state.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/radar_scale.h"
#include "runtime/screen_state.h"
#include "runtime/world_object.h"
#include "ships/ship_object.h"

namespace {
constexpr uint8_t kRadarBackground = 7;

// An 8-bit picture in plain memory, seen as a locked surface.
struct RadarCanvas {
    RadarCanvas(int32_t width, int32_t height)
        : pixels(static_cast<size_t>(width * height), kRadarBackground), desc{width, height, width, 8, nullptr} {
        desc.pixels = pixels.data();
    }
    uint8_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * desc.pitch + x)]; }
    std::vector<uint8_t> pixels;
    SurfaceDesc desc;
};

class BattleRadarTest : public ::testing::Test {
protected:
    ~BattleRadarTest() override {
        Obj_DestroyAll();
        gRadarScale = 512;
    }
    static WorldObject* Place(uint32_t type, int32_t x, int32_t y, uint8_t side, bool carried) {
        WorldObject* object = Obj_Create(type);
        object->x = x;
        object->y = y;
        object->side = side;
        if (carried) Obj_MoveToCarriedList(object);
        return object;
    }
};
}  // namespace

// The shown square is 140 x scale world units from the origin; a point left of or above the origin
// wraps in the unsigned test and is left out.
TEST_F(BattleRadarTest, WorldPointsFallOnTheRadarInsideTheSquareOnly) {
    gRadarScale = 512;
    const MathPoint origin{1'000, 2'000};
    struct Case {
        MathPoint world;
        bool shown;
        MathPoint pixel;
    };
    const Case cases[] = {
        {{1'000, 2'000}, true, {10, 20}},
        {{1'000 + 511, 2'000 + 512}, true, {10, 21}},
        {{1'000 + 140 * 512 - 1, 2'000 + 140 * 512 - 1}, true, {149, 159}},
        {{1'000 + 140 * 512, 2'000}, false, {}},
        {{1'000, 2'000 + 140 * 512}, false, {}},
        {{999, 2'000}, false, {}},
        {{1'000, 1'999}, false, {}},
        {{-2'000'000'000, 2'000}, false, {}},
    };
    for (const Case& c : cases) {
        MathPoint pixel{-1, -1};
        EXPECT_EQ(Battle_RadarPoint(c.world, origin, 10, 20, &pixel), c.shown) << c.world.x << "," << c.world.y;
        if (c.shown) {
            EXPECT_EQ(pixel.x, c.pixel.x);
            EXPECT_EQ(pixel.y, c.pixel.y);
        }
    }
}

// Radius 10,240 / scale around ((left + right + 1) / 2, (top + bottom + 1) / 2): colour 0 there,
// colour 253 one pixel up and left; the centre itself stays untouched.
TEST_F(BattleRadarTest, RingsShrinkAsTheScaleGrows) {
    const ClipRect rect{0, 0, 139, 139};
    const int32_t cx = 70;
    const int32_t cy = 70;
    for (const auto& [scale, radius] : {std::pair{256, 40}, {512, 20}, {1024, 10}}) {
        gRadarScale = scale;
        RadarCanvas canvas(140, 140);
        Battle_DrawRadarRings(canvas.desc, &rect, rect);
        EXPECT_EQ(canvas.At(cx + radius, cy), 0) << scale;
        EXPECT_EQ(canvas.At(cx, cy + radius), 0) << scale;
        EXPECT_EQ(canvas.At(cx - 1, cy - 1 - radius), 253) << scale;
        EXPECT_EQ(canvas.At(cx - 1 - radius, cy - 1), 253) << scale;
        EXPECT_EQ(canvas.At(cx + radius + 1, cy), kRadarBackground) << scale;
        EXPECT_EQ(canvas.At(cx, cy), kRadarBackground) << scale;
    }
}

// Dragged up and left from the start: the outline of the box between the two points, ends
// included, inside untouched.
TEST_F(BattleRadarTest, DragRectangleOutlinesTheBoxBetweenStartAndMouse) {
    RadarCanvas canvas(10, 9);
    Battle_DrawDragRectangle(canvas.desc, nullptr, {7, 6}, {2, 1}, 254);
    std::vector<uint8_t> expected(canvas.pixels.size(), kRadarBackground);
    for (int32_t y = 1; y <= 6; ++y)
        for (int32_t x = 2; x <= 7; ++x)
            if (x == 2 || x == 7 || y == 1 || y == 6) expected[static_cast<size_t>(y * 10 + x)] = 254;
    EXPECT_EQ(canvas.pixels, expected);
}

TEST_F(BattleRadarTest, OneTimeMarkPerBitUpToTheHighestSetBit) {
    const std::pair<uint32_t, int32_t> cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 3}, {8, 4}, {64, 7}};
    for (const auto& [steps, marks] : cases) EXPECT_EQ(Battle_TimeMarkCount(steps), marks) << steps;
}

// Four steps a frame: three 2 x 2 marks from 3 px inside the element, 5 px apart.
TEST_F(BattleRadarTest, TimeMarksRunRightFromTheElementCorner) {
    const std::vector<uint8_t> markPixels(4, 9);
    const std::vector<uint8_t> stream = Sprite_EncodeRle(markPixels, 2, 2, false);
    SpriteFrame mark;
    mark.stream = stream.data();
    mark.width = 2;
    mark.height = 2;
    RadarCanvas canvas(24, 8);
    const ClipRect rect{1, 1, 23, 7};
    Battle_DrawTimeMarks(canvas.desc, &rect, &mark, rect, 4);
    std::vector<uint8_t> expected(canvas.pixels.size(), kRadarBackground);
    for (const int32_t left : {4, 9, 14})
        for (int32_t y = 4; y <= 5; ++y)
            for (int32_t x = left; x <= left + 1; ++x) expected[static_cast<size_t>(y * 24 + x)] = 9;
    EXPECT_EQ(canvas.pixels, expected);
}

// At scale 512 from origin (0, 0) in the element at (10, 10): ship markers centred on their points,
// lifeboat dots carried or not; a carried ship and a ship left of the origin show nothing. The
// rings lie around (80, 80), clear of the objects.
TEST_F(BattleRadarTest, MarksShowShipsAndLifeboatsBySide) {
    gRadarScale = 512;
    const std::vector<uint8_t> own(25, 11);
    const std::vector<uint8_t> other(25, 12);
    const std::vector<uint8_t> ownStream = Sprite_EncodeRle(own, 5, 5, 0);
    const std::vector<uint8_t> otherStream = Sprite_EncodeRle(other, 5, 5, 0);
    SpriteBankEntry markers;
    markers.frames.resize(5);
    for (SpriteFrame& frame : markers.frames) frame.width = frame.height = 5;
    markers.frames[0].stream = ownStream.data();
    markers.frames[4].stream = otherStream.data();
    for (size_t i : {1, 2, 3}) markers.frames[i].stream = ownStream.data();
    ASSERT_NE(Place(OBJ_SHIP, 20 * 512, 30 * 512, kSidePlayer, false), nullptr);
    Place(OBJ_SHIP, 100 * 512 + 300, 50 * 512, 2, false);
    Place(OBJ_SHIP, 40 * 512, 100 * 512, kSidePlayer, true);
    Place(OBJ_SHIP, -1, 20 * 512, 2, false);
    Place(OBJ_LIFEBOAT, 5 * 512, 5 * 512, kSidePlayer, false);
    Place(OBJ_LIFEBOAT, 6 * 512, 5 * 512, 2, true);
    const ClipRect rect{10, 10, 149, 149};
    RadarCanvas canvas(160, 160);
    Battle_DrawRadarMarks(canvas.desc, &rect, rect, {0, 0}, &markers);

    RadarCanvas expected(160, 160);
    for (const auto& [cx, cy, colour] : {std::tuple{30, 40, 11}, {110, 60, 12}})
        for (int32_t y = cy - 2; y <= cy + 2; ++y)
            for (int32_t x = cx - 2; x <= cx + 2; ++x)
                expected.pixels[static_cast<size_t>(y * 160 + x)] = static_cast<uint8_t>(colour);
    expected.pixels[15 * 160 + 15] = 255;
    expected.pixels[15 * 160 + 16] = 58;
    Battle_DrawRadarRings(expected.desc, &rect, rect);
    EXPECT_EQ(canvas.pixels, expected.pixels);
}

namespace {
constexpr uint8_t kLandColour = 3;

// The back buffer and the radar's land picture as surfaces, put back to none afterwards.
class BattleRadarScreenTest : public BattleRadarTest {
protected:
    BattleRadarScreenTest() {
        gBackBuffer = Surface_Create(160, 160);
        gRadarLand = Surface_Create(kRadarSide, kRadarSide);
        Surface_ColourFill(gRadarLand, 0, 0, kRadarSide, kRadarSide, kLandColour);
    }
    ~BattleRadarScreenTest() override {
        Surface_Release(gBackBuffer);
        Surface_Release(gRadarLand);
        gBackBuffer = nullptr;
        gRadarLand = nullptr;
        gRadarOriginX = gRadarOriginY = 0;
        gScreenRootWindow = nullptr;
        gUiMouseWindow = nullptr;
        gMouseButtons = 0;
        gMouseEdges = 0;
        gCommandTarget = {};
        gStepsPerFrame = 1;
    }
    static std::vector<uint8_t> Pixels() { return gBackBuffer->memory; }
    static std::vector<uint8_t> Blank() { return std::vector<uint8_t>(160 * 160, 0); }
    static void Set(std::vector<uint8_t>& pixels, int32_t x, int32_t y, uint8_t colour) {
        pixels[static_cast<size_t>(y * 160 + x)] = colour;
    }
};
}  // namespace

// Scale 1,024 from origin (-5,000, 10,000) in the element at (10, 10): the land picture copied to
// the corner, the boat at the origin drawn at the corner, the boats a unit left of and above the
// origin not drawn, then rings of radius 10.
TEST_F(BattleRadarScreenTest, RadarCopiesTheLandThenMarksWhatLiesInsideTheSquare) {
    gRadarScale = 1024;
    gRadarOriginX = -5'000;
    gRadarOriginY = 10'000;
    Place(OBJ_LIFEBOAT, -5'000, 10'000, kSidePlayer, false);
    Place(OBJ_LIFEBOAT, -5'001, 10'000 + 4 * 1024, 2, false);
    Place(OBJ_LIFEBOAT, -5'000 + 4 * 1024, 9'999, 2, false);
    Place(OBJ_LIFEBOAT, -5'000 + 30 * 1024, 10'000 + 3 * 1024, 2, false);
    const ClipRect rect{10, 10, 149, 149};
    Battle_DrawRadar(nullptr, &rect, &rect);

    std::vector<uint8_t> expected = Blank();
    for (int32_t y = 10; y < 150; ++y)
        for (int32_t x = 10; x < 150; ++x) Set(expected, x, y, kLandColour);
    Set(expected, 10, 10, 255);
    Set(expected, 40, 13, 58);
    SurfaceDesc desc{160, 160, 160, 8, expected.data()};
    Battle_DrawRadarRings(desc, &rect, rect);
    EXPECT_EQ(Pixels(), expected);
    EXPECT_EQ(Pixels()[80 * 160 + 90], 0) << "ring of radius 10 round (80, 80)";
}

// Over the root window with no ship under command: the drag rectangle in colour 254 while the left
// button is dragged, in colour 0 in the poll of its release; nothing over another window or while
// a ship is under command. At 8 steps a frame, four marks of the bank would follow (none here).
TEST_F(BattleRadarScreenTest, ViewDrawsTheDragRectangleOnlyOverTheRootWithoutACommandTarget) {
    UiWindow root;
    UiWindow other;
    gScreenRootWindow = &root;
    gMousePressX = 20;
    gMousePressY = 30;
    gMouseX = 25;
    gMouseY = 33;
    gStepsPerFrame = 8;
    const ClipRect rect{0, 0, 159, 159};
    auto outline = [](uint8_t colour) {
        std::vector<uint8_t> pixels = Blank();
        SurfaceDesc desc{160, 160, 160, 8, pixels.data()};
        Battle_DrawDragRectangle(desc, nullptr, {20, 30}, {25, 33}, colour);
        return pixels;
    };
    struct Case {
        UiWindow* under;
        bool commanding;
        uint8_t buttons;
        uint8_t edges;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {&root, false, MOUSE_LEFT | MOUSE_LEFT_DRAGGED, 0, outline(254)},
        {&root, false, 0, MOUSE_LEFT_DRAG_RELEASED, outline(0)},
        {&root, false, MOUSE_LEFT, 0, Blank()},
        {&other, false, MOUSE_LEFT | MOUSE_LEFT_DRAGGED, 0, Blank()},
        {&root, true, MOUSE_LEFT | MOUSE_LEFT_DRAGGED, 0, Blank()},
    };
    WorldObject* commanded = Obj_Create(OBJ_BEACON);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Surface_ColourFill(gBackBuffer, 0, 0, 160, 160, 0);
        gUiMouseWindow = c.under;
        gCommandTarget = c.commanding ? Obj_MakeRef(commanded) : ObjRef{};
        gMouseButtons = c.buttons;
        gMouseEdges = c.edges;
        Battle_DrawView(nullptr, &rect, &rect);
        EXPECT_EQ(Pixels(), c.expected) << i;
    }
    Obj_Destroy(commanded);
}
