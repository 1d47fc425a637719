#pragma once
// The share-out of plunder at the end of a voyage.
#include <cstdint>

// Pesos each man received at the last share-out; a resumed career keeps more men the higher it was.
extern uint32_t gPlunderShare;
