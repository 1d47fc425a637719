/*
 * Checks reading navigation networks back from files the fixture writes: a node file, plus a route
 * file beside it holding either per-node blobs or a next-hop matrix. Nav_LoadNetwork fills the
 * node vector, and the matrix only when given somewhere to put it. A bad node file yields no
 * nodes; a bad route file keeps the nodes but makes every route walk return -1. The sea-chart and
 * town-approach loaders fill globals, so the fixture uses a temporary game folder, empties gTowns
 * and frees both afterwards.
 */
#include "ships/nav_network.h"

#include <gtest/gtest.h>

#include <array>

#include "runtime/clock.h"
#include "runtime/towns.h"
#include "ships/nav_search.h"
#include "tests/ships/nav_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
constexpr const char* kPath = "data/nr/test.nf";

class NavNetworkTest : public ::testing::Test {
protected:
    NavNetworkTest() {
        File_SetGameFolder(folder.path());
        gTowns = {};
    }
    ~NavNetworkTest() override {
        Nav_FreeSeaChart();
        Nav_FreeNetwork(gTownApproach, nullptr);
    }

    std::vector<NavNode> nodes;
    std::vector<uint16_t> matrix;
    std::array<int32_t, kRouteListCapacity> list{};
    TempFolder folder;
};

// 16 neighbour entries of 4 bytes from offset 12 end at 12 + 64 = 76, the record's last byte.
TEST(NavNodeLayoutTest, TheTableCoversTheSeventySixBytes) {
    EXPECT_TRUE(Fields_CoverRecord(Nav_NodeRecordLayout(), kNavNodeRecordSize));
    const RecordField<NavNode>& neighbours = Nav_NodeRecordLayout().back();
    EXPECT_EQ(neighbours.offset, 12u);
    EXPECT_EQ(neighbours.count, 16u);
}

// Node 0 of a chain is an empty placeholder with no routes. A walk lists both ends: 2 to 6 is five
// nodes, and 7 back to 5 is three.
TEST_F(NavNetworkTest, BlobNetworkRoundTripsAndRoutesAlongTheChain) {
    std::vector<NavNode> chain = NavChain(8);
    chain[3].flags = kNavNodeDocking;
    chain[3].town = 12;
    WriteNetwork(kPath, chain);
    ASSERT_TRUE(Nav_LoadNetwork(kPath, nodes, &matrix));
    ASSERT_EQ(nodes.size(), 8u);
    EXPECT_TRUE(matrix.empty());
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i].index, static_cast<int32_t>(i));
        EXPECT_EQ(nodes[i].x, chain[i].x);
        EXPECT_EQ(nodes[i].neighbours, chain[i].neighbours);
    }
    EXPECT_EQ(nodes[3].flags, kNavNodeDocking);
    EXPECT_EQ(nodes[3].town, 12);
    EXPECT_TRUE(nodes[0].routes.empty());
    ASSERT_EQ(Nav_WalkRoute(nodes, 2, 6, list), 5);
    EXPECT_EQ((std::vector<int32_t>(list.begin(), list.begin() + 5)), (std::vector<int32_t>{2, 3, 4, 5, 6}));
    ASSERT_EQ(Nav_WalkRoute(nodes, 7, 5, list), 3);
    EXPECT_EQ((std::vector<int32_t>(list.begin(), list.begin() + 3)), (std::vector<int32_t>{7, 6, 5}));
}

