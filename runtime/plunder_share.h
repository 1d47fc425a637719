#pragma once
// The share-out of plunder at the end of a voyage.
#include <cstdint>

// Pesos each man received at the last share-out; a resumed career keeps more men the higher it was.
extern uint32_t gPlunderShare;
// One man's share of the plunder now held, stored in gPlunderShare (the port computes it; the
// logbook shows it).
uint32_t Plunder_ComputeShare();
