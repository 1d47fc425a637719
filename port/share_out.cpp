/*
 * Values what the fleet and the quay hold at the current town and divides it into shares to end a
 * voyage. Goods are priced from the town's market, scaled by the attitude price tables. Arms use
 * tuned base prices, ships use the shipyard's sale value, and pesos count as they are.
 * Plunder_ComputeShare divides the total by the share count and stores it in gPlunderShare.
 * Plunder_EndVoyage then turns that share into fame and gold and moves to the end-game screen.
 */
#include "port/share_out.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "economy/market_prices.h"
#include "engine/core/flags.h"
#include "port/port_time.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "runtime/hundredth.h"
#include "runtime/plunder_share.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/player_fleet.h"
#include "ships/shipyard_prices.h"
#include "ships/spoils_pool.h"

namespace {
constexpr int kGoodsSellRow = 1;
constexpr int kArmsSellRow = 7;
constexpr int kArms = 5;
constexpr uint32_t kFixedShares = 6;
constexpr int32_t kShareOfficer = 2;
constexpr int32_t kLoseTreasureChance = 100;
constexpr uint32_t kTopShare = 2400;
constexpr uint8_t kPoorVoyage = 9;
constexpr uint8_t kRichVoyage = 108;
// The largest uint32_t value, used as the top of the clamp in ToUnsigned.
constexpr double kLargest = 4294967295.0;

// A whole number toward zero; a value no ship could hold (NaN, infinite) counts as nothing.
double Whole(double value) { return std::isfinite(value) ? std::trunc(value) : 0.0; }

// Clamps before the cast, because converting an out-of-range double to uint32_t is undefined.
uint32_t ToUnsigned(double value) { return static_cast<uint32_t>(std::clamp(Whole(value), 0.0, kLargest)); }

// The percentage of a row of the attitude price tables at the current place; a beach has no town
// and no prices.
double PlacePercent(int row) {
    const int32_t place = gCampaign.currentTown;
    if (place < 0 || place >= kTownCount) return 0;
    const int level = Town_GetAttitudeLevel(static_cast<uint8_t>(place));
    // The attitude level is clamped to 0..5 so that any level indexes the table.
    return gTuning.AttitudePriceTables[static_cast<size_t>(row)][static_cast<size_t>(std::clamp(level, 0, 5))];
}

double GoodValue(int good, double tons, double sellPercent) {
    const int32_t place = gCampaign.currentTown;
    if (place < 0 || place >= kTownCount) return 0;
    const double price = gTowns[static_cast<size_t>(place)].price[static_cast<size_t>(good)];
    return sellPercent * (price * kHundredth) * tons;
}

std::array<double, kGoodCount> GoodsTons() {
    std::array<double, kGoodCount> tons{};
    PlayerFleet_ForEach([&tons](ShipObject* ship) {
        // Each running sum is truncated, so partial tons are dropped as they are added.
        for (size_t g = 0; g < tons.size(); ++g) tons[g] = Whole(tons[g] + double{ship->cargo[g]});
    });
    for (size_t g = 0; g < tons.size(); ++g) tons[g] = Whole(tons[g] + double{gDockPool.goods[g]});
    return tons;
}

// Cannons, muskets, pistols, grenades and whole tons of munitions of the fleet and the quay.
std::array<double, kArms> ArmsCounts() {
    std::array<double, kArms> counts{};
    double munitions = 0;
    PlayerFleet_ForEach([&counts, &munitions](ShipObject* ship) {
        counts[0] += ship->guns;
        counts[1] += ship->muskets;
        counts[2] += ship->pistols;
        counts[3] += ship->grenades;
        munitions += ship->munitions;
    });
    counts[0] += gDockPool.cannons;
    counts[1] += gDockPool.muskets;
    counts[2] += gDockPool.pistols;
    counts[3] += gDockPool.grenades;
    // Fleet and quay munitions become whole tons separately, so their remainders never combine.
    // For example, 15 loads each at 10 loads a ton give 2 tons, not 3.
    counts[4] = Whole(munitions / kLoadPerTon) + Whole(double{gDockPool.munitions} / kLoadPerTon);
    return counts;
}
}  // namespace