// The matrix entry at row from, column to is the next hop: from 1 toward 5 it is 2, and from 5
// toward 1 it is 4. A blob walk fails on a matrix network, and loading with no matrix pointer
// leaves no routes at all.
TEST_F(NavNetworkTest, MatrixNetworkKeepsItsMatrixOnlyWhenAsked) {
    WriteNetwork(kPath, NavChain(6), true);
    ASSERT_TRUE(Nav_LoadNetwork(kPath, nodes, &matrix));
    ASSERT_EQ(matrix.size(), 36u);
    EXPECT_EQ(matrix[1 * 6 + 5], 2);
    EXPECT_EQ(matrix[5 * 6 + 1], 4);
    EXPECT_EQ(matrix[0 * 6 + 3], 0);  // row 0 and the diagonal are empty
    EXPECT_EQ(matrix[3 * 6 + 3], 0);
    ASSERT_EQ(Nav_WalkNextHopMatrix(nodes, matrix, 1, 5, list), 5);
    EXPECT_EQ(Nav_WalkRoute(nodes, 1, 5, list), -1);  // no blobs
    Nav_FreeNetwork(nodes, &matrix);
    EXPECT_TRUE(nodes.empty());
    EXPECT_TRUE(matrix.empty());
    ASSERT_TRUE(Nav_LoadNetwork(kPath, nodes, nullptr));
    EXPECT_EQ(Nav_WalkRoute(nodes, 1, 5, list), -1);
}

// Only the sea-chart load writes docking nodes into gTowns. The plain load leaves town 40 at its
// preset 9, and the chart load still succeeds despite a docking node naming town 85.
TEST_F(NavNetworkTest, OnlyTheSeaChartSetsTheTownsDockingNodes) {
    std::vector<NavNode> chain = NavChain(5);
    chain[2].flags = kNavNodeDocking;
    chain[2].town = 40;
    chain[4].flags = kNavNodeDocking;
    chain[4].town = 85;  // no such town
    WriteNetwork(kPath, chain);
    gTowns[40].dockNode = 9;
    ASSERT_TRUE(Nav_LoadNetwork(kPath, nodes, nullptr));
    EXPECT_EQ(gTowns[40].dockNode, 9);
    ASSERT_TRUE(Nav_LoadSeaChart(kPath));
    EXPECT_EQ(gSeaChart.size(), 5u);
    EXPECT_EQ(gTowns[40].dockNode, 2);
}

TEST_F(NavNetworkTest, MissingOrForeignNodeFilesGiveNoNetwork) {
    EXPECT_FALSE(Nav_LoadNetwork(kPath, nodes, nullptr));
    File_Write(kPath, std::vector<uint8_t>{'N', 'O', 'P', 'E', 1, 0, 0, 0});
    EXPECT_FALSE(Nav_LoadNetwork(kPath, nodes, nullptr));
    EXPECT_TRUE(nodes.empty());
}

// A node file is an 8-byte header with the count at offset 4, then 76 bytes per node. The loader
// must refuse a size that disagrees with the count, a zero count, a shorter header, or a neighbour
// equal to the count.
TEST_F(NavNetworkTest, NodeFilesThatDisagreeWithThemselvesAreRefused) {
    const std::vector<uint8_t> good = Nav_EncodeNodeFile(NavChain(4));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"one byte short", {good.begin(), good.end() - 1}});
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    cases.push_back({"one byte over", longer});
    std::vector<uint8_t> huge = good;
    Wire_StoreU32(&huge[4], 0xFFFFFFFFu);
    cases.push_back({"a count past the size", huge});
    std::vector<uint8_t> none = good;
    Wire_StoreU32(&none[4], 0);
    none.resize(8);
    cases.push_back({"no nodes", none});
    std::vector<uint8_t> far = good;
    // 8 + 76 × 2 reaches node 2's record, +12 its neighbours and +4 the second one.
    Wire_StoreU32(&far[8 + 76 * 2 + 12 + 4], 4);  // node 2's second neighbour = N
    cases.push_back({"a neighbour past the last node", far});
    std::vector<uint8_t> header(good.begin(), good.begin() + 6);
    cases.push_back({"a cut header", header});
    for (const Case& c : cases) {
        File_Write(kPath, c.bytes);
        EXPECT_FALSE(Nav_LoadNetwork(kPath, nodes, nullptr)) << c.what;
        EXPECT_TRUE(nodes.empty()) << c.what;
    }
}

