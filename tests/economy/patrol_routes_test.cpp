/*
 * Covers the patrol-route file format and the per-town route tables loaded from it. Encoding
 * writes a header starting "PAT0" followed by 20-byte points. Decoding refuses any malformed or
 * out-of-range file and leaves its output empty. Loading reads a header file and numbered route
 * files for each inhabited town. Nav_NextPatrolRoute then hands out the valid routes in turn, and
 * Nav_SpawnTownPatrols spawns guard patrols per size bracket of the generation table.
 */
#include "economy/patrol_routes.h"

#include <gtest/gtest.h>

#include "economy/ship_tables.h"
#include "economy/world_seams.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "runtime/towns.h"
#include "tests/support/temp_folder.h"

namespace {
constexpr int32_t kRouteTown = 31;

// Each point gets its own x (1000, 2000, …) and a shared y of 77; every other field stays zero.
std::vector<PatrolPoint> Points(size_t count) {
    std::vector<PatrolPoint> points(count);
    for (size_t i = 0; i < count; ++i) {
        points[i].x = 1000 * static_cast<int32_t>(i + 1);
        points[i].y = 77;
    }
    return points;
}

class PatrolRoutesTest : public ::testing::Test {
protected:
    PatrolRoutesTest() {
        // Each test writes into its own temporary game folder, so route files from one test never
        // reach another.
        File_SetGameFolder(folder.path());
        File_CreateFolder(kPatrolRoutesFolder);
        // Zeroing the towns leaves kRouteTown as the one inhabited town.
        gTowns = {};
        gTowns[kRouteTown].size = 500;
        gWorldSeamCalls = {};
    }
    ~PatrolRoutesTest() override {
        for (int t = 0; t < kPatrolPlaces; ++t) Nav_FreePatrolRoutes(t);
        gShipTables = Npc_DefaultShipTables();
    }

    void WriteHeader(uint32_t routes) const {
        File_Write(Nav_PatrolHeaderPath(kPatrolRoutesFolder, kRouteTown), Nav_EncodePatrolHeader(routes));
    }
    void WriteRoute(uint32_t k, const std::vector<uint8_t>& bytes) const {
        File_Write(Nav_PatrolRoutePath(kPatrolRoutesFolder, kRouteTown, k), bytes);
    }

    TempFolder folder;
};

TEST(PatrolPointLayoutTest, TheTableCoversTheTwentyBytes) {
    // The field table must cover all 20 bytes of a point; field 7 starts at byte 18.
    EXPECT_TRUE(Fields_CoverRecord(Nav_PatrolPointLayout(), kPatrolPointSize));
    EXPECT_EQ(Nav_PatrolPointLayout()[7].offset, 18u);  // the port-call town
}

TEST_F(PatrolRoutesTest, PointsRoundTripWithTheirUnusedBytes) {
    std::vector<PatrolPoint> points = Points(3);
    // Sets a negative first field and y, the flags, three filler bytes and the last four fields,
    // so the round trip has to carry every byte.
    points[1] = PatrolPoint{-5, 123456, -654321, kPatrolPointStop, {1, 2, 3}, 12, 4, 84, 9};
    const std::vector<uint8_t> bytes = Nav_EncodePatrolRoute(points);
    ASSERT_EQ(bytes.size(), kPatrolHeaderSize + 3 * kPatrolPointSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "PAT0");
    const uint8_t* second = &bytes[kPatrolHeaderSize + kPatrolPointSize];
    // The second point's x sits at byte 4 of its 20.
    EXPECT_EQ(static_cast<int32_t>(Wire_LoadU32(second + 4)), 123456);
    EXPECT_EQ(second[12], kPatrolPointStop);
    EXPECT_EQ(second[16], 12);
    EXPECT_EQ(second[17], 4);
    EXPECT_EQ(second[18], 84);
    std::vector<PatrolPoint> read;
    ASSERT_TRUE(Nav_DecodePatrolRoute(bytes, read));
    ASSERT_EQ(read.size(), 3u);
    // Re-encoding the decoded points gives back identical bytes, filler included.
    EXPECT_EQ(Nav_EncodePatrolRoute(read), bytes);
}

TEST_F(PatrolRoutesTest, HostileRouteFilesAreRefused) {
    const std::vector<uint8_t> good = Nav_EncodePatrolRoute(Points(2));
    // Each variant breaks one rule: a changed magic byte, 0xFFFFFFFF or 0x7FFFFFFF stored at byte
    // 8, port-call town 85 in the second point, a file one byte short, and a 10-byte file with no
    // points.
    std::vector<uint8_t> magic = good;
    magic[3] = '1';
    std::vector<uint8_t> negative = good;
    Wire_StoreU32(&negative[8], 0xFFFFFFFFu);
    std::vector<uint8_t> huge = good;
    Wire_StoreU32(&huge[8], 0x7FFFFFFFu);
    std::vector<uint8_t> town = good;
    town[kPatrolHeaderSize + kPatrolPointSize + 18] = 85;
    const std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    const std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 10);
    std::vector<PatrolPoint> points;
    for (const auto& bytes : {magic, negative, huge, town, cut, headerOnly}) {
        EXPECT_FALSE(Nav_DecodePatrolRoute(bytes, points));
        // A refused file leaves the output empty rather than partly filled.
        EXPECT_TRUE(points.empty());
    }
}

