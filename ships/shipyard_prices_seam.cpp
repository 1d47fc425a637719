/*
 * Defines the ship sale value as 0 for every ship.
 */
#include "ships/shipyard_prices.h"

double Yard_ShipSaleValue(const ShipObject*) { return 0; }
