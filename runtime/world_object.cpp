/*
 * Keeps game objects in per-type pooled records, and tracks each live one on a circular ring
 * (active or carried) and on its type's chain. Obj_Create takes a record from the type's free list
 * or from the heap. Obj_Destroy runs the cleanups, unhooks every link and returns the record to
 * the free list, deferring that while a walk opened by Obj_BeginWalk and closed by Obj_EndWalk is
 * in progress. A reference pairs a record with its generation and the pool epoch, so a destroyed,
 * reused or freed record resolves to null. Carriable objects sit on their carrier's chain and in
 * the carried ring while carried.
 */
#include "runtime/world_object.h"

#include <cstring>
#include <new>
#include <vector>

#include "engine/core/flags.h"
#include "engine/shell/app_shell.h"
#include "runtime/behaviour_callbacks.h"
#include "runtime/object_select.h"
#include "runtime/render_list.h"
#include "runtime/screen_state.h"

WorldObject* gActiveObjects = nullptr;
WorldObject* gCarriedObjects = nullptr;
WorldObject* gSelectedObjects = nullptr;
int32_t gActiveCount = 0;
int32_t gCarriedCount = 0;
uint8_t gPhaseCounter = 0;
WorldObject* gFocusObject = nullptr;

namespace {
constexpr std::align_val_t kRecordAlign{16};

// Indexed directly by type, 1..kObjectTypeCount; slot 0 is never set.
std::array<ObjCleanupFn, kObjectTypeCount + 1> sTypeCleanups = {};
std::array<ObjCleanupFn, kObjectTypeCount + 1> sSpriteRefCleaners = {};
std::array<ObjCleanupFn, kMaxDestroyListeners> sDestroyListeners = {};

// Counts the times the pools gave their records back: a reference from an earlier epoch names
// memory that may be gone, so it resolves to null without reading it. 0 is an empty reference's.
uint32_t sPoolEpoch = 1;

// Walks nest. Records destroyed while this is above zero wait in sDeferredFree, so Obj_Create
// cannot hand out memory that a walk still holds.
int sWalkDepth = 0;
std::vector<WorldObject*> sDeferredFree;

bool ValidType(uint32_t type) { return type >= 1 && type <= kObjectTypeCount; }

void ZeroRecord(WorldObject* object, uint32_t type) {
    std::memset(static_cast<void*>(object), 0, Obj_NativeSize(gObjectTypes[type].recordSize));
}

// Inserts just before head, which is the ring's end: ring A, B plus C gives A, B, C, back to A.
void RingAppend(WorldObject*& head, WorldObject* object) {
    if (!head) {
        head = object;
        object->next = object;
        object->prev = object;
        return;
    }
    object->next = head;
    object->prev = head->prev;
    head->prev->next = object;
    head->prev = object;
}

// A lone member empties the ring, and a removed head passes to its successor. The links are
// cleared so that a later RingAppend starts fresh.
void RingUnlink(WorldObject*& head, WorldObject* object) {
    if (object->next == object) {
        if (head == object) head = nullptr;
    } else {
        object->prev->next = object->next;
        object->next->prev = object->prev;
        if (head == object) head = object->next;
    }
    object->next = nullptr;
    object->prev = nullptr;
}

bool InCarriedRing(const WorldObject* object) {
    const WorldObject* carried = gCarriedObjects;
    for (int32_t i = 0; carried && i < gCarriedCount; ++i, carried = carried->next) {
        if (carried == object) return true;
    }
    return false;
}

void UnlinkTypeChain(WorldObject* object) {
    ObjectTypeEntry& row = gObjectTypes[object->type];
    // Walks the chain through the link pointers, so the head and inner members unlink the same
    // way.
    for (WorldObject** link = &row.first; *link; link = &(*link)->nextOfType) {
        if (*link == object) {
            *link = object->nextOfType;
            break;
        }
    }
    object->nextOfType = nullptr;
    --row.liveCount;
}

// The free list reuses nextOfType. The record keeps its generation, so Obj_Create continues
// counting from it.
void PushFree(WorldObject* object) {
    ObjectTypeEntry& row = gObjectTypes[object->type];
    object->nextOfType = row.freeList;
    row.freeList = object;
}

void DetachEverythingCarried(WorldObject* carrier) {
    // Bounded by the live objects so that a damaged chain cannot loop.
    for (int32_t guard = gActiveCount + gCarriedCount; carrier->firstCarried && guard > 0; --guard) {
        WorldObject* carried = carrier->firstCarried;
        CarriableObject* links = Obj_CarriableLinks(carried);
        // A head that does not point back at this carrier means the chain is not this carrier's,
        // so it is dropped rather than followed.
        if (!links || links->carrier != carrier) {
            carrier->firstCarried = nullptr;
            break;
        }
        Obj_DetachFromCarrier(carried);
    }
    carrier->carriedCount = 0;
}
}  // namespace

