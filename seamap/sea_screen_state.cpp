#include "seamap/sea_screen_state.h"

std::array<uint8_t, kSeaPanelBlockSize> gSeaPanelBlock{};
std::array<uint8_t, kSailFlagBoxSize * kSailFlagBoxCount> gSailFlagBoxes{};
