#pragma once
// The start-up menu.
void Menu_ScreenInit();

struct UiWindow;
// The panel the start-up screen shows, and its "MainMenu" window (null without the layout).
extern UiWindow* gActivePanel;
extern UiWindow* gMainMenuPanel;
// The "Quitter" element of the main menu.
constexpr int kMainMenuQuitId = 3;
