#pragma once
// The port screen.
#include <cstdint>

void Port_ScreenInit();

// Which rumour the town information shows; -1 until one is chosen.
extern int32_t gPortRumourSelector;

// 1 once the prize court of the present visit has been held; the sea map's entry clears it.
extern uint8_t gPrizeCourtHeld;
