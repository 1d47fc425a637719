#pragma once
// The sea-chart node nearest a point, as the economy finds it for its fleets.
#include <cstdint>

// The nearest node of the sea chart; 0 (the placeholder node) while the chart has none.
int32_t Nav_FindNearestSeaNode(int32_t x, int32_t y);
