#pragma once
// The quay's pool of men, persons, boats, arms, money and goods (gDockPool). The saved game needs
// its words and its person lists; sharing the pool out over a fleet comes with the victory screen.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/object_ref.h"

struct WorldObject;
struct ShipObject;

constexpr size_t kSpoilsWordsSize = 244;  // the pool's record, lists excluded
constexpr size_t kSpoilsGoodCount = 14;

struct SpoilsPool {
    std::vector<ObjRef> people;          // LandUnit persons: officers, passengers, prisoners
    std::vector<ObjRef> missionPersons;  // MissionPerson objects
    int32_t officers = 0;
    int32_t passengers = 0;
    int32_t prisoners = 0;
    int32_t missionPersonCount = 0;
    // Men and arms, in the order the saved game keeps them.
    uint32_t troops = 0;
    uint32_t gunners = 0;
    uint32_t sailors = 0;
    uint32_t cannons = 0;
    uint32_t muskets = 0;
    uint32_t pistols = 0;
    uint32_t grenades = 0;
    float munitions = 0;  // 1/2048 ton
    int32_t boatCount = 0;
    float load = 0;
    uint32_t pesos = 0;
    std::array<float, kSpoilsGoodCount> goods{};  // tons
    // Words no routine names yet, at offsets 56, 128 and 172: reserved.

    // The men and arms words in their saved order.
    std::array<uint32_t*, 7> MenAndArms() {
        return {&troops, &gunners, &sailors, &cannons, &muskets, &pistols, &grenades};
    }
    std::array<uint32_t, 7> MenAndArms() const {
        return {troops, gunners, sailors, cannons, muskets, pistols, grenades};
    }
};
// The quay's pool: what the player keeps ashore in port.
extern SpoilsPool gDockPool;

// Empties the pool; flags 0 empties everything, persons included.
void Spoils_Reset(SpoilsPool& pool, uint32_t flags);
// Appends a mission person to the pool and counts it.
void Spoils_AddMissionPerson(SpoilsPool& pool, WorldObject* person);
// Destroys the pool's mission persons still alive and empties its list of them.
void Spoils_FreeMissionPersons(SpoilsPool& pool);
// Everything the pool holds, counted: persons, men, arms, boats, pesos and goods; 0 when empty.
uint32_t Spoils_CountAll(const SpoilsPool& pool);
// The pool's weight in 1/2048 ton: men by the man weight, arms, munitions and boats by their
// weights, goods but jewels by their tons.
float Spoils_TotalWeight(const SpoilsPool& pool);
// Shares the pool out over the fleet of the ship, the kinds of the mask (28 bits, one a kind).
// Sharing comes with the victory screen: until then nothing moves.
void Spoils_Distribute(SpoilsPool& pool, ShipObject* ship, uint32_t kinds);
