/*
 * Tests the 8-bit drawing calls on surfaces made by the canvas helper. It covers filling and
 * shading rectangles with inclusive corners, cut to an optional clip and to the surface, and
 * reading single pixels with and without a held lock. It also covers turning 0x00BBGGRR colours
 * into pixel values at 8, 16, 24 and 32 bits. Results are compared as sets of touched coordinates
 * built by Block. Direct memory checks index rows by pitch, so RowPaddingClean confirms that the
 * bytes past each row's width stay untouched.
 */
#include "engine/gfx/draw.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/gfx/palette.h"
#include "tests/engine/gfx/canvas.h"

namespace {
// Builds the set of every coordinate in the inclusive rectangle, so Block(2, 3, 5, 6) holds 4 x 4
// = 16 points; it is empty when left > right or top > bottom.
PixelSet Block(int left, int top, int right, int bottom) {
    PixelSet pixels;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) pixels.insert({x, y});
    return pixels;
}
}  // namespace

TEST(GfxFillRect, NullClipFillsTheInclusiveRectangle) {
    SurfacePtr s = MakeSurface(10, 8);
    Gfx_FillRect(s.get(), nullptr, 2, 3, 5, 6, 9);
    EXPECT_EQ(SurfacePixels(s.get()), Block(2, 3, 5, 6));
    // Memory is addressed as y * pitch + x, so the corner (2, 3) sits at 3 * pitch + 2 and holds
    // the fill value 9.
    EXPECT_EQ(s->memory[static_cast<size_t>(3 * s->pitch + 2)], 9);
}

TEST(GfxFillRect, ClipCutsOrMisses) {
    SurfacePtr s = MakeSurface(10, 8);
    // The clip spans columns 7 to 9 and the fill only 0 to 5, so nothing overlaps; the second clip
    // keeps columns 3 to 5 of rows 1 to 2.
    const ClipRect away{7, 0, 9, 7};
    Gfx_FillRect(s.get(), &away, 0, 0, 5, 5, 9);
    EXPECT_TRUE(SurfacePixels(s.get()).empty());
    const ClipRect part{3, 1, 8, 2};
    Gfx_FillRect(s.get(), &part, 0, 0, 5, 5, 9);
    EXPECT_EQ(SurfacePixels(s.get()), Block(3, 1, 5, 2));
}

TEST(GfxFillRect, NeverWritesOutsideTheSurface) {
    SurfacePtr s = MakeSurface(10, 8);
    const ClipRect huge{-100, -100, 1000, 1000};
    // A clip larger than the surface and a far corner of INT32_MAX must both be cut back to
    // columns 0 to 9 and rows 0 to 7.
    Gfx_FillRect(s.get(), &huge, -50, -50, INT32_MAX, INT32_MAX, 9);
    EXPECT_EQ(SurfacePixels(s.get()), Block(0, 0, 9, 7));
    EXPECT_TRUE(RowPaddingClean(s.get()));
    // A null surface is accepted and draws nothing.
    Gfx_FillRect(nullptr, nullptr, 0, 0, 1, 1, 9);

    SurfacePtr t = MakeSurface(6, 5);
    // Clearing fills every pixel of the 6 x 5 surface but, like the fill, not the bytes past each
    // row's width.
    Gfx_ClearSurface(t.get(), 3);
    EXPECT_EQ(SurfacePixels(t.get()), Block(0, 0, 5, 4));
    EXPECT_TRUE(RowPaddingClean(t.get()));
}

TEST(GfxShadeRect, IdentityTableAtLevelZeroChangesNothing) {
    SurfacePtr s = MakeSurface(10, 8);
    // Every byte gets its own index, wrapping at 256, so any remap other than the identity would
    // show.
    std::iota(s->memory.begin(), s->memory.end(), uint8_t{0});
    std::vector<uint8_t> before = s->memory;
    std::vector<uint8_t> identity(256);
    std::iota(identity.begin(), identity.end(), uint8_t{0});
    // Level 0 reads table entries 0 to 255, here the identity.
    Gfx_ShadeRect(s.get(), nullptr, 0, 0, 9, 7, 0, identity);
    EXPECT_EQ(s->memory, before);
}

TEST(GfxShadeRect, RemapsTheClippedRectangleThroughItsLevel) {
    SurfacePtr s = MakeSurface(10, 8);
    // The table holds four levels of 256 entries, and level L maps pixel p through table[L * 256 +
    // p]. Only level 3 is filled, mapping p to p + 1, so untouched zero pixels become 1.
    std::vector<uint8_t> table(4 * 256, 0);
    for (int p = 0; p < 256; ++p) table[static_cast<size_t>(3 * 256 + p)] = static_cast<uint8_t>(p + 1);
    const ClipRect clip{-100, 2, 1000, 3};
    // The rectangle is cut to the clip's rows 2 to 3 and to the surface's columns 0 to 9.
    Gfx_ShadeRect(s.get(), &clip, -5, -5, 50, 50, 3, table);
    EXPECT_EQ(SurfacePixels(s.get()), Block(0, 2, 9, 3));
    EXPECT_TRUE(RowPaddingClean(s.get()));

    std::vector<uint8_t> before = s->memory;
    // Level 4 would need entries 1024 to 1279 of a 1024-entry table; both it and a negative level
    // leave the surface as it was.
    Gfx_ShadeRect(s.get(), nullptr, 0, 0, 9, 7, 4, table);
    EXPECT_EQ(s->memory, before) << "a table without the level's 256 entries is refused";
    Gfx_ShadeRect(s.get(), nullptr, 0, 0, 9, 7, -1, table);
    EXPECT_EQ(s->memory, before);
}

