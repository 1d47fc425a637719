#pragma once
// The battle radar's scale: world units per radar pixel (256, 512 or 1,024).
#include <cstdint>

extern int32_t gRadarScale;
