#pragma once
// The palette fade calls every screen uses.

// Starts a fade from gCurrentPalette toward gFadeTarget. Every fade has 15 steps and a
// 3,000 ms deadline, whatever step count the caller passes.
void Screen_StartFade(int steps);
// Fades the picture to black and marks the fade as the way out of the screen: the screen switch
// waits for it.
void Screen_FadeToBlack();
// Returns once the display thread has ended the fade, or at once while the program is quitting.
void Screen_WaitFade();
// Ends a loading screen: fades to black, clears both surfaces, lets the mouse act again and
// selects the normal pointer. Every screen's init routine calls it last.
void Screen_FadeOutAndClear();
