#include "seamap/sea_screen_state.h"

std::array<uint8_t, kSailFlagBoxSize * kSailFlagBoxCount> gSailFlagBoxes{};
