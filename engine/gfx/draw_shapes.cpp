// Circles, ellipses and arcs: midpoint outlines in 8-bit surfaces.
#include <algorithm>

#include "engine/core/locks.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_internal.h"

namespace {
// Up to this the ellipse terms (a^2 x b^2 and the like) fit 64 bits; it is twice the largest
// surface side.
constexpr int64_t kMaxEllipseRadius = 2 * kMaxSurfaceSide;

// Clips pixel by pixel, so a shape may lie partly off the surface; writes one byte per pixel.
void Plot(const SurfaceDesc& desc, const ClipRect& area, int64_t x, int64_t y, uint8_t colour) {
    if (Gfx_Inside(area, x, y)) desc.pixels[y * desc.pitch + x] = colour;
}

// Writes the four quadrant copies of offset (x, y); when x or y is 0, two of them land on the same
// pixel.
void PlotMirrored(const SurfaceDesc& desc, const ClipRect& area, int64_t cx, int64_t cy, int64_t x, int64_t y,
                  uint8_t colour) {
    Plot(desc, area, cx - x, cy - y, colour);
    Plot(desc, area, cx + x, cy - y, colour);
    Plot(desc, area, cx - x, cy + y, colour);
    Plot(desc, area, cx + x, cy + y, colour);
}

// True only when the box cx ± rx by cy ± ry lies wholly outside the area; a box that overlaps it
// still draws and clips per pixel.
bool BoxMisses(const ClipRect& area, int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
    return cx + rx < area.left || cx - rx > area.right || cy + ry < area.top || cy - ry > area.bottom;
}

// Runs a locked form on a surface under the display lock.
template <typename Draw>
void WithLockedSurface(Surface* surface, Draw draw) {
    if (!surface) return;
    LockGuard guard(gDisplayLock);
    SurfaceDesc desc;
    // When the surface is null or won't lock, draw never runs; the guard releases the display lock
    // on every path.
    if (Surface_Lock(surface, &desc) != SURFACE_OK) return;
    draw(&desc);
    Surface_Unlock(surface);
}

// Region 1 of the ellipse, where x advances every step; returns with x and y where it stopped.
void EllipseUpper(const SurfaceDesc& desc, const ClipRect& area, int64_t cx, int64_t cy, int64_t a, int64_t b,
                  int64_t& x, int64_t& y, uint8_t colour) {
    int64_t a2 = a * a, b2 = b * b;
    // This is the starting decision value b² - a²b + a²/4; its sign chooses whether y steps down
    // as x advances.
    int64_t d = a2 / 4 - a2 * b + b2;
    // The test compares the slope at the next midpoint, so region 1 ends where the outline grows
    // steeper than 45 degrees; x < a keeps x within the horizontal radius.
    while (b2 * (x + 1) < a2 * y - a2 / 2 && x < a) {
        if (d >= 0) {
            d += (2 - 2 * y) * a2;
            --y;
        }
        d += b2 * (2 * x + 3);
        ++x;
        PlotMirrored(desc, area, cx, cy, x, y, colour);
    }
}

// Region 2, where y descends every step down to the horizontal axis.
void EllipseLower(const SurfaceDesc& desc, const ClipRect& area, int64_t cx, int64_t cy, int64_t a, int64_t b,
                  int64_t x, int64_t y, uint8_t colour) {
    int64_t a2 = a * a, b2 = b * b;
    // The decision value is recomputed from the x and y that region 1 reached, rather than carried
    // over from it.
    int64_t d = a2 * (y - 1) * (y - 1) + b2 * x * x - a2 * b2 + b2 / 4;
    while (y > 0) {
        if (d < 0) {
            // A negative d steps diagonally, with x growing; otherwise the step goes straight
            // down. Both loops plot only after a step, so the last plot here is at y = 0.
            d += (3 - 2 * y) * a2 + 2 * b2 * (x + 1);
            ++x;
        } else {
            d += (3 - 2 * y) * a2;
        }
        --y;
        PlotMirrored(desc, area, cx, cy, x, y, colour);
    }
}
}  // namespace

// Locks the surface under the display lock around the locked form.
void Gfx_DrawCircle(Surface* surface, const ClipRect* clip, int32_t centreX, int32_t centreY, int32_t radius,
                    uint8_t colour) {
    WithLockedSurface(
        surface, [&](const SurfaceDesc* desc) { Gfx_DrawCircleLocked(desc, clip, centreX, centreY, radius, colour); });
}