TEST_F(PatrolRoutesTest, TheRoundRobinPassesOverAMissingRoute) {
    // The header promises three routes, but no file is written for route 1.
    WriteHeader(3);
    WriteRoute(0, Nav_EncodePatrolRoute(Points(2)));
    WriteRoute(2, Nav_EncodePatrolRoute(Points(4)));
    Nav_LoadPatrolRoutes(kPatrolRoutesFolder);
    const TownPatrolRoutes& town = gPatrolRoutes[kRouteTown];
    ASSERT_EQ(town.routes.size(), 3u);
    // The missing route keeps its slot, route 1 with no points, but only two routes count.
    EXPECT_EQ(town.count, 2);
    EXPECT_EQ(town.routes[2].number, 2);
    EXPECT_TRUE(town.routes[1].points.empty());
    // Routes come out as 0, 2, 0, 2, 0, skipping the empty slot, while the counter stays below 3.
    for (uint8_t expected : {0, 2, 0, 2, 0}) {
        const PatrolRoute* route = Nav_NextPatrolRoute(kRouteTown);
        ASSERT_NE(route, nullptr);
        EXPECT_EQ(route->number, expected);
        EXPECT_LT(town.counter, 3);
    }
    // Seven raises still leave the counter wrapped below 3.
    for (int i = 0; i < 7; ++i) Nav_RaisePatrolCounter(kRouteTown);
    EXPECT_LT(town.counter, 3);
    // A lookup by number returns the slot itself; it gives null for empty route 1, for number 3
    // past the end, and for town 85.
    EXPECT_EQ(Nav_ShipPatrolRoute(kRouteTown, 2), &gPatrolRoutes[kRouteTown].routes[2]);
    EXPECT_EQ(Nav_ShipPatrolRoute(kRouteTown, 1), nullptr);
    EXPECT_EQ(Nav_ShipPatrolRoute(kRouteTown, 3), nullptr);
    EXPECT_EQ(Nav_ShipPatrolRoute(85, 0), nullptr);
}

