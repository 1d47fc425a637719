#pragma once
// A reference to a world object that outlives a frame (a shot's target, a boat's destination, a
// partner, a sound or clip owner): it resolves to null once its object was destroyed, even when
// the record has been reused since, and once the pools gave their records back to the system
// (the epoch is checked before the record is read). Defined with the pools in world_object.cpp.
#include <cstdint>

struct WorldObject;

struct ObjRef {
    WorldObject* object = nullptr;
    uint32_t generation = 0;
    uint32_t poolEpoch = 0;  // the pools' epoch when it was made
};

ObjRef Obj_MakeRef(WorldObject* object);
// The object, or null when the reference is empty or its object was destroyed since.
WorldObject* Obj_Resolve(const ObjRef& ref);
