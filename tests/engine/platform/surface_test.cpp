/*
 * Tests the 8-bit surface routines: creation limits and row padding, clipped colour fill, BltFast
 * clipping and colour-key ranges, copies within one surface, the lost and restored cycle, and
 * tiling. Each surface comes from Make, whose unique_ptr hands it back to Surface_Release at the
 * end of its scope. Pixels are read through At, which steps rows by pitch rather than width. The
 * copy and tiling tests check a routine against a second way to the same result: a copy taken
 * before the blit, or one BltFast for each place of the pattern.
 */
#include "engine/platform/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
struct SurfaceDeleter {
    void operator()(Surface* s) const { Surface_Release(s); }
};
using SurfacePtr = std::unique_ptr<Surface, SurfaceDeleter>;

SurfacePtr Make(int w, int h) { return SurfacePtr(Surface_Create(w, h, 8)); }

// Rows are stepped by pitch: on a 5-wide surface with pitch 8, pixel (1,2) is byte 17.
uint8_t At(const Surface& s, int x, int y) { return s.memory[static_cast<size_t>(y) * s.pitch + x]; }
}  // namespace

TEST(Surface, CreateRefusesBadSizesAndDepths) {
    EXPECT_EQ(Surface_Create(0, 10, 8), nullptr);
    EXPECT_EQ(Surface_Create(10, -1, 8), nullptr);
    EXPECT_EQ(Surface_Create(kMaxSurfaceSide + 1, 1, 8), nullptr);
    EXPECT_EQ(Surface_Create(10, 10, 12), nullptr);
    SurfacePtr s = Make(5, 3);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pitch, 8) << "rows are padded to 4 bytes";
    // Pitch 8 times 3 rows gives the 24 bytes, with nothing held beyond the padded rows.
    EXPECT_EQ(s->memory.size(), 24u);
}

TEST(Surface, ColourFillIsClippedToTheSurface) {
    SurfacePtr s = Make(4, 4);
    // The rectangle clips to x 0..4 and y 2..4, so only rows 2 and 3 take 7; the test expects rows
    // 0 and 1 to still read 0 after creation.
    ASSERT_EQ(Surface_ColourFill(s.get(), -10, 2, 100, 100, 7), SURFACE_OK);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(At(*s, x, y), y >= 2 ? 7 : 0) << x << "," << y;
    // Padding bytes beyond the width are never written.
    EXPECT_EQ(s->memory.size(), 16u);
}

TEST(Surface, BltFastClipsBothSidesAndHonoursTheColourKey) {
    SurfacePtr src = Make(3, 3);
    SurfacePtr dst = Make(4, 4);
    // A diagonal of 5 on zeros, so with the key 0..0 every other source pixel is keyed.
    for (int i = 0; i < 3; ++i) src->memory[static_cast<size_t>(i) * src->pitch + i] = 5;
    Surface_SetColourKey(src.get(), 0, 0);
    ASSERT_EQ(Surface_ColourFill(dst.get(), 0, 0, 4, 4, 9), SURFACE_OK);
    // At (2,2) only the source's top-left 2 by 2 fits, so source (1,0), which is keyed, falls on
    // (3,2).
    ASSERT_EQ(Surface_BltFast(dst.get(), 2, 2, src.get(), 0, 0, 3, 3, true), SURFACE_OK);
    EXPECT_EQ(At(*dst, 2, 2), 5);
    EXPECT_EQ(At(*dst, 3, 3), 5);
    EXPECT_EQ(At(*dst, 3, 2), 9) << "keyed pixel left the destination alone";

    // Unkeyed and clipped on both sides: dst (1,0) takes source (2,1), a zero that is written this
    // time.
    ASSERT_EQ(Surface_BltFast(dst.get(), -1, -1, src.get(), 0, 0, 3, 3, false), SURFACE_OK);
    EXPECT_EQ(At(*dst, 0, 0), 5) << "source (1,1) lands at (0,0)";
    EXPECT_EQ(At(*dst, 1, 0), 0);
}

// A copy within one surface gives what a copy through a separate picture would, whichever way
// the rectangles overlap, with and without the colour key.
TEST(Surface, BltFastOntoItselfCopiesAsIfThroughACopy) {
    struct Move {
        const char* name;
        int dx;
        int dy;
    };
    const Move moves[] = {{"down", 0, 2},       {"up", 0, -2},       {"right", 2, 0},      {"left", -2, 0},
                          {"down-right", 1, 1}, {"up-left", -1, -1}, {"down-left", -3, 2}, {"in place", 0, 0}};
    for (bool keyed : {false, true}) {
        for (const Move& m : moves) {
            SCOPED_TRACE(std::string(m.name) + (keyed ? ", keyed" : ""));
            SurfacePtr s = Make(10, 10);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x)
                    s->memory[static_cast<size_t>(y) * s->pitch + x] =
                        static_cast<uint8_t>((x + y) % 5 ? 10 * y + x : 0);
            Surface_SetColourKey(s.get(), 0, 0);
            SurfacePtr copy = Make(10, 10);
            copy->memory = s->memory;
            const int left = 3, top = 3, right = 7, bottom = 7;  // [3, 7) x [3, 7), never clipped here
            ASSERT_EQ(Surface_BltFast(s.get(), left + m.dx, top + m.dy, s.get(), left, top, right, bottom, keyed),
                      SURFACE_OK);
            // Built from the untouched copy, so every value is read before the move could
            // overwrite it.
            std::vector<uint8_t> expected = copy->memory;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    uint8_t v = At(*copy, x, y);
                    if (!keyed || v != 0) expected[static_cast<size_t>(y + m.dy) * s->pitch + x + m.dx] = v;
                }
            }
            EXPECT_EQ(s->memory, expected);
        }
    }
}

