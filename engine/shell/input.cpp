#include "engine/shell/input.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit_core.h"
#include "engine/platform/backend.h"
#include "engine/platform/surface.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"

uint64_t gHeldKeys = 0;
CursorSave gCursorSave;

namespace {
std::mutex gInputWakeMutex;
std::condition_variable gInputWake;
// Mouse changes the back-end reported and no pass has read yet: each gets a pass of its own, so
// that a press and a release reported together are read one after the other.
int gInputWakes = 0;
constexpr int kMostInputWakes = 64;
// Set from the cursor's draw into a new frame until that frame is shown (under gDisplayLock).
bool gCursorFlipPending = false;

// The back-end wakes the thread when the mouse changes; without news it still polls at this pace,
// for the GUI's timers (auto-repeat, tooltips) and for windows that open under a still pointer.
constexpr auto kMousePollInterval = std::chrono::milliseconds(50);
constexpr int32_t kMotionFactor = 2;
constexpr int32_t kDragThreshold = 15;
constexpr int32_t kCursorSide = 32;

// Right wins over left (bottom over top), so a clip drawn inside out still bounds the pointer.
int32_t Confine(int32_t value, int32_t low, int32_t high) { return std::min(std::max(value, low), high); }

void WaitForNextPoll() {
    std::unique_lock lock(gInputWakeMutex);
    gInputWake.wait_for(lock, kMousePollInterval, [] { return gInputWakes > 0 || Flags_Any(FLAG_QUITTING); });
    if (gInputWakes > 0) --gInputWakes;
}

// One axis: the new position, and the dragged bits of the buttons held away from their press.
int32_t MoveAxis(int32_t wanted, int32_t low, int32_t high, int32_t leftPress, int32_t rightPress) {
    int32_t now = Confine(wanted, low, high);
    uint8_t buttons = gMouseButtons;
    if ((buttons & MOUSE_LEFT) && std::abs(leftPress - now) > kDragThreshold) buttons |= MOUSE_LEFT_DRAGGED;
    if ((buttons & MOUSE_RIGHT) && std::abs(rightPress - now) > kDragThreshold) buttons |= MOUSE_RIGHT_DRAGGED;
    gMouseButtons = buttons;
    return now;
}

void UpdateButton(bool down, uint8_t held, uint8_t dragged, uint8_t pressed, uint8_t released, uint8_t dragReleased,
                  std::atomic<int32_t>& pressX, std::atomic<int32_t>& pressY) {
    uint8_t buttons = gMouseButtons;
    if (down) {
        if (!(buttons & held)) {
            pressX = gMouseX.load();
            pressY = gMouseY.load();
            gMouseEdges |= pressed;
        }
        buttons |= held;
    } else {
        if (buttons & dragged)
            gMouseEdges |= dragReleased;
        else if (buttons & held)
            gMouseEdges |= released;
        buttons &= static_cast<uint8_t>(~(held | dragged));
    }
    gMouseButtons = buttons;
}

// One span of the save-under along an axis: start and length.
void SaveSpan(int32_t topLeft, int32_t size, int32_t* start, int32_t* length) {
    if (topLeft < 0) {
        *start = 0;
        *length = topLeft + kCursorSide;
    } else if (topLeft > size - kCursorSide) {
        *start = topLeft;
        *length = size - topLeft;
    } else {
        *start = topLeft;
        *length = kCursorSide;
    }
    *length = std::max(*length, 0);
}

void CopyRows(const SurfaceDesc& desc, bool toSurface) {
    for (int32_t row = 0; row < gCursorSave.height; ++row) {
        uint8_t* line = desc.pixels + static_cast<size_t>(gCursorSave.y + row) * desc.pitch + gCursorSave.x;
        uint8_t* saved = gCursorSave.pixels.data() + row * kCursorSide;
        if (toSurface)
            std::memcpy(line, saved, gCursorSave.width);
        else
            std::memcpy(saved, line, gCursorSave.width);
    }
}

// Puts back what the cursor covers on the surface it was saved from and forgets it, so that
// nothing drawn there later is overwritten by old pixels (under gDisplayLock).
void GiveBackSave(Surface* surface) {
    if (gCursorSave.width <= 0 || gCursorSave.height <= 0) return;
    SurfaceDesc desc;
    if (surface && Surface_Lock(surface, &desc) == SURFACE_OK) {
        CopyRows(desc, true);
        Surface_Unlock(surface);
    }
    gCursorSave.width = gCursorSave.height = 0;
}

const SpriteFrame* CursorFrame() {
    if (!gDisplay || !gDisplay->cursorNode || !gDisplay->cursorBank) return nullptr;
    const AnimNode* node = gDisplay->cursorNode;
    SpriteRef ref{gDisplay->cursorBank, node->entryIndex, node->frameIndex};
    return Ui_ResolveSprite(ref);
}

// Draws the frame with the cursor's own blit state, apart from the shared one the main thread uses.
void BlitCursor(const SurfaceDesc& desc, const SpriteFrame* frame, int32_t x, int32_t y) {
    if (!frame->stream) return;
    BlitState state;
    Sprite_SetBlitTarget(state, desc, nullptr);
    Sprite_SetBlitFrame(state, *frame, x, y);
    Sprite_BlitRle(state, FLIP_NONE, BlitOp::Copy);
}
}  // namespace

