#pragma once
// The player's fleet as the port's panels walk it: from the flagship along the fleet ring, as
// many ships as the ring holds and never more than the ships alive.
#include <cstdint>

#include "runtime/campaign.h"
#include "ships/ai_groups.h"
#include "ships/ship_object.h"

template <typename Fn>
void PortFleet_ForEach(Fn fn) {
    WorldObject* object = Camp_LiveFlagship();
    if (!object || object->type != OBJ_SHIP) return;
    ShipObject* ship = Ship_From(object);
    const int32_t count = Ai_FleetWalkCount(ship);
    for (int32_t i = 0; i < count && ship; ++i, ship = ship->nextInFleet) fn(ship);
}
