// Straight and sloped lines, clipped.
#include <algorithm>
#include <utility>

#include "engine/core/locks.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_internal.h"

namespace {
struct LineEnds {
    int64_t x1, y1, x2, y2;
};

// a x b / c rounded half away from zero, -1 when c is 0. The product of two coordinate
// differences can need more than 64 bits.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) {
    if (c == 0) return -1;
    __int128 product = static_cast<__int128>(a) * b;
    bool negative = (product < 0) != (c < 0);
    __int128 magnitude = product < 0 ? -product : product;
    __int128 divisor = c < 0 ? -static_cast<__int128>(c) : c;
    auto quotient = static_cast<int64_t>((magnitude + divisor / 2) / divisor);
    return negative ? -quotient : quotient;
}

// Where the line from (x, y) with slope dy / dx enters the clip rectangle through the vertical edge
// edgeX, or through the top or bottom edge when it passes that one first.
void MoveOntoEdges(int64_t& x, int64_t& y, int64_t dx, int64_t dy, int64_t edgeX, const ClipRect& clip) {
    int64_t fromX = x, fromY = y;
    if (fromX != edgeX) {
        x = edgeX;
        y = fromY + MulDiv(edgeX - fromX, dy, dx);
    }
    if (y < clip.top || y > clip.bottom) {
        y = y < clip.top ? clip.top : clip.bottom;
        x = fromX + MulDiv(y - fromY, dx, dy);
    }
}

// Moves the ends of a sloped line onto the clip rectangle, left end first; false when no part of
// the line is inside.
bool ClipSloped(LineEnds& line, const ClipRect& clip) {
    if (line.x1 > line.x2) line = {line.x2, line.y2, line.x1, line.y1};
    if (line.x1 > clip.right || line.x2 < clip.left) return false;
    if (std::max(line.y1, line.y2) < clip.top || std::min(line.y1, line.y2) > clip.bottom) return false;
    int64_t dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    MoveOntoEdges(line.x1, line.y1, dx, dy, std::max<int64_t>(line.x1, clip.left), clip);
    MoveOntoEdges(line.x2, line.y2, dx, dy, std::min<int64_t>(line.x2, clip.right), clip);
    // A line that passes by a corner lands outside; every pixel between two inside ends is inside.
    return Gfx_Inside(clip, line.x1, line.y1) && Gfx_Inside(clip, line.x2, line.y2);
}

// Bresenham from the first end, max(|dx|, |dy|) pixels, the far end left out.
void Bresenham(const SurfaceDesc& desc, const LineEnds& line, uint32_t colour) {
    int64_t dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    int64_t stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -1 : 1;
    int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    bool steep = ady > adx;
    int64_t major = steep ? ady : adx, minor = steep ? adx : ady;
    int64_t error = 2 * minor - major;
    int64_t x = line.x1, y = line.y1;
    for (int64_t i = 0; i < major; ++i) {
        Gfx_StorePixel(desc, x, y, colour);
        if (error > 0) {
            error += 2 * (minor - major);
            (steep ? x : y) += steep ? stepX : stepY;
        } else {
            error += 2 * minor;
        }
        (steep ? y : x) += steep ? stepY : stepX;
    }
}

// The clipped rectangle of a straight line; empty when it misses.
ClipRect StraightSpan(const ClipRect& area, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Gfx_Intersect({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}, area);
}

void FillSpan(const SurfaceDesc& desc, const ClipRect& span, uint32_t colour) {
    for (int64_t y = span.top; y <= span.bottom; ++y)
        for (int64_t x = span.left; x <= span.right; ++x) Gfx_StorePixel(desc, x, y, colour);
}
}  // namespace

void Gfx_DrawLine(Surface* surface, const ClipRect* clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  uint32_t colour) {
    if (!surface) return;
    ClipRect area = Gfx_ClipToArea(clip, surface->width, surface->height);
    if (x1 == x2 || y1 == y2) {
        ClipRect span = StraightSpan(area, x1, y1, x2, y2);
        Gfx_FillRect(surface, nullptr, span.left, span.top, span.right, span.bottom, colour);
        return;
    }
    LineEnds line{x1, y1, x2, y2};
    if (!ClipSloped(line, area)) return;
    LockGuard guard(gDisplayLock);
    SurfaceDesc desc;
    if (Surface_Lock(surface, &desc) != SURFACE_OK) return;
    Bresenham(desc, line, colour);
    Surface_Unlock(surface);
}

void Gfx_DrawRectEdges(Surface* surface, const ClipRect* clip, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       uint32_t colour) {
    Gfx_DrawLine(surface, clip, left, top, right, top, colour);
    Gfx_DrawLine(surface, clip, left, bottom, right, bottom, colour);
    Gfx_DrawLine(surface, clip, left, top, left, bottom, colour);
    Gfx_DrawLine(surface, clip, right, top, right, bottom, colour);
}

void Gfx_DrawLineLocked(const SurfaceDesc* desc, const ClipRect* clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        uint32_t colour) {
    if (!desc) return;
    ClipRect area = Gfx_ClipToArea(clip, desc->width, desc->height);
    if (x1 == x2 || y1 == y2) {
        if (desc->bitCount == 8 || desc->bitCount == 16 || desc->bitCount == 32)
            FillSpan(*desc, StraightSpan(area, x1, y1, x2, y2), colour);
        return;
    }
    LineEnds line{x1, y1, x2, y2};
    if (desc->bitCount == 8 && ClipSloped(line, area)) Bresenham(*desc, line, colour);
}

void Gfx_DrawLineLocked(const SurfaceDesc* desc, const ClipRect* clip, const std::array<int32_t, 4>& line,
                        uint32_t colour) {
    Gfx_DrawLineLocked(desc, clip, line[0], line[1], line[2], line[3], colour);
}
