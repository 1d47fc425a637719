/*
 * Lists the player's fleet ships from the flagship, keeps the anchored, undestroyed ones as
 * landing ships, counts the pirate officers they can spare and finds the nearest beacon of a kind.
 * Land_FleetShips walks the fleet ring under a step limit, and the other queries filter or count
 * over its list.
 */
#include "ships/land_landing.h"

#include <algorithm>
#include <climits>

#include "engine/gfx/math.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/world_object.h"
#include "ships/ai_groups.h"
#include "ships/fleet_ring.h"
#include "ships/ship_object.h"
#include "ships/unit_kinds.h"

namespace {
bool IsLandingShip(const ShipObject* ship) {
    return ship->header.side == kSidePlayer && (ship->header.flags & OF_ANCHORED) &&
           !(ship->header.flags & OF_DESTROYED);
}

int32_t PirateOfficersAboard(const ShipObject* ship) {
    int32_t count = 0;
    int32_t guard = 0;
    // The guard allows one step more than the carried count, so a damaged chain cannot loop
    // forever, and an object without carriable links ends the walk.
    for (WorldObject* p = ship->header.firstCarried; p && guard <= ship->header.carriedCount; ++guard) {
        if (p->type == OBJ_LAND_UNIT && Land_AsUnit(p)->kind == kUnitPirateOfficer) ++count;
        CarriableObject* links = Obj_CarriableLinks(p);
        p = links ? links->nextInCarrier : nullptr;
    }
    return count;
}
}  // namespace

std::vector<ShipObject*> Land_FleetShips() {
    std::vector<ShipObject*> ships;
    WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship || flagship->type != OBJ_SHIP) return ships;
    ShipObject* first = Ship_From(flagship);
    const ShipObject* leader = Fleet_LeaderOf(first);
    // The walk takes the ring limit for the leader's member count, and never fewer than one step,
    // even with no leader.
    const int32_t count = leader ? std::max(1, Ai_RingWalkLimit(leader->memberCount)) : 1;
    ShipObject* ship = first;
    for (int32_t i = 0; i < count && ship; ++i, ship = ship->nextInFleet) {
        if (!(ship->header.flags & OF_DESTROYED)) ships.push_back(ship);
        // The walk stops on wrapping back to the flagship, so no ship is listed twice.
        if (ship->nextInFleet == first) break;
    }
    return ships;
}

std::vector<ShipObject*> Land_LandingShips() {
    std::vector<ShipObject*> ships = Land_FleetShips();
    std::erase_if(ships, [](const ShipObject* ship) { return !IsLandingShip(ship); });
    return ships;
}

int32_t Land_AvailableOfficers() {
    int32_t available = 0;
    // Each landing ship keeps one officer: three aboard give two, while one or none give nothing.
    for (const ShipObject* ship : Land_LandingShips()) available += std::max(0, PirateOfficersAboard(ship) - 1);
    return available;
}

WorldObject* Marker_FindNearest(int32_t x, int32_t y, uint8_t kind) {
    WorldObject* nearest = nullptr;
    int32_t best = INT32_MAX;
    for (WorldObject* marker = gObjectTypes[OBJ_BEACON].first; marker; marker = marker->nextOfType) {
        if (Land_AsBeacon(marker)->kind != kind) continue;
        const int32_t distance = Math_ApproxDistance(x, y, marker->x, marker->y);
        // The strict comparison keeps the first marker in beacon order when distances tie.
        if (distance < best) {
            best = distance;
            nearest = marker;
        }
    }
    return nearest;
}