TEST(GfxReadPixel, InsideAndOutside) {
    SurfacePtr s = MakeSurface(10, 8);
    s->memory[static_cast<size_t>(7 * s->pitch + 9)] = 42;
    s->memory[0] = 5;
    // The Locked form reads through a description of the surface; coordinates outside 0 <= x <
    // width and 0 <= y < height give 0.
    SurfaceDesc d = Surface_Describe(s.get());
    EXPECT_EQ(Gfx_ReadPixelLocked(&d, 9, 7), 42);
    EXPECT_EQ(Gfx_ReadPixelLocked(&d, 0, 0), 5);
    EXPECT_EQ(Gfx_ReadPixelLocked(&d, -1, 0), 0);
    EXPECT_EQ(Gfx_ReadPixelLocked(&d, 10, 0), 0) << "x = width";
    EXPECT_EQ(Gfx_ReadPixelLocked(&d, 0, 8), 0);
    // The unlocked form must leave the lock depth back at 0 after its read, and a lost surface
    // reads as 0.
    EXPECT_EQ(Gfx_ReadPixel(s.get(), 9, 7), 42);
    EXPECT_EQ(s->lockDepth, 0);
    Surface_MarkLost(s.get());
    EXPECT_EQ(Gfx_ReadPixel(s.get(), 9, 7), 0);
}

TEST(GfxColour, PixelValuesByDepth) {
    // All palette entries but 17 are white, so 0x00F28012, only a few steps from entry 17, must
    // match it.
    gCurrentPalette.fill({255, 255, 255, 0});
    gCurrentPalette[17] = {0x10, 0x80, 0xF0, 0};
    SurfacePtr s8 = MakeSurface(4, 4, 8);
    SurfacePtr s16 = MakeSurface(4, 4, 16);
    SurfacePtr s32 = MakeSurface(4, 4, 32);
    EXPECT_EQ(Gfx_ColourToPixel(s8.get(), 0x00F28012), 17u);
    // Colours are 0x00BBGGRR: at 16 bits they pack as 5-6-5 with red on top, and at 32 bits as
    // 0x00RRGGBB.
    EXPECT_EQ(Gfx_ColourToPixel(s16.get(), 0x00F08010), (0x10u >> 3) << 11 | (0x80u >> 2) << 5 | 0xF0u >> 3);
    EXPECT_EQ(Gfx_ColourToPixel(s32.get(), 0x00F08010), 0x001080F0u);

    // On an 8-bit surface the key is the matched palette index, stored as a range from 17 to 17.
    Gfx_SetColourKeyRgb(s8.get(), 0x00F08010);
    EXPECT_TRUE(s8->hasColourKey);
    EXPECT_EQ(s8->colourKeyLow, 17u);
    EXPECT_EQ(s8->colourKeyHigh, 17u);
    Surface_MarkLost(s16.get());
    EXPECT_EQ(Gfx_ColourToPixel(s16.get(), 0), kNoColour);
    EXPECT_EQ(Gfx_ColourToPixel(s16.get(), kNoColour), kNoColour);
    // The palette is global, so it is reset for later tests.
    gCurrentPalette = {};
}

// No colour stands for the top-left pixel, masked to the depth, so that a key set with it leaves
// out the picture's own background.
TEST(GfxColour, NoColourTakesTheTopLeftPixel) {
    SurfacePtr s8 = MakeSurface(4, 4, 8);
    SurfacePtr s16 = MakeSurface(4, 4, 16);
    SurfacePtr s24 = MakeSurface(4, 4, 24);
    SurfacePtr s32 = MakeSurface(4, 4, 32);
    // The first four bytes of each surface are 0xA1 to 0xA4, read low byte first and kept to the
    // pixel's byte count.
    for (Surface* s : {s8.get(), s16.get(), s24.get(), s32.get()})
        for (size_t i = 0; i < 4; ++i) s->memory[i] = static_cast<uint8_t>(0xA1 + i);
    EXPECT_EQ(Gfx_ColourToPixel(s8.get(), kNoColour), 0xA1u);
    EXPECT_EQ(Gfx_ColourToPixel(s16.get(), kNoColour), 0xA2A1u);
    EXPECT_EQ(Gfx_ColourToPixel(s24.get(), kNoColour), 0xA3A2A1u);
    EXPECT_EQ(Gfx_ColourToPixel(s32.get(), kNoColour), 0xA4A3A2A1u);

    // A keyed copy of a picture keyed on its top-left colour leaves that colour out.
    SurfacePtr source = MakeSurface(3, 1, 8);
    // Three pixels and a fourth byte past the width; the keyed copy skips both 7s and leaves the
    // destination's 1s there.
    source->memory = {7, 8, 7, 0};
    Gfx_SetColourKeyRgb(source.get(), kNoColour);
    SurfacePtr dest = MakeSurface(3, 1, 8);
    dest->memory = {1, 1, 1, 0};
    ASSERT_EQ(Surface_BltFast(dest.get(), 0, 0, source.get(), 0, 0, 3, 1, true), SURFACE_OK);
    EXPECT_EQ(dest->memory, (std::vector<uint8_t>{1, 8, 1, 0}));
}
