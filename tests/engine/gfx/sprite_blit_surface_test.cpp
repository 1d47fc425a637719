// The surface and locked forms: locking, null clips, lost surfaces and surface-backed frames.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit.h"

namespace {
// Fill colour for destinations, so any pixel a draw leaves untouched reads back as this value and
// any written pixel shows.
constexpr uint8_t kBackground = 0xEE;

// Creates a surface, fills all of it with one colour and releases it when the test scope ends;
// tests read pixels straight from its memory using the row pitch.
struct OwnedSurface {
    Surface* surface;
    OwnedSurface(int32_t w, int32_t h, uint8_t fill) : surface(Surface_Create(w, h)) {
        Surface_ColourFill(surface, 0, 0, w, h, fill);
    }
    ~OwnedSurface() { Surface_Release(surface); }
    uint8_t at(int32_t x, int32_t y) const { return surface->memory[static_cast<size_t>(y * surface->pitch + x)]; }
    // Copies only the first width bytes of row y, so padding between the width and the pitch never
    // enters a comparison.
    std::vector<uint8_t> row(int32_t y) const {
        auto begin = surface->memory.begin() + y * surface->pitch;
        return {begin, begin + surface->width};
    }
};

// A surface entry of 4 x 2 pixels whose one frame is all of it; 255 is its colour key.
struct SurfaceFrameFixture {
    SpriteBankEntry entry;
    SpriteFrame frame;
    // The null stream and the entry pointer make this a surface-backed frame: its pixels come from
    // the entry's 4 x 2 surface, not from an RLE stream.
    SurfaceFrameFixture() {
        entry.surface = Surface_Create(4, 2);
        const uint8_t pixels[2][4] = {{1, 2, 255, 3}, {4, 255, 5, 6}};
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 4; ++x)
                entry.surface->memory[static_cast<size_t>(y * entry.surface->pitch + x)] = pixels[y][x];
        // Keyed draws leave the destination as it was wherever the surface holds 255, which is how
        // the expected rows below tell keyed copies from unkeyed ones.
        Surface_SetColourKey(entry.surface, 255, 255);
        entry.frameCount = 1;
        frame = {nullptr, 0, 0, 3, 1, 4, 2, &entry};
    }
};

// One row of RLE: a literal run of two pixels, 1 then 2, then the 0 that ends the stream.
const std::vector<uint8_t> kRow = {0x02, 1, 2, 0x00};
const uint8_t E = kBackground;
}  // namespace

TEST(SpriteBlitSurface, NullClipStandsForTheWholeSurface) {
    OwnedSurface dst(3, 2, kBackground);
    SpriteFrame frame{kRow.data(), 0, 0, 0, 0, 2, 1, nullptr};
    // Drawn at (2, 1) on a 3-wide surface, pixel 1 lands at x 2 and pixel 2 at x 3 falls off the
    // edge. Mirrored at (-1, 0), the first stream pixel goes to the frame's last column, x 0, and
    // pixel 2 at x -1 is dropped.
    Sprite_Draw(dst.surface, nullptr, &frame, 2, 1);
    Sprite_DrawMirrorX(dst.surface, nullptr, &frame, -1, 0);
    EXPECT_EQ(dst.row(0), (std::vector<uint8_t>{1, E, E}));
    EXPECT_EQ(dst.row(1), (std::vector<uint8_t>{E, E, 1}));
    // No lock is left held after the two draws.
    EXPECT_EQ(dst.surface->lockDepth, 0);
}

TEST(SpriteBlitSurface, ALostSurfaceIsLeftAlone) {
    OwnedSurface dst(3, 1, kBackground);
    SpriteFrame frame{kRow.data(), 0, 0, 0, 0, 2, 1, nullptr};
    // Once the surface is marked lost, both the copy and the silhouette fill leave every byte as
    // it was.
    Surface_MarkLost(dst.surface);
    Sprite_Draw(dst.surface, nullptr, &frame, 0, 0);
    Sprite_DrawSilhouette(dst.surface, nullptr, &frame, 0, 0, 3);
    EXPECT_EQ(dst.row(0), (std::vector<uint8_t>{E, E, E}));
}

