/*
 * Holds the battle radar's shared state, starting at scale 512, the middle scale.
 */
#include "runtime/radar_scale.h"

int32_t gRadarScale = 512;
int32_t gRadarOriginX = 0;
int32_t gRadarOriginY = 0;
int32_t gRadarPrevX = 0;
int32_t gRadarPrevY = 0;
bool gRadarRedraw = false;
Surface* gRadarLand = nullptr;
Surface* gRadarLandSpare = nullptr;
