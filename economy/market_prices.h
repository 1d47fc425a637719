#pragma once
// The market's prices at the current town, declared below the screens for the panels that value
// goods; the market's module defines them.
#include <array>

#include "runtime/goods.h"

// Whole pesos per ton, 0 or below where the town will not deal (and everywhere off a town).
extern std::array<float, kGoodCount> gMarketBuyPrices;
extern std::array<float, kGoodCount> gMarketSellPrices;

// Fills the market's buy and sell prices of the fourteen goods.
void Market_ComputePrices();