TEST_F(PatrolRoutesTest, TownsWithoutValidRoutesOfferNone) {
    WriteHeader(2);
    WriteRoute(0, Nav_EncodePatrolRoute(Points(1)));  // a single point is no route
    Nav_LoadPatrolRoutes(kPatrolRoutesFolder);
    EXPECT_EQ(gPatrolRoutes[kRouteTown].count, 0);
    // With no valid route, the lookup gives null for this town, for a town with nothing loaded,
    // and for index −1.
    EXPECT_EQ(Nav_NextPatrolRoute(kRouteTown), nullptr);
    EXPECT_EQ(Nav_NextPatrolRoute(kRouteTown + 1), nullptr);
    EXPECT_EQ(Nav_NextPatrolRoute(-1), nullptr);
    // An uninhabited town's files are not read; a count above 256 is refused.
    gTowns[kRouteTown].size = 0;
    WriteRoute(1, Nav_EncodePatrolRoute(Points(2)));
    Nav_LoadPatrolRoutes(kPatrolRoutesFolder);
    EXPECT_TRUE(gPatrolRoutes[kRouteTown].routes.empty());
    gTowns[kRouteTown].size = 500;
    WriteHeader(257);
    Nav_LoadPatrolRoutes(kPatrolRoutesFolder);
    EXPECT_TRUE(gPatrolRoutes[kRouteTown].routes.empty());
    // A two-byte header cannot hold a count and is refused as well.
    File_Write(Nav_PatrolHeaderPath(kPatrolRoutesFolder, kRouteTown), std::vector<uint8_t>{2, 0});
    Nav_LoadPatrolRoutes(kPatrolRoutesFolder);
    EXPECT_TRUE(gPatrolRoutes[kRouteTown].routes.empty());
}

TEST_F(PatrolRoutesTest, ATownGetsEachBracketsPatrolsOnce) {
    gPatrolRoutes[kRouteTown].routes.assign(1, PatrolRoute{Points(2), 0});
    gPatrolRoutes[kRouteTown].count = 1;
    // Every row is first pushed out of reach with bounds of 60000. Then three brackets, 0–299,
    // 300–599 and 600–999, whose four numbers sum to 1, 4 and 3 patrols.
    for (GuardShipGenRow& row : gShipTables.guardShipGen) row = {60000, 60000, {0, 0, 0, 0}};
    gShipTables.guardShipGen[0] = {0, 299, {1, 0, 0, 0}};
    gShipTables.guardShipGen[1] = {300, 599, {1, 2, 0, 1}};
    gShipTables.guardShipGen[2] = {600, 999, {0, 0, 3, 0}};
    TownRecord& town = gTowns[kRouteTown];
    town.size = 500;
    // Size 500 falls in 300–599, so 4 patrols spawn and the threshold moves to 600; a repeat call
    // at the same size spawns nothing.
    Nav_SpawnTownPatrols(kRouteTown);
    EXPECT_EQ(gWorldSeamCalls.patrolSpawns, 4);  // the 300..599 bracket only
    EXPECT_EQ(town.patrolThreshold, 600);
    Nav_SpawnTownPatrols(kRouteTown);
    EXPECT_EQ(gWorldSeamCalls.patrolSpawns, 4);
    town.size = 700;
    // At size 700 the 600–999 bracket adds its 3, making 7 in all, and the threshold becomes 1000.
    Nav_SpawnTownPatrols(kRouteTown);
    EXPECT_EQ(gWorldSeamCalls.patrolSpawns, 7);
    EXPECT_EQ(town.patrolThreshold, 1000);
    // Blocked towns, towns without routes and the home countries send none.
    town.patrolThreshold = 0;
    town.blocked = 1;
    Nav_SpawnTownPatrols(kRouteTown);
    town.blocked = 0;
    gPatrolRoutes[kRouteTown].count = 0;
    Nav_SpawnTownPatrols(kRouteTown);
    gTowns[82].size = 700;
    // Town 82 is given size 700 and a copy of the routes, yet the count stays at 7.
    gPatrolRoutes[82] = gPatrolRoutes[kRouteTown];
    gPatrolRoutes[82].count = 1;
    Nav_SpawnTownPatrols(82);
    EXPECT_EQ(gWorldSeamCalls.patrolSpawns, 7);
}
}  // namespace
