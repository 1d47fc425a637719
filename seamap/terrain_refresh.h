#pragma once
// Keeping the ground pictures in line with the camera: the battle window's cells, lit image and
// radar, and the sailing view's sea blocks, rebuilt whole after a jump and only where they
// scrolled otherwise.
#include <cstdint>

#include "engine/platform/surface.h"

struct GroundCell;

// The camera at the last ground rebuild.
extern int32_t gCameraPrevX;
extern int32_t gCameraPrevY;
// The sailing view, 37 x 37 blocks of 16 x 16 pixels, made by the sailing screen.
extern Surface* gSailViewSurface;

// What the last refresh did, for tests and the benchmark. A sailing refresh counts the sea
// blocks it drew in tilesShaded.
struct TerrainRefreshCounts {
    int32_t cellsClassified = 0;
    int32_t tilesShaded = 0;
    bool mapReloaded = false;
};
extern TerrainRefreshCounts gTerrainRefreshCounts;

// Brings the ground of the current screen (battle or sailing) in line with the camera. Callers on
// other threads hold the lock that serialises them with the main thread's steps.
void Terrain_Refresh(bool force);
// Moves the open-water corners of the 13 x 30 cells from the cell north-west of the camera's.
void Terrain_AnimateWater(uint8_t phase, uint8_t amplitude);
