#pragma once
// The wind arrows of the sea map.
#include <cstdint>
#include <vector>

#include "engine/platform/surface.h"

struct WindArrow {
    int32_t x = 0;  // screen centre
    int32_t y = 0;
    int32_t frame = 0;  // strength level + 10 x the arrow's turn step
    bool mirrorX = false;
    bool mirrorY = false;
};

// The arrows of the view: one per grid cell from the camera's cell on the zoomed map, a fixed
// lattice on the full map; none where the wind is below strength 16.
std::vector<WindArrow> Wind_OverlayArrows(const ClipRect& view);
// Draws them into the back buffer under the display lock; nothing when it cannot be locked.
void Wind_DrawOverlay(const ClipRect& clip, const ClipRect& view);
