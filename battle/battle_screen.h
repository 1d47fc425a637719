#pragma once
// The battle screen.
#include <cstdint>

#include "runtime/screen_state.h"

struct UiEvent;
// Enters the battle screen; while a saved game is restored it keeps the restored selection, ships'
// battle state, radar scale, camera and town scene.
void Battle_ScreenInit();
// Leaves it: settles the battle and frees the screen. Under a load's teardown it frees only.
void Battle_ScreenExit();
// Makes the screen's root window and its second window ignore the mouse (the career has ended).
void Battle_BlockWindows();

// The element of the screen's root window that follows the focus ship.
constexpr int32_t kFollowButtonId = 23;
// The handler of the battle screen's root window: an activation of the follow button toggles
// FLAG_FOLLOW_FOCUS.
int Battle_ScreenHandler(UiEvent* event);
// Whether landing place 0..11 is marked in the current town (none are yet).
bool Battle_IsLandingPointMarked(int32_t group);
// Selects the men of a landing group and centres the view on them.
void Battle_SelectLandingGroup(int32_t group);
