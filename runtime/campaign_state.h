#pragma once
// The parts of the campaign state that the ship code reads and writes so far.
#include <cstdint>

struct WorldObject;

// The player's flagship: the first ship of the player's fleet.
extern WorldObject* gPlayerFlagship;
// The scene sub-state the ship routines dispatch on: 0 a modal pop-up is open, 1 sea map,
// 2 sailing screen, 3 battle screen.
extern uint8_t gSceneMode;
