#include "frontend/credits_screen.h"

#include "engine/shell/app_shell.h"
#include "runtime/screen_fade.h"

void Credits_ScreenInit() {
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    gScreenId = SCREEN_CREDITS;
    Screen_FadeOutAndClear();
}
