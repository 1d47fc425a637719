/*
 * Handles the screen-change confirmation. A release of element 1 closes the window and, when
 * gScreenChangeTarget is the sea map, sailing, battle or port screen, starts a black fade with
 * FLAG_FADING_OUT set and leaves that screen's init routine in gNextScreenInit. A release of
 * element 2, or a close request, only closes the window; every other event returns 0 unhandled.
 */
#include "battle/leaving_confirm.h"

#include "engine/core/flags.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign_screen.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"

namespace {
// The confirmation leads only to these four screens; any other target switches nowhere.
ScreenRoutine TargetInit(int32_t target) {
    switch (target) {
        case SCREEN_SEA_MAP:
        case SCREEN_SAILING:
        case SCREEN_BATTLE:
        case SCREEN_PORT: return Screen_InitRoutine(static_cast<uint32_t>(target));
        default: return nullptr;
    }
}
}  // namespace

int Battle_LeavingConfirmHandler(UiEvent* event) {
    const bool yes = event->code == UIEV_RELEASED && event->element && event->element->id == 1;
    const bool no = event->code == UIEV_CLOSE_REQUEST ||
                    (event->code == UIEV_RELEASED && event->element && event->element->id == 2);
    if (!yes && !no) return 0;
    Ui_CloseWindow(event->window);
    if (!yes) return 1;
    if (ScreenRoutine init = TargetInit(gScreenChangeTarget)) {
        // All 256 fade-target entries are set to 0 before the fade starts.
        Pal_FillRange(gFadeTarget, 0, 255, 0);
        Screen_StartFade(15);
        Flags_Set(FLAG_FADING_OUT);
        gNextScreenInit = init;
    }
    return 1;
}
