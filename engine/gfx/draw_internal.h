#pragma once
// Helpers shared by the drawing modules only.
#include <cstdint>

#include "engine/platform/surface.h"

// The clip rectangle cut to a width x height area (null: the whole area); right < left or
// bottom < top when nothing is left.
ClipRect Gfx_ClipToArea(const ClipRect* clip, int64_t width, int64_t height);
// Cuts rect to clip, both inclusive.
ClipRect Gfx_Intersect(const ClipRect& rect, const ClipRect& clip);
inline bool Gfx_Inside(const ClipRect& r, int64_t x, int64_t y) {
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}
// Stores the low bits of colour at (x, y), which the caller has checked to be inside.
void Gfx_StorePixel(const SurfaceDesc& desc, int64_t x, int64_t y, uint32_t colour);
