/*
 * Holds the shared mouse state as atomics and keeps the rectangle the pointer is confined to. Clip
 * changes, clip reads and position writes take gUiLock. With no clip given, the clip covers the
 * display, or 800 by 600 when there is no display.
 */
#include "engine/gfx/mouse_state.h"

#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/platform/surface.h"

std::atomic<int32_t> gMouseX{0};
std::atomic<int32_t> gMouseY{0};
std::atomic<int32_t> gMousePrevX{0};
std::atomic<int32_t> gMousePrevY{0};
std::atomic<uint8_t> gMouseButtons{0};
std::atomic<uint8_t> gMouseEdges{0};
std::atomic<int32_t> gMousePressX{0};
std::atomic<int32_t> gMousePressY{0};
std::atomic<int32_t> gMouseRightPressX{0};
std::atomic<int32_t> gMouseRightPressY{0};

namespace {
ClipRect gMouseClip{0, 0, 799, 599};  // under gUiLock
}  // namespace

void Input_SetMouseClip(const ClipRect* clip) {
    if (clip) {
        Input_SetMouseClipBounds(clip->left, clip->top, clip->right, clip->bottom);
        return;
    }
    int32_t width = gDisplay ? gDisplay->width : 800;
    int32_t height = gDisplay ? gDisplay->height : 600;
    Input_SetMouseClipBounds(0, 0, width - 1, height - 1);
}

void Input_SetMouseClipBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    LockGuard lock(gUiLock);
    // An inverted range collapses to its midpoint. For example, left 10 and right 4 both become 7.
    if (right < left) left = right = (left + right) >> 1;
    if (bottom < top) top = bottom = (top + bottom) >> 1;
    gMouseClip = {left, top, right, bottom};
}

void Input_GetMouseClip(ClipRect* out) {
    LockGuard lock(gUiLock);
    *out = gMouseClip;
}

void Input_SetMousePos(int32_t x, int32_t y) {
    LockGuard lock(gUiLock);
    gMouseX = x;
    gMouseY = y;
}
