/*
 * Defines the shared flag word, starting with every bit clear.
 */
#include "engine/core/flags.h"

std::atomic<uint32_t> gFlags{0};
