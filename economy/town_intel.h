#pragma once
// What the player learns of a place he hears of or leaves: its intelligence taken anew as of now.
#include <cstdint>

// Marks the place's intelligence valid and fills it from this year's records (goods in and out,
// size, wealth and attitude classes, nation, the year's icon, the governor); places 0..84 only.
void Town_RefreshIntel(uint32_t town);
