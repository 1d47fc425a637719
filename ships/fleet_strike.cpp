#include "ships/fleet_strike.h"

#include <vector>

#include "ships/fleet_ring.h"
#include "ships/ship_object.h"
#include "ships/striking.h"

namespace {
constexpr size_t kStruckCounter = 1;

bool HasStruck(const ShipObject* ship) { return (ship->header.flags & OF_STRUCK) != 0; }

// Striking on the battle screen takes a ship out of its fleet, so the ring is listed first.
std::vector<ShipObject*> ListFleet(ShipObject* ship) {
    std::vector<ShipObject*> ships;
    const ShipObject* leader = Fleet_LeaderOf(ship);
    const int32_t count = leader ? leader->memberCount : 1;
    ShipObject* member = ship;
    for (int32_t i = 0; i < count && member; ++i, member = member->nextInFleet) {
        if (i > 0 && member == ship) break;  // a ring shorter than its count
        ships.push_back(member);
    }
    return ships;
}

void Strike(ShipObject* ship) {
    if (ship->header.flags & OF_DESTROYED) return;
    const bool before = HasStruck(ship);
    ShipObject* leader = Fleet_LeaderOf(ship);
    const uint8_t counted = leader ? leader->fleetCounters[kStruckCounter] : 0;
    Combat_Strike(ship);
    if (before || !HasStruck(ship) || !leader) return;
    // The battle screen's strike counts the ship itself.
    if (leader->fleetCounters[kStruckCounter] == counted) ++leader->fleetCounters[kStruckCounter];
}
}  // namespace

void Fleet_StrikeAll(ShipObject* ship) {
    if (!ship) return;
    for (ShipObject* member : ListFleet(ship)) Strike(member);
}
