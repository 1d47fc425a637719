#pragma once
// The sailing screen's panels: the dial of nearby towns and fleets, the nearby-fleet list and the
// information, wind and position panels.
#include <array>
#include <cstdint>

#include "runtime/object_ref.h"

// Redraws the wind panel from the fleet's wind (also after a game loaded on the sailing screen).
void Sail_UpdateWindPanel();
void Sail_UpdateNearbyTowns();
void Sail_BuildTownList();
void Sail_TurnDialNeedles();
// The step's panel work: the nearby list with Tab selection, the information panel, the position
// marker and the fame, infamy and gold texts.
void Sail_UpdatePanels();

// One marker of the dial (elements 200..206): entries 0..3 the nearest towns beyond the view, 4 the
// nearest fleet, 5 the course, 6 the heading.
struct DialMarker {
    uint32_t distance = 0;
    uint8_t shownBearing = 0;
    uint8_t targetBearing = 0;
    uint8_t town = 0;  // entries 0..3
    ObjRef leader;     // entry 4
    std::array<char, 128> tooltip{};
};
constexpr int32_t kDialEntryCount = 7;
extern std::array<DialMarker, kDialEntryCount> gDialMarkers;

// Fleets near the flagship (leaders, ended by an empty reference); gNearbyIndex selects one, or
// the nearby town when it equals gNearbyCount; gNearbyTown is 255 for none.
constexpr int32_t kNearbyFleetMax = 63;
extern std::array<ObjRef, kNearbyFleetMax + 1> gNearbyFleets;
extern int32_t gNearbyCount;
extern int32_t gNearbyIndex;
extern uint8_t gNearbyTown;