uint32_t Plunder_CargoValue() {
    // Prices are recomputed first, so the town's price table is current before goods are valued.
    Market_ComputePrices();
    const double goodsSell = PlacePercent(kGoodsSellRow);
    const double armsSell = PlacePercent(kArmsSellRow);
    const std::array<double, kGoodCount> tons = GoodsTons();
    double value = 0;
    for (int g = 0; g < kGoodCount; ++g) value = Whole(value + GoodValue(g, tons[static_cast<size_t>(g)], goodsSell));
    const std::array<double, kArms> counts = ArmsCounts();
    for (size_t a = 0; a < counts.size(); ++a) {
        // Each arm's unit price is truncated before it is multiplied by the count.
        const double price = Whole(armsSell * (gTuning.armsBasePrice[a] / 100));
        value += counts[a] * price;
    }
    double pesos = gDockPool.pesos;
    PlayerFleet_ForEach([&pesos](ShipObject* ship) { pesos += ship->pesos; });
    // Pesos are added untruncated; the clamp keeps the total within uint32_t.
    return ToUnsigned(value + pesos);
}

uint32_t Plunder_ShipsValue() {
    double value = 0;
    PlayerFleet_ForEach([&value](ShipObject* ship) { value = Whole(value + Yard_ShipSaleValue(ship)); });
    return ToUnsigned(value);
}

uint32_t Plunder_CountShares() {
    // Counting in 64 bits keeps a large crew or extra-share count from wrapping before the clamp.
    int64_t shares = int64_t{kFixedShares} + gCampaign.extraShares;
    PlayerFleet_ForEach([&shares](ShipObject* ship) {
        shares += int64_t{ship->sailors} + ship->gunners + ship->troops + int64_t{kShareOfficer} * ship->officers;
    });
    shares +=
        int64_t{gDockPool.troops} + int64_t{kShareOfficer} * gDockPool.officers + gDockPool.gunners + gDockPool.sailors;
    // The floor of 1 keeps the division in Plunder_ComputeShare defined even when extra shares are
    // negative.
    return static_cast<uint32_t>(std::clamp<int64_t>(shares, 1, std::numeric_limits<uint32_t>::max()));
}

uint32_t Plunder_ComputeShare() {
    // Two uint32_t values are added in 64 bits so that their sum cannot wrap.
    const uint64_t value = uint64_t{Plunder_CargoValue()} + Plunder_ShipsValue();
    gPlunderShare = static_cast<uint32_t>(value / Plunder_CountShares());
    return gPlunderShare;
}

uint8_t Plunder_EndReason(uint32_t share) {
    if (share < kPlunderLeastShare) return kPoorVoyage;
    if (share >= kTopShare) return kRichVoyage;
    // For 500 the result is 5 × 5 − 11 = 14, and for 2,399 it is 5 × 23 − 11 = 104.
    return static_cast<uint8_t>(5 * (share / 100) - 11);
}

void Plunder_EndVoyage(uint32_t share) {
    Treasure_LoseToOthers(kLoseTreasureChance);
    // Fame is raised before the campaign level is updated.
    gCampaign.fameBase += static_cast<float>(double{kPlunderCaptainShares} * share);
    Camp_UpdateLevel();
    gCampaign.extraShares = 0;
    // The gold held is cleared and replaced by exactly one share.
    Camp_ClearGold();
    Camp_AddGold(static_cast<float>(share));
    Camp_CacheTotalGold();
    gEndReason = Plunder_EndReason(share);
    gNextScreenInit = Screen_InitRoutine(SCREEN_END_GAME);
    Screen_FadeToBlack();
}
