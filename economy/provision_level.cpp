/*
 * Ranks a ton stock against the crew's daily need: 10 men at rate 2 need 20 units a day, so 0.05
 * tons (102.4 units) reads "Bas".
 */
#include "economy/provision_level.h"

namespace {
constexpr double kUnitsPerTon = 2048.0;
constexpr double kLowDays = 7.0;
constexpr double kMediumDays = 14.0;
}  // namespace

std::string_view Provision_LevelWord(double tons, int32_t men, uint8_t rate) {
    const double daily = static_cast<double>(men) * rate;
    if (daily <= 0.0) return "Haut";
    const double units = tons * kUnitsPerTon;
    if (units < kLowDays * daily) return "Bas";
    if (units < kMediumDays * daily) return "Moyen";
    return "Haut";
}
