#pragma once
// Sampling the terrain-code map in blocks of 4 x 4 pixels (one ground cell of the battle map): the
// classes and heights at the four edge midpoints and the corner heights they give.
#include <array>
#include <cstdint>

#include "engine/platform/surface.h"

enum : int { kWest = 0, kNorth = 1, kEast = 2, kSouth = 3 };
enum : int { kCornerNW = 0, kCornerNE = 1, kCornerSW = 2, kCornerSE = 3 };

// Height levels (code & 7) at the edge midpoints (W, N, E, S) and their corner maxima
// (NW, NE, SW, SE).
struct BlockHeights {
    std::array<int32_t, 4> edge{};
    std::array<int32_t, 4> corner{};
};

// One block of the classification: classes and heights (level x 32, upward) at the edge midpoints
// (W, N, E, S), the corner heights (NW, NE, SW, SE) and lights, and the split of its classes.
struct TerrainSample {
    std::array<uint8_t, 4> edgeClass{};
    std::array<int32_t, 4> edgeHeight{};
    std::array<int32_t, 4> cornerHeight{};
    std::array<uint8_t, 4> cornerLight{};
    uint32_t split = 0;
};

constexpr uint32_t SAMPLE_SPLIT_NE_SW = 0x1000;
constexpr uint32_t SAMPLE_SPLIT_NW_SE = 0x2000;

// Light levels of open water, by water class: class k draws from the first k - 11.
extern const std::array<uint8_t, 5> gWaterLight;

// Off-map pixels read as code 0.
uint8_t Terrain_CodeAt(const SurfaceDesc* desc, int32_t mapX, int32_t mapY);
void Terrain_SampleBlockHeights(const SurfaceDesc* desc, BlockHeights* out, int32_t mapX, int32_t mapY);
int32_t Terrain_MaxOf4(int32_t a, int32_t b, int32_t c, int32_t d);
void Terrain_SampleBlock(const SurfaceDesc* desc, TerrainSample* sample, int32_t mapX, int32_t mapY);
// Corner lights from the slopes of the corner heights, then random water light on water halves.
void Terrain_SampleLight(TerrainSample* sample);
