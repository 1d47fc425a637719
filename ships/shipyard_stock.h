#pragma once
// The shipyard's stock of a town. The shipyard has not landed: the yearly update and the world
// set-up call this, and it leaves the stock as it is.
#include <cstdint>

void Shipyard_FillStock(uint8_t town);
// Draws the town's shipyard stock (yearly and when the player arrives); leaves it as it is until
// the shipyard lands, and counts the draws.
void Yard_GenerateTownStock(uint8_t town);
extern int32_t gYardStockDraws;
