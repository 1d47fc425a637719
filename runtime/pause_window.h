#pragma once
// The pause: a small window saying "Jeu en pause" while the display thread stands still.

struct UiWindow;
// Created at the first pause and reused by every later one.
extern UiWindow* gPauseWindow;

// Opens the pause window and freezes the display thread; returns false.
bool Screen_Pause();
// Closes the pause window and lets the display thread run again.
void Screen_Unpause();