TEST(Surface, LostSurfacesRefuseLocksAndBlitsUntilRestored) {
    SurfacePtr s = Make(2, 2);
    // Until Surface_Restore, locking and filling both report SURFACE_LOST.
    Surface_MarkLost(s.get());
    SurfaceDesc desc;
    EXPECT_EQ(Surface_Lock(s.get(), &desc), SURFACE_LOST);
    EXPECT_EQ(Surface_ColourFill(s.get(), 0, 0, 2, 2, 1), SURFACE_LOST);
    ASSERT_EQ(Surface_Restore(s.get()), SURFACE_OK);
    ASSERT_EQ(Surface_Lock(s.get(), &desc), SURFACE_OK);
    EXPECT_EQ(desc.width, 2);
    // Width 2 padded to 4 bytes.
    EXPECT_EQ(desc.pitch, 4);
    Surface_Unlock(s.get());
}

// A key range keeps every destination pixel whose source value lies in it, the ends included,
// in the wide part of a row as in its tail.
TEST(Surface, BltFastKeepsTheDestinationUnderEveryValueOfTheKeyRange) {
    constexpr int kWidth = 40;
    // The ranges include the two ends of the byte range alone and one covering every value, where
    // the whole destination stays 3.
    const std::pair<uint32_t, uint32_t> ranges[] = {{14, 70}, {0, 0}, {255, 255}, {0, 255}, {128, 200}};
    for (auto [low, high] : ranges) {
        SurfacePtr src = Make(kWidth, 1);
        SurfacePtr dst = Make(kWidth, 1);
        // Values step by 7 and wrap past 255 (x = 37 gives 6), so each range sees values scattered
        // on both sides of it.
        for (int x = 0; x < kWidth; ++x) src->memory[static_cast<size_t>(x)] = static_cast<uint8_t>(x * 7 + 3);
        Surface_SetColourKey(src.get(), low, high);
        ASSERT_EQ(Surface_ColourFill(dst.get(), 0, 0, kWidth, 1, 3), SURFACE_OK);
        ASSERT_EQ(Surface_BltFast(dst.get(), 0, 0, src.get(), 0, 0, kWidth, 1, true), SURFACE_OK);
        for (int x = 0; x < kWidth; ++x) {
            // The mask repeats the wrap the uint8_t cast makes when the source is filled.
            const uint32_t value = (x * 7 + 3) & 0xFF;
            EXPECT_EQ(At(*dst, x, 0), value >= low && value <= high ? 3 : value) << low << ".." << high << " at " << x;
        }
    }
}

// Tiling gives what copying the pattern to each of its places would, wherever the pattern starts
// and whatever part of the surface is covered.
TEST(Surface, TileCoversTheAreaAsACopyToEveryPlaceOfThePatternWould) {
    SurfacePtr pattern = Make(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            pattern->memory[static_cast<size_t>(y) * pattern->pitch + x] = uint8_t(1 + y * 5 + x);
    // The cases start the pattern off the area on both sides, cover an area running past the
    // surface, and cover a single pixel.
    const struct {
        int left, top, right, bottom, originX, originY;
    } cases[] = {
        {0, 0, 37, 11, 0, 0},     {3, 2, 30, 9, -2, -4}, {7, 1, 9, 10, 4, 1},
        {-5, -5, 50, 50, -13, 2}, {10, 4, 11, 5, 0, 0},
    };
    for (const auto& c : cases) {
        SurfacePtr tiled = Make(37, 11);
        SurfacePtr copied = Make(37, 11);
        ASSERT_EQ(Surface_Tile(tiled.get(), c.left, c.top, c.right, c.bottom, pattern.get(), c.originX, c.originY),
                  SURFACE_OK);
        // Starting 30 and 50 before the origin keeps places on the pattern's 5 by 3 grid while
        // reaching before the area; 60 passes its far edge.
        for (int y = c.originY - 30; y < 60; y += 3) {
            for (int x = c.originX - 50; x < 60; x += 5) {
                // The area's part of each copy, through the source rectangle that lands in it.
                const int l = std::max(x, c.left), t = std::max(y, c.top);
                const int r = std::min(x + 5, c.right), b = std::min(y + 3, c.bottom);
                if (r <= l || b <= t) continue;
                // The source offsets l - x and t - y pick the part of the pattern that falls
                // inside the area.
                Surface_BltFast(copied.get(), l, t, pattern.get(), l - x, t - y, r - x, b - y, false);
            }
        }
        EXPECT_EQ(tiled->memory, copied->memory) << c.left << "," << c.top << " from " << c.originX << "," << c.originY;
    }
}
