#pragma once
// The battle radar's scale: world units per radar pixel (256, 512 or 1,024).
#include <cstdint>

extern int32_t gRadarScale;

// The scales the radar knows; a saved game holding another is refused.
constexpr bool Radar_ValidScale(int32_t scale) { return scale == 256 || scale == 512 || scale == 1024; }
