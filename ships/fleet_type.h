#pragma once
// The kind of a computer fleet, kept in its leader's fleet type byte: it chooses the fleet's
// decisions, its lookout report, its orders on arrival and several chances.
#include <cstdint>
#include <string_view>

enum FleetType : uint8_t {
    FLEET_TRADE = 0,
    FLEET_GUARD = 1,
    FLEET_PATROL = 2,
    FLEET_PIRATE = 3,
    FLEET_PIRATEHUNTER = 4,
    FLEET_CONTROLLED = 5,
    FLEET_MISSION = 6,
};
constexpr uint8_t kFleetTypeCount = 7;

// The lookout's clip announcing a fleet of the kind; null for kinds without one.
const char* Fleet_LookoutClip(uint8_t type);

// Start-up: the fleet composition file. No behaviour consults its table, so nothing is read and
// a missing file changes nothing.
constexpr const char* kFleetCompositionPath = "data/normal.txt";
bool Ai_LoadFleetComposition(std::string_view path);
