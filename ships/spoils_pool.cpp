#include "ships/spoils_pool.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "runtime/tuning.h"
#include "runtime/world_object.h"

SpoilsPool gDockPool;

// The pools keep counts only so far, so every reset empties them whole.
void Spoils_Reset(SpoilsPool& pool, uint32_t) { pool = SpoilsPool{}; }

void Spoils_AddMissionPerson(SpoilsPool& pool, WorldObject* person) {
    if (!person) return;
    pool.missionPersons.push_back(Obj_MakeRef(person));
    ++pool.missionPersonCount;
}

void Spoils_FreeMissionPersons(SpoilsPool& pool) {
    for (const ObjRef& ref : pool.missionPersons) {
        if (WorldObject* person = Obj_Resolve(ref)) Obj_Destroy(person);
    }
    pool.missionPersons.clear();
    pool.missionPersonCount = 0;
}

uint32_t Spoils_CountAll(const SpoilsPool& pool) {
    uint64_t count = pool.people.size() + pool.missionPersons.size();
    for (uint32_t word : pool.MenAndArms()) count += word;
    count += static_cast<uint64_t>(std::max(0, pool.boatCount)) + pool.pesos + (pool.munitions > 0 ? 1 : 0);
    for (float tons : pool.goods) count += tons > 0 ? 1 : 0;
    return static_cast<uint32_t>(std::min<uint64_t>(count, UINT32_MAX));
}

float Spoils_TotalWeight(const SpoilsPool& pool) {
    const float men =
        static_cast<float>(pool.troops) + static_cast<float>(pool.gunners) + static_cast<float>(pool.sailors);
    float weight = men * static_cast<float>(gTuning.manWeight) +
                   static_cast<float>(pool.cannons) * static_cast<float>(gTuning.gunWeight) +
                   static_cast<float>(pool.muskets) * static_cast<float>(gTuning.musketWeight) +
                   static_cast<float>(pool.pistols) * static_cast<float>(gTuning.pistolWeight) +
                   static_cast<float>(pool.grenades) * static_cast<float>(gTuning.grenadeWeight) + pool.munitions +
                   static_cast<float>(pool.boatCount) * static_cast<float>(gTuning.boatWeight);
    for (size_t good = 0; good < pool.goods.size(); ++good)
        if (good != 12) weight += pool.goods[good] * 2048.0f;  // jewels weigh nothing
    return weight;
}
void Spoils_Distribute(SpoilsPool&, ShipObject*, uint32_t) {}
