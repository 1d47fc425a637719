#pragma once
// The palette fade calls every screen uses.

// Starts a fade from gCurrentPalette toward gFadeTarget. Every fade has 15 steps and a
// 3,000 ms deadline, whatever step count the caller passes.
void Screen_StartFade(int steps);
// Returns once the display thread has ended the fade, or at once while the program is quitting.
void Screen_WaitFade();
