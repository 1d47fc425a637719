#pragma once
// Sets the town fields that ship-side economy code reads, from tests that also see the ship
// record (the two headers cannot meet in one file).
#include <array>
#include <cstdint>

void TownSetup_Reset();
void TownSetup_Place(uint8_t town, int32_t dockNode, int32_t x, int32_t y);
void TownSetup_Attitude(uint8_t town, int8_t base, int8_t adjust);
void TownSetup_PlayConsum(const std::array<uint8_t, 4>& amounts);
