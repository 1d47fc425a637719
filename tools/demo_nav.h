#pragma once
// The demo sea chart, berths and patrol routes, written with the ships' own writers: a grid of
// sea nodes linked to their eight neighbours with one docking node for each inhabited town, two
// berths and two patrol circuits a town.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "economy/patrol_routes.h"
#include "ships/nav_network.h"

struct DemoChartTown {
    uint8_t town = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// Eight nodes in a ring around the town, each linked to the two beside it: the way in that the
// battle screen loads with the town's scene, written for the earliest year so that every later
// one finds it.
std::vector<NavNode> DemoNav_TownApproach(const DemoChartTown& town);

// A grid of columns x rows nodes over the world without the points where isSea says no; the grid
// node nearest each town becomes that town's docking node, the default year's start town's moved
// to the water within a mile of it.
std::vector<NavNode> DemoNav_BuildChart(int32_t columns, int32_t rows,
                                        const std::function<bool(int32_t, int32_t)>& isSea,
                                        std::span<const DemoChartTown> towns);
// Two berths a town in gDockingNodes: its docking node and that node's first neighbour.
void DemoNav_SetBerths(std::span<const NavNode> chart, std::span<const DemoChartTown> towns);
// Two circuits round the town's docking node at the given reach: the first waits at its second
// point and lies in wait at its third, the second calls at the town's port at its end.
std::array<std::vector<PatrolPoint>, 2> DemoNav_PatrolRoutes(std::span<const NavNode> chart, const DemoChartTown& town,
                                                             int32_t reach);

// Writes "data/nr/main.nf" with its blob routes, "Data/Econ/DockingNodes.txt" and the towns'
// patrol routes, with the sea mask in gExploredMask; false when a file cannot be written.
bool DemoNav_WriteFiles(std::span<const DemoChartTown> towns);
