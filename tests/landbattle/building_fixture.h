#pragma once
// A building of the type at the point, with the type's strength and nothing else set.
#include <cstdint>

#include "runtime/building_types.h"
#include "runtime/land_records.h"
#include "runtime/world_object.h"

inline Building* Test_MakeBuilding(uint32_t type, int32_t x, int32_t y) {
    Building* building = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
    building->header.x = x;
    building->header.y = y;
    building->buildingType = type;
    building->strength = Land_BuildingStrength(static_cast<int>(type));
    return building;
}
