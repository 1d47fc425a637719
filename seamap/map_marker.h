#pragma once
// MapMarker objects: the sea map's town, treasure and fleet markers and the sailing screen's
// scenery markers. They are never saved.
#include <cstdint>

#include "runtime/world_object.h"

struct TreasureRecord;

// Marker flags.
constexpr uint8_t MARKER_TREASURE = 0x8;
constexpr uint8_t MARKER_TOWN = 0x10;
constexpr uint8_t MARKER_FLEET = 0x20;

// Object flag of scenery town markers: drawn from the unsorted list before the sorted one.
constexpr uint32_t OF_MARKER_LIST_A = OF_LIST_A;

struct MapMarker {
    WorldObject header;
    int32_t index;   // town, place + 85, 2000 for the fleet; scenery: its list index
    uint16_t frame;  // the marker's frame; scenery: the animation number of its picture
    uint8_t markerFlags;
    uint8_t kind;  // scenery: 16 town, 4 beach, bit 0x2 mountains
    const TreasureRecord* treasure;
};
static_assert(sizeof(MapMarker) <= Obj_NativeSize(172));

inline MapMarker* Map_AsMarker(WorldObject* object) {
    return object && object->type == OBJ_MAP_MARKER ? reinterpret_cast<MapMarker*>(object) : nullptr;
}
