#pragma once
// The battle radar's land picture: the chunk polygons drawn into a 140 x 140 surface centred on
// the view, each in its terrain class's colour over deep-water colour, with a little noise.
#include <cstdint>

#include "engine/platform/surface.h"
#include "runtime/radar_scale.h"

// Fills the inclusive radar rectangle (and the second, when given) with deep water, then draws the
// land of the chunk slots that meets one, vertices ((v - origin) >> (8 + shift)).
void Terrain_DrawRadarLand(const ClipRect& rect, int32_t shift, const ClipRect* second);
// Brings gRadarLand up to date with the view centre, scrolling what stays in view.
void Terrain_UpdateRadar(int32_t cameraX, int32_t cameraY);
