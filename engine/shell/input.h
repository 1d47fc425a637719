#pragma once
// The input side of the engine: the input thread, the software cursor and the keyboard path.
// Until the GUI and cursor exist, the thread only keeps the mouse state drained and the keyboard
// path has no receiver.
#include <atomic>
#include <cstdint>

struct ClipRect;

// Keys held down, by bit (0x1 Shift, 0x2 Ctrl, 0x4 Left, 0x8 Right, 0x10 Up, 0x20 Down, 0x80 Tab).
extern uint64_t gHeldKeys;

// The input thread's routine: runs until FLAG_QUITTING is seen.
void Input_Thread();
// One poll of the input thread (also driven directly by tests): reads the mouse motion and moves
// the pointer with it, or drops it while the application is inactive.
void Input_ThreadPass();
// Wakes the input thread (so that it sees FLAG_QUITTING at once).
void Input_WakeThread();

// Selects the cursor shape (0 none, 3 wait, 8 normal pointer), under gUiLock.
void Input_SetCursor(int shape);
extern int gCursorShape;
// Draws the software cursor into the back buffer.
void Input_DrawCursor(bool redraw);
// Confines the mouse to a rectangle of the screen (null: the whole screen). The clip and the
// position change under gUiLock, as the input thread moves the pointer under it.
void Input_SetMouseClip(const ClipRect* clip);
void Input_SetMousePosition(int32_t x, int32_t y);
// The pointer position, read by every thread.
extern std::atomic<int32_t> gMouseX;
extern std::atomic<int32_t> gMouseY;
// Frees the cursor banks.
void Input_FreeCursors();

// The keyboard path for a key press and a key release.
void Input_KeyDown(uint32_t virtualKey, intptr_t keyData);
void Input_GameKeyUp(uint32_t virtualKey);