ObjRef Obj_MakeRef(WorldObject* object) {
    if (!object) return {};
    return {object, object->generation, sPoolEpoch};
}

// The epoch is compared before the record is touched, since a freed pool's memory may be gone. A
// generation mismatch means the record was destroyed and perhaps reused.
WorldObject* Obj_Resolve(const ObjRef& ref) {
    if (!ref.object || ref.poolEpoch != sPoolEpoch) return nullptr;
    if (ref.object->generation != ref.generation || (ref.object->flags & OF_DESTROYED)) {
        return nullptr;
    }
    return ref.object;
}

uint32_t Obj_RecordSize(uint32_t type) { return ValidType(type) ? gObjectTypes[type].recordSize : 0; }

void Obj_SetTypeCleanup(uint32_t type, ObjCleanupFn cleanup) {
    if (ValidType(type)) sTypeCleanups[type] = cleanup;
}

void Obj_SetSpriteRefsCleaner(uint32_t type, ObjCleanupFn cleaner) {
    if (ValidType(type)) sSpriteRefCleaners[type] = cleaner;
}

// A listener met before the first empty slot counts as already added. The result is false only
// when every slot holds another listener.
bool Obj_AddDestroyListener(ObjCleanupFn listener) {
    for (ObjCleanupFn& slot : sDestroyListeners) {
        if (slot == listener) return true;
        if (!slot) {
            slot = listener;
            return true;
        }
    }
    return false;
}

void Obj_RemoveDestroyListener(ObjCleanupFn listener) {
    for (ObjCleanupFn& slot : sDestroyListeners) {
        if (slot == listener) slot = nullptr;
    }
}

WorldObject* Obj_Create(uint32_t type) {
    if (!ValidType(type)) return nullptr;
    ObjectTypeEntry& row = gObjectTypes[type];
    // A reused record keeps its generation, which was raised when it was destroyed, so references
    // to its earlier life stay dead; a new heap record starts at 0.
    WorldObject* object = row.freeList;
    uint32_t generation = 0;
    if (object) {
        row.freeList = object->nextOfType;
        generation = object->generation;
    } else {
        object = static_cast<WorldObject*>(::operator new(Obj_NativeSize(row.recordSize), kRecordAlign, std::nothrow));
        if (!object) return nullptr;
    }
    // Zeroing must come before the ring and chain links are set, because it wipes the whole
    // record, generation included, which is then put back.
    ZeroRecord(object, type);
    object->generation = generation;
    RingAppend(gActiveObjects, object);
    object->nextOfType = row.first;
    row.first = object;
    if (++row.liveCount > row.peakCount) row.peakCount = row.liveCount;
    ++gActiveCount;
    // Consecutive objects get consecutive phases, and the counter wraps at 256.
    object->phase = gPhaseCounter++;
    object->type = type;
    object->typeBit = 1u << type;
    object->flags = OF_NEW;
    return object;
}

void Obj_Destroy(WorldObject* object) {
    // A second destroy of the same record returns here, which lets mass destroys call it on
    // objects that a cleanup already removed.
    if (!object || (object->flags & OF_DESTROYED) || !ValidType(object->type)) return;
    Obj_RemoveFromSelection(object);
    // The type cleanup runs first, while the record's links and carriers are still intact.
    if (ObjCleanupFn cleanup = sTypeCleanups[object->type]) cleanup(object);
    Obj_DetachFromCarrier(object);
    DetachEverythingCarried(object);
    for (ObjCleanupFn listener : sDestroyListeners) {
        if (listener) listener(object);
    }
    // The camera's focus and the mouse pick outlive a frame: they must not follow a reused record.
    if (gFocusObject == object) gFocusObject = nullptr;
    if (gPickedObject == object) gPickedObject = nullptr;
    // The object goes back to the active ring first, so the ring unlink below works on the ring
    // that holds it.
    Obj_MoveToActiveList(object);
    UnlinkTypeChain(object);
    RingUnlink(gActiveObjects, object);
    Behav_DeleteChildren(&object->root);
    object->root.current = nullptr;
    object->root.depth = 0;
    --gActiveCount;
    object->flags |= OF_DESTROYED;
    // Raising the generation makes every reference to this record resolve to null from now on.
    ++object->generation;
    if (sWalkDepth > 0) {
        sDeferredFree.push_back(object);
    } else {
        PushFree(object);
    }
}

void Obj_BeginWalk() { ++sWalkDepth; }

void Obj_EndWalk() {
    // An unmatched end at depth 0 still flushes the deferred records.
    if (sWalkDepth > 0 && --sWalkDepth > 0) return;
    for (WorldObject* object : sDeferredFree) PushFree(object);
    sDeferredFree.clear();
}

void Obj_DestroyByTypeMask(uint32_t typeMask) {
    // Objects are collected first because destroying them unlinks them from the rings being
    // walked. Each ring's walk stops at its head or after the total live count.
    std::vector<WorldObject*> doomed;
    for (WorldObject* head : {gActiveObjects, gCarriedObjects}) {
        WorldObject* object = head;
        for (int32_t i = 0; object && i < gActiveCount + gCarriedCount; ++i) {
            if (object->typeBit & typeMask) doomed.push_back(object);
            object = object->next;
            if (object == head) break;
        }
    }
    for (WorldObject* object : doomed) Obj_Destroy(object);
}

