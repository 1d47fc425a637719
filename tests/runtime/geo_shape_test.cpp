/*
 * Checks the shape geometry: snapping and rounding of coordinates, turning each polygon's asRead
 * points into working points with boxes and bounds, clipping polygons to a WorldRect, and writing
 * and parsing the binary shape format, including cut and hostile input and base outlines. Shapes
 * come from the MakeShape and MakePolygon fixtures, and bad files are made by patching 32-bit
 * fields of a good file at known offsets. A parse that fails after the magic has been read leaves
 * the shape with no polygons.
 */
#include "runtime/geo_shape.h"

#include <gtest/gtest.h>

#include "engine/core/wire.h"
#include "tests/seamap/shape_fixtures.h"

namespace {

// Equal only with the same points in the same order, so a rotated list fails.
bool SamePoints(const std::vector<MathPoint>& a, const std::vector<MathPoint>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    }
    return true;
}

TEST(ShapeNumbers, SnappingToTheOffsetGrid) {
    const struct {
        int32_t in;
        int32_t out;
    } cases[] = {{20479, -20480}, {20480, 20480}, {61439, 20480}, {61440, 61440}, {-1, -20480}, {102400, 102400}};
    for (const auto& c : cases) EXPECT_EQ(Geo_SnapCoordinate(c.in), c.out) << c.in;
}

