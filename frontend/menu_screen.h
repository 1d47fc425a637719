#pragma once
// The start-up screen: a backdrop with one panel beside it (main menu, new game, load page,
// options, hall of fame, about box) and the quit box.
#include <string>

#include "frontend/menu_common.h"

struct NewGameSettings;
struct UiEvent;
struct UiWindow;

// The windows of the start-up layout "gfx/su/su.kxt"; each stays null when it is missing.
struct MenuWindows {
    UiWindow* backdrop = nullptr;
    UiWindow* newGame = nullptr;
    UiWindow* loadGame = nullptr;
    UiWindow* confirmGame = nullptr;
    UiWindow* options = nullptr;
    UiWindow* quitBox = nullptr;
    UiWindow* hallOfFame = nullptr;
    UiWindow* about = nullptr;
};
extern MenuWindows gMenuWindows;

void Menu_ScreenInit();
// Loads the start-up bank and creates the layout's windows, closed; false without the layout.
bool Menu_CreateWindows();
void Menu_ScreenExit();
// What the new-game pages do when the player confirms: the choices are kept for the new game,
// which opens as the next screen.
void Menu_StartNewGame(const NewGameSettings& settings);
// The new-game choices every opening of the main menu starts from: the tuning block's year, town
// and class, the login name (else a drawn English officer's name) and a drawn ship name.
void Menu_ResetNewGameSettings();
// One of the first 64 English ship names, drawn.
std::string Menu_DrawShipName();
// Removes the town damage files of towns 0..79; a missing file is no error.
void Menu_DeleteTownDamageFiles();

// Where the default captain name comes from; tests replace it.
extern std::string (*gMenuLoginName)();

int Menu_BackdropHandler(UiEvent* event);
int Menu_MainMenuHandler(UiEvent* event);
int Menu_QuitBoxHandler(UiEvent* event);
int Menu_CreditsBoxHandler(UiEvent* event);

// The "Quitter" element of the main menu.
constexpr int kMainMenuQuitId = 3;
// The quit box's height for a text of the given wrapped height: the text and 42 pixels, at least 93.
int32_t Menu_QuitBoxHeight(int32_t textHeight);
