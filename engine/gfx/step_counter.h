#pragma once
// The main loop counts its steps here; drawing reads the count for blinks and animation phases.
#include <atomic>
#include <cstdint>

extern std::atomic<uint64_t> gStepCounter;
