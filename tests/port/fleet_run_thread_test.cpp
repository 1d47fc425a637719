// The fleet panel in the real main loop over the demo folder (threads, fake clock): a new game
// sails into a demo town's port and opens "FLOTTE"; the flagship shows in the first slot; unloading
// everything puts its men and stores on the quay, the ship's load a fresh count; a save after the
// moves loads and saves again to the same bytes.
#include <gtest/gtest.h>

#include "port/fleet_panel.h"
#include "ships/ship_stores.h"
#include "tests/port/port_run_fixture.h"

namespace {
using namespace port_run;

struct Holdings {
    int32_t troops;
    int32_t sailors;
    int32_t muskets;
    uint32_t quayTroops;
    uint32_t quaySailors;
    uint32_t quayMuskets;
};

Holdings HoldingsNow() {
    LockGuard lock(gUiLock);
    const ShipObject* ship = Ship_From(Camp_LiveFlagship());
    return {ship->troops, ship->sailors, ship->muskets, gDockPool.troops, gDockPool.sailors, gDockPool.muskets};
}

void ExpectFreshLoad() {
    LockGuard lock(gUiLock);
    ShipObject* ship = Ship_From(Camp_LiveFlagship());
    const int32_t load = ship->load;
    Ship_RecomputeLoad(ship);
    EXPECT_EQ(ship->load, load);
}

using FleetRunTest = PortRun;

TEST_F(FleetRunTest, TheFleetPanelUnloadsEverythingAndTheMovesSave) {
    ASSERT_NO_FATAL_FAILURE(SailIntoPort());
    ASSERT_NO_FATAL_FAILURE(Choose(SB_FLEET));
    ASSERT_TRUE(WindowOpen("Fleet"));
    EXPECT_EQ(ElementText("Fleet", FleetMgr_SlotId(0, FS_NAME)), "Revenge");

    SCOPED_TRACE("Débarquer sur le quai, nothing selected: every man and store goes ashore");
    const Holdings aboard = HoldingsNow();
    ASSERT_GT(aboard.troops + aboard.sailors, 0);
    ASSERT_NO_FATAL_FAILURE(Click("Fleet", FP_UNLOAD_ALL));
    const Holdings ashore = HoldingsNow();
    EXPECT_EQ(ashore.troops, 0);
    EXPECT_EQ(ashore.quayTroops, aboard.quayTroops + static_cast<uint32_t>(aboard.troops));
    EXPECT_EQ(ashore.quayMuskets, aboard.quayMuskets + static_cast<uint32_t>(aboard.muskets));
    ASSERT_NO_FATAL_FAILURE(ExpectFreshLoad());

    SCOPED_TRACE("the moves saved in port load and save again to the same bytes");
    ASSERT_NO_FATAL_FAILURE(ExpectSaveLoadSave(4, "port_fleet_ashore.sav"));
    const Holdings loaded = HoldingsNow();
    EXPECT_EQ(loaded.quayTroops, ashore.quayTroops);
    EXPECT_EQ(loaded.troops, ashore.troops);
}
}  // namespace
