#include "battle/battle_screen.h"

#include "engine/shell/app_shell.h"
#include "runtime/clock.h"
#include "runtime/object_update.h"
#include "runtime/overlay_anim.h"

#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "runtime/screen_fade.h"

namespace {
// The world and the overlays the ships hold; nothing is drawn yet.
void BattleStep() {
    Obj_UpdateAll();
    Fx_TickOverlays();
}
}  // namespace

// The battle screen is not drawn yet: entering it sets the screen's state and steps the world.
void Battle_ScreenInit() {
    Sys_SetScreenRoutines(nullptr, BattleStep, nullptr);
    gSceneMode = 3;
    gScreenId = SCREEN_BATTLE;
    gFrameRate = 20;
    Flags_Set(FLAG_MULTI_STEP | FLAG_BATTLE_PANEL_EXPANDED);
    Flags_Clear(FLAG_NO_SAVE);
    Screen_FadeOutAndClear();
}

// The battle screen has no windows yet.
void Battle_BlockWindows() {}

int Battle_ScreenHandler(UiEvent* event) {
    if (event->code == UIEV_ACTIVATED && event->element && event->element->id == kFollowButtonId)
        Flags_Toggle(FLAG_FOLLOW_FOCUS);
    return 0;
}

bool Battle_IsLandingPointMarked(int32_t) { return false; }

void Battle_SelectLandingGroup(int32_t) {}
