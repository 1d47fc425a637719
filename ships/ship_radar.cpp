/*
 * Fills each ship's 256-slot collision radar from its contact list. For each contact, Mark finds
 * the arc its three hull corners cover as signed offsets from its centre's bearing. It widens the
 * arc and writes the contact into every slot whose entry is empty or farther away. The block is
 * allocated on first build, reused, and released by Ship_FreeRadar.
 */
#include "ships/ship_radar.h"

#include <algorithm>
#include <memory>
#include <new>

#include "engine/gfx/math.h"
#include "ships/ship_object.h"

namespace {
// The byte difference is read as signed, so from 250 to 5 gives 245, read as -11.
int8_t Offset(uint8_t from, uint8_t to) { return static_cast<int8_t>(static_cast<uint8_t>(from - to)); }

uint8_t BearingTo(const ShipObject* ship, int32_t x, int32_t y) {
    return Math_HeadingTo(x, y, ship->header.x, ship->header.y);
}

void Mark(CollisionRadar& radar, const ShipObject* ship, ShipObject* contact) {
    const uint8_t beta = BearingTo(ship, contact->header.x, contact->header.y);
    // Offsets of the contact's hull corners from its centre's bearing, as bearing - beta, so that
    // the covered arc lies on the side where the hull actually is.
    const int8_t offsets[3] = {
        Offset(BearingTo(ship, contact->hull.bow.x, contact->hull.bow.y), beta),
        Offset(BearingTo(ship, contact->hull.portStern.x, contact->hull.portStern.y), beta),
        Offset(BearingTo(ship, contact->hull.starboardStern.x, contact->hull.starboardStern.y), beta),
    };
    const int32_t lo = *std::min_element(std::begin(offsets), std::end(offsets));
    const int32_t hi = *std::max_element(std::begin(offsets), std::end(offsets));
    const uint32_t distance = static_cast<uint32_t>(
        Math_ApproxDistance(ship->header.x, ship->header.y, contact->header.x, contact->header.y));
    // Widened by two slots below and one above: offsets -3, 0, 5 cover beta-5 through beta+6.
    for (int32_t s = lo - 2; s < hi + 2; ++s) {
        RadarSlot& slot = radar.slots[static_cast<uint8_t>(beta + s)];
        if (slot.distance == 0 || distance < slot.distance) slot = {distance, 0, contact, beta};
    }
}
}  // namespace

bool Ship_BuildRadar(ShipObject* ship) {
    // Allocation failure yields null and false instead of an exception.
    if (!ship->radar) ship->radar = new (std::nothrow) CollisionRadar{};
    if (!ship->radar) return false;
    ship->radar->slots.fill(RadarSlot{});
    // Bounded by both contactCount and the array size; null entries are skipped.
    for (size_t i = 0; i < ship->contactCount && i < ship->contacts.size(); ++i) {
        if (ship->contacts[i]) Mark(*ship->radar, ship, ship->contacts[i]);
    }
    return true;
}

void Ship_FreeRadar(ShipObject* ship) {
    // The unique_ptr deletes the block on scope exit, a null pointer included.
    std::unique_ptr<CollisionRadar> owned(ship->radar);
    ship->radar = nullptr;
}
