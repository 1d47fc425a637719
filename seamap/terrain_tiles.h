#pragma once
// The ground atlas's tiles and the choice of a cell's tile. The atlas holds 87 bands of 64 texel
// rows, each of 12 shapes 32 texels wide: shape 0 a plain tile of the band's class, shapes 1..11
// transitions in which a second class (the intruder) covers part of the tile; band 86 is the
// fallback.
#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/terrain_sample.h"
#include "seamap/terrain_grid.h"

constexpr int32_t kTileWidth = 32;
constexpr int32_t kTileRows = 64;
constexpr int32_t kFallbackTileY = 86 * kTileRows;
constexpr int32_t kSameGroundTileY = 87 * kTileRows;

struct PlainTiles {
    int32_t variants;
    int32_t firstBand;
};
extern const std::array<PlainTiles, 17> gPlainTiles;
// tileY of the transition band, at intruder + 17 x ground; kSameGroundTileY where both are one.
extern const std::array<int32_t, 17 * 17> gTransitionBands;

// The nine inner samples of a cell, row by row from the north-west.
using InnerSamples = std::array<TerrainSample, 9>;
enum InnerSample : size_t { kNW = 0, kN = 1, kNE = 2, kW = 3, kC = 4, kE = 5, kSW = 6, kS = 7, kSE = 8 };

void Terrain_PlainTile(GroundCell* cell, uint8_t terrainClass);
void Terrain_TileForPair(GroundCell* cell, uint8_t intruder, uint8_t ground, int32_t shape);
// The pickers read the classes at the west midpoints of C and of E, S and SE.
void Terrain_PickTileWhole(GroundCell* cell, const InnerSamples& samples);
void Terrain_PickTileDiagonal(GroundCell* cell, const InnerSamples& samples);
void Terrain_PickTileAntiDiagonal(GroundCell* cell, const InnerSamples& samples);
