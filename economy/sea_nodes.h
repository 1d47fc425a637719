#pragma once
// The sea-chart node nearest a point, as the economy finds it for its fleets.
#include <cstdint>

// The index of the nearest node of the sea chart; -1 while the chart has no nodes.
int32_t Nav_FindNearestSeaNode(int32_t x, int32_t y);
