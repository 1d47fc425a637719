#pragma once
// The start-up menu.
struct NewGameSettings;

void Menu_ScreenInit();
// What the new-game pages do when the player confirms: the choices are kept for the new game,
// which opens as the next screen.
void Menu_StartNewGame(const NewGameSettings& settings);
