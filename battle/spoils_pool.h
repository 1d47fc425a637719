#pragma once
// Pools of men, arms, goods and money kept off the ships: the quay's pool ashore, and the pools of
// the victory screen.
#include <array>
#include <cstdint>
#include <vector>

#include "runtime/object_ref.h"

struct WorldObject;

struct SpoilsPool {
    int32_t officers = 0;
    int32_t passengers = 0;
    int32_t prisoners = 0;
    int32_t missionPersons = 0;
    int32_t troops = 0;
    int32_t gunners = 0;
    int32_t sailors = 0;
    int32_t cannons = 0;
    int32_t muskets = 0;
    int32_t pistols = 0;
    int32_t grenades = 0;
    float munitions = 0.0f;  // 1/2048 ton
    int32_t rowingBoats = 0;
    int32_t pesos = 0;
    std::array<float, 14> goods{};  // tons
    std::vector<ObjRef> missionPersonList;
};

// The quay's pool: what the player keeps ashore in port.
extern SpoilsPool gDockPool;

// Empties the pool; flags 0 empties everything, persons included.
void Spoils_Reset(SpoilsPool& pool, uint32_t flags);
// Appends a mission person to the pool and counts it.
void Spoils_AddMissionPerson(SpoilsPool& pool, WorldObject* person);
// Destroys the pool's mission persons still alive and empties its list of them.
void Spoils_FreeMissionPersons(SpoilsPool& pool);
