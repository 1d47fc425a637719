/*
 * Keeps the radar's land picture in gRadarLand in step with the camera. Terrain_UpdateRadar places
 * the radar origin from the camera, then either redraws the whole surface or handles a small move.
 * For a small move it blits the kept part into gRadarLandSpare, swaps the two surfaces and draws
 * only the newly exposed strips. Drawing fills each rectangle with deep water, then fills each
 * chunk polygon whose moved bounding box meets it, clipped to it, in its class colour. Noise is
 * added only to freshly drawn pixels.
 */
#include "seamap/terrain_radar.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/gfx/draw.h"
#include "runtime/radar_scale.h"
#include "runtime/terrain_map.h"
#include "seamap/geo_chunks.h"
#include "seamap/terrain_grid.h"

namespace {
constexpr uint8_t kDeepWaterColour = 172;
constexpr size_t kMaxRadarPoints = 16283;

bool Meets(const WorldRect& box, const ClipRect& rect) {
    return box.right >= rect.left && box.left <= rect.right && box.bottom >= rect.top && box.top <= rect.bottom;
}

void DrawLandIn(const SurfaceDesc& desc, const ClipRect& rect, int32_t shift) {
    // Static, so the working buffers keep their storage between calls.
    static VfPolygon moved;
    static std::vector<MathPoint> clipped;
    // The far edges lie one past the rectangle, as the fill leaves right and bottom edges out.
    const WorldRect edges{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    for (const VfShape& slot : gMapChunkSlots) {
        for (const VfPolygon& polygon : slot.polygons) {
            moved.working.resize(polygon.asRead.size());
            for (size_t i = 0; i < polygon.asRead.size(); ++i) {
                // Callers pass the scale shift minus 8, so 8 + shift is the full scale shift. At
                // scale 512 it is 9, so 512 world units make one radar pixel.
                moved.working[i] = {
                    static_cast<int32_t>((int64_t{polygon.asRead[i].x} - gRadarOriginX) >> (8 + shift)),
                    static_cast<int32_t>((int64_t{polygon.asRead[i].y} - gRadarOriginY) >> (8 + shift))};
            }
            WorldRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
            for (const MathPoint& point : moved.working) {
                box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
                       std::max(box.bottom, point.y)};
            }
            // Empty polygons, and polygons whose box misses the rectangle, are skipped before
            // clipping.
            if (moved.working.empty() || !Meets(box, rect)) continue;
            const size_t count = Geo_ClipPolygon(moved, clipped, edges);
            // Fewer than two clipped points draw nothing, and counts above kMaxRadarPoints are
            // skipped as well.
            if (count < 2 || count > kMaxRadarPoints) continue;
            const uint8_t colour = gTerrainClassColours[Terrain_ClassOfCode(static_cast<uint8_t>(polygon.code))];
            Gfx_FillPolygon(&desc, &rect, clipped, colour);
        }
    }
}

void FillLocked(const SurfaceDesc& desc, const ClipRect& rect, uint8_t colour) {
    // Clamped to the surface, so a rectangle reaching past an edge fills only the pixels that
    // exist.
    for (int32_t y = std::max(rect.top, 0); y <= std::min(rect.bottom, desc.height - 1); ++y) {
        for (int32_t x = std::max(rect.left, 0); x <= std::min(rect.right, desc.width - 1); ++x) {
            desc.pixels[static_cast<size_t>(y) * static_cast<size_t>(desc.pitch) + static_cast<size_t>(x)] = colour;
        }
    }
}

void AddNoise(const SurfaceDesc& desc, const ClipRect& rect) {
    for (int32_t y = rect.top; y <= rect.bottom; ++y) {
        for (int32_t x = rect.left; x <= rect.right; ++x) {
            uint8_t& pixel =
                desc.pixels[static_cast<size_t>(y) * static_cast<size_t>(desc.pitch) + static_cast<size_t>(x)];
            // Adds 0 to 3 to the palette index, wrapping in 8 bits.
            pixel = static_cast<uint8_t>(pixel + (Rand_Next() & 3));
        }
    }
}

// Scale 256 gives 8, 1024 gives 10, and any other value gives 9.
int32_t ShiftOfScale(int32_t scale) { return scale == 256 ? 8 : scale == 1024 ? 10 : 9; }

// The bands of a scroll: dy full-width rows, then dx columns over the other rows, on the sides the
// view moved towards.
void ScrollRadar(int32_t moveX, int32_t moveY, int32_t shift) {
    const int32_t dx = std::abs(moveX);
    const int32_t dy = std::abs(moveY);
    const int32_t side = kRadarSide;
    const int32_t srcLeft = moveX > 0 ? dx : 0;
    const int32_t srcTop = moveY > 0 ? dy : 0;
    // Example with moveX 3 and moveY 0: source columns from 3 onward land at column 0 of the
    // spare, leaving the last 3 columns to draw.
    Surface_BltFast(gRadarLandSpare, moveX > 0 ? 0 : dx, moveY > 0 ? 0 : dy, gRadarLand, srcLeft, srcTop,
                    srcLeft + side - dx, srcTop + side - dy, false);
    std::swap(gRadarLand, gRadarLandSpare);
    // With moveY 0, this rectangle runs from row 0 to row -1 and is empty, which is why only the
    // columns are drawn then. When both moves are non-zero, the columns rectangle leaves out the
    // rows band, so no pixel is drawn twice.
    const ClipRect rows{0, moveY > 0 ? side - dy : 0, side - 1, moveY > 0 ? side - 1 : dy - 1};
    const ClipRect columns{moveX > 0 ? side - dx : 0, moveY > 0 ? 0 : dy, moveX > 0 ? side - 1 : dx - 1,
                           moveY > 0 ? side - dy - 1 : side - 1};
    if (dy > 0 && dx > 0) {
        Terrain_DrawRadarLand(rows, shift, &columns);
    } else {
        Terrain_DrawRadarLand(dy > 0 ? rows : columns, shift, nullptr);
    }
    SurfaceDesc desc;
    // After the swap, gRadarLand is the scrolled surface that just received the new strips.
    if (Surface_Lock(gRadarLand, &desc) != SURFACE_OK) return;
    if (dy > 0) AddNoise(desc, rows);
    if (dx > 0) AddNoise(desc, columns);
    Surface_Unlock(gRadarLand);
}
}  // namespace

