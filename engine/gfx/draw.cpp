/*
 * Rectangle fills, palette shading, pixel reads and RGB-to-pixel conversion for surfaces, plus the
 * clip helpers that the other drawing modules share. The surface routines take gDisplayLock before
 * they touch a surface. Fills go through Surface_ColourFill, while shading and reads lock the
 * surface for its memory description and unlock it afterwards. Clip rectangles are inclusive, so
 * each routine cuts to the surface with Gfx_ClipToArea and treats right < left or bottom < top as
 * empty.
 */
#include "engine/gfx/draw.h"

#include <algorithm>

#include "engine/core/locks.h"
#include "engine/gfx/draw_internal.h"
#include "engine/gfx/palette.h"

// Takes the larger left and top and the smaller right and bottom, without reordering, so disjoint
// inputs give an inverted result: {0, 0, 5, 5} cut to {8, 0, 9, 5} gives {8, 0, 5, 5}, which
// callers read as empty.
ClipRect Gfx_Intersect(const ClipRect& rect, const ClipRect& clip) {
    return {std::max(rect.left, clip.left), std::max(rect.top, clip.top), std::min(rect.right, clip.right),
            std::min(rect.bottom, clip.bottom)};
}

ClipRect Gfx_ClipToArea(const ClipRect* clip, int64_t width, int64_t height) {
    // Inclusive bounds, so a 640 x 480 area is 0..639 x 0..479, and a zero width gives right -1,
    // which is empty.
    ClipRect area{0, 0, static_cast<int32_t>(width - 1), static_cast<int32_t>(height - 1)};
    return clip ? Gfx_Intersect(*clip, area) : area;
}

