/*
 * Holds the new-game choices as one zero-filled block of kNewGameSettingsSize bytes.
 */
#include "frontend/new_game_settings.h"

std::array<uint8_t, kNewGameSettingsSize> gNewGameSettings{};
