#pragma once
// Software surfaces standing in for the display's surfaces: a block of pixel memory with a pitch,
// an optional source colour key, and a lock. A surface can be marked lost (as when another program
// takes the display); locks and blits on it then fail until it is restored.
#include <array>
#include <cstdint>
#include <vector>

struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
};
using Palette = std::array<PaletteEntry, 256>;

// Inclusive rectangle handed to every drawing routine: (x, y) is inside when
// left <= x <= right and top <= y <= bottom.
struct ClipRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;
};

// What a lock hands out: the memory of a surface and how to walk it.
struct SurfaceDesc {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    uint32_t bitCount = 8;
    uint8_t* pixels = nullptr;
};

struct Surface {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    uint32_t bitCount = 8;
    std::vector<uint8_t> memory;
    bool hasColourKey = false;
    uint32_t colourKeyLow = 0;
    uint32_t colourKeyHigh = 0;
    bool lost = false;
    int lockDepth = 0;
};

enum SurfaceResult : int {
    SURFACE_OK = 0,
    SURFACE_LOST = -1,
    SURFACE_FAILED = -2,
};

constexpr int32_t kMaxSurfaceSide = 16384;

// A zero-filled surface; null for a size outside 1..kMaxSurfaceSide or a depth other than
// 8, 16, 24 or 32 bits.
Surface* Surface_Create(int32_t width, int32_t height, uint32_t bitCount = 8);
void Surface_Release(Surface* surface);

SurfaceResult Surface_Lock(Surface* surface, SurfaceDesc* desc);
void Surface_Unlock(Surface* surface);
SurfaceDesc Surface_Describe(const Surface* surface);

// Fills [left, right) x [top, bottom) with the low bits of colour. The rectangle is clipped to the
// surface, so no write ever lands outside its memory.
SurfaceResult Surface_ColourFill(Surface* surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                 uint32_t colour);

// Copies src's rectangle [left, right) x [top, bottom) to (x, y) of dst, both of the same depth,
// clipped to both surfaces. With useColourKey, source pixels equal to src's colour key are skipped.
SurfaceResult Surface_BltFast(Surface* dst, int32_t x, int32_t y, const Surface* src, int32_t left, int32_t top,
                              int32_t right, int32_t bottom, bool useColourKey);

// Covers [left, right) x [top, bottom) of dst with copies of the whole of src (same depth) laid
// edge to edge from (originX, originY), as copying src to every such place would, clipped to dst.
SurfaceResult Surface_Tile(Surface* dst, int32_t left, int32_t top, int32_t right, int32_t bottom, const Surface* src,
                           int32_t originX, int32_t originY);

void Surface_SetColourKey(Surface* surface, uint32_t low, uint32_t high);
void Surface_MarkLost(Surface* surface);
SurfaceResult Surface_Restore(Surface* surface);
