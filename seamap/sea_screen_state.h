#pragma once
// The sailing screen's flag boxes, which a saved game carries as they stand until that panel is
// built.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kSailFlagBoxSize = 200;
constexpr size_t kSailFlagBoxCount = 5;

extern std::array<uint8_t, kSailFlagBoxSize * kSailFlagBoxCount> gSailFlagBoxes;

// The flag a box shows next: 0..11 a flag animation, -1 nothing pending, -2 lower the flag.
int32_t Sail_FlagBoxPending(int box);
void Sail_SetFlagBoxPending(int box, int32_t value);
