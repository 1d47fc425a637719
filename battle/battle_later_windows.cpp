/*
 * Gives sixteen battle windows one shared handler, CloseOnRelease. It closes its window when an
 * element with a positive id is released or when the window asks to close. If gSceneMode is 0 at
 * that moment, it then calls Battle_ResumeFromDialog after the close. It returns 0 on every event,
 * including the ones it acts on.
 */
#include "battle/battle_later_windows.h"

#include "battle/battle_dialogs.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/clock.h"

namespace {
int CloseOnRelease(UiEvent* event) {
    // A release with no element, or over an element whose id is 0 or less, does not close the
    // window.
    const bool button = event->code == UIEV_RELEASED && event->element && event->element->id > 0;
    if (!button && event->code != UIEV_CLOSE_REQUEST) return 0;
    Ui_CloseWindow(event->window);
    if (gSceneMode == 0) Battle_ResumeFromDialog();
    return 0;
}
}  // namespace

int Battle_OfficerCommandsHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_PirateCommandsHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_OfficerCommands2Handler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_BuildingAttackHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_OfferTermsHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_TermsGoodsHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_EnvoyHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_SurrenderSummaryHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_MenAshoreConfirmHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_ReleaseAndLeaveConfirmHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_PressMenHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_ReleaseAndLeaveConfirm2Handler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_TreasureChestHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_SurrenderedHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_PrisonerHandler(UiEvent* event) { return CloseOnRelease(event); }
int Battle_AttachCannonHandler(UiEvent* event) { return CloseOnRelease(event); }
