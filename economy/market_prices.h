#pragma once
// The market's prices at the current town, declared below the screens for the panels that value
// goods; the market's module defines them.

// Fills the market's buy and sell prices of the fourteen goods.
void Market_ComputePrices();
