#include "runtime/save_ids.h"

#include <algorithm>
#include <optional>

#include "runtime/behaviour.h"
#include "runtime/behaviour_save.h"
#include "runtime/world_object.h"

namespace {
std::optional<std::vector<std::pair<int32_t, WorldObject*>>> gIdTable;

int32_t NumberRing(WorldObject* head, int32_t count, int32_t firstId, uint32_t* recordCount) {
    WorldObject* object = head;
    int32_t i = 0;
    for (; object && i < count; ++i, object = object->next) {
        object->saveId = firstId + i;
        Behav_NumberNodes(&object->root);
        object->root.serial = gBehaviourSerial++;
        if (object->type != OBJ_MAP_MARKER) ++*recordCount;
    }
    return i;
}

WorldObject* FindInRing(int32_t id) {
    WorldObject* object = gActiveObjects;
    for (int32_t i = 0; object && i < gActiveCount; ++i, object = object->next) {
        if (object->saveId == id) return object;
    }
    return nullptr;
}
}  // namespace

SaveNumbering Save_NumberObjects() {
    SaveNumbering numbering;
    gBehaviourSerial = 0;
    numbering.activeCount = NumberRing(gActiveObjects, gActiveCount, 0, &numbering.recordCount);
    numbering.carriedCount =
        NumberRing(gCarriedObjects, gCarriedCount, numbering.activeCount, &numbering.recordCount);
    return numbering;
}

void SaveIds_Install(std::vector<std::pair<int32_t, WorldObject*>> table) {
    std::sort(table.begin(), table.end());
    gIdTable = std::move(table);
}

void SaveIds_Clear() { gIdTable.reset(); }

WorldObject* Save_ObjectFromId(int32_t id) {
    if (id < 0) return nullptr;
    if (!gIdTable) return FindInRing(id);
    const auto found = std::lower_bound(gIdTable->begin(), gIdTable->end(), std::pair<int32_t, WorldObject*>{id, nullptr});
    return found != gIdTable->end() && found->first == id ? found->second : nullptr;
}
