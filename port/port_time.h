#pragma once
// Waiting in port and what the days bring.
#include <cstdint>

// Others may dig up the player's buried treasure: a chance of n.
void Treasure_LoseToOthers(int32_t n);
