#include "economy/world_setup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "econ_fixture.h"
#include "economy/demo_world.h"
#include "economy/deposed_governors.h"
#include "economy/patrol_routes.h"
#include "economy/ship_tables.h"
#include "economy/snapshot_ships.h"
#include "economy/snapshot_towns.h"
#include "economy/town_record_io.h"
#include "economy/world_seams.h"
#include "engine/core/wire.h"
#include "runtime/clock.h"
#include "ships/nav_network.h"

namespace {

constexpr uint8_t kSetupHavana = 31;
constexpr uint8_t kPortRoyal = 48;

class WorldSetupTest : public EconFixture {
protected:
    WorldSetupTest() {
        EXPECT_TRUE(Econ_WriteDemoWorld());
        gWorldSeamCalls = {};
        Gov_ClearDeposed();
        gOrientationTable = {};
        gDate = {1650, 0, 1, 1, 0, 0, 0};
        gShipTables = Npc_DefaultShipTables();
        GiveHavanaARoute();
    }
    ~WorldSetupTest() override {
        for (int t = 0; t < kTownCount; ++t) Nav_FreePatrolRoutes(t);
        Nav_FreeSeaChart();
    }

    // Only Havana has a patrol route, so only Havana sends out patrols.
    void GiveHavanaARoute() const {
        File_CreateFolder(kPatrolRoutesFolder);
        folder.write(Nav_PatrolHeaderPath(kPatrolRoutesFolder, kSetupHavana), Nav_EncodePatrolHeader(1));
        const std::vector<PatrolPoint> points(2);
        folder.write(Nav_PatrolRoutePath(kPatrolRoutesFolder, kSetupHavana, 0), Nav_EncodePatrolRoute(points));
    }

    void WriteSeaChart(size_t nodes) const {
        File_CreateFolder("data/nr");
        folder.write("data/nr/main.nf", Nav_EncodeNodeFile(std::vector<NavNode>(nodes)));
    }

    // The start year's town snapshot, taken from the towns as they stand, and with ships a ship
    // snapshot of no ships.
    static void WriteSnapshots(bool withShips) {
        File_CreateFolder("Data/Snaps/Town");
        File_CreateFolder("Data/Snaps/Ship");
        ASSERT_TRUE(Snap_SaveTowns(gDate.year + 1));
        if (withShips) {
            ASSERT_TRUE(Snap_SaveShips(gDate.year + 1));
        }
    }

