#pragma once
// The quay's pool of what the player keeps ashore. The battle screen's pool handling has not
// landed: the pool holds its counts and can be emptied.
#include <array>
#include <cstdint>

struct SpoilsPool {
    int32_t pesos = 0;
    int32_t sailors = 0;
    int32_t gunners = 0;
    int32_t troops = 0;
    int32_t cannons = 0;
    std::array<float, 14> goods{};
};

extern SpoilsPool gDockPool;

// Empties the pool (flags 0: everything).
void Spoils_Reset(SpoilsPool& pool, uint32_t flags);
