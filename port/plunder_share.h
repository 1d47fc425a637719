#pragma once
// The share-out of plunder among captain, officers and men.
#include <cstdint>

// One man's share of the plunder now held; stored in gPlunderShare.
uint32_t Plunder_ComputeShare();
