/*
 * Test helpers that reset and probe the economy's town tables, followed by tests of how the
 * economy places a newly created ship at a town. TestWorld_Clear empties gTowns, gTownYears and
 * gGovernorYears, and the fixture calls it after destroying all objects and before loading a
 * five-node sea chart, so each test starts from the same small world. The placement tests then set
 * a town's dock node or docking berths, call Npc_PlaceAtTown, and read the ship's coordinates and
 * heading through its world-object header.
 */
#include "tests/game/new_game_world.h"

#include <cstring>

#include "economy/year_records.h"
#include "runtime/towns.h"

// Assigning {} value-initializes each whole table, so every town field, dockNode included, goes
// back to its default before a test sets what it needs.
void TestWorld_Clear() {
    gTowns = {};
    gTownYears = {};
    gGovernorYears = {};
}

// The town number is used directly as an index into gTowns, so callers pass a town the table
// holds.
void TestWorld_SetDockNode(uint8_t town, int32_t node) { gTowns[town].dockNode = node; }

// The year becomes a column through Econ_YearSlot, and each governor's record in that column is
// compared with the date as raw bytes; the first mismatch returns false, and an empty governor
// table returns true.
bool TestWorld_GovernorsReceiveFrom(int year, const CampaignDate& date) {
    const size_t slot = static_cast<size_t>(Econ_YearSlot(year));
    for (const GovernorYears& years : gGovernorYears) {
        if (std::memcmp(&years[slot].receiveFrom, &date, sizeof(date)) != 0) return false;
    }
    return true;
}

// A default-constructed CampaignDate is the value a cleared table holds, so this is the same
// all-governors check against that value.
bool TestWorld_NoGovernorReceives(int year) { return TestWorld_GovernorsReceiveFrom(year, CampaignDate{}); }

// The economy's placement of a ship at a town, seen from the town tables.
#include <gtest/gtest.h>

#include "economy/town_placement.h"
#include "engine/core/random.h"
#include "runtime/world_object.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_totals.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"
#include "tests/support/chart_node.h"

namespace {
// The economy sees a ship through its world-object header.
WorldObject& Header(ShipObject* ship) { return *reinterpret_cast<WorldObject*>(ship); }

// Each test gets a fresh world: all objects destroyed, towns and docking berths emptied, and five
// chart nodes at the listed coordinates. One ship is made under seed 99, and its x and y are set
// to -1 so a placement that does nothing shows up as -1.
class TownPlacementTest : public ::testing::Test {
protected:
    TownPlacementTest() {
        Obj_DestroyAll();
        Ship_InstallCleanup();
        TestWorld_Clear();
        gDockingNodes = {};
        gSeaChart = {ChartNode(0, 1000, 2000), ChartNode(1, 0, 0), ChartNode(2, 300000, 400000), ChartNode(3, 10, 20),
                     ChartNode(4, 40, 50)};
        Rand_Seed(99);
        ship = Ship_Create(3, 2);
        Header(ship).x = -1;
        Header(ship).y = -1;
    }
    // The chart and berths are emptied again so later suites do not inherit them.
    ~TownPlacementTest() override {
        Obj_DestroyAll();
        gSeaChart.clear();
        gDockingNodes = {};
    }
    ShipObject* ship = nullptr;
};

// Town 12 has no berths, only dock node 2 at (300000, 400000). The test predicts the offset by
// drawing two numbers under the same seed; each is Rand_Next() % 8 * 1024, between 0 and 7168 in
// steps of 1024. It then reseeds so the placement draws the same pair.
TEST_F(TownPlacementTest, ATownWithoutFreeBerthPutsTheShipNearItsDockNode) {
    TestWorld_SetDockNode(12, 2);
    Rand_Seed(99);
    const int32_t dx = Rand_Next() % 8 * 1024;
    const int32_t dy = Rand_Next() % 8 * 1024;
    Rand_Seed(99);
    Npc_PlaceAtTown(ship, 12);
    EXPECT_EQ(Header(ship).x, 300000 + dx);
    EXPECT_EQ(Header(ship).y, 400000 + dy);
}

// Town 82 is expected on chart node 0 at (1000, 2000). Town 5 falls back to its own x and y when
// its dock node is negative, is 5 (past the five nodes 0..4), or is far past the chart. With the
// chart cleared, town 82 uses its own x, and town 85 leaves the ship at -1.
TEST_F(TownPlacementTest, HomeCountriesUseSeaNodeZeroAndANodeOffTheChartTheTown) {
    Npc_PlaceAtTown(ship, 82);
    EXPECT_EQ(Header(ship).x, 1000);
    EXPECT_EQ(Header(ship).y, 2000);

    gTowns[5].x = 777;
    gTowns[5].y = 888;
    for (int32_t node : {-1, 5, 1 << 30}) {
        TestWorld_SetDockNode(5, node);
        Header(ship).x = -1;
        Npc_PlaceAtTown(ship, 5);
        EXPECT_EQ(Header(ship).x, 777) << node;
        EXPECT_EQ(Header(ship).y, 888) << node;
    }
    gTowns[82].x = 4444;
    gSeaChart.clear();
    Npc_PlaceAtTown(ship, 82);
    EXPECT_EQ(Header(ship).x, 4444) << "no chart loaded";
    Header(ship).x = -1;
    Npc_PlaceAtTown(ship, 85);
    EXPECT_EQ(Header(ship).x, -1) << "no such town";
}

// Berth 0 at node 3 is occupied, so the ship takes the free berth at node 4, (40, 50), with its
// heading 60, and that berth is then marked occupied.
TEST_F(TownPlacementTest, AFreeBerthIsTakenWithItsHeading) {
    gDockingNodes[9].nodes = {DockingNode{.node = 3, .heading = 30, .occupied = 1},
                              DockingNode{.node = 4, .heading = 60}};
    Npc_PlaceAtTown(ship, 9);
    EXPECT_EQ(Header(ship).x, 40);
    EXPECT_EQ(Header(ship).y, 50);
    EXPECT_EQ(Header(ship).heading, 60);
    EXPECT_EQ(gDockingNodes[9].nodes[1].occupied, 1);
}
}  // namespace
