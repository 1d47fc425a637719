// The real main loop, headless, with a fake clock: a campaign on the fixture world runs days on
// the sea map, is saved from the logbook, runs on, and a load asked for from another thread (as
// the load page's handler asks) happens on the main thread at the top of the next iteration.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "engine/platform/backend.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "frontend/logbook.h"
#include "game/game_keys.h"
#include "game/save_game.h"
#include "game/startup.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/world_hooks.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "tests/support/headless_driver.h"
#include "tests/support/save_world.h"

namespace {
// The sea map's screen has no step routine of its own yet: this one lets the loop run its steps
// (the clock's days among them).
void SeaMapStep() {}

void RunSeaMap() { Sys_SetScreenRoutines(nullptr, SeaMapStep, nullptr); }

// What a new game on the fixture world sets up; not paused, so that the switch's fade runs. The
// flagship gets a crew and the captain the new game's standing: at sea the quartermaster ends a
// career without men, and the first mate one whose standing falls to nothing.
void FixtureNewGame() {
    const SaveWorld world = BuildSaveWorld();
    Ship_AddSailors(world.flagship, 20);
    gCampaign.standingAdjustment = 15;
    Flags_Clear(FLAG_PAUSED);
    RunSeaMap();
}

bool SameDay(const CampaignDate& a, const CampaignDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute;
}

class SaveLoadMainLoopTest : public ::testing::Test {
protected:
    SaveLoadMainLoopTest() {
        ResetSaveGlobals();
        Game_InstallHooks();
        gGameHooks.runPendingLoad = Save_RunPendingLoad;
    }
    ~SaveLoadMainLoopTest() override {
        driver.Close();
        ResetSaveGlobals();
        Obj_SetTypeCleanup(OBJ_SHIP, nullptr);
        gGameHooks.runPendingLoad = nullptr;
        gRuntimeHooks = RuntimeHooks{};
    }
    HeadlessDriver driver;
};

TEST_F(SaveLoadMainLoopTest, ALoadAskedForFromAnotherThreadRunsOnTheMainLoopAndTheGameGoesOn) {
    ASSERT_TRUE(driver.Start());
    gNextScreenInit = FixtureNewGame;
    ASSERT_FALSE(driver.RunFrames(30));
    ASSERT_EQ(gScreenId.load(), uint32_t{SCREEN_SEA_MAP});

    Logbook_Open(0, 0);
    ASSERT_EQ(Save_Write(Save_SlotPath(3), "Partie", "En mer"), 0);
    Logbook_Close();
    const CampaignDate saved = gDate;
    ASSERT_FALSE(driver.RunFrames(30));
    ASSERT_FALSE(SameDay(gDate, saved)) << "days went by";
    ShipObject* flagship = Ship_From(gPlayerFlagship);
    std::strcpy(flagship->name.data(), "Renamed");

    std::thread loadPage([] { Save_RequestLoad(Save_SlotPath(3)); });
    loadPage.join();
    EXPECT_STREQ(Ship_From(gPlayerFlagship)->name.data(), "Renamed") << "nothing loads before the loop runs";
    ASSERT_FALSE(driver.RunFrames(1));
    EXPECT_EQ(gScreenId.load(), uint32_t{SCREEN_SEA_MAP});
    ASSERT_NE(gPlayerFlagship, nullptr);
    EXPECT_STREQ(Ship_From(gPlayerFlagship)->name.data(), "La Fortune");
    EXPECT_EQ(gDate.year, saved.year);
    EXPECT_EQ(gDate.day, saved.day);
    const CampaignDate loaded = gDate;
    RunSeaMap();
    ASSERT_FALSE(driver.RunFrames(30));
    EXPECT_FALSE(SameDay(gDate, loaded)) << "the loaded game runs on";
    EXPECT_EQ(gScreenId.load(), uint32_t{SCREEN_SEA_MAP});
}

TEST_F(SaveLoadMainLoopTest, ADirectLoadWhileTheGameIsPausedReturnsAndThePauseHolds) {
    ASSERT_TRUE(driver.Start());
    gNextScreenInit = FixtureNewGame;
    ASSERT_FALSE(driver.RunFrames(30));
    Logbook_Open(0, 0);
    ASSERT_EQ(Save_Write(Save_SlotPath(2), "Partie", "En mer"), 0);
    Logbook_Close();
    ASSERT_FALSE(driver.RunFrames(2));

    Game_KeyDown(VKEY_P);
    ASSERT_TRUE(Flags_Any(FLAG_PAUSED));
    ASSERT_TRUE(Disp_ThreadSuspended());
    // The load leaves and enters screens, whose fades the held display thread cannot run.
    EXPECT_EQ(Save_Read(Save_SlotPath(2)), 0);
    EXPECT_EQ(gScreenId.load(), uint32_t{SCREEN_SEA_MAP});
    EXPECT_STREQ(Ship_From(gPlayerFlagship)->name.data(), "La Fortune");
    EXPECT_TRUE(Flags_Any(FLAG_PAUSED));

    Game_KeyDown(VKEY_P);
    EXPECT_FALSE(Disp_ThreadSuspended());
    RunSeaMap();
    const CampaignDate loaded = gDate;
    ASSERT_FALSE(driver.RunFrames(30));
    EXPECT_FALSE(SameDay(gDate, loaded)) << "the loaded game runs on once the pause ends";
}
}  // namespace
