/*
 * Gives objects their save ids before a write and resolves stored ids back to objects during a
 * read. Writing numbers the active ring and then the carried ring, and the reader installs a
 * sorted table and clears it afterwards. Lookups use that table while it is installed; otherwise
 * they scan the active ring.
 */
#include "runtime/save_ids.h"

#include <algorithm>
#include <optional>

#include "runtime/behaviour.h"
#include "runtime/behaviour_save.h"
#include "runtime/world_object.h"

namespace {
// While this is empty, lookups scan the active ring.
std::optional<std::vector<std::pair<int32_t, WorldObject*>>> gIdTable;

// Markers are not written: they get -1 and no serials, so that the ids are the records'
// positions in the file.
int32_t NumberRing(WorldObject* head, int32_t count, int32_t firstId) {
    WorldObject* object = head;
    int32_t next = firstId;
    // Stops after count objects or at a null next pointer, whichever comes first.
    for (int32_t i = 0; object && i < count; ++i, object = object->next) {
        object->saveId = -1;
        if (object->type == OBJ_MAP_MARKER) continue;
        object->saveId = next++;
        // Nodes are numbered before the root's serial is taken, so the root follows its children.
        Behav_NumberNodes(&object->root);
        object->root.serial = gBehaviourSerial++;
    }
    // Returns the number of ids handed out. For example, five objects including one marker get ids
    // 0..3, and the function returns 4.
    return next - firstId;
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
    // Serials restart at 0 for each save. Carried ids continue right after the active ones.
    gBehaviourSerial = 0;
    numbering.activeCount = NumberRing(gActiveObjects, gActiveCount, 0);
    numbering.carriedCount = NumberRing(gCarriedObjects, gCarriedCount, numbering.activeCount);
    numbering.recordCount = static_cast<uint32_t>(numbering.activeCount + numbering.carriedCount);
    return numbering;
}

void SaveIds_Install(std::vector<std::pair<int32_t, WorldObject*>> table) {
    // Sorting is required for the lower_bound search in Save_ObjectFromId.
    std::sort(table.begin(), table.end());
    gIdTable = std::move(table);
}

void SaveIds_Clear() { gIdTable.reset(); }

WorldObject* Save_ObjectFromId(int32_t id) {
    if (id < 0) return nullptr;
    // Without a table, only the active ring is searched, so carried objects are not found.
    if (!gIdTable) return FindInRing(id);
    const auto found =
        std::lower_bound(gIdTable->begin(), gIdTable->end(), std::pair<int32_t, WorldObject*>{id, nullptr});
    return found != gIdTable->end() && found->first == id ? found->second : nullptr;
}

WorldObject* Save_ShipFromId(int32_t id) {
    WorldObject* object = Save_ObjectFromId(id);
    return object && object->type == OBJ_SHIP ? object : nullptr;
}
