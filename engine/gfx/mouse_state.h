#pragma once
// The mouse state the input thread keeps and the toolkit reads: the pointer, its buttons and
// edges, where the buttons went down, and the rectangle that confines the pointer.
#include <atomic>
#include <cstdint>

struct ClipRect;

// gMouseButtons bits.
enum : uint8_t {
    MOUSE_LEFT = 0x1,
    MOUSE_RIGHT = 0x2,
    MOUSE_LEFT_DRAGGED = 0x10,  // moved more than 15 pixels from the left press
    MOUSE_RIGHT_DRAGGED = 0x20,
};
// gMouseEdges bits, cleared at every poll.
enum : uint8_t {
    MOUSE_LEFT_PRESSED = 0x1,
    MOUSE_RIGHT_PRESSED = 0x2,
    MOUSE_LEFT_RELEASED = 0x4,
    MOUSE_RIGHT_RELEASED = 0x8,
    MOUSE_LEFT_DRAG_RELEASED = 0x40,
    MOUSE_RIGHT_DRAG_RELEASED = 0x80,
};

// The mouse state: written by the input thread (and the start-up), read by every thread.
extern std::atomic<int32_t> gMouseX;
extern std::atomic<int32_t> gMouseY;
extern std::atomic<int32_t> gMousePrevX;
extern std::atomic<int32_t> gMousePrevY;
extern std::atomic<uint8_t> gMouseButtons;
extern std::atomic<uint8_t> gMouseEdges;
extern std::atomic<int32_t> gMousePressX;
extern std::atomic<int32_t> gMousePressY;
extern std::atomic<int32_t> gMouseRightPressX;
extern std::atomic<int32_t> gMouseRightPressY;

// Confines the pointer (null: the whole screen).
void Input_SetMouseClip(const ClipRect* clip);
// An inside-out pair of bounds confines the pointer to their middle.
void Input_SetMouseClipBounds(int32_t left, int32_t top, int32_t right, int32_t bottom);
void Input_GetMouseClip(ClipRect* out);
void Input_SetMousePos(int32_t x, int32_t y);
