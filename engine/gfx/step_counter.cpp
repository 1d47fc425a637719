/*
 * Defines the one shared step count, which starts at zero.
 */
#include "engine/gfx/step_counter.h"

std::atomic<uint64_t> gStepCounter{0};