bool Input_PollMouse() {
    LockGuard lock(gUiLock);
    gMouseEdges = 0;
    MouseState state = Sys_Backend()->ReadMouse();
    int32_t oldX = gMouseX;
    int32_t oldY = gMouseY;
    gMousePrevX = oldX;
    gMousePrevY = oldY;
    // Where the back-end knows the system pointer's place, the drawn one goes there; otherwise it
    // moves twice the device's motion.
    int32_t wantedX = state.absolute ? state.x : oldX + kMotionFactor * state.dx;
    int32_t wantedY = state.absolute ? state.y : oldY + kMotionFactor * state.dy;
    ClipRect clip;
    Input_GetMouseClip(&clip);
    gMouseX = MoveAxis(wantedX, clip.left, clip.right, gMousePressX, gMouseRightPressX);
    gMouseY = MoveAxis(wantedY, clip.top, clip.bottom, gMousePressY, gMouseRightPressY);
    bool moved = gMouseX != oldX || gMouseY != oldY;
    UpdateButton(state.buttons[0] != 0, MOUSE_LEFT, MOUSE_LEFT_DRAGGED, MOUSE_LEFT_PRESSED, MOUSE_LEFT_RELEASED,
                 MOUSE_LEFT_DRAG_RELEASED, gMousePressX, gMousePressY);
    UpdateButton(state.buttons[1] != 0, MOUSE_RIGHT, MOUSE_RIGHT_DRAGGED, MOUSE_RIGHT_PRESSED, MOUSE_RIGHT_RELEASED,
                 MOUSE_RIGHT_DRAG_RELEASED, gMouseRightPressX, gMouseRightPressY);
    if (!Flags_Any(FLAG_PAUSED | FLAG_INPUT_SUSPENDED)) Ui_InputStep();
    return moved;
}

void Input_ThreadPass() {
    if (!gDisplay || Flags_Any(FLAG_INPUT_SUSPENDED | FLAG_APP_INACTIVE)) {
        // Motion is read and dropped, so the pointer does not jump by everything the mouse did
        // elsewhere when the game is active again.
        Sys_Backend()->ReadMouse();
        gMouseButtons = 0;
        gMouseEdges = 0;
        return;
    }
    if (!Input_PollMouse()) return;
    // The visible surface is read under the locks that guard its replacement.
    LockGuard banks(gSpriteBanks.lock);
    LockGuard display(gDisplayLock);
    Input_DrawCursor(gPrimarySurface, false);
}

void Input_Thread() {
    while (!Flags_Any(FLAG_QUITTING)) {
        Input_ThreadPass();
        WaitForNextPoll();
    }
}

void Input_WakeThread() {
    std::lock_guard lock(gInputWakeMutex);
    gInputWakes = std::min(gInputWakes + 1, kMostInputWakes);
    gInputWake.notify_all();
}

void Input_DrawCursor(Surface* surface, bool redraw) {
    if (!surface) return;
    LockGuard banks(gSpriteBanks.lock);
    LockGuard display(gDisplayLock);
    if (!redraw && gCursorFlipPending) return;
    // A new frame takes the cursor from the visible surface first: that surface is the next back
    // buffer, and a screen that does not redraw all of it would keep the old picture.
    if (redraw && surface != gPrimarySurface) GiveBackSave(gPrimarySurface);
    const SpriteFrame* frame = CursorFrame();
    if (!frame) {
        GiveBackSave(surface);
        return;
    }
    SurfaceDesc desc;
    if (Surface_Lock(surface, &desc) != SURFACE_OK) return;
    int32_t left = gMouseX + gDisplay->cursorNode->x;
    int32_t top = gMouseY + gDisplay->cursorNode->y;
    bool saved = gCursorSave.width > 0 && gCursorSave.height > 0;
    if (!redraw) {
        if (saved && left == gCursorSave.pictureX && top == gCursorSave.pictureY) {
            Surface_Unlock(surface);
            return;
        }
        if (saved) CopyRows(desc, true);
    }
    SaveSpan(left, desc.width, &gCursorSave.x, &gCursorSave.width);
    SaveSpan(top, desc.height, &gCursorSave.y, &gCursorSave.height);
    gCursorSave.pictureX = left;
    gCursorSave.pictureY = top;
    if (gCursorSave.width > 0 && gCursorSave.height > 0) {
        CopyRows(desc, false);
        BlitCursor(desc, frame, left, top);
    }
    if (redraw) gCursorFlipPending = true;
    Surface_Unlock(surface);
}

void Input_CursorFlipped() {
    LockGuard display(gDisplayLock);
    gCursorFlipPending = false;
}

void Input_ForgetCursorSave() {
    LockGuard display(gDisplayLock);
    gCursorSave.width = gCursorSave.height = 0;
}
