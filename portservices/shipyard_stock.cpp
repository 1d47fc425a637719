/*
 * Shipyard_FillStock takes a town index and does nothing with it.
 */
#include "portservices/shipyard_stock.h"

void Shipyard_FillStock(uint8_t) {}