// Writes bitCount / 8 bytes, low byte first, so at 16 bits the colour 0x1234 stores 0x34 and then
// 0x12.
void Gfx_StorePixel(const SurfaceDesc& desc, int64_t x, int64_t y, uint32_t colour) {
    int64_t bytes = desc.bitCount / 8;
    uint8_t* p = desc.pixels + y * desc.pitch + x * bytes;
    for (int64_t i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(colour >> (8 * i));
}

bool Gfx_InitDisplayLock() { return true; }

void Gfx_DeleteDisplayLock() {}

void Gfx_FillRect(Surface* surface, const ClipRect* clip, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  uint32_t colour) {
    if (!surface) return;
    ClipRect rect{left, top, right, bottom};
    if (clip) rect = Gfx_Intersect(rect, *clip);
    // Cutting to the surface after the caller's clip keeps the fill inside the surface's memory
    // even when the clip reaches past its edges.
    rect = Gfx_Intersect(rect, Gfx_ClipToArea(nullptr, surface->width, surface->height));
    if (rect.right < rect.left || rect.bottom < rect.top) return;
    LockGuard guard(gDisplayLock);
    // The inclusive rectangle is passed with right + 1 and bottom + 1 as exclusive ends, so 0..9
    // becomes 0..10.
    Surface_ColourFill(surface, rect.left, rect.top, rect.right + 1, rect.bottom + 1, colour);
}

void Gfx_ClearSurface(Surface* surface, uint32_t colour) {
    if (!surface) return;
    Gfx_FillRect(surface, nullptr, 0, 0, surface->width - 1, surface->height - 1, colour);
}

void Gfx_ShadeRect(Surface* surface, const ClipRect* clip, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   int level, std::span<const uint8_t> table) {
    // Only 8-bit surfaces qualify, because each pixel byte indexes one 256-entry row of the table
    // and level picks the row.
    if (!surface || surface->bitCount != 8 || level < 0 || level > 255) return;
    size_t base = static_cast<size_t>(level) * 256;
    // Level 3 reads table[768..1023], so a table shorter than its row's end is refused before any
    // lock is taken.
    if (table.size() < base + 256) return;
    LockGuard guard(gDisplayLock);
    SurfaceDesc desc;
    if (Surface_Lock(surface, &desc) != SURFACE_OK) return;
    ClipRect rect = Gfx_Intersect({left, top, right, bottom}, Gfx_ClipToArea(clip, desc.width, desc.height));
    for (int32_t y = rect.top; y <= rect.bottom; ++y) {
        uint8_t* row = desc.pixels + static_cast<int64_t>(y) * desc.pitch;
        // Each pixel is read and rewritten in place, so it is shaded exactly once per call.
        for (int32_t x = rect.left; x <= rect.right; ++x) row[x] = table[base + row[x]];
    }
    Surface_Unlock(surface);
}

uint8_t Gfx_ReadPixel(Surface* surface, int32_t x, int32_t y) {
    if (!surface) return 0;
    LockGuard guard(gDisplayLock);
    SurfaceDesc desc;
    if (Surface_Lock(surface, &desc) != SURFACE_OK) return 0;
    uint8_t pixel = Gfx_ReadPixelLocked(&desc, x, y);
    Surface_Unlock(surface);
    return pixel;
}

uint8_t Gfx_ReadPixelLocked(const SurfaceDesc* desc, int32_t x, int32_t y) {
    // The unsigned casts turn a negative x or y into a huge value, so one compare per axis rejects
    // both below 0 and past the edge.
    if (!desc || static_cast<uint32_t>(x) >= static_cast<uint32_t>(desc->width) ||
        static_cast<uint32_t>(y) >= static_cast<uint32_t>(desc->height))
        return 0;
    // One byte per pixel and pitch bytes per row, so this reads 8-bit surfaces.
    return desc->pixels[static_cast<int64_t>(y) * desc->pitch + x];
}

namespace {
// The pixel at (0, 0) masked to the surface's depth: the value no colour chooses, so that a key
// set from it leaves out the picture's top-left colour.
uint32_t TopLeftPixel(const Surface* surface) {
    LockGuard guard(gDisplayLock);
    SurfaceDesc desc = Surface_Describe(surface);
    uint32_t pixel = 0;
    // Assembles bitCount / 8 bytes of row 0 low byte first, the same order in which Gfx_StorePixel
    // writes them.
    for (uint32_t i = 0; i < desc.bitCount / 8; ++i) pixel |= static_cast<uint32_t>(desc.pixels[i]) << (8 * i);
    return pixel;
}
}  // namespace

uint32_t Gfx_ColourToPixel(const Surface* surface, uint32_t colour) {
    if (!surface || surface->lost) return kNoColour;
    if (colour == kNoColour) return TopLeftPixel(surface);
    // The colour is laid out as 0x00BBGGRR, so red is the low byte.
    uint32_t red = colour & 0xFF;
    uint32_t green = (colour >> 8) & 0xFF;
    uint32_t blue = (colour >> 16) & 0xFF;
    switch (surface->bitCount) {
        case 8: {
            // The display thread writes the palette under the display lock.
            LockGuard guard(gDisplayLock);
            return Pal_NearestIndex(gCurrentPalette, static_cast<int>(red), static_cast<int>(green),
                                    static_cast<int>(blue));
        }
        // Red 255, green 128, blue 0 gives 31 << 11 | 32 << 5 | 0 = 0xFC00.
        case 16: return (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3;
        // Reorders to 0x00RRGGBB for 24 and 32 bits, and for any other depth too.
        default: return red << 16 | green << 8 | blue;
    }
}

void Gfx_SetColourKeyRgb(Surface* surface, uint32_t colour) {
    if (!surface) return;
    // The conversion runs before this guard is taken, because Gfx_ColourToPixel can take
    // gDisplayLock itself; the same pixel is passed as both ends of the key.
    uint32_t pixel = Gfx_ColourToPixel(surface, colour);
    LockGuard guard(gDisplayLock);
    Surface_SetColourKey(surface, pixel, pixel);
}
