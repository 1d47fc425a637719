#pragma once
// Turning the 8-bit front buffer into the window's 32-bit pixels through the current palette.
#include <cstdint>

#include "engine/platform/surface.h"

// Writes width x height pixels of the 8-bit surface as 0xAARRGGBB words into out, whose rows are
// outPitch bytes apart.
void Present_ConvertToArgb(const Surface& front, const Palette& palette, uint32_t* out,
                           int32_t outPitch);
