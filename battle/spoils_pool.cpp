#include "battle/spoils_pool.h"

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
