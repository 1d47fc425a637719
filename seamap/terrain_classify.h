#pragma once
// Filling a ground cell from the 5 x 5 blocks of the terrain-code map around its own block:
// corner heights and raises, open-water corners, classes of its halves, corner lights, split and
// tile.
#include <array>
#include <cstdint>

#include "runtime/terrain_sample.h"
#include "seamap/terrain_grid.h"

// Every corner shared by the inner 3 x 3 of 5 x 5 samples (row by row) takes the highest of the
// four corners that meet there.
void Terrain_JoinCorners(std::array<TerrainSample, 25>& samples);
// The cell whose block has its north-west pixel at (mapX, mapY); blocks two away are read too.
void Terrain_ClassifyCell(const SurfaceDesc* desc, GroundCell* cell, int32_t mapX, int32_t mapY);
// Points the cell at its tile in gWaterTexture; null when the tile is not wholly inside it.
void Terrain_SetTileAddress(GroundCell* cell);
