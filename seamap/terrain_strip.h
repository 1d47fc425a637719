#pragma once
// Projecting the lit ground image into the battle view strip by strip, with the cells' heights:
// each image column of a cell is stretched or squeezed over the view rows between its projected
// north and south edges.
#include <cstdint>
#include <span>

#include "seamap/terrain_grid.h"

constexpr int32_t kViewPitch = 768;
constexpr int32_t kViewImageRows = 581;
constexpr int32_t kViewGroundRows = 576;
// The ground starts this many rows into the view image; the rows above take what a strip writes
// left of its first column.
constexpr int32_t kViewGroundFirstRow = 2;

// The battle view image (768 bytes a row, 581 rows) that the battle screen provides.
extern std::span<uint8_t> gBattleViewImage;

// Draws the row of cells from first (10 cells when viewColumn is 0, else 11) whose west edge is at
// viewColumn (-63..0), top in view rows, from the ground image's byte offset bufferOffset.
void Terrain_DrawStrip(const GroundCell* first, int32_t viewColumn, int32_t top, int32_t bufferOffset);
// Strip 0..27 of the view at the camera: strip 0 is the cell row north of the camera's cell, from
// the camera's cell column.
void Terrain_DrawGroundStrip(int32_t strip);
// The world y of the ground under view pixel (viewX, viewY) that lies on the strip's row: the
// pixel's place between the top and bottom edges of the strip's cell under it, in 32 steps of
// 32 units. False without a ground window.
bool Terrain_GroundYInStrip(int32_t strip, int32_t viewX, int32_t viewY, int32_t* y);
