#include "battle/battle_later_windows.h"

#include "battle/battle_dialogs.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/clock.h"

namespace {
int CloseOnRelease(UiEvent* event) {
    const bool button = event->code == UIEV_RELEASED && event->element && event->element->id > 0;
    if (!button && event->code != UIEV_CLOSE_REQUEST) return 0;
    Ui_CloseWindow(event->window);
    if (gSceneMode == 0) Battle_ResumeFromDialog();
    return 0;
}
}  // namespace

int Battle_LandDeploymentHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_Deploy1Handler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_Deploy2Handler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_SelectOfficerHandler(UiEvent* event) { return CloseOnRelease(event); }
