/*
 * Tests line and rectangle-edge drawing through two paths. Gfx_DrawLineLocked draws on a guarded
 * canvas whose border bytes must stay untouched. Gfx_DrawLine draws on a surface, whose row
 * padding must stay zero and whose lock depth must be back to 0 afterwards. The tests pin exactly
 * which pixels are set: sloped lines leave out their far end, straight lines keep both ends, and
 * clipping moves the ends onto the clip. Lines far outside the surface must never write past it,
 * and deeper pixel formats are also covered.
 */
#include <gtest/gtest.h>

#include "engine/core/wire.h"
#include "engine/gfx/draw.h"
#include "tests/engine/gfx/canvas.h"

namespace {
// Clip bounds are inclusive on both ends, so {0, 0, 39, 29} covers the whole 40x30 canvas.
const ClipRect kAll{0, 0, 39, 29};

// Draws colour 7 with the locked form and returns the pixels set inside the canvas.
PixelSet LockedLine(const ClipRect& clip, int x1, int y1, int x2, int y2) {
    GuardedCanvas canvas(40, 30);
    SurfaceDesc d = canvas.desc();
    Gfx_DrawLineLocked(&d, &clip, x1, y1, x2, y2, 7);
    EXPECT_TRUE(canvas.guardsIntact());
    return canvas.set();
}

// Same line drawn with the surface form, for comparison with LockedLine.
PixelSet SurfaceLine(const ClipRect& clip, int x1, int y1, int x2, int y2) {
    SurfacePtr s = MakeSurface(40, 30);
    Gfx_DrawLine(s.get(), &clip, x1, y1, x2, y2, 7);
    EXPECT_TRUE(RowPaddingClean(s.get()));
    EXPECT_EQ(s->lockDepth, 0);
    return SurfacePixels(s.get());
}
}  // namespace

TEST(GfxLine, SlopedLinesLeaveOutTheFarEnd) {
    // From (10, 10) to (13, 12) the line steps three columns, so x = 10, 11 and 12 are set and the
    // far end (13, 12) is not.
    const PixelSet expected = {{10, 10}, {11, 11}, {12, 11}};
    EXPECT_EQ(LockedLine(kAll, 10, 10, 13, 12), expected);
    EXPECT_EQ(LockedLine(kAll, 13, 12, 10, 10), expected) << "drawn from the left end";
    EXPECT_EQ(SurfaceLine(kAll, 10, 10, 13, 12), expected);
    // A steep line steps in y, so its rows are 5 to 8 and row 9 is left out.
    const PixelSet steep = {{5, 5}, {5, 6}, {6, 7}, {6, 8}};
    EXPECT_EQ(LockedLine(kAll, 5, 5, 7, 9), steep);
    const PixelSet rising = {{5, 9}, {5, 8}, {6, 7}, {6, 6}};
    EXPECT_EQ(LockedLine(kAll, 5, 9, 7, 5), rising);
}

TEST(GfxLine, StraightLinesIncludeBothEnds) {
    const PixelSet row = {{10, 10}, {11, 10}, {12, 10}, {13, 10}};
    EXPECT_EQ(LockedLine(kAll, 10, 10, 13, 10), row);
    EXPECT_EQ(LockedLine(kAll, 13, 10, 10, 10), row);
    EXPECT_EQ(SurfaceLine(kAll, 10, 10, 13, 10), row);
    const PixelSet column = {{4, 2}, {4, 3}, {4, 4}};
    EXPECT_EQ(LockedLine(kAll, 4, 4, 4, 2), column);
    EXPECT_EQ(SurfaceLine(kAll, 4, 4, 4, 2), column);
    // A zero-length line sets its single point.
    EXPECT_EQ(LockedLine(kAll, 3, 3, 3, 3), (PixelSet{{3, 3}}));
}

TEST(GfxLine, ClippedAtTheEdgesItCrosses) {
    const ClipRect clip{5, 5, 12, 12};
    PixelSet diagonal;
    for (int i = 5; i <= 11; ++i) diagonal.insert({i, i});
    // After clipping, (12, 12) becomes the far end of the line and is left out like any other far
    // end.
    EXPECT_EQ(LockedLine(clip, 0, 0, 20, 20), diagonal);
    EXPECT_EQ(SurfaceLine(clip, 20, 20, 0, 0), diagonal);

    // The left end moves to (10, 10 x 10 / 30 rounded = 3), the right end to (20, 7).
    const ClipRect band{10, 0, 20, 29};
    PixelSet shallow = LockedLine(band, 0, 0, 30, 10);
    // Columns 10 to 19 are set; column 20, the far end after clipping, is not.
    EXPECT_EQ(shallow.size(), 10u);
    EXPECT_TRUE(shallow.count({10, 3}));
    EXPECT_TRUE(shallow.count({19, 7}));
    EXPECT_EQ(LockedLine(clip, 4, 2, 4, 20), PixelSet{}) << "vertical left of the clip";
    PixelSet column;
    for (int y = 5; y <= 12; ++y) column.insert({6, y});
    // A vertical line inside the clip keeps both clipped ends, rows 5 and 12.
    EXPECT_EQ(LockedLine(clip, 6, 2, 6, 20), column);
}

