#pragma once
// The handler of the battle screen's root window: the screen's buttons, the radar and ticker
// presses, the mouse in the world view and the buttons of the unit pop-ups. Mouse events reach it
// on the input thread under gUiLock; the F key sends it an activation of the follow button.
#include <cstdint>

struct UiEvent;

// The element of the screen's root window that follows the focus.
constexpr int32_t kFollowButtonId = 23;

int Battle_ScreenHandler(UiEvent* event);
// The click of the screen's buttons, at the mouse.
void Battle_Click(const UiEvent* event);
