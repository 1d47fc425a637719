#pragma once
// The choices of the new-game pages, kept as the saved game stores them until the pages that
// fill them are built.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kNewGameSettingsSize = 132;
extern std::array<uint8_t, kNewGameSettingsSize> gNewGameSettings;
