#include "seamap/sail_screen.h"

#include "engine/shell/app_shell.h"
#include "runtime/clock.h"
#include "runtime/screen_fade.h"

WorldObject* gSailSelectedFleet = nullptr;
SpriteBank* gSailScreenBank = nullptr;
AnimBank* gSailingAnims = nullptr;
AnimBank* gSailMountainAnims = nullptr;
AnimBank* gSailTownIconAnims = nullptr;
ClipRect gSailViewRect;
UiWindow* gSailFoodPopup = nullptr;
UiWindow* gSailEscortPopup = nullptr;
UiWindow* gSailInfoPopup = nullptr;
UiWindow* gSurrenderWindow = nullptr;

// The sailing screen is not drawn yet: entering it sets the screen's state only.
void Sail_Enter() {
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    gSceneMode = 2;
    gScreenId = SCREEN_SAILING;
    gFrameRate = 20;
    Flags_Set(FLAG_MULTI_STEP | FLAG_FOLLOW_FOCUS);
    Flags_Clear(FLAG_NO_SAVE);
    Screen_FadeOutAndClear();
}

void Sail_ShowFreeSailing() {}