void Terrain_DrawRadarLand(const ClipRect& rect, int32_t shift, const ClipRect* second) {
    if (!gRadarLand) return;
    SurfaceDesc desc;
    if (Surface_Lock(gRadarLand, &desc) != SURFACE_OK) return;
    // The second rectangle is optional; a null one is skipped.
    for (const ClipRect* area : {&rect, second}) {
        if (!area) continue;
        FillLocked(desc, *area, kDeepWaterColour);
        DrawLandIn(desc, *area, shift);
    }
    Surface_Unlock(gRadarLand);
}

void Terrain_UpdateRadar(int32_t cameraX, int32_t cameraY) {
    LockGuard lock(gDisplayLock);
    if (!gRadarLand || !gRadarLandSpare) return;
    const int32_t shift = ShiftOfScale(gRadarScale);
    const int32_t scale = 1 << shift;
    // Subtracting 70 times the scale puts the camera 70 radar pixels from the origin on each axis,
    // plus the fixed offsets.
    gRadarOriginX = cameraX + 4768 - 70 * scale;
    gRadarOriginY = cameraY + 9184 - 70 * scale;
    // Each origin is shifted before subtracting, so moves count in whole radar pixels and smaller
    // drift waits until it crosses a pixel.
    const int32_t moveX = (gRadarOriginX >> shift) - (gRadarPrevX >> shift);
    const int32_t moveY = (gRadarOriginY >> shift) - (gRadarPrevY >> shift);
    // A move wider than the surface leaves nothing to keep, so the whole surface is redrawn, just
    // as when gRadarRedraw is set.
    if (gRadarRedraw || std::abs(moveX) > kRadarSide || std::abs(moveY) > kRadarSide) {
        const ClipRect whole{0, 0, kRadarSide - 1, kRadarSide - 1};
        Terrain_DrawRadarLand(whole, shift - 8, nullptr);
        SurfaceDesc desc;
        if (Surface_Lock(gRadarLand, &desc) == SURFACE_OK) {
            AddNoise(desc, whole);
            Surface_Unlock(gRadarLand);
        }
        gRadarRedraw = false;
    } else if (moveX == 0 && moveY == 0) {
        return;
    } else {
        ScrollRadar(moveX, moveY, shift - 8);
    }
    // The previous origin changes only when something was drawn, so a zero move keeps comparing
    // against the last drawn origin.
    gRadarPrevX = gRadarOriginX;
    gRadarPrevY = gRadarOriginY;
}
