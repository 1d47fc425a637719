#pragma once
// One step of the battle screen, its restore after lost surfaces and the state of its
// screen-change buttons.
#include <cstdint>

// "BattleScreen"'s screen-change buttons: to the sea map, to the crow's nest, to a safe port.
constexpr int32_t kBattleMapButton = 12;
constexpr int32_t kBattleCrowsNestButton = 13;
constexpr int32_t kBattlePortButton = 14;

// The screen's step (gScreenStep): the world while the battle runs, the keys, the status texts,
// the wind arrow and what the mouse points at.
void Battle_ScreenFrame();
// After the display's surfaces were lost: the radar's land pictures come back and the ground is
// drawn again.
void Battle_ScreenRestore();
// The screen-change buttons: none while an enemy is close to the fleet or men are ashore; the sea
// map while no enemy is in sight, the crow's nest, and the port beside a town.
void Battle_UpdateScreenButtons();

// Right and Left steer the followed ship of the player's; without follow the four arrows scroll.
void Battle_SteerByKeys();
// Every 16th step with Tab held: the focus moves along the fleet (back with Shift), or to the
// flagship, followed, when the view did not follow one of the player's ships.
void Battle_CycleFocusByTab();
// Every 256th step: when the town nearest the view is another, its scene replaces the loaded one.
// The swap runs here on the main thread, so no step or drawing ever sees half a town.
void Battle_StreamTown();
// The town nearest the view's goal within the scene's reach, -1 for none.
int32_t Battle_NearestSceneTown();
