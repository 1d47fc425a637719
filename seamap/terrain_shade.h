#pragma once
// Lighting ground textures: a battle cell's 32 x 64 tile into the ground image and a sailing
// block's 16 x 16 sea texture into the view, the light interpolated from the four corner lights
// and applied through the shade table.
#include <cstdint>

#include "engine/platform/surface.h"
#include "seamap/terrain_grid.h"

// Where the sea blocks get their texture variant (bits 4..6); tests put a fixed source here.
using VariantSource = uint32_t (*)();
extern VariantSource gSeaVariantSource;

// Writes the lit tile of the cell at byte row byteRow (multiple of 64) and byte offset (multiple of
// 32) of gGroundBuffer. A cell without a tile, a missing shade table or a place outside the image
// draws nothing.
void Terrain_ShadeTile(const GroundCell* cell, int32_t byteRow, int32_t offset);
// Writes a lit 16 x 16 sea block at (x, y) of the locked target from the corner lights of lights.
void Terrain_ShadeSeaTile(const GroundCell& lights, const SurfaceDesc* target, int32_t x, int32_t y);
