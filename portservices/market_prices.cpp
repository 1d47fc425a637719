#include <algorithm>
#include <cmath>

#include "economy/market_prices.h"
#include "portservices/market.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"

std::array<float, kGoodCount> gMarketBuyPrices{};
std::array<float, kGoodCount> gMarketSellPrices{};

namespace {
constexpr int kGoodsBuyRow = 0;
constexpr int kGoodsSellRow = 1;
// Far beyond any price or purse, and exact in a float and an int32.
constexpr double kLargestWhole = 2'000'000'000.0;
}  // namespace

double Market_Whole(double value) {
    return std::isfinite(value) ? std::clamp(std::trunc(value), -kLargestWhole, kLargestWhole) : 0.0;
}

// The percentages are worked on p = P x 0.01f in double and never rounded, so a price of 100 at
// 100 % costs 99; the discount is taken of p rounded to a float, which is exactly 1 there.
void Market_ComputePrice(int32_t good) {
    if (good < 0 || good >= kGoodCount) return;
    const auto g = static_cast<size_t>(good);
    gMarketBuyPrices[g] = gMarketSellPrices[g] = 0;
    const int32_t place = gCampaign.currentTown;
    if (place < 0 || place >= kTownCount) return;
    const TownRecord& town = gTowns[static_cast<size_t>(place)];
    const auto level = static_cast<size_t>(Town_GetAttitudeLevel(static_cast<uint8_t>(place)));
    const double p = static_cast<double>(town.price[g]) * static_cast<double>(0.01f);
    const double rounded = std::isfinite(p) ? static_cast<double>(static_cast<float>(std::clamp(p, -1e30, 1e30))) : 0;
    const double discount = Market_Whole(static_cast<double>(town.discount) * rounded);
    const double buy = gTuning.AttitudePriceTables[kGoodsBuyRow][level];
    const double sell = gTuning.AttitudePriceTables[kGoodsSellRow][level];
    gMarketBuyPrices[g] = static_cast<float>(Market_Whole(Market_Whole(buy * p) - discount));
    gMarketSellPrices[g] = static_cast<float>(Market_Whole(Market_Whole(sell * p) - discount));
}

void Market_ComputePrices() {
    for (int32_t good = 0; good < kGoodCount; ++good) Market_ComputePrice(good);
}
