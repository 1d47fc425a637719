#pragma once
// What the land units read of the town's ground: the ground map's class under a point, water and
// impassable terrain, the unit standing at a point and the heading from one point to another.
#include <cstdint>

#include "runtime/land_records.h"

// Ground classes the land units test, beside the outline classes of the buildings.
constexpr uint8_t kGroundOpen = 0;
constexpr uint8_t kGroundWater = 'O';

// Keeps the ground map (gScratchSurface) for reading, once; later calls do nothing until the
// scene lets it go.
void Land_LockGroundMap();
// Forgets the ground map kept for reading (the scene's unload).
void Land_UnlockGroundMap();
// The ground map's class under the world point; 0 off the map or with no map kept.
uint8_t Land_GroundClassAt(int32_t x, int32_t y);
// Whether the terrain under the point is water or impassable (off the loaded map included).
bool Land_IsWaterAt(int32_t x, int32_t y);
// The first active unit (in chain order) other than `except` whose 448-unit box holds a corner of
// the 224-unit box around the point; null when none.
LandUnit* Unit_FindAt(const LandUnit* except, int32_t x, int32_t y);
// The byte heading from (x2, y2) toward (x1, y1).
uint8_t Unit_HeadingTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
