#include "seamap/map_screen.h"

#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/video/advisor.h"
#include "runtime/clock.h"
#include "runtime/object_update.h"
#include "runtime/screen_fade.h"
#include "seamap/sail_screen.h"

SpriteBankEntry* gMapMarkerEntry = nullptr;
AnimBank* gMapShipAnims = nullptr;
int16_t gRouteLandingPlace = 0;

namespace {
// The sea map draws nothing yet; its step keeps the main loop's steps, and so the clock, running.
void Map_Step() {}
}  // namespace

// The sea map is not drawn yet: entering it sets the screen's state only.
void Map_Enter() {
    // A saved game's screen is entered over the world it restored, scene mode included.
    if (!Flags_Any(FLAG_RESTORING_SAVE)) gSceneMode = 0;
    Sys_SetScreenRoutines(nullptr, Map_Step, nullptr);
    gScreenId = SCREEN_SEA_MAP;
    gFrameRate = 20;
    Flags_Set(FLAG_MULTI_STEP);
    Flags_Clear(FLAG_NO_SAVE);
    Screen_FadeOutAndClear();
}

void Map_StepUntilClipsDone() {
    Obj_UpdateAll();
    if (!Advisor_IsIdle() || gNextScreenInit.load()) return;
    Pal_FillRange(gFadeTarget, 0, 255, 0);
    Screen_StartFade(15);
    Flags_Set(FLAG_FADING_OUT);
    gNextScreenInit = Sail_Enter;
}