void Gfx_DrawCircleLocked(const SurfaceDesc* desc, const ClipRect* clip, int32_t centreX, int32_t centreY,
                          int32_t radius, uint8_t colour) {
    // A negative radius draws nothing, and radius 0 plots only the centre, four times, since the
    // loop below never runs.
    if (!desc || desc->bitCount != 8 || radius < 0) return;
    ClipRect area = Gfx_ClipToArea(clip, desc->width, desc->height);
    int64_t cx = centreX, cy = centreY, r = radius;
    if (BoxMisses(area, cx, cy, r, r)) return;
    // The four axis points are drawn here because the loop's first plot is at x = 1.
    Plot(*desc, area, cx, cy - r, colour);
    Plot(*desc, area, cx - r, cy, colour);
    Plot(*desc, area, cx + r, cy, colour);
    Plot(*desc, area, cx, cy + r, colour);
    // d is the midpoint decision value, and dE and dSE are its increments for an east or
    // south-east step. They grow by 2 and 2 or by 2 and 4, so the loop needs no multiplication.
    int64_t x = 0, y = r, d = 1 - r, dE = 3, dSE = 5 - 2 * r;
    // Stops at the diagonal, and the swapped second call covers the other octants. For r = 2 the
    // loop runs twice and plots offsets (1, 2) and (2, 1) in all eight octants.
    while (y > x) {
        if (d < 0) {
            d += dE;
            dSE += 2;
        } else {
            d += dSE;
            dSE += 4;
            --y;
        }
        dE += 2;
        ++x;
        PlotMirrored(*desc, area, cx, cy, x, y, colour);
        PlotMirrored(*desc, area, cx, cy, y, x, colour);
    }
}

// Locks the surface under the display lock around the locked form.
void Gfx_FillEllipse(Surface* surface, const ClipRect* clip, int32_t centreX, int32_t centreY, int32_t radiusX,
                     int32_t radiusY, uint8_t colour) {
    WithLockedSurface(surface, [&](const SurfaceDesc* desc) {
        Gfx_FillEllipseLocked(desc, clip, centreX, centreY, radiusX, radiusY, colour);
    });
}

void Gfx_FillEllipseLocked(const SurfaceDesc* desc, const ClipRect* clip, int32_t centreX, int32_t centreY,
                           int32_t radiusX, int32_t radiusY, uint8_t colour) {
    if (!desc || desc->bitCount != 8) return;
    // Radii above kMaxEllipseRadius are refused so that the a² x b² terms stay within 64 bits.
    if (radiusX < 0 || radiusY < 0 || radiusX > kMaxEllipseRadius || radiusY > kMaxEllipseRadius) return;
    ClipRect area = Gfx_ClipToArea(clip, desc->width, desc->height);
    int64_t cx = centreX, cy = centreY, a = radiusX, b = radiusY;
    if (BoxMisses(area, cx, cy, a, b)) return;
    // The top and bottom points are plotted here because region 1 starts at (0, b) and plots only
    // after its first step.
    Plot(*desc, area, cx, cy - b, colour);
    Plot(*desc, area, cx, cy + b, colour);
    int64_t x = 0, y = b;
    // x and y pass by reference, so region 2 starts where region 1 stopped.
    EllipseUpper(*desc, area, cx, cy, a, b, x, y, colour);
    EllipseLower(*desc, area, cx, cy, a, b, x, y, colour);
}

void Gfx_DrawArc(Surface* surface, const ClipRect* clip, int32_t centreX, int32_t centreY, int32_t radius, int start,
                 int sweep, uint8_t colour, std::span<const int32_t> sineTable) {
    // Angles are masked with & 255 before they index the table, so the table needs at least 256
    // entries.
    if (!surface || sineTable.size() < 256) return;
    int64_t cx = centreX, cy = centreY, r = radius;
    // Table entries are fixed-point with 32768 as one. y uses the entry 64 further on, a quarter
    // of 256, and is subtracted because y grows downward; an entry of 16384 with r = 100 puts an
    // end 50 from the centre.
    auto endX = [&](int64_t angle) { return cx + r * sineTable[static_cast<size_t>(angle & 255)] / 32768; };
    auto endY = [&](int64_t angle) { return cy - r * sineTable[static_cast<size_t>((angle + 64) & 255)] / 32768; };
    // The sum is taken in 64 bits so that start + sweep cannot overflow an int, and the mask wraps
    // every angle modulo 256.
    int64_t end = int64_t{start} + sweep;
    int64_t x1 = endX(start), y1 = endY(start), x2 = endX(end), y2 = endY(end);
    int64_t left = std::min(x1, x2), right = std::max(x1, x2);
    int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    // With both ends on one side of the centre, the box reaches to the centre on that axis.
    if ((x1 < cx && x2 < cx) || (x1 > cx && x2 > cx)) left = std::min(left, cx), right = std::max(right, cx);
    if ((y1 < cy && y2 < cy) || (y1 > cy && y2 > cy)) top = std::min(top, cy), bottom = std::max(bottom, cy);
    ClipRect area = Gfx_ClipToArea(clip, surface->width, surface->height);
    // When the box lies wholly outside the clip, the surface is never locked.
    if (left > area.right || right < area.left || top > area.bottom || bottom < area.top) return;
    ClipRect box{static_cast<int32_t>(std::max<int64_t>(left, area.left)),
                 static_cast<int32_t>(std::max<int64_t>(top, area.top)),
                 static_cast<int32_t>(std::min<int64_t>(right, area.right)),
                 static_cast<int32_t>(std::min<int64_t>(bottom, area.bottom))};
    // The box becomes the circle's clip rectangle, and Gfx_DrawCircleLocked cuts it to the surface
    // again.
    WithLockedSurface(
        surface, [&](const SurfaceDesc* desc) { Gfx_DrawCircleLocked(desc, &box, centreX, centreY, radius, colour); });
}
