#pragma once
// The daily life of the places: production and consumption of goods, and prices. The campaign
// clock runs it for every place each day, in the day's order.
#include <cstdint>

// One day of production of a place (nothing for a place of size 0).
void Town_ProduceDaily(uint8_t town);
