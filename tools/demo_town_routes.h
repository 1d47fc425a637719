#pragma once
// The demo towns' street networks, as the land units plan their routes over them: for Tortuga,
// Havana and Port Royal a handful of nodes along the open streets of the demo layout, clear of
// every building's footprint, written as "Data/NR/<town>_1624.nf" with a next-hop matrix ".roo"
// beside it, so that every campaign year finds them. Tests load the same files.
#include <cstdint>
#include <vector>

#include "ships/nav_network.h"

// The network of a demo town, laid out around the town's point (gTowns must hold the demo
// world's coordinates); node 0 is the placeholder.
std::vector<NavNode> DemoTownRoutes_Network(uint8_t town);

// Writes every demo town's network; the town coordinates ("Data/Econ/Coords1.txt") must be written
// before. False when a file cannot be written.
bool DemoTownRoutes_WriteFiles();
