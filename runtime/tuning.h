#pragma once
// The game-balance values. Only the settings the options file keeps are here so far.
#include <cstdint>

struct TuningBlock {
    uint32_t scrollSpeed = 512;
    uint8_t messageSpeed = 2;
    uint8_t soundOn = 1;
};

extern TuningBlock gTuning;
