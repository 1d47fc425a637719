#pragma once
// A walk over the land units' chain: every unit not yet destroyed, the next one taken before the
// visit so that a visit may destroy the unit it is given.
#include "runtime/land_records.h"
#include "runtime/world_object.h"

template <typename Visit>
void Land_ForEachLiveUnit(Visit visit) {
    WorldObject* object = gObjectTypes[OBJ_LAND_UNIT].first;
    while (object) {
        WorldObject* next = object->nextOfType;
        if (!(object->flags & OF_DESTROYED)) visit(Land_AsUnit(object));
        object = next;
    }
}
