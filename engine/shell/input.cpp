#include "engine/shell/input.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/platform/backend.h"
#include "engine/shell/display.h"
#include "engine/platform/surface.h"

uint64_t gHeldKeys = 0;
int gCursorShape = 0;
std::atomic<int32_t> gMouseX{0};
std::atomic<int32_t> gMouseY{0};

namespace {
std::mutex gInputWakeMutex;
std::condition_variable gInputWake;
ClipRect gMouseClip{0, 0, 799, 599};  // under gUiLock

constexpr auto kMousePollInterval = std::chrono::milliseconds(10);

// Right wins over left (bottom over top), so a clip drawn inside out still bounds the pointer.
int32_t Confine(int32_t value, int32_t low, int32_t high) {
    return std::min(std::max(value, low), high);
}

void MoveMouse(const MouseState& state) {
    LockGuard lock(gUiLock);
    gMouseX = Confine(gMouseX + state.dx, gMouseClip.left, gMouseClip.right);
    gMouseY = Confine(gMouseY + state.dy, gMouseClip.top, gMouseClip.bottom);
}

void WaitForNextPoll() {
    std::unique_lock lock(gInputWakeMutex);
    gInputWake.wait_for(lock, kMousePollInterval, [] { return Flags_Any(FLAG_QUITTING); });
}
}  // namespace

void Input_ThreadPass() {
    // Motion is read even while inactive and then dropped, so that the pointer does not jump by
    // everything the mouse did elsewhere when the game is active again.
    MouseState state = Sys_Backend()->ReadMouse();
    if (!Flags_Any(FLAG_APP_INACTIVE)) MoveMouse(state);
}

void Input_Thread() {
    while (!Flags_Any(FLAG_QUITTING)) {
        WaitForNextPoll();
        Input_ThreadPass();
    }
}

void Input_WakeThread() {
    std::lock_guard lock(gInputWakeMutex);
    gInputWake.notify_all();
}

void Input_SetCursor(int shape) {
    LockGuard lock(gUiLock);
    gCursorShape = shape;
}

void Input_DrawCursor(bool) {}

void Input_SetMouseClip(const ClipRect* clip) {
    LockGuard lock(gUiLock);
    if (clip)
        gMouseClip = *clip;
    else if (gDisplay)
        gMouseClip = gDisplay->screenRect;
}

void Input_SetMousePosition(int32_t x, int32_t y) {
    LockGuard lock(gUiLock);
    gMouseX = x;
    gMouseY = y;
}

void Input_FreeCursors() {}

void Input_KeyDown(uint32_t, intptr_t) {}

void Input_GameKeyUp(uint32_t) {}
