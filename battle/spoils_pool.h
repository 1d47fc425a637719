#pragma once
// The quay's pool of men, persons, boats, arms, money and goods (gDockPool). The saved game needs
// its words and its person lists; sharing the pool out over a fleet comes with the victory screen.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/object_ref.h"

constexpr size_t kSpoilsWordsSize = 244;  // the pool's record, lists excluded
constexpr size_t kSpoilsGoodCount = 14;

struct SpoilsPool {
    std::vector<ObjRef> people;          // LandUnit persons: officers, passengers, prisoners
    std::vector<ObjRef> missionPersons;  // MissionPerson objects
    int32_t officers = 0;
    int32_t passengers = 0;
    int32_t prisoners = 0;
    int32_t missionPersonCount = 0;
    std::array<uint32_t, 7> menAndArms{};  // troops, gunners, sailors, cannons, muskets, pistols, grenades
    float munitions = 0;
    int32_t boatCount = 0;
    float load = 0;
    uint32_t pesos = 0;
    std::array<float, kSpoilsGoodCount> goods{};
    // Words no routine names yet, at offsets 56, 128 and 172: reserved.
};
extern SpoilsPool gDockPool;

// Empties the pool (flags 0: everything).
void Spoils_Reset(SpoilsPool& pool, uint32_t flags);
