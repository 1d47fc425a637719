/*
 * Decides whether a fleet can take on the quay's spoils. Its capacity is the tuning's hold size
 * per sailing class, scaled by kLoadPerTon; it is set against the dock pool's weight plus each
 * ship's recomputed load.
 */
#include "ships/quay_room.h"

#include "runtime/tuning.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

bool FleetCanTakeQuay(std::span<ShipObject* const> fleet) {
    float capacity = 0;
    float load = Spoils_TotalWeight(gDockPool);
    for (ShipObject* ship : fleet) {
        Ship_RecomputeLoad(ship);
        load += static_cast<float>(ship->load);
        if (ship->shipClass < kSailingClassCount)
            capacity += static_cast<float>(gTuning.holdCapacity[ship->shipClass]) * static_cast<float>(kLoadPerTon);
    }
    return capacity >= load;
}
