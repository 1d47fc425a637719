#pragma once
// The screen-change confirmation ("LeavingConfirm") of the sea map, sailing and battle screens,
// opened by Screen_OpenLeavingConfirm with a target screen and a reason.
struct UiEvent;

// Element 1 pictures the target, 2 asks the question of the reason, 3 and 4 answer it (Enter or Y,
// Esc or N). While it asks, the screen is paused by its own means and the scene stands still. "Oui"
// enters the target screen behind a black fade, landing a fleet that lies in port when the target
// is the battle, or hands it to the screen's own leaving step where it has one; "Non", or a close
// request, gives the screen back as it was.
int Battle_LeavingConfirmHandler(UiEvent* event);
