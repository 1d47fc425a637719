#include "port/port_screen.h"

#include "engine/shell/app_shell.h"
#include "runtime/screen_fade.h"

int32_t gPortRumourSelector = -1;
UiWindow* gPortWindow = nullptr;

// The port screen is not drawn yet: entering it sets the screen's state only.
void Port_ScreenInit() {
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    gScreenId = SCREEN_PORT;
    gFrameRate = 60;
    Flags_Clear(FLAG_MULTI_STEP | FLAG_NO_SAVE);
    Screen_FadeOutAndClear();
}
