#pragma once
// The input side of the engine: the input thread that polls the mouse, keeps the pointer, its
// buttons and edges, runs the GUI input state machine after each poll and moves the software
// cursor on the visible surface; the keyboard path. The mouse state and the cursor banks it
// works on sit below the toolkit, which reads them too.
#include <array>
#include <cstdint>

#include "engine/gfx/cursor_bank.h"
#include "engine/gfx/mouse_state.h"

struct Surface;

// Keys held down, by bit (0x1 Shift, 0x2 Ctrl, 0x4 Left, 0x8 Right, 0x10 Up, 0x20 Down, 0x80 Tab).
extern uint64_t gHeldKeys;

// What the cursor covers on the surface it was last drawn on (width or height 0: nothing).
struct CursorSave {
    std::array<uint8_t, 32 * 32> pixels{};  // row pitch 32
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pictureX = 0;  // the picture's top left when it was saved
    int32_t pictureY = 0;
};
extern CursorSave gCursorSave;

// The input thread's routine: runs until FLAG_QUITTING is seen.
void Input_Thread();
// One pass of the input thread (also driven directly by tests): a poll and a cursor move, or the
// mouse frozen while there is no display or the game is inactive or suspended.
void Input_ThreadPass();
// Asks the input thread for one more pass at once (the back-end's mouse news, the program's end).
void Input_WakeThread();
// One poll of the mouse and one step of the GUI input state machine, under gUiLock; whether the
// pointer moved.
bool Input_PollMouse();

// Draws the cursor on the surface; without redraw it first puts back what the cursor covered.
void Input_DrawCursor(Surface* surface, bool redraw);
// The main loop flipped the frame it drew the cursor into: the save-under matches the visible
// surface again, and the input thread may move the cursor on it.
void Input_CursorFlipped();
// The surfaces were drawn over whole or made anew: what the save-under holds no longer lies under
// the cursor, and putting it back would bring old pixels to the screen.
void Input_ForgetCursorSave();

// The keyboard path for a key press: the text being edited, else the open windows front-most
// first, else the game keys. Runs under gUiLock, as the mouse handlers do.
void Input_KeyDown(uint32_t virtualKey, intptr_t keyData);
// A typed character (one Windows-1252 byte): inserted at the caret of the text being edited while
// it holds fewer than capacity - 2 characters; dropped outside an edit and below 32.
void Input_CharTyped(uint8_t character);
// The fixed game keys: held-key bits, volumes and game speed here, the rest through the game's
// gameKeyDown hook. Also called by the battle screen for keys its own window receives.
void Input_GameKeyDown(uint32_t virtualKey);
void Input_GameKeyUp(uint32_t virtualKey);

// gHeldKeys bits.
enum : uint64_t {
    HELD_SHIFT = 0x1,
    HELD_CTRL = 0x2,
    HELD_LEFT = 0x4,
    HELD_RIGHT = 0x8,
    HELD_UP = 0x10,
    HELD_DOWN = 0x20,
    HELD_TAB = 0x80,
};
