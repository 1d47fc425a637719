/*
 * Reads 4 x 4-pixel blocks of a terrain-code map. Terrain_SampleBlock takes the codes at the four
 * edge midpoints, pixels (1,2), (2,1), (3,2) and (2,3) of the block. It stores their classes and
 * heights, raises each corner to the higher of its two neighbouring edges, and records whether the
 * classes divide the block along a diagonal. Terrain_SampleLight then works on that sample. It
 * needs the cornerHeight, edgeClass and split that Terrain_SampleBlock left. It takes corner
 * lights from a slope table and replaces the corners on water halves with random water lights.
 */
#include "runtime/terrain_sample.h"

#include <algorithm>

#include "engine/core/random.h"
#include "runtime/terrain_map.h"

const std::array<uint8_t, 5> gWaterLight = {115, 150, 185, 220, 255};

namespace {
using Lights = std::array<uint8_t, 4>;

// Lights NW, NE, SW, SE by the signs of NE - NW, SW - NW and SE - NW (index 0 lower, 1 level,
// 2 higher).
constexpr Lights kSlopeLights[3][3][3] = {
    {
        // NE lower
        {{161, 205, 205, 205}, {205, 183, 227, 205}, {161, 205, 205, 117}},
        {{117, 117, 117, 117}, {205, 139, 205, 205}, {205, 117, 205, 161}},
        {{117, 117, 117, 117}, {117, 117, 205, 117}, {73, 117, 117, 117}},
    },
    {
        // NE level
        {{249, 249, 249, 249}, {205, 205, 255, 205}, {205, 205, 249, 117}},
        {{205, 205, 205, 161}, {205, 205, 205, 205}, {205, 205, 205, 161}},
        {{161, 205, 205, 249}, {205, 205, 161, 205}, {117, 117, 117, 117}},
    },
    {
        // NE higher
        {{249, 249, 249, 249}, {255, 255, 255, 255}, {249, 249, 249, 249}},
        {{255, 255, 255, 249}, {205, 255, 205, 205}, {249, 249, 249, 249}},
        {{161, 205, 205, 255}, {205, 255, 117, 205}, {161, 205, 205, 205}},
    },
};

// Maps a height difference to the table index: 0 lower, 1 level, 2 higher.
int SignIndex(int32_t difference) { return difference < 0 ? 0 : difference == 0 ? 1 : 2; }

// Classes 12..16 are the ones kClassOfCode gives to the first five code rows.
bool IsWaterClass(uint8_t terrainClass) { return terrainClass >= 12; }

// Class k picks from the first k - 11 lights. Class 12 always gets 115, while class 16 may get any
// of the five. Callers check IsWaterClass first; a class of 11 would make the divisor zero.
uint8_t PickWaterLight(uint8_t terrainClass) {
    const int draw = Rand_Next();
    return gWaterLight[static_cast<size_t>(draw % (terrainClass - 11))];
}
}  // namespace

uint8_t Terrain_CodeAt(const SurfaceDesc* desc, int32_t mapX, int32_t mapY) {
    // A null description, a map without pixels, or a point off the map all read as code 0, the
    // same as the deepest water.
    if (!desc || !desc->pixels || mapX < 0 || mapY < 0 || mapX >= desc->width || mapY >= desc->height) return 0;
    // One byte per pixel, with rows pitch bytes apart.
    return desc->pixels[static_cast<size_t>(mapY) * static_cast<size_t>(desc->pitch) + static_cast<size_t>(mapX)];
}

void Terrain_SampleBlockHeights(const SurfaceDesc* desc, BlockHeights* out, int32_t mapX, int32_t mapY) {
    // Levels only (code & 7), without the x 32 scaling that Terrain_SampleBlock applies.
    out->edge[kWest] = Terrain_CodeAt(desc, mapX + 1, mapY + 2) & 7;
    out->edge[kNorth] = Terrain_CodeAt(desc, mapX + 2, mapY + 1) & 7;
    out->edge[kEast] = Terrain_CodeAt(desc, mapX + 3, mapY + 2) & 7;
    out->edge[kSouth] = Terrain_CodeAt(desc, mapX + 2, mapY + 3) & 7;
    // For example, W level 2 and N level 5 give NW 5. A corner is never lower than either edge
    // beside it.
    out->corner[kCornerNW] = std::max(out->edge[kWest], out->edge[kNorth]);
    out->corner[kCornerNE] = std::max(out->edge[kNorth], out->edge[kEast]);
    out->corner[kCornerSW] = std::max(out->edge[kWest], out->edge[kSouth]);
    out->corner[kCornerSE] = std::max(out->edge[kEast], out->edge[kSouth]);
}

