#pragma once
// The markers left on the sea chart where ships were seen; each lives 80 days.
#include <cstdint>

#include "runtime/world_object.h"

constexpr int32_t kSightingLifetimeDays = 80;

struct SightingMarker {
    WorldObject header;
    int32_t lifetime;  // days left
    int32_t node;      // sea-chart node it stands on
};
static_assert(sizeof(SightingMarker) <= Obj_NativeSize(168));

// A marker on a node of the sea chart, counted on the node; null when no object can be had.
WorldObject* Sighting_Create(int32_t node);
