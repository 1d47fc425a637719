/*
 * Gives the market's price routine an empty body, leaving both price arrays as they are.
 */
#include "economy/market_prices.h"

void Market_ComputePrices() {}
