#pragma once
// The battle screen.
#include <cstdint>

#include "runtime/screen_state.h"

// Enters the battle screen; while a saved game is restored it keeps the restored selection, ships'
// battle state, radar scale, camera and town scene.
void Battle_ScreenInit();
// Leaves it: settles the battle and frees the screen. Under a load's teardown it frees only.
void Battle_ScreenExit();
// The world is torn down (a new game or a load): the next unit picks forget the world's objects.
void Battle_ResetWorldState();
// Every ship's pending pesos and jewels go aboard for good (its pesos and jewel cargo).
void Battle_BankPendingLoot();
// Makes the screen's root window and its second window ignore the mouse (the career has ended).
void Battle_BlockWindows();
