#pragma once
// The sailing screen's flag boxes, which a saved game carries as they stand until that panel is
// built.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kSailFlagBoxSize = 200;
constexpr size_t kSailFlagBoxCount = 5;

extern std::array<uint8_t, kSailFlagBoxSize * kSailFlagBoxCount> gSailFlagBoxes;