TEST(GfxLine, LinesThatMissTheClipDrawNothing) {
    const ClipRect clip{5, 5, 15, 15};
    EXPECT_EQ(LockedLine(clip, 0, 0, 4, 30), PixelSet{}) << "wholly left";
    EXPECT_EQ(LockedLine(clip, 0, 16, 30, 29), PixelSet{}) << "wholly below";
    // Its box overlaps the clip but the line passes above the top-left corner.
    EXPECT_EQ(LockedLine(clip, 0, 10, 10, -2), PixelSet{});
    EXPECT_EQ(SurfaceLine(clip, 0, 10, 10, -2), PixelSet{});
}

TEST(GfxLine, NeverWritesOutsideTheSurface) {
    // This clip is far larger than the 40x30 surface, so only the surface bounds limit these
    // lines.
    const ClipRect huge{-100, -100, 1000, 1000};
    const int lines[][4] = {
        {-1000, -500, 1000, 700}, {-1, -5, -1, 50}, {-5, 30, 60, 30},    {0, 0, 39, 29},
        {39, -10, -10, 29},       {-3, 40, 45, -2}, {20, -900, 21, 900}, {INT32_MIN, 0, INT32_MAX, 1}};
    for (const auto& l : lines) {
        PixelSet locked = LockedLine(huge, l[0], l[1], l[2], l[3]);
        PixelSet surface = SurfaceLine(huge, l[0], l[1], l[2], l[3]);
        EXPECT_EQ(locked, surface) << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
    }
    // Row 30 lies just below the surface, while row 29 gives one pixel in each of the 40 columns.
    EXPECT_EQ(LockedLine(huge, -5, 30, 60, 30), PixelSet{}) << "the row below the surface";
    EXPECT_EQ(LockedLine(huge, -5, 29, 60, 29).size(), 40u);
}

TEST(GfxLine, DeeperSurfaces) {
    SurfacePtr s = MakeSurface(8, 4, 32);
    SurfaceDesc d = Surface_Describe(s.get());
    // The four-coordinate overload on a 32-bit surface writes the full colour at x = 1 to 3 of row
    // 2 and leaves x = 0 alone.
    Gfx_DrawLineLocked(&d, nullptr, std::array<int32_t, 4>{1, 2, 3, 2}, 0x11223344);
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(Wire_LoadU32(d.pixels + 2 * d.pitch + 4 * x), 0x11223344u) << x;
    EXPECT_EQ(Wire_LoadU32(d.pixels + 2 * d.pitch), 0u);
    Gfx_DrawLineLocked(&d, nullptr, 0, 0, 3, 1, 0x55);
    EXPECT_EQ(Wire_LoadU32(d.pixels), 0u) << "locked sloped lines are 8-bit only";

    SurfacePtr t = MakeSurface(8, 4, 16);
    // The surface form does draw sloped lines at 16 bits: (0, 0) and (2, 1) are set, and the far
    // end (3, 1) is not.
    Gfx_DrawLine(t.get(), nullptr, 0, 0, 3, 1, 0xABCD);
    SurfaceDesc e = Surface_Describe(t.get());
    EXPECT_EQ(Wire_LoadU16(e.pixels), 0xABCDu);
    EXPECT_EQ(Wire_LoadU16(e.pixels + e.pitch + 2 * 2), 0xABCDu);
    EXPECT_EQ(Wire_LoadU16(e.pixels + e.pitch + 2 * 3), 0u);
}

TEST(GfxLine, RectEdgesDrawTheFourSidesAndLeaveTheInside) {
    SurfacePtr s = MakeSurface(40, 30);
    // The four numbers are the inclusive corners (2, 3) and (5, 5); only the border is drawn.
    Gfx_DrawRectEdges(s.get(), &kAll, 2, 3, 5, 5, 7);
    const PixelSet expected = {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {2, 4}, {5, 4}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
    EXPECT_EQ(SurfacePixels(s.get()), expected);
}
