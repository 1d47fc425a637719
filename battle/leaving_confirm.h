#pragma once
// The screen-change confirmation ("LeavingConfirm") of the sea map, sailing, battle and port
// screens, opened by Screen_OpenLeavingConfirm with a target screen and a reason.
struct UiEvent;

// The full dialog comes with the battle screen's dialogs: until then its first button enters the
// target screen behind a black fade and the second, or a close request, closes it.
int Battle_LeavingConfirmHandler(UiEvent* event);
