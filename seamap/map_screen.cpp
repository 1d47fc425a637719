#include "seamap/map_screen.h"

#include "engine/shell/app_shell.h"
#include "runtime/clock.h"
#include "runtime/loading_screen.h"

SpriteBankEntry* gMapMarkerEntry = nullptr;

namespace {
// The sea map draws nothing yet; its step keeps the main loop's steps, and so the clock, running.
void Map_Step() {}
}  // namespace

// The sea map is not drawn yet: entering it sets the screen's state only.
void Map_Enter() {
    gSceneMode = 0;
    Sys_SetScreenRoutines(nullptr, Map_Step, nullptr);
    gScreenId = SCREEN_SEA_MAP;
    gFrameRate = 20;
    Flags_Set(FLAG_MULTI_STEP);
    Flags_Clear(FLAG_NO_SAVE);
    Screen_FadeOutAndClear();
}
