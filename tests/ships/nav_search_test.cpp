/*
 * Exercises sea-route lookup: a packed per-node route blob that maps runs of destinations to next
 * hops, its encoder, route walks, reachability, and nearest-node searches by distance or by
 * heading sector. The blob tests build entries by hand with Entry, then check both decoding and
 * encoding against them. The search tests build chains with NavChain and a matrix with
 * Nav_BuildNextHopTable, which Nav_AttachRoutes turns into per-node routes before any route walk.
 * The fixture empties gSeaChart after each test because one test fills it.
 */
#include "ships/nav_search.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/wire.h"
#include "ships/nav_route_blob.h"
#include "ships/sea_nodes.h"
#include "tests/ships/nav_fixture.h"

namespace {

// Lays out an entry as its 16-bit header, written through Wire_StoreU16, followed by the payload
// bytes; in the cases below the two top header bits pick the form and the rest give the last
// destination of the run.
std::vector<uint8_t> Entry(uint16_t header, std::initializer_list<uint8_t> rest) {
    std::vector<uint8_t> bytes(2);
    Wire_StoreU16(bytes.data(), header);
    bytes.insert(bytes.end(), rest);
    return bytes;
}

// Node 300 of a 400-node network, one entry of each form.
std::vector<uint8_t> FourFormBlob() {
    std::vector<uint8_t> blob;
    // In order: destinations 1..99 go through node 7 (one-byte hop), 100..199 through 0x0136 = 310
    // (two-byte hop, low byte first), 200..299 through 300 - 2 = 298 (signed offset 0xFE), and
    // 300..399 straight to the destination itself.
    for (const auto& entry : {Entry(0x4000 | 99, {7}), Entry(0x0000 | 199, {0x36, 0x01}), Entry(0xC000 | 299, {0xFE}),
                              Entry(0x8000 | 399, {})}) {
        blob.insert(blob.end(), entry.begin(), entry.end());
    }
    return blob;
}

TEST(RouteBlobTest, EachEntryFormGivesItsNextNode) {
    const std::vector<uint8_t> blob = FourFormBlob();
    // Each entry is a two-byte header plus a payload of 1, 2, 1 and 0 bytes.
    ASSERT_EQ(blob.size(), 3u + 4u + 3u + 2u);
    EXPECT_TRUE(Nav_CheckRouteBlob(blob, 300, 400));
    const std::array<std::pair<int32_t, int32_t>, 8> cases = {
        {{1, 7}, {99, 7}, {100, 310}, {199, 310}, {200, 298}, {299, 298}, {300, 300}, {399, 399}}};
    for (const auto& [to, next] : cases) {
        int32_t hop = -1;
        ASSERT_TRUE(Nav_BlobNextHop(blob, 300, to, &hop)) << to;
        EXPECT_EQ(hop, next) << to;
    }
    int32_t hop = -1;
    EXPECT_FALSE(Nav_BlobNextHop(blob, 300, 400, &hop));  // past the last entry
    // With 401 nodes the entries would have to cover destination 400, but the last one stops at
    // 399.
    EXPECT_FALSE(Nav_CheckRouteBlob(blob, 300, 401));     // does not reach node 400
}

TEST(RouteBlobTest, TheEncoderTakesTheSmallestFormOfEachRun) {
    // Node 300: destinations 1..3 through 7, 4..5 through 310, 6 through 298, 7..9 directly.
    std::vector<uint16_t> row = {0, 7, 7, 7, 310, 310, 298, 7, 8, 9};
    // The row index is the destination and the value its hop; the encoded entries start at
    // destination 1.
    const std::vector<uint8_t> blob = Nav_EncodeRouteBlob(row, 300);
    std::vector<uint8_t> expected;
    // Hop 7 fits one byte; 310 does not, but 310 - 300 = +10 fits the offset form; 298 is offset
    // -2 = 0xFE; destination 7's hop is 7 itself, so 7..9 merge into one direct run.
    for (const auto& entry :
         {Entry(0x4000 | 3, {7}), Entry(0xC000 | 5, {10}), Entry(0xC000 | 6, {0xFE}), Entry(0x8000 | 9, {})}) {
        expected.insert(expected.end(), entry.begin(), entry.end());
    }
    EXPECT_EQ(blob, expected);
    // A hop far from the node and above 255 takes the u16 form.
    row = {0, 1000, 1000};
    // From node 2, 1000 - 2 = 998 fits no signed byte, so the hop is stored as 0x03E8, low byte
    // first.
    EXPECT_EQ(Nav_EncodeRouteBlob(row, 2), Entry(0x0000 | 2, {0xE8, 0x03}));
    // A row of zero hops yields no entries at all.
    EXPECT_TRUE(Nav_EncodeRouteBlob(std::vector<uint16_t>(5, 0), 1).empty());
}

class NavSearchTest : public ::testing::Test {
protected:
    // NearestNodeSkipsThePlaceholder fills gSeaChart, so it is emptied here for the tests after
    // it.
    ~NavSearchTest() override { gSeaChart.clear(); }
    // Output buffer for walks; tests pass shorter prefixes of it to see what happens when it
    // fills.
    std::array<int32_t, kRouteListCapacity> list{};
};

TEST_F(NavSearchTest, WalksCoverTheTrivialAndTheFailingCases) {
    std::vector<NavNode> nodes = NavChain(6);
    const std::vector<uint16_t> hops = Nav_BuildNextHopTable(nodes);
    // Nav_WalkRoute reads these per-node routes, while Nav_WalkNextHopMatrix reads hops directly.
    Nav_AttachRoutes(nodes, hops);
    ASSERT_EQ(Nav_WalkRoute(nodes, 4, 4, list), 1);
    EXPECT_EQ(list[0], 4);
    // The walk from 1 to 5 lists 1..5, five nodes, so a four-slot buffer fails and a five-slot one
    // fits exactly.
    EXPECT_EQ(Nav_WalkRoute(nodes, 1, 5, std::span(list).first(4)), -1);  // full before the goal
    EXPECT_EQ(Nav_WalkRoute(nodes, 1, 5, std::span(list).first(5)), 5);
    EXPECT_EQ(Nav_WalkRoute(nodes, 0, 5, list), -1);  // node 0 has no routes
    // Node 6 is past the last node and -1 lies before the first; both fail.
    EXPECT_EQ(Nav_WalkRoute(nodes, 1, 6, list), -1);
    EXPECT_EQ(Nav_WalkRoute(nodes, -1, 3, list), -1);
    // With node 2's routes gone the route walk breaks there, yet the matrix walk below still
    // succeeds from the hops alone.
    nodes[2].routes.clear();
    EXPECT_EQ(Nav_WalkRoute(nodes, 1, 5, list), -1);
    EXPECT_EQ(Nav_WalkNextHopMatrix(nodes, hops, 5, 1, list), 5);
    // Ten entries are fewer than the 6 x 6 the matrix needs, so the walk gives up.
    EXPECT_EQ(Nav_WalkNextHopMatrix(nodes, std::span(hops).first(10), 5, 1, list), -1);
}

TEST_F(NavSearchTest, ReachabilityFollowsTheMatrix) {
    std::vector<NavNode> nodes = NavChain(6);
    nodes[3].neighbours = {};  // 3 cut off: 1-2 and 4-5 remain
    nodes[2].neighbours = {1};
    nodes[4].neighbours = {5};
    const std::vector<uint16_t> hops = Nav_BuildNextHopTable(nodes);
    EXPECT_TRUE(Nav_IsReachable(hops, 6, 1, 2));
    EXPECT_FALSE(Nav_IsReachable(hops, 6, 1, 4));
    // An empty matrix fails, and so does a node index equal to the node count.
    EXPECT_FALSE(Nav_IsReachable({}, 6, 1, 2));
    EXPECT_FALSE(Nav_IsReachable(hops, 6, 1, 6));
    uint32_t distance = 0;
    // Node 4 lies nearest the point, but from 1 only 1 and 2 can be reached.
    EXPECT_EQ(Nav_FindNearestReachableNode(nodes, hops, nodes[4].x, nodes[4].y, 1, &distance), 2);
    EXPECT_EQ(distance, 200000u);
    EXPECT_EQ(Nav_FindNearestReachableNode(nodes, hops, nodes[4].x, nodes[4].y, 3, &distance), 3);
}

TEST_F(NavSearchTest, NearestNodeSkipsThePlaceholder) {
    std::vector<NavNode> nodes(4);
    nodes[1].x = 1000;
    nodes[2].x = -1000;
    nodes[3].x = 5000;
    uint32_t distance = 0;
    // Node 0 at the origin would be nearest, but index 0 is never chosen; nodes 1 and 2 tie at
    // 1000.
    EXPECT_EQ(Nav_FindNearestNode(nodes, 0, 0, &distance), 1);  // tie: the lower index
    EXPECT_EQ(distance, 1000u);
    EXPECT_EQ(Nav_FindNearestNode(nodes, 4900, 0, &distance), 3);
    // A span holding only the placeholder gives 0 with the far-distance marker.
    EXPECT_EQ(Nav_FindNearestNode(std::span(nodes).first(1), 0, 0, &distance), 0);
    EXPECT_EQ(distance, kNavFarDistance);
    EXPECT_EQ(Nav_FindNearestSeaNode(0, 0), 0);  // no chart
    gSeaChart = nodes;
    // The point at 4000 is 1000 from node 3 and 3000 from node 1.
    EXPECT_EQ(Nav_FindNearestSeaNode(4000, 0), 3);
}

TEST_F(NavSearchTest, SectorSearchTakesTheNearestInsideOrACloseOneOutside) {
    // Heading 64 is +x. Node 1 ahead far, node 2 ahead near, node 3 behind and near.
    std::vector<NavNode> nodes(4);
    nodes[1] = NavNode{1, 900000, 0, {}, {}, 0, 0, 0};
    nodes[2] = NavNode{2, 400000, 16000, {}, {}, 0, 0, 0};
    nodes[3] = NavNode{3, -300000, 0, {}, {}, 0, 0, 0};
    uint32_t distance = 0;
    // Node 3 is nearer but behind, so node 2 wins over the farther node 1; 408,000 is 400,000 plus
    // half of 16,000.
    EXPECT_EQ(Nav_FindNodeInSector(nodes, 0, 0, 64, 16, &distance), 2);
    EXPECT_EQ(distance, 408000u);
    EXPECT_EQ(Nav_FindNodeInSector(nodes, 0, 0, 192, 16, &distance), 3);
    // Nothing in the sector: none, unless a node outside it lies within 1,024 units.
    EXPECT_EQ(Nav_FindNodeInSector(nodes, 0, 0, 128, 16, &distance), 0);
    EXPECT_EQ(distance, kNavNoDistance);
    // From (-299000, 0) node 3 is 1,000 away, under the 1,024 limit, and the reported distance for
    // this pick is 0.
    EXPECT_EQ(Nav_FindNodeInSector(nodes, -299000, 0, 128, 16, &distance), 3);
    EXPECT_EQ(distance, 0u);
    // The sector wraps through heading 0.
    nodes[1] = NavNode{1, 0, -500000, {}, {}, 0, 0, 0};
    // Node 1 now lies along -y, which the sector around heading 250 reaches only by wrapping past
    // 255 to 0.
    EXPECT_EQ(Nav_FindNodeInSector(nodes, 0, 0, 250, 16, &distance), 1);
}
}  // namespace
