#include "seamap/sail_panels.h"

std::array<DialMarker, kDialEntryCount> gDialMarkers;
std::array<ObjRef, kNearbyFleetMax + 1> gNearbyFleets;
int32_t gNearbyCount = 0;
int32_t gNearbyIndex = 0;
uint8_t gNearbyTown = 255;

// The panels are not drawn yet.
void Sail_UpdateWindPanel() {}
void Sail_UpdateNearbyTowns() {}
void Sail_BuildTownList() {}
void Sail_TurnDialNeedles() {}
void Sail_UpdatePanels() {}
