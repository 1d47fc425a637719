#pragma once
// The victory screen.
#include <cstdint>

void Pillage_ScreenInit();

// The AI flag the victory screen sets on the struck ships it has dealt with (the fleet AI keeps
// 0x80000000 for its unknown-type report).
constexpr uint32_t kAiFlagPillaged = 0x100000;
