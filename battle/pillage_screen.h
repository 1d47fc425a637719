#pragma once
// The victory screen.

void Pillage_ScreenInit();

#include <cstdint>
// The AI flag the victory screen sets on the struck ships it has dealt with.
constexpr uint32_t kAiFlagPillaged = 0x80000000;
