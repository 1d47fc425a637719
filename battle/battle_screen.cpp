#include "battle/battle_screen.h"

#include "engine/shell/app_shell.h"
#include "runtime/screen_fade.h"

// The battle screen is not drawn yet: entering it sets the screen's state only.
void Battle_ScreenInit() {
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    gScreenId = SCREEN_BATTLE;
    gFrameRate = 20;
    Flags_Set(FLAG_MULTI_STEP | FLAG_BATTLE_PANEL_EXPANDED);
    Flags_Clear(FLAG_NO_SAVE);
    Screen_FadeOutAndClear();
}

// The battle screen has no windows yet.
void Battle_BlockWindows() {}
