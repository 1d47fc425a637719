// The demo folder's world snapshots are the same bytes whatever ran before in the process: a
// program over the demo folder leaves its officer names and portrait count loaded when it closes,
// and a test may leave a sea chart of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "economy/snapshot_ships.h"
#include "economy/snapshot_towns.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "runtime/campaign_names.h"
#include "runtime/startup_tables.h"
#include "ships/nav_network.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_economy.h"
#include "tools/demo_game_folder.h"

namespace {
using Snapshots = std::pair<std::vector<uint8_t>, std::vector<uint8_t>>;

// The town and ship snapshots of the demo folder written into the folder.
Snapshots WriteDemoSnapshots(const TempFolder& folder) {
    File_SetGameFolder(folder.path().string());
    File_Init();
    EXPECT_TRUE(DemoFolder_WriteAll());
    Snapshots written{File_ReadWhole(Snap_TownPath(kDemoSnapshotYear)).value_or(std::vector<uint8_t>{}),
                      File_ReadWhole(Snap_ShipPath(kDemoSnapshotYear)).value_or(std::vector<uint8_t>{})};
    File_Shutdown();
    return written;
}

TEST(DemoEconomySnapshots, AreTheSameBytesAfterAProgramHasLoadedItsTables) {
    gOfficerFirstNames = {};
    gOfficerSurnames = {};
    gOfficerPortraitCount = 0;
    const TempFolder first;
    const Snapshots fresh = WriteDemoSnapshots(first);
    ASSERT_FALSE(fresh.first.empty());
    ASSERT_FALSE(fresh.second.empty());

    // What a program's start-up over the demo folder loads and keeps past its close.
    Camp_LoadOfficerNames();
    Startup_ReadPortraitCount();
    ASSERT_NE(gOfficerSurnames[0][0][0], '\0');
    ASSERT_GT(gOfficerPortraitCount, 0);
    gSeaChart.assign(3, NavNode{});

    const TempFolder second;
    const Snapshots after = WriteDemoSnapshots(second);
    EXPECT_TRUE(after.first == fresh.first) << "the town snapshot";
    EXPECT_TRUE(after.second == fresh.second) << "the ship snapshot";
    gOfficerFirstNames = {};
    gOfficerSurnames = {};
    gOfficerPortraitCount = 0;
}
}  // namespace
