#include "ships/shipyard_stock.h"

void Shipyard_FillStock(uint8_t) {}

int32_t gYardStockDraws = 0;

void Yard_GenerateTownStock(uint8_t town) {
    ++gYardStockDraws;
    Shipyard_FillStock(town);
}
