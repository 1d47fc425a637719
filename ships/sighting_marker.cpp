/*
 * Creates a sighting-marker object on a sea-chart node, copying the node's position, starting its
 * 80-day lifetime and raising the node's marker count.
 */
#include "ships/sighting_marker.h"

#include "ships/nav_network.h"

WorldObject* Sighting_Create(int32_t node) {
    WorldObject* object = Obj_Create(OBJ_SIGHTING_MARKER);
    if (!object) return nullptr;
    NavNode& chartNode = gSeaChart[static_cast<size_t>(node)];
    object->x = chartNode.x;
    object->y = chartNode.y;
    auto* marker = reinterpret_cast<SightingMarker*>(object);
    marker->lifetime = kSightingLifetimeDays;
    marker->node = node;
    ++chartNode.markerCount;
    return object;
}
