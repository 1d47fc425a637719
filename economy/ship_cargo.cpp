/*
 * Puts goods into a ship's hold within its class's capacity, and orders the hold's goods by
 * amount; load and tradeAllowance change in 1/2048-ton units.
 */
#include "economy/ship_cargo.h"

#include <algorithm>
#include <cmath>

#include "runtime/tuning.h"

namespace {
constexpr float kUnitsPerTon = 2048.0f;
constexpr int kHoldClasses = 6;
}  // namespace

int32_t Econ_AddShipCargo(uint8_t good, float amount, ShipCargo& ship) {
    if (good == kGoodJewels) {
        ship.hold[good] += amount;
        return 1;
    }
    if (ship.shipClass >= kHoldClasses) {
        return 0;
    }
    const double capacity = static_cast<double>(gTuning.holdCapacity[ship.shipClass]) * kUnitsPerTon;
    const double added = static_cast<double>(amount) * kUnitsPerTon;
    // Filling the hold exactly still fits: with 100 tons of capacity (204800 units) and a load of
    // 143360, adding 30 tons (61440) makes exactly 204800 and is accepted.
    if (capacity < added + ship.load) {
        return 0;
    }
    ship.hold[good] += amount;
    ship.tradeAllowance -= static_cast<float>(added);
    ship.load = static_cast<int32_t>(std::trunc(ship.load + added));
    return 1;
}

void Econ_SortShipCargo(ShipCargo& ship) {
    // Resetting to index order first lets the stable sort keep ties, and NaN amounts (placed
    // last), in index order.
    for (int g = 0; g < kGoodCount; ++g) {
        ship.order[g] = static_cast<uint8_t>(g);
    }
    const auto& hold = ship.hold;
    std::stable_sort(ship.order.begin(), ship.order.end(), [&hold](uint8_t a, uint8_t b) {
        return !std::isnan(hold[a]) && (std::isnan(hold[b]) || hold[a] > hold[b]);
    });
}
