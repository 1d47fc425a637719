/*
 * Tests circle, ellipse, arc and polygon drawing against exact pixel sets, on a 40x30 canvas with
 * guard bytes that must stay untouched. Circles and ellipses are drawn as midpoint outlines, and
 * the round ellipse must match the circle. Clipping keeps exactly the pixels of the unclipped
 * shape that lie inside the clip. Arcs are the circle cut to the box of their two end points, with
 * angles that wrap around a turn. Polygons are filled with their left and top edges included, and
 * large radii and coordinates must neither overflow nor write outside the canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/gfx/math.h"
#include "tests/engine/gfx/canvas.h"

namespace {
// A clip far larger than the canvas, so only the canvas bounds apply.
const ClipRect kHuge{-1000, -1000, 1000, 1000};

// The midpoint circle of radius 3 around the origin.
const PixelSet kCircle3 = {{0, -3},  {-3, 0}, {3, 0},  {0, 3}, {-1, -3}, {1, -3}, {-1, 3}, {1, 3},
                           {-3, -1}, {3, -1}, {-3, 1}, {3, 1}, {-2, -2}, {2, -2}, {-2, 2}, {2, 2}};

// Draws colour 5 on a fresh guarded canvas and returns the pixels set.
PixelSet Circle(const ClipRect& clip, int cx, int cy, int r) {
    GuardedCanvas canvas(40, 30);
    SurfaceDesc d = canvas.desc();
    Gfx_DrawCircleLocked(&d, &clip, cx, cy, r, 5);
    EXPECT_TRUE(canvas.guardsIntact());
    return canvas.set();
}

PixelSet Ellipse(const ClipRect& clip, int cx, int cy, int rx, int ry) {
    GuardedCanvas canvas(40, 30);
    SurfaceDesc d = canvas.desc();
    Gfx_FillEllipseLocked(&d, &clip, cx, cy, rx, ry, 5);
    EXPECT_TRUE(canvas.guardsIntact());
    return canvas.set();
}

PixelSet Polygon(const ClipRect& clip, const std::vector<MathPoint>& points) {
    GuardedCanvas canvas(40, 30);
    SurfaceDesc d = canvas.desc();
    Gfx_FillPolygon(&d, &clip, points, 5);
    EXPECT_TRUE(canvas.guardsIntact());
    return canvas.set();
}

// Keeps the pixels for which keep(x, y) is true; used to build the expected clipped result from an
// unclipped one.
template <typename Keep>
PixelSet Filtered(const PixelSet& pixels, Keep keep) {
    PixelSet out;
    for (auto p : pixels)
        if (keep(p.first, p.second)) out.insert(p);
    return out;
}
}  // namespace

TEST(GfxCircle, MidpointOutline) {
    EXPECT_EQ(Circle(kHuge, 10, 10, 3), Translated(kCircle3, 10, 10));
    // Radius 0 sets just the centre, and a negative radius draws nothing.
    EXPECT_EQ(Circle(kHuge, 10, 10, 0), (PixelSet{{10, 10}}));
    EXPECT_EQ(Circle(kHuge, 10, 10, -4), PixelSet{});
}

TEST(GfxCircle, CentreOnTheClipBottomDrawsTheUpperHalf) {
    PixelSet full = Circle(kHuge, 20, 15, 9);
    const ClipRect clip{0, 0, 39, 15};
    PixelSet half = Circle(clip, 20, 15, 9);
    EXPECT_EQ(half, Filtered(full, [](int, int y) { return y <= 15; }));
    // The top point (20, 6) and the left point (11, 15), on the clip's bottom row, are still
    // drawn.
    EXPECT_TRUE(half.count({20, 6}));
    EXPECT_TRUE(half.count({11, 15}));
    EXPECT_FALSE(half.count({20, 24}));
}

TEST(GfxCircle, SurfaceEdgesAndFormsAgree) {
    PixelSet corner = Circle(kHuge, 0, 0, 5);
    EXPECT_FALSE(corner.empty());
    for (auto [x, y] : corner) EXPECT_TRUE(x >= 0 && y >= 0);
    // A circle centred at x = -50 with radius 20 reaches only x = -30, so nothing lands on the
    // canvas.
    EXPECT_EQ(Circle(kHuge, -50, 10, 20), PixelSet{});

    SurfacePtr s = MakeSurface(40, 30);
    Gfx_DrawCircle(s.get(), &kHuge, 10, 10, 3, 5);
    EXPECT_EQ(SurfacePixels(s.get()), Translated(kCircle3, 10, 10));
    EXPECT_EQ(s->lockDepth, 0);
}

TEST(GfxEllipse, MidpointOutline) {
    // rx = 2, ry = 1: the two side points, the top and bottom points, and the four diagonal
    // neighbours.
    const PixelSet small = {{0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-2, 0}, {2, 0}};
    EXPECT_EQ(Ellipse(kHuge, 10, 10, 2, 1), Translated(small, 10, 10));
    EXPECT_EQ(Ellipse(kHuge, 10, 10, 3, 3), Translated(kCircle3, 10, 10)) << "round case matches the circle";
    const ClipRect right{10, 0, 39, 29};
    // A clip starting at the centre column keeps only the right half, x >= 0.
    EXPECT_EQ(Ellipse(right, 10, 10, 2, 1), Translated(Filtered(small, [](int x, int) { return x >= 0; }), 10, 10));

    SurfacePtr s = MakeSurface(40, 30);
    Gfx_FillEllipse(s.get(), nullptr, 10, 10, 2, 1, 5);
    EXPECT_EQ(SurfacePixels(s.get()), Translated(small, 10, 10));
}

TEST(GfxEllipse, LargeRadiiStayOnTheCurve) {
    // Products of these radii pass 32 bits. The canvas looks at the curve where it slopes, once in
    // each region of the midpoint walk.
    const double a = 2000, b = 1100;
    // For the first centre, the canvas point (20, 15) lies at (1200, -880) from it, and 0.6
    // squared plus 0.8 squared is exactly 1, so the curve crosses the canvas.
    const int centres[][2] = {{20 - 1200, 15 + 880}, {20 - 1900, 15 + 343}};
    for (auto [cx, cy] : centres) {
        PixelSet arc = Ellipse(kHuge, cx, cy, 2000, 1100);
        EXPECT_GE(arc.size(), 30u) << "at least one pixel per row";
        for (auto [x, y] : arc) {
            double u = (x - cx) / a, v = (y - cy) / b;
            EXPECT_NEAR(u * u + v * v, 1.0, 0.002) << x << "," << y;
        }
    }
    // Radius 30,000 around the canvas centre puts the whole outline far outside, and the inside is
    // not filled.
    EXPECT_EQ(Ellipse(kHuge, 20, 15, 30000, 30000), PixelSet{}) << "the whole canvas lies inside";
}

TEST(GfxArc, CircleCutToTheBoxOfItsEnds) {
    SurfacePtr full = MakeSurface(40, 30);
    Gfx_DrawCircle(full.get(), nullptr, 20, 15, 10, 5);
    // From straight up a quarter turn: the quarter-turn entry is 32,767, so the ends fall at
    // (20, 6) and (29, 15), one short of the circle's top and right points.
    SurfacePtr arc = MakeSurface(40, 30);
    // Angles run 256 to a turn, as the wrap test shows, so 0 to 64 is a quarter turn.
    Gfx_DrawArc(arc.get(), &kHuge, 20, 15, 10, 0, 64, 5, gSineTable);
    EXPECT_EQ(SurfacePixels(arc.get()), Filtered(SurfacePixels(full.get()),
                                                 [](int x, int y) { return x >= 20 && x <= 29 && y >= 6 && y <= 15; }));
    EXPECT_EQ(arc->lockDepth, 0);
}

TEST(GfxArc, AnglesWrapAroundTheTurn) {
    SurfacePtr wrapped = MakeSurface(40, 30);
    SurfacePtr plain = MakeSurface(40, 30);
    // Start 200 lies past end 100 and wraps: it gives the same arc as -56, since 200 - 256 = -56.
    // A 256-entry table is enough.
    Gfx_DrawArc(wrapped.get(), nullptr, 20, 15, 10, 200, 100, 5, std::span<const int32_t>(gSineTable).first(256));
    Gfx_DrawArc(plain.get(), nullptr, 20, 15, 10, -56, 100, 5, gSineTable);
    EXPECT_FALSE(SurfacePixels(wrapped.get()).empty());
    EXPECT_EQ(SurfacePixels(wrapped.get()), SurfacePixels(plain.get()));

    SurfacePtr none = MakeSurface(40, 30);
    // With only 64 entries the table is shorter than a turn, so nothing is drawn.
    Gfx_DrawArc(none.get(), nullptr, 20, 15, 10, 0, 64, 5, std::span<const int32_t>(gSineTable).first(64));
    EXPECT_TRUE(SurfacePixels(none.get()).empty()) << "a table shorter than a turn is refused";
}

TEST(GfxPolygon, FillsLeftAndTopEdgesOnly) {
    PixelSet square = Polygon(kHuge, {{2, 2}, {6, 2}, {6, 6}, {2, 6}});
    // Corners 2 to 6 fill columns and rows 2 to 5, so 4 x 4 = 16 pixels; the right and bottom
    // edges stay empty.
    EXPECT_EQ(square.size(), 16u);
    EXPECT_TRUE(square.count({2, 2}));
    EXPECT_TRUE(square.count({5, 5}));
    EXPECT_FALSE(square.count({6, 5}));

    PixelSet triangle = Polygon(kHuge, {{0, 0}, {8, 0}, {0, 8}});
    EXPECT_EQ(triangle, Filtered(triangle, [](int x, int y) { return x + y < 8; }));
    // Legs of 8 fill the pixels with x + y < 8, so 8 + 7 + ... + 1 = 36.
    EXPECT_EQ(triangle.size(), 36u);
}

TEST(GfxPolygon, ConcaveShapeFillsBetweenPairsOfCrossings) {
    PixelSet u = Polygon(kHuge, {{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}});
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            bool expected = y < 3 || x < 3 || x >= 6;
            EXPECT_EQ(u.count({x, y}) == 1, expected) << x << "," << y;
        }
    // Rows 0 to 2 are full, 3 x 9 pixels, and rows 3 to 8 fill only the two legs, 6 rows of 6.
    EXPECT_EQ(u.size(), 3u * 9 + 6u * 6);
}

TEST(GfxPolygon, ClippedToTheClipAndTheSurface) {
    PixelSet all = Polygon(kHuge, {{-500, -400}, {700, -300}, {600, 900}, {-800, 800}});
    // A quad far larger than the canvas fills all 1,200 pixels without writing past it.
    EXPECT_EQ(all.size(), 40u * 30u);
    const ClipRect clip{5, 6, 9, 8};
    EXPECT_EQ(Polygon(clip, {{0, 0}, {20, 0}, {20, 20}}),
              Filtered(Polygon(kHuge, {{0, 0}, {20, 0}, {20, 20}}),
                       [](int x, int y) { return x >= 5 && x <= 9 && y >= 6 && y <= 8; }));
    // Two points enclose no area, so nothing is filled.
    EXPECT_EQ(Polygon(kHuge, {{1, 1}, {5, 5}}), PixelSet{});
}
