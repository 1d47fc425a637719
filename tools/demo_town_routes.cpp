#include "tools/demo_town_routes.h"

#include <iterator>
#include <string>
#include <utility>

#include "economy/econ_tables.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "runtime/towns.h"

namespace {
// The towns with a demo layout: Tortuga, Havana and Port Royal.
constexpr uint8_t kRouteTowns[] = {75, 31, 48};
// The first year the land battle looks for, so that every campaign year finds the network.
constexpr int32_t kRouteYear = 1624;

// Street corners as offsets from the town's point, in world units, kept some 300 units or more
// from the footprints of the demo layouts of every year: the square, the street past the church,
// the governor's door and the treasury, the lanes between the houses, the cross street north of
// the tavern, the way south past the garrison's post to the treasure chest, the fort and the
// shipwright.
struct Corner {
    int32_t dx;
    int32_t dy;
};
constexpr Corner kCorners[] = {
    {0, 0},          // 1 the square
    {0, -2500},      // 2 before the governor's door
    {-1800, -2500},  // 3 by the church
    {1500, -2500},   // 4 by the treasury
    {-2600, 0},      // 5
    {2600, 0},       // 6
    {-2600, 2600},   // 7
    {-750, 2600},    // 8 north of the tavern
    {2600, 2600},    // 9
    {-750, 5000},    // 10 by the garrison's post
    {3000, 5000},    // 11 by the shipwright
    {-750, 8000},    // 12
    {-3000, 8000},   // 13 by the fort
    {-750, 12000},   // 14
    {-750, 16000},   // 15
    {-750, 20000},   // 16 by the treasure chest
    {-750, 0},       // 17 the lane between the houses
};
// Streets, both ways.
constexpr std::pair<int32_t, int32_t> kStreets[] = {
    {1, 2}, {2, 3}, {2, 4},  {1, 17}, {17, 5},  {1, 6},   {17, 8},  {5, 7},   {7, 8},
    {8, 9}, {6, 9}, {9, 11}, {8, 10}, {10, 12}, {12, 13}, {12, 14}, {14, 15}, {15, 16},
};

void Link(NavNode& node, int32_t other) {
    for (int32_t& slot : node.neighbours) {
        if (slot != 0) continue;
        slot = other;
        return;
    }
}

std::string NodePath(uint8_t town) {
    return std::string("Data/NR/") + gTownFileNames[town] + "_" + std::to_string(kRouteYear) + ".nf";
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && File_Write(path, bytes);
}
}  // namespace

std::vector<NavNode> DemoTownRoutes_Network(uint8_t town) {
    std::vector<NavNode> nodes(std::size(kCorners) + 1);
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i].index = static_cast<int32_t>(i);
    for (size_t i = 0; i < std::size(kCorners); ++i) {
        nodes[i + 1].x = gTowns[town].x + kCorners[i].dx;
        nodes[i + 1].y = gTowns[town].y + kCorners[i].dy;
    }
    for (const auto& [a, b] : kStreets) {
        Link(nodes[static_cast<size_t>(a)], b);
        Link(nodes[static_cast<size_t>(b)], a);
    }
    return nodes;
}

bool DemoTownRoutes_WriteFiles() {
    if (!Econ_ReadTownCoords(kTownCoordsPath) || !File_CreateFolder("Data/NR")) return false;
    for (const uint8_t town : kRouteTowns) {
        const std::vector<NavNode> nodes = DemoTownRoutes_Network(town);
        const std::string path = NodePath(town);
        if (!WriteBytes(path, Nav_EncodeNodeFile(nodes)) ||
            !WriteBytes(Nav_RouteFilePath(path), Nav_EncodeRouteMatrix(Nav_BuildNextHopTable(nodes))))
            return false;
    }
    return true;
}
