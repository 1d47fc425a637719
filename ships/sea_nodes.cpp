/*
 * Finds the sea chart's node nearest a point through the shared nearest-node search.
 */
#include "ships/sea_nodes.h"

#include "ships/nav_network.h"
#include "ships/nav_search.h"

int32_t Nav_FindNearestSeaNode(int32_t x, int32_t y) { return Nav_FindNearestNode(gSeaChart, x, y, nullptr); }