// Each bad route file must still load four nodes, with an empty matrix and a failing walk from 1
// to 3. The final valid file shows the same walk succeeding through node 2.
TEST_F(NavNetworkTest, RouteFilesThatDisagreeWithTheNodesLeaveNoRoutes) {
    WriteNetwork(kPath, NavChain(4));
    const std::vector<uint8_t> direct = {0x03, 0x80};        // every destination directly
    const std::vector<uint8_t> viaTwo = {0x03, 0x40, 0x02};  // u8 form: next node 2
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> overrun = RouteFile(4, {{}, direct, direct, direct});
    // Magic and count fill bytes 0 to 7, followed by the lengths of node 0 at 8, node 1 at 12 and
    // node 2 at 18, so byte 24 is node 3's length.
    Wire_StoreU32(&overrun[24], 9);  // node 3's length runs past the end
    const std::vector<Case> cases = {
        {"a count other than N", RouteFile(3, {{}, direct, direct})},
        {"a length past the end", overrun},
        {"a cut entry", RouteFile(4, {{}, direct, {0x03}, direct})},
        {"a cut u16 entry", RouteFile(4, {{}, direct, {0x03, 0x00, 0x01}, direct})},
        {"falling ends", RouteFile(4, {{}, {0x02, 0x80, 0x01, 0x80}, direct, direct})},
        {"an end short of the last node", RouteFile(4, {{}, {0x02, 0x80}, direct, direct})},
        {"a hop of 0", RouteFile(4, {{}, {0x03, 0x40, 0x00}, direct, direct})},
        {"a hop past the last node", RouteFile(4, {{}, {0x03, 0x00, 0x04, 0x00}, direct, direct})},
        {"a delta below node 1", RouteFile(4, {{}, {0x03, 0xC0, 0xFF}, direct, direct})},
        {"a matrix of the wrong size", std::vector<uint8_t>(2 * 4 * 4 - 2, 0)},
        {"a matrix entry of N",
         [] {
             // A 4×4 matrix of 16-bit entries is 32 bytes; row 1, column 3 gets 4, one past the
             // last node.
             std::vector<uint8_t> m(2 * 4 * 4, 0);
             m[2 * (1 * 4 + 3)] = 4;
             return m;
         }()},
    };
    for (const Case& c : cases) {
        File_Write(Nav_RouteFilePath(kPath), c.bytes);
        ASSERT_TRUE(Nav_LoadNetwork(kPath, nodes, &matrix)) << c.what;
        EXPECT_EQ(nodes.size(), 4u) << c.what;
        EXPECT_TRUE(matrix.empty()) << c.what;
        EXPECT_EQ(Nav_WalkRoute(nodes, 1, 3, list), -1) << c.what;
    }
    File_Write(Nav_RouteFilePath(kPath), RouteFile(4, {{}, viaTwo, direct, direct}));
    ASSERT_TRUE(Nav_LoadNetwork(kPath, nodes, nullptr));
    EXPECT_EQ(Nav_WalkRoute(nodes, 1, 3, list), 3);
}

TEST_F(NavNetworkTest, TheRouteFileIsNamedAfterTheNodeFile) {
    EXPECT_EQ(Nav_RouteFilePath("data/nr/main.nf"), "data/nr/main.roo");
    EXPECT_EQ(Nav_RouteFilePath("plain"), "plain.roo");
}

// The approach file's name carries 1650: campaign years 1700 and 1650 load its five nodes, while
// 1649 and 1624 find none. Loading town 85, which has no file here, then empties the approach left
// by the earlier load.
TEST_F(NavNetworkTest, TheTownApproachIsTheLatestYearNotAfterTheCampaign) {
    const int32_t town = 31;
    const std::string path = std::string("data/nr/") + gTownFileNames[town] + "_1650S.nf";
    WriteNetwork(path, NavChain(5));
    const std::array<std::pair<uint16_t, size_t>, 4> years = {{{1700, 5}, {1650, 5}, {1649, 0}, {1624, 0}}};
    for (const auto& [year, count] : years) {
        gDate.year = year;
        Nav_LoadTownApproach(town);
        EXPECT_EQ(gTownApproach.size(), count) << year;
    }
    gDate.year = 1700;
    Nav_LoadTownApproach(town);
    Nav_LoadTownApproach(85);
    EXPECT_TRUE(gTownApproach.empty());
}
}  // namespace
