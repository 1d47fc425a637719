/*
 * A shared linear congruential generator, seeded with 1 until Rand_Seed is called. Each call
 * returns bits 16 to 30 of the new state, 0..32,767.
 */
#include "engine/core/random.h"

#include <atomic>

namespace {
std::atomic<uint32_t> gRandState{1};
}

void Rand_Seed(uint32_t seed) { gRandState.store(seed); }

int Rand_Next() {
    uint32_t state = gRandState.load();
    uint32_t next;
    do {
        next = state * 214013u + 2531011u;
    } while (!gRandState.compare_exchange_weak(state, next));
    return static_cast<int>((next >> 16) & 0x7FFF);
}
