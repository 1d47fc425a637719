#pragma once
// The port screen.
#include <cstdint>

void Port_ScreenInit();

// Which rumour the town information shows; -1 until one is chosen.
extern int32_t gPortRumourSelector;
