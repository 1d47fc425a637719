#pragma once
// Asking to leave the battle screen once the fight is over.
#include <cstdint>

// Asks through the screen-change confirmation whether to go back to the sea map (target 1, the
// only one it takes), or to the sailing screen when the lookout still reports a fleet. Nothing
// while the flagship has an engaging enemy near or a next screen is already set.
void Battle_LeaveToMap(int32_t target);
