/*
 * Writes navigation seeds: one five-node network with three kinds of route data, a berth list and
 * a patrol route.
 */
#include "fuzz/make_seeds_nav.h"

#include <string>
#include <vector>

#include "economy/patrol_routes.h"
#include "engine/core/wire.h"
#include "fuzz/seed_file.h"
#include "ships/docking_nodes.h"
#include "ships/nav_network.h"

namespace {

// A square of four nodes round node 0, each linked to the two beside it.
std::vector<NavNode> Square() {
    std::vector<NavNode> nodes(5);
    const int32_t corners[4][2] = {{0, 0}, {100000, 0}, {100000, 100000}, {0, 100000}};
    for (int32_t i = 1; i <= 4; ++i) {
        nodes[static_cast<size_t>(i)] = NavNode{i, corners[i - 1][0], corners[i - 1][1], {}, {}, 0, 0, 0};
        // Node 1 gets neighbours 2 and 4, and node 4 gets 1 and 3, so the links wrap round nodes 1
        // to 4 and node 0 is never a neighbour.
        nodes[static_cast<size_t>(i)].neighbours = {i % 4 + 1, (i + 2) % 4 + 1};
    }
    nodes[2].flags = kNavNodeDocking;
    nodes[2].town = 7;
    return nodes;
}

// Lays out the bytes in the order that the network fuzz target splits them: a 32-bit length of the
// node file, then the node file, then route bytes up to the end.
std::vector<uint8_t> Network(const std::vector<NavNode>& nodes, const std::vector<uint8_t>& routes) {
    const std::vector<uint8_t> nodeFile = Nav_EncodeNodeFile(nodes);
    Writer writer;
    writer.u32(static_cast<uint32_t>(nodeFile.size()));
    writer.bytes(nodeFile);
    writer.bytes(routes);
    return writer.take();
}
}  // namespace

void NavSeeds(const std::filesystem::path& corpus) {
    const std::vector<NavNode> nodes = Square();
    const std::vector<uint16_t> hops = Nav_BuildNextHopTable(nodes);
    // The blob seed and the matrix seed hold the same next-hop table in its two route forms; the
    // third seed has no route bytes at all.
    Seed_Save(corpus / "nav_network/blobs.bin", Network(nodes, Nav_EncodeRouteBlobs(hops, 5)));
    Seed_Save(corpus / "nav_network/matrix.bin", Network(nodes, Nav_EncodeRouteMatrix(hops)));
    Seed_Save(corpus / "nav_network/no_routes.bin", Network(nodes, {}));

    // The berth encoder reads the global berth table. Two berths are therefore placed in entry 3,
    // encoded, and the table is freed again.
    gDockingNodes[3].nodes = {DockingNode{3, 1, 32, 0, 2}, DockingNode{3, 4, 224, 0, 7}};
    const std::string berths = Nav_EncodeDockingNodes();
    Nav_FreeDockingNodes();
    Seed_Save(corpus / "patrol_files/DockingNodes.txt", {berths.begin(), berths.end()});
    // Point 0 keeps its value-initialised fields, point 1 is a stop at 5000, 6000, and point 2
    // carries only the wait flag.
    std::vector<PatrolPoint> points(3);
    points[1] = PatrolPoint{0, 5000, 6000, kPatrolPointStop, {}, 4, 2, 9, 0};
    points[2].flags = kPatrolPointWait;
    Seed_Save(corpus / "patrol_files/route.pat", Nav_EncodePatrolRoute(points));
}
