/*
 * The input thread wakes every 10 ms, or sooner when woken. While the app is active, it adds the
 * backend's mouse motion to gMouseX and gMouseY, clamped to the clip rectangle, which defaults to
 * 0..799 by 0..599. The cursor and keyboard entry points only store their values or do nothing.
 */
#include "engine/platform/input.h"

#include <condition_variable>
#include <mutex>

#include "engine/core/flags.h"
#include "engine/platform/backend.h"
#include "engine/platform/surface.h"

uint64_t gHeldKeys = 0;
int gCursorShape = 0;
int32_t gMouseX = 0;
int32_t gMouseY = 0;

namespace {
std::mutex gInputWakeMutex;
std::condition_variable gInputWake;
ClipRect gMouseClip{0, 0, 799, 599};

constexpr auto kMousePollInterval = std::chrono::milliseconds(10);

void MoveMouse(const MouseState& state) {
    // For example, at x 795 with dx 10 the result is clamped to 799. std::clamp needs left <=
    // right and top <= bottom.
    gMouseX = std::clamp(gMouseX + state.dx, gMouseClip.left, gMouseClip.right);
    gMouseY = std::clamp(gMouseY + state.dy, gMouseClip.top, gMouseClip.bottom);
}
}  // namespace

void Input_Thread() {
    std::unique_lock lock(gInputWakeMutex);
    while (!Flags_Any(FLAG_QUITTING)) {
        // The quit flag is checked after every wake, so Input_WakeThread ends the loop without
        // waiting out the interval.
        gInputWake.wait_for(lock, kMousePollInterval);
        if (!Flags_Any(FLAG_APP_INACTIVE)) MoveMouse(Sys_Backend()->ReadMouse());
    }
}

void Input_WakeThread() {
    std::lock_guard lock(gInputWakeMutex);
    gInputWake.notify_all();
}

void Input_SetCursor(int shape) { gCursorShape = shape; }

void Input_DrawCursor(bool) {}

void Input_SetMouseClip(const ClipRect* clip) {
    gMouseClip = clip ? *clip : ClipRect{0, 0, 799, 599};
}

void Input_SetMousePosition(int32_t x, int32_t y) {
    // A position set here is not clamped to the clip until the next motion.
    gMouseX = x;
    gMouseY = y;
}

void Input_FreeCursors() {}

void Input_KeyDown(uint32_t, intptr_t) {}

void Input_GameKeyUp(uint32_t) {}
