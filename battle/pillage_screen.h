#pragma once
// The victory screen.
#include <cstdint>

void Pillage_ScreenInit();
// Stores 0 at the address (the render lists are emptied with it).
void Pillage_ZeroInt(int32_t* value);
