#pragma once
// Leaving the battle screen: asking once the fight is over, and going behind a fade to black.
#include <cstdint>

// Asks through the screen-change confirmation whether to go back to the sea map (target 1, the
// only one it takes), or to the sailing screen when the lookout still reports a fleet. Nothing
// while the flagship has an engaging enemy near or a next screen is already set.
void Battle_LeaveToMap(int32_t target);

// The sea map's init becomes the next screen's; the switch waits for the fade to black.
void Battle_GoToSeaMap();
// The victory screen's init becomes the next screen's; the switch waits for the fade to black.
void Battle_GoToVictoryScreen();
