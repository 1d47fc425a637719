/*
 * Words a provision's stock the same way, but looks up the daily rate by provision index, counts
 * negative men as none, and converts tons with the ships' load per ton.
 */
#include "economy/provision_levels.h"

#include "economy/town_lookup.h"
#include "ships/ship_object.h"

namespace {
constexpr double kLowDays = 7.0;
constexpr double kMiddleDays = 14.0;
}  // namespace

const char* Provision_LevelWord(int32_t provision, float tons, int32_t men) {
    const uint8_t rate =
        provision >= 0 && provision < kProvisionKinds ? Econ_PlayConsumOf(static_cast<uint32_t>(provision)) : 0;
    const double daily = static_cast<double>(rate) * (men > 0 ? men : 0);
    if (daily == 0.0) return "Haut";
    const double stock = double{tons} * kLoadPerTon;
    if (stock < daily * kLowDays) return "Bas";
    return stock < daily * kMiddleDays ? "Moyen" : "Haut";
}
