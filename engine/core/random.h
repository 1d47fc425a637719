#pragma once
// The game's one random generator: the C library's linear congruential generator, so that the
// sequence of draws behaves as the game's tuning expects. Values are 0..32767.
#include <cstdint>

void Rand_Seed(uint32_t seed);
int Rand_Next();
