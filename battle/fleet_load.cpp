/*
 * Walks the player's fleet from the live flagship along nextInFleet and sums three things for each
 * ship: hold capacity (rowing boats skipped), the ship's stored load and a fresh weight from
 * WeighShip. The capacity and load sums go into gFleetCapacity and gFleetLoad and the weight is
 * returned, each narrowed to uint32_t. The globals change only when Battle_ComputeFleetLoad runs.
 */
#include "battle/fleet_load.h"

#include <algorithm>

#include "runtime/campaign.h"
#include "runtime/goods.h"
#include "runtime/tuning.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

uint32_t gFleetCapacity = 0;
uint32_t gFleetLoad = 0;

namespace {
// Each good is truncated to whole 1/2048 ton on its own before it is added.
int64_t WeighShip(const ShipObject* ship) {
    const TuningBlock& t = gTuning;
    // Each count is widened to 64 bits before it is multiplied by its tuning weight; munitions are
    // added as they stand.
    int64_t weight = int64_t{ship->guns} * t.gunWeight + int64_t{ship->muskets} * t.musketWeight +
                     int64_t{ship->pistols} * t.pistolWeight + int64_t{ship->grenades} * t.grenadeWeight +
                     ship->munitions;
    for (uint32_t good = 0; good < kGoodCount; ++good) {
        // Jewels add no weight. Because each good is truncated on its own, two goods worth 1.5
        // units each add 2, not 3.
        if (good != kGoodJewels) weight += static_cast<int64_t>(ship->cargo[good] * kLoadPerTon);
    }
    return weight + int64_t{ship->menAboard} * t.manWeight + int64_t{ship->boatCount} * t.boatWeight;
}
}  // namespace

uint32_t Battle_ComputeFleetLoad() {
    int64_t capacity = 0;
    int64_t stored = 0;
    int64_t weight = 0;
    WorldObject* flagship = Camp_LiveFlagship();
    ShipObject* ship = flagship && flagship->type == OBJ_SHIP ? Ship_From(flagship) : nullptr;
    // A flagship whose memberCount is zero or below is still weighed as a fleet of one. With no
    // live flagship ship, all three results are 0. The walk also stops early at a null
    // nextInFleet.
    const int32_t count = ship ? std::max(1, ship->memberCount) : 0;
    for (int32_t i = 0; ship && i < count; ++i, ship = ship->nextInFleet) {
        if (!Ship_IsRowingBoat(ship)) capacity += Ship_LoadCapacity(ship);
        stored += ship->load;
        weight += WeighShip(ship);
    }
    gFleetCapacity = static_cast<uint32_t>(capacity);
    gFleetLoad = static_cast<uint32_t>(stored);
    return static_cast<uint32_t>(weight);
}