TEST(ShapeNumbers, CoarseRoundingToSixteen) {
    const struct {
        int32_t in;
        int32_t out;
    } cases[] = {{8, 16}, {7, 0}, {-8, 0}, {-9, -16}, {23, 16}, {24, 32}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(Geo_RoundCoarse(c.in), c.out) << c.in;
}

TEST(ShapeTransforms, FineAndCoarseFromThePointsAsRead) {
    // One polygon of kind 8 with two points near the origin (1000, 2000).
    VfShape shape = MakeShape({MakePolygon(8, {{1000 + 4095, 1999}, {1000 + 2048, 2000 + 1024}})});
    Geo_TransformFine(&shape, 1000, 2000);
    EXPECT_TRUE(SamePoints(shape.polygons[0].working, {{12, -4}, {8, 4}}));
    EXPECT_EQ(shape.polygons[0].box.left, 8);
    EXPECT_EQ(shape.polygons[0].box.top, -4);
    EXPECT_EQ(shape.bounds.right, 12);
    EXPECT_EQ(shape.bounds.bottom, 4);

    Geo_TransformCoarse(&shape, 1000 + 4095 - 2560 * 8, 1999 + 2560 * 9);
    // The coarse pass starts again from asRead, which neither transform changes.
    EXPECT_TRUE(SamePoints(shape.polygons[0].working, {{16, -16}, {0, 0}}));
    EXPECT_TRUE(SamePoints(shape.polygons[0].asRead, {{1000 + 4095, 1999}, {1000 + 2048, 2000 + 1024}}));
}

TEST(ShapeClipping, InsideComesOutRotatedOutsideVanishes) {
    const WorldRect rect{0, 0, 100, 100};
    std::vector<MathPoint> out;
    const VfPolygon inside = MakePolygon(8, {{10, 10}, {20, 10}, {15, 20}});
    ASSERT_EQ(Geo_ClipPolygon(inside, out, rect), 3u);
    // Points inside come out unchanged but starting from the last input point; points on the edges
    // count as inside.
    EXPECT_TRUE(SamePoints(out, {{15, 20}, {10, 10}, {20, 10}}));
    const VfPolygon outside = MakePolygon(8, {{110, 10}, {120, 10}, {115, 20}});
    EXPECT_EQ(Geo_ClipPolygon(outside, out, rect), 0u);
    const VfPolygon onEdges = MakePolygon(8, {{0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(Geo_ClipPolygon(onEdges, out, rect), 3u);
}

TEST(ShapeClipping, CrossingTheLeftEdge) {
    std::vector<MathPoint> out;
    const VfPolygon square = MakePolygon(8, {{-10, 0}, {10, 0}, {10, 10}, {-10, 10}});
    // Crossing x = 0 adds the points (0, 10) and (0, 0), five points in all.
    ASSERT_EQ(Geo_ClipPolygon(square, out, WorldRect{0, 0, 100, 100}), 5u);
    EXPECT_TRUE(SamePoints(out, {{10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
}

TEST(ShapeClipping, IntersectionsTruncateTowardZeroInSixtyFourBits) {
    std::vector<MathPoint> out;
    // Crossing x = 0 from (5, 0) to (-3, -7): y = -35 / 8, which truncates to -4.
    Geo_ClipPolygon(MakePolygon(8, {{5, 0}, {-3, -7}, {5, -7}}), out, WorldRect{0, -100, 100, 100});
    bool found = false;
    for (const MathPoint& point : out) found = found || (point.x == 0 && point.y == -4);
    EXPECT_TRUE(found);
    // Products of a billion by a billion.
    Geo_ClipPolygon(MakePolygon(8, {{-1000000000, 0}, {1000000000, 1000000000}, {1000000000, 0}}), out,
                    WorldRect{0, -2000000000, 2000000000, 2000000000});
    found = false;
    // From (-1000000000, 0) to (1000000000, 1000000000), x = 0 is half way, so y = 10^9 × 10^9 /
    // (2 × 10^9) = 500000000; the product needs 64 bits.
    for (const MathPoint& point : out) found = found || (point.x == 0 && point.y == 500000000);
    EXPECT_TRUE(found);
}

TEST(ShapeClipping, AZigzagAcrossEveryEdgeStaysWithinItsRoom) {
    VfPolygon zigzag;
    for (int i = 0; i < 64; ++i) {
        // 128 points swinging from x = -50 to 150 and back while y climbs from -40 to 150, so the
        // edges cross every side.
        zigzag.working.push_back({i % 2 ? -50 : 150, i * 3 - 40});
        zigzag.working.push_back({i % 2 ? 150 : -50, i * 3 - 39});
    }
    std::vector<MathPoint> out;
    const size_t count = Geo_ClipPolygon(zigzag, out, WorldRect{0, 0, 100, 100});
    // The returned count matches the size of the output.
    EXPECT_EQ(count, out.size());
    for (const MathPoint& point : out) {
        EXPECT_TRUE(point.x >= 0 && point.x <= 100 && point.y >= 0 && point.y <= 100);
    }
}

TEST(ShapeFiles, WriteReadWriteGivesTheSameBytes) {
    VfShape shape = MakeShape({MakePolygon(136, {{1, 2}, {3, 4}, {5, 6}}), MakePolygon(8, {{7, 8}}, 1)});
    shape.polygons[0].word14 = 0xBEEF;
    shape.polygons[0].word32 = -7;
    shape.bounds = WorldRect{1, 2, 3, 4};
    const std::vector<uint8_t> bytes = Geo_WriteShape(shape);
    // 28 header bytes, 40 per polygon and 8 per point: 28 + 80 + 32 = 140. The polygon count sits
    // at 24, the first polygon's point count at 36 and its kind at 40.
    ASSERT_EQ(bytes.size(), 28u + 2 * 40 + 4 * 8);
    EXPECT_EQ(Wire_LoadU32(bytes.data() + 24), 2u);
    EXPECT_EQ(Wire_LoadU32(bytes.data() + 36), 3u);
    EXPECT_EQ(Wire_LoadU16(bytes.data() + 40), 136u);
    VfShape read;
    ASSERT_TRUE(Geo_ParseShape(bytes, "fixture", &read, false));
    ASSERT_EQ(read.polygons.size(), 2u);
    EXPECT_EQ(read.polygons[1].detail, 1);
    EXPECT_EQ(read.polygons[0].working.size(), 3u);
    // Writing the parsed shape gives the same bytes back, so every written field survives the
    // read.
    EXPECT_EQ(Geo_WriteShape(read), bytes);
}

TEST(ShapeFiles, SnappingSkipsDetailPolygons) {
    const VfShape shape = MakeShape({MakePolygon(8, {{20479, 61440}}), MakePolygon(8, {{20479, 61439}}, 1)});
    VfShape read;
    // With snapping on, only the polygon of detail 0 is snapped: 20479 becomes -20480 and 61440
    // stays.
    ASSERT_TRUE(Geo_ParseShape(Geo_WriteShape(shape), "fixture", &read, true));
    EXPECT_TRUE(SamePoints(read.polygons[0].asRead, {{-20480, 61440}}));
    EXPECT_TRUE(SamePoints(read.polygons[1].asRead, {{20479, 61439}}));
}

TEST(ShapeFiles, EveryCutIsRefusedAndLeavesTheShapeEmpty) {
    const std::vector<uint8_t> bytes =
        Geo_WriteShape(MakeShape({MakePolygon(8, {{1, 2}, {3, 4}, {5, 6}}), MakePolygon(9, {{7, 8}, {9, 10}})}));
    for (size_t length = 0; length < bytes.size(); ++length) {
        // Starting with one polygon shows whether a failed parse cleared the shape.
        VfShape shape = MakeShape({MakePolygon(1, {{0, 0}})});
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
        EXPECT_FALSE(Geo_ParseShape(cut, "cut", &shape, true)) << length;
        // Too short for the magic: the shape is left as it was.
        EXPECT_EQ(shape.polygons.size(), length < 4 ? 1u : 0u) << length;
    }
}

TEST(ShapeFiles, HostileFieldsAreRefused) {
    const std::vector<uint8_t> good = Geo_WriteShape(MakeShape({MakePolygon(8, {{1, 2}, {3, 4}, {5, 6}})}));
    // Offsets follow the layout: 24 polygon count, 36 point count, 40 kind, and 68 and 72 the
    // first point's x and y.
    const struct {
        const char* what;
        size_t offset;
        int32_t value;
    } cases[] = {
        {"negative polygon count", 24, -1},    {"huge polygon count", 24, 0x7FFFFFFF},
        {"polygon count one too many", 24, 2}, {"negative point count", 36, -1},
        {"huge point count", 36, 0x20000000},  {"point count one too many", 36, 4},
        {"code above 255", 40, 256},           {"x beyond four worlds", 68, (1 << 30) + 1},
        {"y far negative", 72, INT32_MIN},     {"wrong magic", 0, 0x31304656},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        PatchI32(bytes, c.offset, c.value);
        VfShape shape;
        EXPECT_FALSE(Geo_ParseShape(bytes, c.what, &shape, true)) << c.what;
        // Every refusal leaves the shape with no polygons.
        EXPECT_TRUE(shape.polygons.empty()) << c.what;
    }
}

TEST(BaseOutlines, PointsRelativeToTheFirstBoxAndBoundsOfTheBase) {
    // The first polygon's first point, (100, 200), is the origin for all points read, and its box
    // spans 50 by 60.
    const VfShape file = MakeShape({MakePolygon(1, {{100, 200}, {150, 260}}),
                                    MakePolygon(kBaseOutlineKind, {{120, 210}, {180, 300}, {130, 290}})});
    VfShape shape;
    ASSERT_TRUE(Geo_ParseBaseShape(Geo_WriteShape(file), "outline", &shape));
    EXPECT_TRUE(SamePoints(shape.polygons[0].asRead, {{0, 0}, {50, 60}}));
    EXPECT_TRUE(SamePoints(shape.polygons[1].asRead, {{20, 10}, {80, 100}, {30, 90}}));
    // The outline's working points keep the file's values, and the bounds come from the outline
    // alone, not from the first polygon.
    EXPECT_TRUE(SamePoints(shape.polygons[1].working, {{120, 210}, {180, 300}, {130, 290}}));
    EXPECT_EQ(shape.polygons[0].box.right, 50);
    EXPECT_EQ(shape.bounds.left, 20);
    EXPECT_EQ(shape.bounds.top, 10);
    EXPECT_EQ(shape.bounds.right, 80);
    EXPECT_EQ(shape.bounds.bottom, 100);
}

TEST(BaseOutlines, NoPolygonsLeavesTheShapeEmpty) {
    VfShape shape;
    EXPECT_TRUE(Geo_ParseBaseShape(Geo_WriteShape(VfShape{}), "empty", &shape));
    EXPECT_TRUE(shape.polygons.empty());
    // A first polygon with no points makes the file refused, and the shape is cleared.
    const VfShape pointless = MakeShape({MakePolygon(1, {}), MakePolygon(kBaseOutlineKind, {{5, 5}})});
    EXPECT_FALSE(Geo_ParseBaseShape(Geo_WriteShape(pointless), "pointless", &shape));
    EXPECT_TRUE(shape.polygons.empty());
}

// Points at opposite ends of the coordinate range lie 2^31 apart; one short of that still reads.
TEST(BaseOutlines, OffsetsOneBeyondAnInt32AreRefused) {
    constexpr int32_t kLimit = 1 << 30;
    const struct {
        const char* what;
        MathPoint first, other;
        bool reads;
    } cases[] = {
        {"x apart by 2^31", {-kLimit, 0}, {kLimit, 0}, false},
        {"y apart by 2^31", {0, -kLimit}, {0, kLimit}, false},
        {"x apart by 2^31 - 1", {-kLimit + 1, 0}, {kLimit, 0}, true},
        {"second point far below the first", {kLimit, kLimit}, {-kLimit, -kLimit}, true},
    };
    // Each offset is the outline point minus the first point; -2^31 in the last case still fits an
    // int32, so that file reads.
    for (const auto& c : cases) {
        const VfShape file = MakeShape({MakePolygon(1, {c.first}), MakePolygon(kBaseOutlineKind, {c.other})});
        VfShape shape;
        EXPECT_EQ(Geo_ParseBaseShape(Geo_WriteShape(file), c.what, &shape), c.reads) << c.what;
        EXPECT_EQ(shape.polygons.empty(), !c.reads) << c.what;
    }
}

}  // namespace
