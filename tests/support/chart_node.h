#pragma once
// A sea-chart node at a position, for tests that lay out a small chart by hand.
#include <cstdint>

#include "ships/nav_network.h"

inline NavNode ChartNode(int32_t index, int32_t x, int32_t y) {
    NavNode node;
    node.index = index;
    node.x = x;
    node.y = y;
    return node;
}
