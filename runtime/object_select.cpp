/*
 * Keeps the player's selection and finds objects by place. The selection is a singly linked list
 * through nextSelected, headed by gSelectedObjects, and its members carry OF_SELECTED; add, remove
 * and clear update both together. Rectangle selection and the nearest search walk the active list,
 * bounded by gActiveCount. The near searches instead walk one type's chain from gObjectTypes.
 */
#include "runtime/object_select.h"

#include <algorithm>

#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "runtime/camera.h"
#include "runtime/land_records.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"

namespace {
bool Selectable(const WorldObject* object) {
    if (object->type == OBJ_SHIP) return true;
    if (object->type != OBJ_LAND_UNIT) return false;
    const uint8_t kind = Land_AsUnit(object)->kind;
    // Ships are always selectable, land units only of kinds 13 to 18, and no other type.
    return kind >= 13 && kind <= 18;
}

uint32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return static_cast<uint32_t>(Math_ApproxDistance(x1, y1, x2, y2));
}

int32_t FindNear(const WorldObject* skip, int32_t x, int32_t y, uint32_t type, std::span<WorldObject*> out,
                 uint32_t radius) {
    if (type < 1 || type > kObjectTypeCount) return 0;
    const ObjectTypeEntry& row = gObjectTypes[type];
    int32_t written = 0;
    WorldObject* object = row.first;
    // The walk stops at the chain's end, after liveCount objects, or when out is full; the result
    // is how many were written.
    for (int32_t i = 0; object && i < row.liveCount && static_cast<size_t>(written) < out.size(); ++i) {
        // An object must be strictly closer than radius, so a radius of 0 finds nothing.
        if (object != skip && Distance(object->x, object->y, x, y) < radius) out[written++] = object;
        object = object->nextOfType;
    }
    return written;
}
}  // namespace

void Obj_ClearSelection() {
    WorldObject* object = gSelectedObjects;
    // The walk is bounded by the count of active and carried objects, so it ends even if the links
    // were to loop.
    for (int32_t guard = gActiveCount + gCarriedCount; object && guard > 0; --guard) {
        WorldObject* next = object->nextSelected;
        object->nextSelected = nullptr;
        object->flags &= ~OF_SELECTED;
        object = next;
    }
    gSelectedObjects = nullptr;
}

void Obj_AddToSelection(WorldObject* object) {
    if (!object || object->side != kSidePlayer) return;
    // Only player-side objects are considered. One already selected or carried is not linked
    // twice, yet the focus still moves to it when FLAG_FOLLOW_FOCUS is set.
    if (!(object->flags & (OF_SELECTED | OF_CARRIED)) && Selectable(object)) {
        object->nextSelected = gSelectedObjects;
        gSelectedObjects = object;
        object->flags |= OF_SELECTED;
    }
    if (Flags_Any(FLAG_FOLLOW_FOCUS)) gFocusObject = object;
}

void Obj_RemoveFromSelection(WorldObject* object) {
    if (!object) return;
    if (object->flags & OF_SELECTED) {
        // The links are walked by address, so removing the head and removing a later member take
        // the same step.
        for (WorldObject** link = &gSelectedObjects; *link; link = &(*link)->nextSelected) {
            if (*link == object) {
                *link = object->nextSelected;
                break;
            }
        }
    }
    object->nextSelected = nullptr;
    object->flags &= ~OF_SELECTED;
}

WorldObject* Obj_NextSelected(const WorldObject* object) {
    if (!object) return gSelectedObjects;
    if (!(object->flags & OF_SELECTED)) return nullptr;
    // Wraps from the last member back to the head, so repeated calls cycle through the list; an
    // object that is not selected gives null.
    return object->nextSelected ? object->nextSelected : gSelectedObjects;
}

void Obj_SelectInRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t typeMask, bool clearFirst) {
    if (clearFirst) Obj_ClearSelection();
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // On the battle screen the rectangle is in screen pixels: positions are projected and, for
    // objects without OF_FLAT, shifted by the terrain height. Elsewhere, world coordinates are
    // compared directly.
    const bool inPixels = gScreenId.load() == SCREEN_BATTLE;
    WorldObject* object = gActiveObjects;
    for (int32_t i = 0, count = gActiveCount; object && i < count; ++i, object = object->next) {
        if (!(object->typeBit & typeMask)) continue;
        int32_t px = object->x;
        int32_t py = object->y;
        if (inPixels) {
            Render_WorldToScreen(object->x, object->y, &px, &py);
            if (!(object->flags & OF_FLAT)) py += Hook_TerrainHeightAt(object->x, object->y);
        }
        if (px >= x0 && px <= x1 && py >= y0 && py <= y1) Obj_AddToSelection(object);
    }
}

int32_t Obj_FindNearObject(const WorldObject* object, uint32_t type, std::span<WorldObject*> out, uint32_t radius) {
    return FindNear(object, object->x, object->y, type, out, radius);
}

int32_t Obj_FindNearPoint(int32_t x, int32_t y, uint32_t type, std::span<WorldObject*> out, uint32_t radius) {
    return FindNear(nullptr, x, y, type, out, radius);
}

WorldObject* Obj_FindNearestOfMask(uint32_t typeMask, int32_t x, int32_t y, uint32_t maxDistance,
                                   uint32_t excludedFlags) {
    WorldObject* best = nullptr;
    // Starting at maxDistance means only objects strictly closer than it qualify; on a tie, the
    // earlier object in the active list is kept.
    uint32_t bestDistance = maxDistance;
    WorldObject* object = gActiveObjects;
    for (int32_t i = 0; object && i < gActiveCount; ++i, object = object->next) {
        if (!(object->typeBit & typeMask) || (object->flags & excludedFlags)) continue;
        const uint32_t distance = Distance(object->x, object->y, x, y);
        if (distance < bestDistance) {
            best = object;
            bestDistance = distance;
        }
    }
    return best;
}