    static std::vector<uint8_t> TownBytes() {
        Writer writer;
        for (const TownRecord& town : gTowns) {
            Town_Encode(town, writer);
        }
        return writer.take();
    }
};

TEST_F(WorldSetupTest, GenerationBuildsEveryInhabitedPlaceForTheYear) {
    ASSERT_EQ(Econ_SetupNewWorld(), 1);
    const TownRecord& havana = gTowns[kSetupHavana];
    const int slot = 25;
    EXPECT_EQ(havana.size, 900 + 5 * slot + 300 + 450);
    EXPECT_EQ(havana.wealth, 60.0f * (900 + 5 * slot) + 100.0f * 300 + 25.0f * 450);
    EXPECT_EQ(havana.nation, kNationSpanish);
    EXPECT_EQ(havana.x, 60000000);
    EXPECT_EQ(havana.beachX, 60018000);
    EXPECT_EQ(havana.nextUpdate.year, 1651);
    EXPECT_EQ(havana.nextUpdate.month, 0);
    EXPECT_EQ(havana.nextUpdate.weekday, 1);
    EXPECT_GT(havana.stock[kGoodTobacco], 0.0f);  // one day of production
    EXPECT_LT(havana.stock[kGoodLuxuries], 0.0f);
    EXPECT_EQ(havana.goodsOrder[0], kGoodTobacco);
    EXPECT_EQ(havana.price[kGoodTobacco], 10.0f);
    EXPECT_NE(havana.flags & kTownFlagNewWorld, 0);
    EXPECT_EQ(havana.attitudeBase, gOrientationTable[kSetupHavana][26]);
    EXPECT_EQ(havana.intel.nation, kNationSpanish);
    EXPECT_STREQ(havana.intel.governorName, kDemoDeposableGovernor);
    EXPECT_EQ(gWorldSeamCalls.townShipGenerations, kTownCount);
    EXPECT_GT(gWorldSeamCalls.patrolSpawns, 0);
    EXPECT_GT(havana.patrolThreshold, havana.size);
    EXPECT_EQ(gPatrolRoutes[kSetupHavana].count, 1);
    EXPECT_EQ(gShipTables.families[kFamilyCargo].cannons.values[3], 6);
    // An uninhabited place keeps an unknown picture.
    EXPECT_EQ(gTowns[6].size, 0);
    EXPECT_EQ(gTowns[6].intel.sizeClass, kUnknownClass);
    EXPECT_EQ(gTowns[6].intel.nation, kNationLocal);
    // 1650 applies every fifth line from the sixth: Havana is on the twelfth.
    EXPECT_NE(gTowns[kSetupHavana].flags & kTownFlagIntelValid, 0);
    EXPECT_EQ(gTowns[6].flags & kTownFlagIntelValid, 0);
}

TEST_F(WorldSetupTest, WarsOfTheStartYearAreRead) {
    ASSERT_EQ(Econ_SetupNewWorld(), 1);
    EXPECT_EQ(gNationRelations[0][1], (26 / 3 + 0) % 6);
    EXPECT_EQ(gNationRelations[4][3], (26 / 3 + 9) % 6);
    EXPECT_EQ(gPlayConsum, (std::array<uint8_t, 4>{4, 2, 2, 3}));
}

TEST_F(WorldSetupTest, ATownSnapshotWithoutShipsStillAppliesTheYear) {
    WriteSnapshots(false);
    EXPECT_EQ(Econ_SetupNewWorld(), 0);
    const TownRecord& havana = gTowns[kSetupHavana];
    EXPECT_EQ(havana.size, 900 + 125 + 300 + 450);
    EXPECT_EQ(havana.price[kGoodJewels], 200.0f);
    EXPECT_EQ(havana.attitudeBase, gOrientationTable[kSetupHavana][26]);
    EXPECT_GT(havana.wealth, 0.0f);
    EXPECT_EQ(gWorldSeamCalls.patrolSpawns, 0);  // no computer ships
    EXPECT_EQ(gTowns[kSetupHavana].x, 60000000);

    // The first yearly update keeps the town alive.
    gDate = {1651, 0, 1, 1, 0, 0, 0};
    gTowns[kSetupHavana].nextUpdate = gDate;
    Clock_DailyTownSchedule();
    EXPECT_EQ(gTowns[kSetupHavana].size, 900 + 130 + 300 + 450);
}

TEST_F(WorldSetupTest, BothSnapshotsBuildTheWorldWithoutGeneratingShips) {
    WriteSnapshots(true);
    EXPECT_EQ(Econ_SetupNewWorld(), 1);
    EXPECT_EQ(gWorldSeamCalls.townShipGenerations, 0);
}

TEST_F(WorldSetupTest, LoadedWorldSetUpIsRepeatable) {
    ASSERT_EQ(Econ_SetupNewWorld(), 1);
    EXPECT_EQ(Econ_SetupLoadedWorld(), 1);
    const auto first = TownBytes();
    const auto governors = Econ_EncodeGovernorYears({gGovernorYears[kSetupHavana].data(), kYearSlots});
    EXPECT_EQ(Econ_SetupLoadedWorld(), 1);
    EXPECT_EQ(TownBytes(), first);
    EXPECT_EQ(Econ_EncodeGovernorYears({gGovernorYears[kSetupHavana].data(), kYearSlots}), governors);
    EXPECT_EQ(gTowns[kPortRoyal].size, 600 + 125 + 200 + 300);
}

TEST_F(WorldSetupTest, MapTablesNeedAllFourFiles) {
    EXPECT_EQ(Town_LoadMapTables(), 0);  // no sea chart
    WriteSeaChart(3);
    EXPECT_EQ(Town_LoadMapTables(), 1);
    EXPECT_EQ(gSeaChart.size(), 3u);
    WriteSeaChart(5);
    EXPECT_EQ(Town_LoadMapTables(), 1);
    EXPECT_EQ(gSeaChart.size(), 3u);  // loaded once
    std::filesystem::remove(folder.path() / "Data/Econ/TownIconPos.txt");
    EXPECT_EQ(Town_LoadMapTables(), 0);
}

TEST_F(WorldSetupTest, FreeingTheWorldDropsPeopleAndComputerShips) {
    WriteSeaChart(3);
    ASSERT_EQ(Town_LoadMapTables(), 1);
    ASSERT_EQ(Econ_SetupNewWorld(), 1);
    gTowns[kSetupHavana].people.resize(4);
    Econ_FreeWorld();
    EXPECT_TRUE(gTowns[kSetupHavana].people.empty());
    EXPECT_EQ(gWorldSeamCalls.computerShipRemovals, 1);
    EXPECT_TRUE(gSeaChart.empty());
    EXPECT_TRUE(gPatrolRoutes[kSetupHavana].routes.empty());
}

}  // namespace
