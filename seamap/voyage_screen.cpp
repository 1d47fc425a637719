#include "seamap/voyage_screen.h"

#include "engine/shell/app_shell.h"
#include "runtime/screen_fade.h"

int16_t gVoyageTown = -1;
int32_t gVoyageText = 0;

namespace {
void Voyage_Exit() { Flags_Clear(FLAG_NO_ADVISOR); }
}  // namespace

// The voyage screen is not drawn yet: entering it sets the screen's state only.
void Voyage_Enter() {
    Sys_SetScreenRoutines(Voyage_Exit, nullptr, nullptr);
    gScreenId = SCREEN_VOYAGE;
    gFrameRate = 60;
    Flags_Set(FLAG_MULTI_STEP | FLAG_NO_SAVE | FLAG_NO_ADVISOR);
    Screen_FadeOutAndClear();
}
