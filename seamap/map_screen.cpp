#include "seamap/map_screen.h"

#include "engine/shell/app_shell.h"
#include "runtime/screen_fade.h"

SpriteBankEntry* gMapMarkerEntry = nullptr;

// The sea map is not drawn yet: entering it sets the screen's state only.
void Map_Enter() {
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    gScreenId = SCREEN_SEA_MAP;
    gFrameRate = 20;
    Flags_Set(FLAG_MULTI_STEP);
    Flags_Clear(FLAG_NO_SAVE);
    Screen_FadeOutAndClear();
}