TEST(SpriteBlitSurface, SurfaceBackedFramesAreCopiedUnmirroredWithOrWithoutTheKey) {
    SurfaceFrameFixture fixture;
    struct Case {
        const char* name;
        void (*draw)(Surface*, const SpriteFrame*);
        std::vector<uint8_t> row0, row1;
    };
    // Draw, MirrorX and the silhouette copy the surface with its colour key, while MirrorY and
    // MirrorXY copy it without the key, so their 255 pixels show. None of them mirrors the pixels,
    // and the silhouette ignores its colour 9.
    const std::vector<Case> cases = {
        {"Draw",
         [](Surface* s, const SpriteFrame* f) { Sprite_Draw(s, nullptr, f, 0, 0); },
         {1, 2, E, 3},
         {4, E, 5, 6}},
        {"MirrorX",
         [](Surface* s, const SpriteFrame* f) { Sprite_DrawMirrorX(s, nullptr, f, 0, 0); },
         {1, 2, E, 3},
         {4, E, 5, 6}},
        {"MirrorY",
         [](Surface* s, const SpriteFrame* f) { Sprite_DrawMirrorY(s, nullptr, f, 0, 0); },
         {1, 2, 255, 3},
         {4, 255, 5, 6}},
        {"MirrorXY",
         [](Surface* s, const SpriteFrame* f) { Sprite_DrawMirrorXY(s, nullptr, f, 0, 0); },
         {1, 2, 255, 3},
         {4, 255, 5, 6}},
        {"Silhouette",
         [](Surface* s, const SpriteFrame* f) { Sprite_DrawSilhouette(s, nullptr, f, 0, 0, 9); },
         {1, 2, E, 3},
         {4, E, 5, 6}},
    };
    for (const Case& c : cases) {
        OwnedSurface dst(4, 2, kBackground);
        c.draw(dst.surface, &fixture.frame);
        EXPECT_EQ(dst.row(0), c.row0) << c.name;
        EXPECT_EQ(dst.row(1), c.row1) << c.name;
    }
}

TEST(SpriteBlitSurface, SurfaceBackedFramesFollowTheClip) {
    SurfaceFrameFixture fixture;
    OwnedSurface dst(6, 3, kBackground);
    // ClipRect edges are inclusive: columns 2 to 3, rows 1 to 2. At (1, 0), surface pixel (1, 1),
    // which is 255, lands at (2, 1), and surface pixel (2, 1), which is 5, lands at (3, 1).
    // Surface row 0 lies above the clip, and clip row 2 lies below the 2-row frame.
    ClipRect clip{2, 1, 3, 2};
    Sprite_DrawMirrorY(dst.surface, &clip, &fixture.frame, 1, 0);
    EXPECT_EQ(dst.row(0), (std::vector<uint8_t>{E, E, E, E, E, E}));
    EXPECT_EQ(dst.row(1), (std::vector<uint8_t>{E, E, 255, 5, E, E}));
    EXPECT_EQ(dst.row(2), (std::vector<uint8_t>{E, E, E, E, E, E}));
}

TEST(SpriteBlitSurface, OtherRoutinesPassSurfaceBackedFramesOver) {
    SurfaceFrameFixture fixture;
    // Had any of these routines drawn with this all-zero table, the pixels it touched would read 0
    // instead of the background.
    std::vector<uint8_t> table(65536, 0);
    OwnedSurface dst(4, 2, kBackground);
    const SpriteFrame* f = &fixture.frame;
    Sprite_DrawBlended(dst.surface, nullptr, f, 0, 0, table);
    Sprite_DrawBlendedMirrorX(dst.surface, nullptr, f, 0, 0, table);
    Sprite_DrawBlendedMirrorY(dst.surface, nullptr, f, 0, 0, table);
    Sprite_DrawBlendedMirrorXY(dst.surface, nullptr, f, 0, 0, table);
    Sprite_DrawShadow(dst.surface, nullptr, f, 0, 0, 1, table);
    SurfaceDesc desc;
    // The locked forms take the descriptor from Surface_Lock, and the surface is unlocked again
    // before its rows are read.
    ASSERT_EQ(Surface_Lock(dst.surface, &desc), SURFACE_OK);
    Sprite_DrawLocked(desc, nullptr, f, 0, 0);
    Sprite_DrawMirrorXLocked(desc, nullptr, f, 0, 0);
    Sprite_DrawMirrorYLocked(desc, nullptr, f, 0, 0);
    Sprite_DrawMirrorXYLocked(desc, nullptr, f, 0, 0);
    Sprite_DrawBlendedLocked(desc, nullptr, f, 0, 0, table);
    Sprite_DrawBlendedMirrorXLocked(desc, nullptr, f, 0, 0, table);
    Sprite_DrawBlendedMirrorYLocked(desc, nullptr, f, 0, 0, table);
    Sprite_DrawBlendedMirrorXYLocked(desc, nullptr, f, 0, 0, table);
    Sprite_DrawShadowLocked(desc, nullptr, f, 0, 0, 1, table);
    Sprite_DrawSilhouetteLocked(desc, nullptr, f, 0, 0, 9);
    Surface_Unlock(dst.surface);
    EXPECT_EQ(dst.row(0), (std::vector<uint8_t>{E, E, E, E}));
    EXPECT_EQ(dst.row(1), (std::vector<uint8_t>{E, E, E, E}));
}

TEST(SpriteBlitSurface, OnlyEightBitDestinationsAreDrawn) {
    // The third argument asks for a 16-bit surface. It is never filled, so a draw that touched
    // nothing leaves it reading all zero.
    Surface* wide = Surface_Create(2, 1, 16);
    SpriteFrame frame{kRow.data(), 0, 0, 0, 0, 2, 1, nullptr};
    Sprite_Draw(wide, nullptr, &frame, 0, 0);
    EXPECT_EQ(wide->memory, std::vector<uint8_t>(wide->memory.size(), 0));
    Surface_Release(wide);
}
