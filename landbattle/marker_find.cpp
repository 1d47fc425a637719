// The markers the land units and the battle screen look for: the nearest of a kind, with or
// without the hidden treasure chest, and the nearest that suits a unit's side.
#include <climits>

#include "engine/gfx/math.h"
#include "landbattle/markers.h"
#include "ships/land_objects.h"
#include "ships/unit_kinds.h"

namespace {
template <typename Accept>
Beacon* NearestMarker(int32_t x, int32_t y, Accept accept) {
    Beacon* nearest = nullptr;
    int32_t best = INT32_MAX;
    for (WorldObject* object = gObjectTypes[OBJ_BEACON].first; object; object = object->nextOfType) {
        Beacon* marker = Land_AsBeacon(object);
        if ((object->flags & OF_DESTROYED) || !accept(marker)) continue;
        const int32_t distance = Math_ApproxDistance(x, y, object->x, object->y);
        if (distance < best) {
            best = distance;
            nearest = marker;
        }
    }
    return nearest;
}

// A balanced post is left to the side that is weaker there.
bool SideAlreadyStronger(const Beacon* post, const LandUnit* unit) {
    const int32_t friendly = post->friendlyInSight;
    const int32_t hostile = post->hostileInSight;
    if (unit->kind >= kUnitPirateGreen) return hostile < friendly && friendly != 0;
    return friendly < hostile && hostile != 0;
}
}  // namespace

Beacon* Marker_FindNearest(int32_t x, int32_t y, int16_t kind, uint8_t takeHiddenChest) {
    return NearestMarker(x, y, [kind, takeHiddenChest](const Beacon* marker) {
        if (marker->kind != kind) return false;
        return marker->kind != BEACON_CHEST || takeHiddenChest != 0 || marker->chestRevealed != 0;
    });
}

WorldObject* Land_FindNearestMarker(int32_t x, int32_t y, uint8_t kind, uint32_t takeHiddenChest) {
    Beacon* marker = Marker_FindNearest(x, y, kind, takeHiddenChest != 0 ? 1 : 0);
    return marker ? &marker->header : nullptr;
}

Beacon* Marker_FindNearestBalanced(const LandUnit* unit, uint16_t kind) {
    const WorldObject& at = unit->carried.header;
    return NearestMarker(at.x, at.y, [unit, kind](const Beacon* marker) {
        if (marker->kind != kind) return false;
        if (marker->kind == BEACON_CHEST) return marker->chestRevealed != 0;
        if (marker->kind == BEACON_BALANCED || marker->kind == BEACON_BALANCED_OTHER)
            return !SideAlreadyStronger(marker, unit);
        return true;
    });
}
