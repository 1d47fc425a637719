/*
 * Defines the global display device and its surface mirrors, each starting null.
 */
#include "engine/gfx/display_device.h"

DisplayDevice* gDisplay = nullptr;
Surface* gPrimarySurface = nullptr;
Surface* gBackBuffer = nullptr;
Surface* gScratchSurface = nullptr;
