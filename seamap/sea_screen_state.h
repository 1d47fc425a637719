#pragma once
// State blocks of the sea-map panel and the sailing screen's flag boxes that a saved game carries
// as they stand until those panels are built: the panel's 104 bytes begin with gLookoutMode.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kSeaPanelBlockSize = 104;
constexpr size_t kSailFlagBoxSize = 200;
constexpr size_t kSailFlagBoxCount = 5;

extern std::array<uint8_t, kSeaPanelBlockSize> gSeaPanelBlock;
extern std::array<uint8_t, kSailFlagBoxSize * kSailFlagBoxCount> gSailFlagBoxes;
