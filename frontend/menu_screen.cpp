#include "frontend/menu_screen.h"

#include "engine/shell/app_shell.h"

// The menu is not drawn yet: entering it sets the screen's state only.
void Menu_ScreenInit() {
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    gScreenId = SCREEN_STARTUP;
    gFrameRate = 60;
    Flags_Set(FLAG_NO_SAVE);
    Flags_Clear(FLAG_SCREEN_SWITCH);
}