int32_t Terrain_MaxOf4(int32_t a, int32_t b, int32_t c, int32_t d) { return std::max({a, b, c, d}); }

void Terrain_SampleBlock(const SurfaceDesc* desc, TerrainSample* sample, int32_t mapX, int32_t mapY) {
    const uint8_t codes[4] = {Terrain_CodeAt(desc, mapX + 1, mapY + 2), Terrain_CodeAt(desc, mapX + 2, mapY + 1),
                              Terrain_CodeAt(desc, mapX + 3, mapY + 2), Terrain_CodeAt(desc, mapX + 2, mapY + 3)};
    for (size_t i = 0; i < 4; ++i) {
        sample->edgeClass[i] = Terrain_ClassOfCode(codes[i]);
        sample->edgeHeight[i] = Terrain_HeightOfCode(codes[i]);
    }
    const auto& h = sample->edgeHeight;
    sample->cornerHeight = {std::max(h[kWest], h[kNorth]), std::max(h[kNorth], h[kEast]), std::max(h[kWest], h[kSouth]),
                            std::max(h[kEast], h[kSouth])};
    // Cleared so that lights from an earlier block do not survive until Terrain_SampleLight runs.
    sample->cornerLight = {};
    const auto& c = sample->edgeClass;
    // When W and E classes match, the block counts as unsplit whatever N and S hold. When W
    // matches N, the dividing diagonal runs NE-SW with W and N on one side. Any other mix counts
    // as NW-SE.
    sample->split = c[kWest] == c[kEast] ? 0 : c[kWest] == c[kNorth] ? SAMPLE_SPLIT_NE_SW : SAMPLE_SPLIT_NW_SE;
}

void Terrain_SampleLight(TerrainSample* sample) {
    const auto& h = sample->cornerHeight;
    Lights& light = sample->cornerLight;
    // Every corner height is compared with NW, so the lookup depends only on those three
    // differences.
    light = kSlopeLights[SignIndex(h[kCornerNE] - h[kCornerNW])][SignIndex(h[kCornerSW] - h[kCornerNW])]
                        [SignIndex(h[kCornerSE] - h[kCornerNW])];
    const uint8_t west = sample->edgeClass[kWest];
    const uint8_t east = sample->edgeClass[kEast];
    if (sample->split == SAMPLE_SPLIT_NE_SW) {
        // In the NE-SW split, the west class owns the NW corner and the east class owns SE.
        if (IsWaterClass(west)) light[kCornerNW] = PickWaterLight(west);
        if (IsWaterClass(east)) light[kCornerSE] = PickWaterLight(east);
        if (IsWaterClass(west) && IsWaterClass(east)) {
            // Both halves are water, so the two corners on the dividing diagonal take the mean.
            // For example, NW 115 and SE 255 give 370 >> 1 = 185.
            light[kCornerNE] = light[kCornerSW] = static_cast<uint8_t>((light[kCornerNW] + light[kCornerSE]) >> 1);
        }
    } else if (sample->split == SAMPLE_SPLIT_NW_SE) {
        if (IsWaterClass(west)) light[kCornerSW] = PickWaterLight(west);
        if (IsWaterClass(east)) light[kCornerNE] = PickWaterLight(east);
        if (IsWaterClass(west) && IsWaterClass(east)) {
            light[kCornerNW] = light[kCornerSE] = static_cast<uint8_t>((light[kCornerSW] + light[kCornerNE]) >> 1);
        }
    } else if (IsWaterClass(west)) {
        // With no split, the whole block follows the west class. Each corner draws its own light,
        // so the corners can differ.
        for (uint8_t& corner : light) corner = PickWaterLight(west);
    }
}
