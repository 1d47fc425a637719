#pragma once
// The input side of the engine: the input thread, the software cursor and the keyboard path.
// Until the GUI and cursor exist, the thread only keeps the mouse state drained and the keyboard
// path has no receiver.
#include <cstdint>

struct ClipRect;

// Keys held down, by bit (0x1 Shift, 0x2 Ctrl, 0x4 Left, 0x8 Right, 0x10 Up, 0x20 Down, 0x80 Tab).
extern uint64_t gHeldKeys;

// The input thread's routine: runs until FLAG_QUITTING is seen.
void Input_Thread();
// Wakes the input thread (so that it sees FLAG_QUITTING at once).
void Input_WakeThread();

// Selects the cursor shape (0 none, 3 wait, 8 normal pointer).
void Input_SetCursor(int shape);
extern int gCursorShape;
// Draws the software cursor into the back buffer.
void Input_DrawCursor(bool redraw);
// Confines the mouse to a rectangle of the screen (null: the whole screen).
void Input_SetMouseClip(const ClipRect* clip);
void Input_SetMousePosition(int32_t x, int32_t y);
extern int32_t gMouseX;
extern int32_t gMouseY;
// Frees the cursor banks.
void Input_FreeCursors();

// The keyboard path for a key press and a key release.
void Input_KeyDown(uint32_t virtualKey, intptr_t keyData);
void Input_GameKeyUp(uint32_t virtualKey);
