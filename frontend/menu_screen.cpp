#include "frontend/menu_screen.h"

#include "engine/gfx/draw.h"
#include "engine/shell/app_shell.h"
#include "runtime/screen_fade.h"
#include "engine/shell/display.h"
#include "runtime/new_game.h"

UiWindow* gActivePanel = nullptr;
UiWindow* gMainMenuPanel = nullptr;

namespace {
// The menu is not drawn yet: each frame starts black, so windows and the cursor leave no trail.
void MenuStep() { Gfx_ClearSurface(gBackBuffer, 0); }
}  // namespace

void Menu_ScreenInit() {
    Sys_SetScreenRoutines(nullptr, MenuStep, nullptr);
    gScreenId = SCREEN_STARTUP;
    gFrameRate = 60;
    Flags_Set(FLAG_NO_SAVE);
    Flags_Clear(FLAG_SCREEN_SWITCH);
    Screen_FadeOutAndClear();
}

void Menu_StartNewGame(const NewGameSettings& settings) {
    gNewGameSettings = settings;
    gNextScreenInit = Screen_NewGame;
}
