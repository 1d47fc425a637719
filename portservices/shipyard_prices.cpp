/*
 * Prices ships and arms at the shipyard by scaling base prices from the tuning data through
 * Yard_Percent. The percentage comes from one row of the attitude price tables, indexed by the
 * current town's attitude level. Ship list prices feed both the purchase price and the sale value,
 * and the sale value subtracts the current repair estimates. The arms pass fills two global
 * per-kind price arrays that the trade panel reads.
 */
#include <cmath>

#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/ship_object.h"
#include "ships/shipyard_prices.h"

// Filled by Yard_ArmsPrices, one truncated price per arms kind. A zero entry closes that side of
// trading for the kind.
std::array<float, kArmsKinds> gArmsBuyPrices{};
std::array<float, kArmsKinds> gArmsSellPrices{};

namespace {
// Rows of the attitude price tables the yard reads.
constexpr int kShipPercentRow = 4;
constexpr int kArmsBuyPercentRow = 6;
constexpr int kArmsSellPercentRow = 7;

// The yard's price of a ship at the full table's percentage; 0 for a class it does not know.
double ListPrice(const ShipObject* ship, int32_t percent) {
    if (!ship || ship->shipClass == CLASS_ROWING_BOAT) return Yard_Percent(gTuning.boatPrice, percent);
    if (ship->shipClass >= kSailingClassCount) return 0;
    return Yard_Percent(gTuning.shipBasePrice[ship->shipClass], percent);
}
}  // namespace

// Outside a town record, meaning a negative index or one at or past kTownCount, the percentage is
// 0.
int32_t Yard_PlacePercent(int row) {
    const int32_t place = gCampaign.currentTown;
    if (place < 0 || place >= kTownCount) return 0;
    const auto level = static_cast<size_t>(Town_GetAttitudeLevel(static_cast<uint8_t>(place)));
    return gTuning.AttitudePriceTables[static_cast<size_t>(row)][level];
}

double Yard_ShipPrice(const ShipObject* ship) { return ListPrice(ship, Yard_PlacePercent(kShipPercentRow)); }

double Yard_ShipSaleValue(const ShipObject* ship) {
    if (!ship) return gTuning.boatPrice;
    const double value = ListPrice(ship, Yard_PlacePercent(kShipPercentRow));
    if (value == 0) return 0;
    // This is reached only when the scaled price is nonzero. A rowing boat is then taken back at
    // the unscaled boat price, with no repair deduction.
    if (ship->shipClass == CLASS_ROWING_BOAT) return gTuning.boatPrice;
    const RepairCosts repairs = Yard_ComputeRepairCosts(ship);
    return value - repairs.rigging.cost - repairs.hull.cost;
}

void Yard_ArmsPrices() {
    const int32_t buy = Yard_PlacePercent(kArmsBuyPercentRow);
    const int32_t sell = Yard_PlacePercent(kArmsSellPercentRow);
    for (size_t k = 0; k < kArmsKinds; ++k) {
        const double base = gTuning.armsBasePrice[k];
        gArmsBuyPrices[k] = static_cast<float>(std::trunc(Yard_Percent(base, buy)));
        gArmsSellPrices[k] = static_cast<float>(std::trunc(Yard_Percent(base, sell)));
    }
}
