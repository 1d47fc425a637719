#pragma once
// The terrain-code map around the camera and the queries on it. A code byte holds the terrain code
// in bits 3..7 and the height level in bits 0..2; code 0 is the deepest water.
#include <cstdint>

#include "engine/platform/surface.h"
#include "runtime/world_size.h"

// World rectangle, right and bottom exclusive.
struct WorldRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

constexpr uint8_t kClassOutside = 255;

// Made and locked by the battle screen (640 x 640) or the sailing screen (1,200 x 1,200).
extern Surface* gTerrainMap;
extern SurfaceDesc gTerrainMapDesc;
extern WorldRect gTerrainArea;
// Map pixels into which land is drawn.
extern WorldRect gTerrainMapRect;

uint8_t Terrain_ClassOfCode(uint8_t code);
int32_t Terrain_HeightOfCode(uint8_t code);
// The code at a map pixel; 0 off the map or without one.
uint8_t Terrain_CodeAtPixel(int32_t mapX, int32_t mapY);
// Map pixel of a world point on the current screen; true when the point lies inside gTerrainArea.
// On other screens the outputs are left as they were.
bool Terrain_WorldToMap(int32_t x, int32_t y, int32_t* mapX, int32_t* mapY, bool align);
// Terrain class at a world point, kClassOutside outside gTerrainArea.
uint8_t Terrain_ClassAt(int32_t x, int32_t y);
// Clamps a camera goal to the world.
void Terrain_ClampGoal(int32_t* x, int32_t* y);
// Places gTerrainArea around the camera for the current screen (battle or sailing).
void Terrain_PlaceArea(int32_t cameraX, int32_t cameraY);
