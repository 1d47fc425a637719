/*
 * Reads height codes from a map surface: one byte per point, 0 outside it or without pixels, and a
 * block's four edge heights, each corner taking the higher of its two edges.
 */
#include "seamap/terrain_sample.h"

#include <algorithm>

uint8_t Terrain_CodeAt(const SurfaceDesc* desc, int32_t mapX, int32_t mapY) {
    if (!desc || !desc->pixels || mapX < 0 || mapY < 0 || mapX >= desc->width || mapY >= desc->height) return 0;
    return desc->pixels[static_cast<size_t>(mapY) * static_cast<size_t>(desc->pitch) + static_cast<size_t>(mapX)];
}

void Terrain_SampleBlockHeights(const SurfaceDesc* desc, BlockHeights* out, int32_t mapX, int32_t mapY) {
    // The four edge samples sit one pixel in from each side around the block's centre (mapX + 2,
    // mapY + 2), and only the low three bits are kept, so heights run 0..7. Example: west code 13
    // and north code 2 give edges 5 and 2, so corner NW is 5.
    out->edge[kWest] = Terrain_CodeAt(desc, mapX + 1, mapY + 2) & 7;
    out->edge[kNorth] = Terrain_CodeAt(desc, mapX + 2, mapY + 1) & 7;
    out->edge[kEast] = Terrain_CodeAt(desc, mapX + 3, mapY + 2) & 7;
    out->edge[kSouth] = Terrain_CodeAt(desc, mapX + 2, mapY + 3) & 7;
    out->corner[kCornerNW] = std::max(out->edge[kWest], out->edge[kNorth]);
    out->corner[kCornerNE] = std::max(out->edge[kNorth], out->edge[kEast]);
    out->corner[kCornerSW] = std::max(out->edge[kWest], out->edge[kSouth]);
    out->corner[kCornerSE] = std::max(out->edge[kEast], out->edge[kSouth]);
}

int32_t Terrain_MaxOf4(int32_t a, int32_t b, int32_t c, int32_t d) { return std::max({a, b, c, d}); }
