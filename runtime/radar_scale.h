#pragma once
// The battle radar's state: its scale (world units per radar pixel: 256, 512 or 1,024), the world
// point at its top-left corner and its 140 x 140 land pictures, which the ground refresh keeps and
// the battle screen draws.
#include <cstdint>

#include "engine/platform/surface.h"

constexpr int32_t kRadarSide = 140;

extern int32_t gRadarScale;
extern int32_t gRadarOriginX;
extern int32_t gRadarOriginY;
extern int32_t gRadarPrevX;
extern int32_t gRadarPrevY;
// Set to draw the land picture whole at the next refresh.
extern bool gRadarRedraw;
extern Surface* gRadarLand;
extern Surface* gRadarLandSpare;

// The scales the radar knows; a saved game holding another is refused.
constexpr bool Radar_ValidScale(int32_t scale) { return scale == 256 || scale == 512 || scale == 1024; }
