/*
 * Builds the demo sea chart as a grid of nodes over the explored sea, with one docking node per
 * town. It writes the chart with its next-hop routes, the towns' berths, two patrol routes per
 * town and a ring of approach nodes round each town. In every node list, node 0 is a placeholder,
 * and a grid cell or neighbour of 0 means none. DemoNav_WriteFiles builds the chart first, because
 * the berths and patrols are found on it by nearest node.
 */
#include "tools/demo_nav.h"

#include <string>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/math.h"
#include "runtime/campaign_map.h"
#include "runtime/towns.h"
#include "runtime/world_size.h"
#include "ships/docking_nodes.h"
#include "ships/nav_search.h"
#include "tools/demo_economy.h"

namespace {
constexpr const char* kChartPath = "data/nr/main.nf";
// How far south of the start town its docking node lies: beyond the town's own ground.
constexpr int32_t kHarbourOffing = 60'000;

// Off-grid cells read as 0, so LinkGrid can probe round an edge cell without checks of its own.
int32_t GridIndex(std::span<const int32_t> grid, int32_t columns, int32_t rows, int32_t c, int32_t r) {
    if (c < 0 || r < 0 || c >= columns || r >= rows) return 0;
    return grid[static_cast<size_t>(r * columns + c)];
}

// Neighbours are taken in reading order: the row above, then the same row, then the row below.
// Empty cells are skipped, so slots fill from the front. (dr || dc) keeps the node off its own
// list, and node numbers double as positions in nodes.
void LinkGrid(std::vector<NavNode>& nodes, std::span<const int32_t> grid, int32_t columns, int32_t rows) {
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t node = GridIndex(grid, columns, rows, c, r);
            if (node == 0) continue;
            size_t slot = 0;
            for (int32_t dr = -1; dr <= 1; ++dr) {
                for (int32_t dc = -1; dc <= 1; ++dc) {
                    const int32_t other = (dr || dc) ? GridIndex(grid, columns, rows, c + dc, r + dr) : 0;
                    if (other != 0) nodes[static_cast<size_t>(node)].neighbours[slot++] = other;
                }
            }
        }
    }
}

PatrolPoint Point(const NavNode& centre, int32_t dx, int32_t dy) {
    PatrolPoint point;
    point.x = centre.x + dx;
    point.y = centre.y + dy;
    return point;
}

// The grid node nearest the town becomes its docking node. The default year's start town has it
// moved into the water just south of the town, within a mile of it, where the sea map offers the
// safe port: a new game there begins in the harbour.
void PlaceDock(std::vector<NavNode>& nodes, const DemoChartTown& town) {
    // This runs after LinkGrid, so a moved dock keeps its grid links. If two towns share the
    // nearest node, the later town in the list owns it.
    NavNode& dock = nodes[static_cast<size_t>(Nav_FindNearestNode(nodes, town.x, town.y, nullptr))];
    if (town.town == kDemoMerchantFleetPort) {
        dock.x = town.x;
        dock.y = town.y + kHarbourOffing;
    }
    dock.flags = kNavNodeDocking;
    dock.town = town.town;
}

// An empty encoding counts as a failure, so no empty file is ever written.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && File_Write(path, bytes);
}

bool WriteTownApproaches(std::span<const DemoChartTown> towns) {
    for (const DemoChartTown& town : towns) {
        const std::string path = std::string("data/nr/") + gTownFileNames[town.town] + "_1624S.nf";
        if (!WriteBytes(path, Nav_EncodeNodeFile(DemoNav_TownApproach(town)))) return false;
    }
    return true;
}

// The header announces 2 routes, matching the two DemoNav_PatrolRoutes returns, and each route
// follows in its own file numbered from 0.
bool WritePatrols(std::span<const NavNode> chart, std::span<const DemoChartTown> towns) {
    if (!File_CreateFolder(kPatrolRoutesFolder)) return false;
    for (const DemoChartTown& town : towns) {
        const auto routes = DemoNav_PatrolRoutes(chart, town, 2000000);
        if (!WriteBytes(Nav_PatrolHeaderPath(kPatrolRoutesFolder, town.town), Nav_EncodePatrolHeader(2))) return false;
        for (uint32_t k = 0; k < routes.size(); ++k) {
            if (!WriteBytes(Nav_PatrolRoutePath(kPatrolRoutesFolder, town.town, k), Nav_EncodePatrolRoute(routes[k]))) {
                return false;
            }
        }
    }
    return true;
}
}  // namespace

