#pragma once
// The start-up menu.
struct NewGameSettings;

void Menu_ScreenInit();
// What the new-game pages do when the player confirms: the choices are kept for the new game,
// which opens as the next screen.
void Menu_StartNewGame(const NewGameSettings& settings);

struct UiWindow;
// The panel the start-up screen shows, and its "MainMenu" window (null without the layout).
extern UiWindow* gActivePanel;
extern UiWindow* gMainMenuPanel;
// The "Quitter" element of the main menu.
constexpr int kMainMenuQuitId = 3;
