#include "landbattle/markers.h"
#include "ships/land_objects.h"

bool Marker_BeaconTick(WorldObject*) { return true; }
void Marker_Recruit(Beacon*, uint8_t, uint8_t) {}
Beacon* Marker_FindNearestBalanced(const LandUnit*, uint16_t) { return nullptr; }
