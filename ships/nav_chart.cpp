/*
 * Storage for the sea chart and each town's berths, initially empty.
 */
#include "ships/nav_chart.h"

std::vector<NavNode> gSeaChart;
std::array<TownBerths, 80> gDockingNodes;
