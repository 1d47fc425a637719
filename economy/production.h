#pragma once
// The daily life of the places: production and consumption of goods, prices, and the town side
// of the campaign clock's daily schedule (the clock decides the day's order and calls these).
#include <cstdint>

#include "runtime/clock.h"

// One day of production of a place (nothing for a place of size 0).
void Town_ProduceDaily(uint8_t town);
// One day of production of all 85 places, in order.
void Town_ProduceAllDaily();
// True when the place should send out a pirate hunter today: attitude level 0, inhabited, on the
// map, not blocked and no hunter of its own at sea.
bool Town_NeedsHunter(uint8_t town);
// Sends out a hunter; the town counts it only when one was made.
void Town_SendHunter(uint8_t town);
// The start of a place's day: its yearly update when its date has come, then a hunter when one is
// needed.
void Town_RunDayStart(uint8_t town, const CampaignDate& today);
