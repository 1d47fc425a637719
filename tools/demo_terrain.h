#pragma once
// Demo terrain for the demo game folder: a few map chunks with relief and a year variant, the
// map-year table, the ground atlas and the sea texture, all drawn by our own code.
#include <cstdint>
#include <vector>

#include "runtime/geo_shape.h"

// World point in the middle of the demo island, for cameras and tests.
constexpr int32_t kDemoIslandX = 10 * 8192000 + 8192000 / 2;
constexpr int32_t kDemoIslandY = 8 * 8192000 + 8192000 / 2;
// The chunk with a coastline that changes in 1650 and 1680.
constexpr int32_t kDemoYearChunk = 10 + 30 * 8;

// The island chunk's shape: shallows, beach, grass with rising ground, a hill and a forest.
VfShape Demo_IslandShape(int32_t year);
// The flat ground under a demo town at (x, y): grass round its point, a beach running south to
// the sea 27,000 units off, both wider than the town scene's ground map, and deep water beyond.
// The town's land is drawn on the battle map only: the sailing map keeps the sea round it.
VfShape Demo_TownShape(int32_t x, int32_t y);
// Writes the shape above as the chunk holding (x, y); false when it cannot be written.
bool Demo_WriteTownGround(int32_t x, int32_t y);
// 8-bit atlas of 12 shapes x 87 bands of 32 x 64 texels, stored column-wise as the renderer reads.
std::vector<uint8_t> Demo_GroundAtlas(int32_t* width, int32_t* height);
// 8 variants of 16 x 16 sea texels side by side (128 x 16).
std::vector<uint8_t> Demo_SeaTexture(int32_t* width, int32_t* height);
// Writes the chunks, "Data/MapYearData.dat", "gfx/bigtextures.bmp" and "gfx/watertextures.bmp"
// into the game folder; false when a file cannot be written.
bool Demo_WriteTerrain();
