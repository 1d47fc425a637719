#pragma once
// The shipyard's stock of a town. The shipyard has not landed: the yearly update and the world
// set-up call this, and it leaves the stock as it is.
#include <cstdint>

void Shipyard_FillStock(uint8_t town);
