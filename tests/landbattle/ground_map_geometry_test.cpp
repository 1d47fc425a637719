/*
 * Tests the geometry behind building footprints. Bldg_AngleByte picks a turn byte from a wall's
 * layout angle, from the fixed bridge value or from the facing. Bldg_RotatePoint turns outline
 * points about the shape's centre, and Bldg_IsWallType decides which types count as walls.
 * Bldg_MapPixel turns outline offsets into ground-map pixels, and Bldg_DrawRadarOutline paints a
 * footprint onto a locked surface within a clip. The pixel tests read their results back from
 * GroundMapFixture's map.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "runtime/radar_scale.h"
#include "ships/building_geometry.h"
#include "ships/land_panel.h"
#include "tests/landbattle/ground_map_fixture.h"

namespace {
constexpr double kGeoPi = std::numbers::pi;

TEST(BuildingAngleByteTest, FollowsTheLayoutAngleTheFacingOrNothing) {
    struct Case {
        const char* name;
        uint32_t type;
        double angle;
        int32_t facing;
        uint8_t expected;
    };
    // Only layout angles of -90, -180 and -270 degrees map to 192, 128 and 64 (0 degrees to 0),
    // and any other angle gives 255. Type 12 follows its facing instead. Odd facings end one short
    // of 256 - 32 x facing, so facing 1 gives 223, facing 6 gives exactly 64, and facings outside
    // 0..7 give 255.
    const Case cases[] = {
        {"wall at 0", 45, 0.0, 3, 0},
        {"wall at -90", 45, -kGeoPi / 2, 0, 192},
        {"gate at -180", 37, -kGeoPi, 0, 128},
        {"corner at -270", 77, -3 * kGeoPi / 2, 0, 64},
        {"a single-precision -90 rounds to it", 49, static_cast<float>(-kGeoPi / 2), 0, 192},
        {"a single-precision -270 rounds to it", 50, static_cast<float>(-3 * kGeoPi / 2), 0, 64},
        {"+90 is no table angle", 45, kGeoPi / 2, 0, 255},
        {"-360 is no table angle", 45, -2 * kGeoPi, 0, 255},
        {"-225 is no table angle", 45, static_cast<float>(-5 * kGeoPi / 4), 0, 255},
        {"not a number", 45, std::nan(""), 0, 255},
        {"a bridge", 170, 1.0, 5, 0},
        {"facing 1 is one short of an eighth", 12, 0.0, 1, 223},
        {"facing 3", 12, 0.0, 3, 159},
        {"facing 5", 12, 0.0, 5, 95},
        {"facing 6", 12, -kGeoPi / 2, 6, 64},
        {"facing 7", 12, 0.0, 7, 31},
        {"facing 8", 12, 0.0, 8, 255},
        {"facing -1", 12, 0.0, -1, 255},
    };
    for (const Case& c : cases) {
        Building b{};
        b.buildingType = c.type;
        b.layoutAngle = c.angle;
        b.facing = c.facing;
        EXPECT_EQ(Bldg_AngleByte(&b), c.expected) << c.name;
    }
    // The single-precision angle converts to slightly more than -225 degrees, which truncation
    // would turn into -224.
    EXPECT_EQ(Bldg_LayoutDegrees(static_cast<float>(-5 * kGeoPi / 4)), -225) << "rounded, not truncated to -224";
    // An angle far out of range saturates at INT32_MAX instead of overflowing.
    EXPECT_EQ(Bldg_LayoutDegrees(1.0e300), INT32_MAX);
}

TEST(BuildingAngleByteTest, PointsTurnAboutTheShapeCentreAndDoorsSitLower) {
    VfShape shape;
    shape.bounds = WorldRect{0, 0, 40, 20};
    struct Case {
        uint8_t angle;
        bool door;
        int32_t x, y;
    };
    // (30, 5) lies at (10, -5) from the centre, a door point at (10, 3). The table's whole turn
    // factor is 32,767, so a product that comes out positive ends one short.
    const Case cases[] = {{0, false, 9, -5}, {0, true, 9, 2},      {64, false, 4, 9},
                          {64, true, -3, 9}, {128, false, -10, 4}, {192, false, -5, -10}};
    // At byte 64 the offset (10, -5) turns to (5, 10), and both positive values lose one, giving
    // (4, 9). At 128 it becomes (-10, 5), and only y ends short.
    for (const Case& c : cases) {
        const MathPoint p = Bldg_RotatePoint(shape, {30, 5}, c.angle, c.door);
        EXPECT_EQ(p.x, c.x) << int{c.angle} << (c.door ? " door" : "");
        EXPECT_EQ(p.y, c.y) << int{c.angle} << (c.door ? " door" : "");
    }
}

TEST(BuildingAngleByteTest, WallTypes) {
    for (uint32_t type = 40; type <= 60; ++type)
        EXPECT_EQ(Bldg_IsWallType(type), (type >= 45 && type <= 54 && type != 48)) << type;
}

class GroundMapPixelTest : public GroundMapFixture {};

TEST_F(GroundMapPixelTest, MapPixelsCountFromTheOriginsPixelAndTruncateTheOutline) {
    gSceneOrigin.x = 200;
    gSceneOrigin.y = -300;
    Building b{};
    b.header.x = 41'000;
    b.header.y = 500;
    const MathPoint p = Bldg_MapPixel(&b, {-12, 20});
    // The position pixel is 41000 / 128 = 320 and the origin's pixel is 200 / 128 = 1. At 8
    // outline pixels to a map pixel, -12 truncates to -1, giving 318.
    EXPECT_EQ(p.x, 320 - 1 - 1);
    // 500 / 128 = 3, and the origin's -300 lies in pixel -3, which adds 3. Then 20 / 8 truncates
    // to 2, giving 8.
    EXPECT_EQ(p.y, 3 + 3 + 2);
}

TEST_F(GroundMapPixelTest, RadarOutlineDrawsBaseAndDeckWithinTheClip) {
    VfShape shape;
    shape.polygons = {GroundBox(kGroundWall, 0, 0, 160, 160), GroundBox(kGroundDeck, 160, 0, 240, 80),
                      GroundBox(kGroundInner, 40, 40, 120, 120)};
    UseShape(12, &shape, 160, 160);
    Building* b = MakeBuilding(12, kCentre, kCentre);
    // The scale is a shared global, so it is saved here and restored right after drawing.
    const int32_t savedScale = gRadarScale;
    gRadarScale = 256;  // 16 outline pixels to a radar pixel
    SurfaceDesc desc;
    ASSERT_EQ(Surface_Lock(map_, &desc), SURFACE_OK);
    // The right edge at 57 is inclusive: column 57 is drawn and column 58 is not.
    const ClipRect clip{0, 0, 57, 100};
    Bldg_DrawRadarOutline(b, 50, 50, desc, &clip);
    Surface_Unlock(map_);
    gRadarScale = savedScale;
    struct Probe {
        int32_t x, y;
        uint8_t colour;
    };
    // Base (45, 45)..(54, 54); the deck (54, 45)..(59, 50) after it, cut after column 57; the
    // inner area (48, 48)..(52, 52) is not drawn.
    const Probe probes[] = {{45, 45, 34},  {45, 54, 34},  {50, 45, 34},  {54, 54, 34}, {50, 50, 0}, {48, 48, 0},
                            {54, 47, 156}, {57, 45, 156}, {57, 50, 156}, {56, 48, 0},  {58, 45, 0}};
    for (const Probe& p : probes) EXPECT_EQ(Pixel(p.x, p.y), p.colour) << p.x << ", " << p.y;
    // The base is drawn as a 10 x 10 outline of 36 pixels, and the deck then paints over 6 of them
    // along column 54.
    EXPECT_EQ(CountCode(34), 36 - 6);
    EXPECT_EQ(CountCode(156), 6 + 6);
}
}  // namespace
