#pragma once
// A new campaign: the screen init routine that clears the old campaign, builds the player's
// flagship and the world of the start year from the new-game pages' choices and opens the sea map.
#include <cstdint>

#include "runtime/new_game_settings.h"

constexpr uint8_t kNoNation = 7;
constexpr int32_t kStartStandingAdjustment = 15;

// The screen init routine (stored in gNextScreenInit) that starts a campaign from gNewGameSettings.
void Screen_NewGame();
