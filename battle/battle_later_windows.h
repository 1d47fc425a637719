#pragma once
// The handlers of the battle screen's command windows and dialogs whose contents are still to
// come. Until then each one closes its window when one of its buttons is released or its close box
// asks, giving the battle back if it stood still for the window.
struct UiEvent;

int Battle_LandDeploymentHandler(UiEvent* event);
int Battle_Deploy1Handler(UiEvent* event);
int Battle_Deploy2Handler(UiEvent* event);
int Battle_SelectOfficerHandler(UiEvent* event);