// A node sits at each cell's centre: x = (2c + 1) * kWorldWidth / (2 * columns), so with 60
// columns, column 0 lies at 1/120 of the width and column 59 at 119/120. The product is taken in
// 64 bits. Only cells that isSea accepts become nodes, numbered from 1.
std::vector<NavNode> DemoNav_BuildChart(int32_t columns, int32_t rows,
                                        const std::function<bool(int32_t, int32_t)>& isSea,
                                        std::span<const DemoChartTown> towns) {
    std::vector<NavNode> nodes(1);
    std::vector<int32_t> grid(static_cast<size_t>(columns * rows), 0);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t x = static_cast<int32_t>((int64_t{c} * 2 + 1) * kWorldWidth / (2 * columns));
            const int32_t y = static_cast<int32_t>((int64_t{r} * 2 + 1) * kWorldHeight / (2 * rows));
            if (!isSea(x, y)) continue;
            NavNode node;
            node.index = static_cast<int32_t>(nodes.size());
            node.x = x;
            node.y = y;
            grid[static_cast<size_t>(r * columns + c)] = node.index;
            nodes.push_back(node);
        }
    }
    LinkGrid(nodes, grid, columns, rows);
    for (const DemoChartTown& town : towns) PlaceDock(nodes, town);
    return nodes;
}

void DemoNav_SetBerths(std::span<const NavNode> chart, std::span<const DemoChartTown> towns) {
    for (const DemoChartTown& town : towns) {
        const int32_t dock = Nav_FindNearestNode(chart, town.x, town.y, nullptr);
        // This is the first neighbour LinkGrid gave the dock. If the dock has none, the town gets
        // a single berth.
        const int32_t beside = chart[static_cast<size_t>(dock)].neighbours[0];
        TownBerths& berths = gDockingNodes[town.town];
        berths.nodes = {DockingNode{town.town, dock, 64, 0, 2}};
        if (beside != 0) berths.nodes.push_back(DockingNode{town.town, beside, 128, 0, 4});
    }
}

// The lookout runs reach along +x, +y, -x and -y from the town's nearest node. Its second point
// waits 2, and its third stops with wait 3 and attack range 2. The round ends back on that node,
// marked with the town. None of the points is kept inside the world.
std::array<std::vector<PatrolPoint>, 2> DemoNav_PatrolRoutes(std::span<const NavNode> chart, const DemoChartTown& town,
                                                             int32_t reach) {
    const NavNode& centre = chart[static_cast<size_t>(Nav_FindNearestNode(chart, town.x, town.y, nullptr))];
    std::vector<PatrolPoint> lookout = {Point(centre, reach, 0), Point(centre, 0, reach), Point(centre, -reach, 0),
                                        Point(centre, 0, -reach)};
    lookout[1].flags = kPatrolPointWait;
    lookout[1].wait = 2;
    lookout[2].flags = kPatrolPointStop;
    lookout[2].wait = 3;
    lookout[2].attackRange = 2;
    std::vector<PatrolPoint> round = {Point(centre, 2 * reach, 2 * reach), Point(centre, -2 * reach, 2 * reach),
                                      Point(centre, 0, 0)};
    round.back().portTown = town.town;
    return {lookout, round};
}

// The nodes sit at headings 0, 32, ... 224 of a 256-step turn, and each links to the nodes before
// and after it, wrapping round. Node 1's neighbours are 8 and 2, and node 8's are 7 and 1.
std::vector<NavNode> DemoNav_TownApproach(const DemoChartTown& town) {
    constexpr int32_t kApproachNodes = 8;
    constexpr int32_t kApproachRadius = 60'000;
    std::vector<NavNode> nodes(1);
    for (int32_t i = 0; i < kApproachNodes; ++i) {
        NavNode node;
        node.index = i + 1;
        Math_PolarOffset(town.x, town.y, static_cast<uint8_t>(i * 256 / kApproachNodes), kApproachRadius, &node.x,
                         &node.y);
        node.neighbours[0] = (i + kApproachNodes - 1) % kApproachNodes + 1;
        node.neighbours[1] = (i + 1) % kApproachNodes + 1;
        nodes.push_back(node);
    }
    return nodes;
}

bool DemoNav_WriteFiles(std::span<const DemoChartTown> towns) {
    const std::vector<NavNode> chart = DemoNav_BuildChart(60, 40, Camp_IsExploredWorld, towns);
    const std::vector<uint16_t> hops = Nav_BuildNextHopTable(chart);
    if (!File_CreateFolder("data/nr") || !WriteBytes(kChartPath, Nav_EncodeNodeFile(chart)) ||
        !WriteBytes(Nav_RouteFilePath(kChartPath), Nav_EncodeRouteBlobs(hops, static_cast<uint32_t>(chart.size())))) {
        return false;
    }
    // gDockingNodes is emptied before and after encoding, so the file holds only the demo berths
    // and the global is left empty.
    Nav_FreeDockingNodes();
    DemoNav_SetBerths(chart, towns);
    const std::string berths = Nav_EncodeDockingNodes();
    Nav_FreeDockingNodes();
    return File_CreateFolder("Data/Econ") && WriteBytes(kDockingNodesPath, {berths.begin(), berths.end()}) &&
           WritePatrols(chart, towns) && WriteTownApproaches(towns);
}