void Obj_DestroyAll() {
    // A carried carrier (a yard's offer) sets what it carries down in the active ring as it goes.
    while (gActiveObjects || gCarriedObjects) {
        while (gActiveObjects) Obj_Destroy(gActiveObjects);
        while (gCarriedObjects) Obj_Destroy(gCarriedObjects);
    }
    gSelectedObjects = nullptr;
    // The records' memory goes back to the system: a reference kept past it could not be checked.
    gCommandTarget = {};
    Render_ResetLists();
    gNextScreenInit = nullptr;
    Obj_FreePools();
    Behav_FreeNodePool();
}

// Records destroyed during a walk are not on the free lists yet, so a walk in progress keeps them.
void Obj_FreePools() {
    ++sPoolEpoch;
    for (uint32_t type = 1; type <= kObjectTypeCount; ++type) {
        ObjectTypeEntry& row = gObjectTypes[type];
        while (WorldObject* object = row.freeList) {
            row.freeList = object->nextOfType;
            ::operator delete(object, kRecordAlign);
        }
    }
}

CarriableObject* Obj_CarriableLinks(WorldObject* object) {
    // Only land units and mission people carry the link block, and their records are read through
    // CarriableObject.
    if (!object || (object->type != OBJ_LAND_UNIT && object->type != OBJ_MISSION_PERSON)) return nullptr;
    return reinterpret_cast<CarriableObject*>(object);
}

void Obj_AttachToCarrier(WorldObject* object, WorldObject* carrier) {
    CarriableObject* links = Obj_CarriableLinks(object);
    // Attaching to the current carrier again does nothing; a different carrier first releases the
    // object from its old one.
    if (!links || !carrier || carrier == object || links->carrier == carrier) return;
    Obj_DetachFromCarrier(object);
    // The newest carried object heads the carrier's chain.
    links->nextInCarrier = carrier->firstCarried;
    carrier->firstCarried = object;
    links->carrier = carrier;
    Obj_MoveToCarriedList(object);
    ++carrier->carriedCount;
}

void Obj_DetachFromCarrier(WorldObject* object) {
    CarriableObject* links = Obj_CarriableLinks(object);
    if (!links || !links->carrier) return;
    WorldObject* carrier = links->carrier;
    WorldObject** link = &carrier->firstCarried;
    while (*link && *link != object) {
        CarriableObject* other = Obj_CarriableLinks(*link);
        // A member without links ends the search, leaving the chain as it is if the object was not
        // reached.
        if (!other) break;
        link = &other->nextInCarrier;
    }
    if (*link == object) *link = links->nextInCarrier;
    links->nextInCarrier = nullptr;
    links->carrier = nullptr;
    Obj_MoveToActiveList(object);
    --carrier->carriedCount;
}

void Obj_MoveToCarriedList(WorldObject* object) {
    // OF_CARRIED marks which ring holds the object, so a second move returns without touching the
    // counts.
    if (!object || (object->flags & OF_CARRIED)) return;
    RingUnlink(gActiveObjects, object);
    --gActiveCount;
    RingAppend(gCarriedObjects, object);
    ++gCarriedCount;
    object->flags |= OF_CARRIED;
}

void Obj_MoveToActiveList(WorldObject* object) {
    if (!object || !(object->flags & OF_CARRIED)) return;
    // A load flags the objects it will carry but keeps them in the active ring until its last pass:
    // one that leaves its carrier before then (its ship sunk by a fix-up) only loses the flag.
    if (Flags_Any(FLAG_RESTORING_SAVE) && !InCarriedRing(object)) {
        object->flags &= ~OF_CARRIED;
        return;
    }
    RingUnlink(gCarriedObjects, object);
    --gCarriedCount;
    RingAppend(gActiveObjects, object);
    ++gActiveCount;
    object->flags &= ~OF_CARRIED;
}

void Obj_ClearSpriteRefs(WorldObject* object) {
    if (!object) return;
    // Resets the animation player and plain frame, then lets the type's cleaner drop its own
    // sprite pointers.
    object->anim = AnimPlayer{};
    object->plainFrame = nullptr;
    if (ValidType(object->type) && sSpriteRefCleaners[object->type]) sSpriteRefCleaners[object->type](object);
}

void Obj_ClearAllSpriteRefs() {
    // Both rings are walked, each bounded by the total live count.
    for (WorldObject* head : {gActiveObjects, gCarriedObjects}) {
        WorldObject* object = head;
        for (int32_t i = 0; object && i < gActiveCount + gCarriedCount; ++i) {
            Obj_ClearSpriteRefs(object);
            object = object->next;
            if (object == head) break;
        }
    }
}
