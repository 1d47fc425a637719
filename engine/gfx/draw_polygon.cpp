// Filled polygons, row by row between pairs of edge crossings (even-odd).
#include <algorithm>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/draw_internal.h"

namespace {
// The smallest integer x at or right of where the edge p-q crosses row y (p.y != q.y).
int64_t CrossingCeil(const MathPoint& p, const MathPoint& q, int64_t y) {
    // Coordinate differences take 33 bits, so the product needs more than 64.
    __int128 num = static_cast<__int128>(y - p.y) * (int64_t{q.x} - p.x);
    __int128 den = int64_t{q.y} - p.y;
    if (den < 0) num = -num, den = -den;
    __int128 floor = num >= 0 ? num / den : -((-num + den - 1) / den);
    bool exact = floor * den == num;
    return p.x + static_cast<int64_t>(exact ? floor : floor + 1);
}

// Edges are taken top-inclusive and bottom-exclusive, so a shared vertex is crossed once.
void RowCrossings(std::span<const MathPoint> points, int64_t y, std::vector<int64_t>& xs) {
    xs.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        const MathPoint& p = points[i];
        const MathPoint& q = points[(i + 1) % points.size()];
        if (std::min(p.y, q.y) <= y && y < std::max(p.y, q.y)) xs.push_back(CrossingCeil(p, q, y));
    }
    std::sort(xs.begin(), xs.end());
}
}  // namespace

void Gfx_FillPolygon(const SurfaceDesc* desc, const ClipRect* clip, std::span<const MathPoint> points, uint8_t colour) {
    if (!desc || desc->bitCount != 8 || points.size() < 3) return;
    ClipRect area = Gfx_ClipToArea(clip, desc->width, desc->height);
    auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                           [](const MathPoint& a, const MathPoint& b) { return a.y < b.y; });
    int64_t first = std::max<int64_t>(low->y, area.top);
    int64_t last = std::min<int64_t>(int64_t{high->y} - 1, area.bottom);
    std::vector<int64_t> xs;
    for (int64_t y = first; y <= last; ++y) {
        RowCrossings(points, y, xs);
        uint8_t* row = desc->pixels + y * desc->pitch;
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            int64_t from = std::max<int64_t>(xs[i], area.left);
            int64_t to = std::min<int64_t>(xs[i + 1] - 1, area.right);
            if (from <= to) std::fill(row + from, row + to + 1, colour);
        }
    }
}
