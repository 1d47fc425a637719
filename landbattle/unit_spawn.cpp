#include "landbattle/unit_spawn.h"

#include "ships/land_objects.h"

bool Unit_ScatterPoint(int32_t*, int32_t*) { return false; }
bool Unit_FindFreeSpotNear(int32_t*, int32_t*) { return false; }
