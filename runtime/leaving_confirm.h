#pragma once
// The screen-change confirmation ("LeavingConfirm") of the sea map, sailing, battle and port
// screens, opened by Screen_OpenLeavingConfirm with a target screen and a reason.
struct UiEvent;

// On opening it asks the question of the reason in element 2 and captions the answers 3 and 4.
// The full dialog comes with the battle screen's dialogs: until then the yes button (3) enters the
// target screen behind a black fade and the no button (4), or a close request, closes it.
int Battle_LeavingConfirmHandler(UiEvent* event);
