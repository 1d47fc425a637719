#pragma once
// The cursor banks and the shape chosen from them; the input thread draws the chosen picture.
#include <string_view>

// Loads the cursor sprite bank and the animation bank of the same path with ".AnB".
void Input_LoadCursors(std::string_view spriteBankPath);
void Input_FreeCursors();
// Selects the cursor shape (0 none, 3 wait, 8 normal pointer) under gUiLock.
void Input_SetCursor(int shape);
extern int gCursorShape;
