/*
 * Defines the market's handlers and price routines as doing nothing: handlers return 0,
 * Market_HasChanges returns false.
 */
#include "economy/market_prices.h"
#include "portservices/market.h"

int Market_TradeHandler(UiEvent*) { return 0; }
int Market_BillHandler(UiEvent*) { return 0; }
bool Market_HasChanges() { return false; }
void Market_ComputePrice(int32_t) {}
void Market_ComputePrices() {}
