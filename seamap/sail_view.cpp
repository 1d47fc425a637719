/*
 * Draws the sailing screen's sea view whenever element 50 is drawn. The pre-drawn sea surface is
 * blitted into the element at a small offset that follows the camera. Glints and the world objects
 * from the render list are drawn over it, then two circles round the chosen town when no fleet is
 * selected. The blit and the glints each take the display lock on their own.
 */
#include "seamap/sail_view.h"

#include <algorithm>

#include "economy/econ_tables.h"
#include "engine/core/locks.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/math.h"
#include "engine/shell/display.h"
#include "runtime/camera.h"
#include "runtime/effects.h"
#include "runtime/render_list.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "seamap/sail_screen.h"
#include "seamap/terrain_refresh.h"

// Defaults to the cycle counter, whose low bit picks each sparkle pixel's column.
SparkleCounter gSailSparkleCounter = Math_ReadCycleCounter;
uint8_t gSailCircledTown = 255;

namespace {
constexpr int32_t kCircleRadii[] = {27, 28};
constexpr int32_t kLastRampIndex = 8;

// No bounds check here: callers keep x and y inside the locked surface.
void PutPixel(const SurfaceDesc& desc, int32_t x, int32_t y, uint8_t colour) {
    desc.pixels[static_cast<size_t>(y) * static_cast<size_t>(desc.pitch) + static_cast<size_t>(x)] = colour;
}

// Four pixels: two on each of two rows, each at x or x + 1 by the counter's low bit.
void DrawSparkle(const SurfaceDesc& desc, int32_t x, int32_t y, uint8_t colour) {
    for (int32_t row = 0; row < 2; ++row) {
        for (int32_t i = 0; i < 2; ++i)
            PutPixel(desc, x + static_cast<int32_t>(gSailSparkleCounter() & 1), y + row, colour);
    }
}
}  // namespace

// Camera 25,600: 25,600 >> 9 = 50, 50 / 5 = 10, & 15 = 10, | 16 = 26. The mask and the OR keep
// every result in 16..31, negative cameras included.
int32_t Sail_ViewOffset(int32_t camera) { return (((camera >> 9) / 5) & 15) | 16; }

void Sail_DrawSparkles() {
    LockGuard lock(gDisplayLock);
    SurfaceDesc desc;
    if (!gBackBuffer || Surface_Lock(gBackBuffer, &desc) != SURFACE_OK) return;
    for (WorldObject* o = gObjectTypes[OBJ_EFFECT].first; o; o = o->nextOfType) {
        if (!(o->flags & OF_GLINT)) continue;
        int32_t x = 0;
        int32_t y = 0;
        Render_WorldToScreen(o->x, o->y, &x, &y);
        // All four pixels must lie in the view and on the surface, left and top edges included:
        // the sea's glints never spill onto the screen's frame or panel.
        const int32_t left = std::max(gSailViewRect.left, 0);
        const int32_t top = std::max(gSailViewRect.top, 0);
        const int32_t right = std::min(gSailViewRect.right, desc.width - 1);
        const int32_t bottom = std::min(gSailViewRect.bottom, desc.height - 1);
        // A sparkle reaches x + 1 and y + 1, so those are the edges tested on the right and
        // bottom.
        if (x < left || y < top || x + 1 > right || y + 1 > bottom) continue;
        // The effect's speed, clamped to 0..8, picks the colour from the ramp.
        const int32_t age = o->speed < 0 ? 0 : (o->speed > kLastRampIndex ? kLastRampIndex : o->speed);
        DrawSparkle(desc, x, y, kGlintRamp[age]);
    }
    Surface_Unlock(gBackBuffer);
}

void Sail_DrawTownCircles(uint8_t town) {
    // Rejects 255, the "none" value, along with any index past the town table.
    if (town >= kTownCount) return;
    const auto& icon = gTownIconPos[town];
    int32_t x = 0;
    int32_t y = 0;
    Render_WorldToScreen(static_cast<int32_t>(icon[0]), static_cast<int32_t>(icon[1]), &x, &y);
    for (int32_t radius : kCircleRadii)
        Gfx_DrawCircle(gBackBuffer, &gSailViewRect, x, y, radius, kNearbyTownCircleColour);
}

void Sail_DrawView(UiElement*, const ClipRect*, const ClipRect* rect) {
    if (!rect) return;
    // Rect edges are inclusive: a rect from 10 to 19 is 10 wide.
    const int32_t width = rect->right - rect->left + 1;
    const int32_t height = rect->bottom - rect->top + 1;
    if (gSailViewSurface && gBackBuffer) {
        const int32_t ox = Sail_ViewOffset(gCameraX);
        const int32_t oy = Sail_ViewOffset(gCameraY);
        LockGuard lock(gDisplayLock);
        Surface_BltFast(gBackBuffer, rect->left, rect->top, gSailViewSurface, ox, oy, ox + width, oy + height, false);
    }
    // Runs after the blit's lock has been released, since it takes the display lock itself.
    Sail_DrawSparkles();
    Render_DrawAndPick();
    if (gSailCircledTown != 255 && !gSailSelectedFleet) Sail_DrawTownCircles(gSailCircledTown);
}
