// The program over the demo folder with the real main loop and threads (fake clock): a new game
// opens the sea map, the crow's nest asks its confirmation and opens the sailing screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "economy/demo_world.h"
#include "economy/econ_tables.h"
#include "economy/towns.h"
#include "engine/core/locks.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/menu_screen.h"
#include "runtime/campaign.h"
#include "runtime/campaign_map.h"
#include "runtime/new_game.h"
#include "runtime/startup.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/map_panel.h"
#include "ships/wind_field.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_campaign.h"
#include "tools/demo_combat.h"
#include "tools/demo_data.h"
#include "tools/demo_frontend_logbook.h"
#include "tools/demo_frontend_menu.h"
#include "tools/demo_nav.h"
#include "tools/demo_sailing.h"
#include "tools/demo_seamap.h"
#include "tools/demo_startup.h"
#include "tools/demo_terrain.h"

namespace {
// The demo folder, written as the demo-data program writes it.
bool WriteDemoFolder() {
    if (!(DemoData_WritePalette() && DemoData_WriteColourTables() && DemoData_WriteSineTable() && DemoData_WriteConfig() &&
          DemoData_WriteGuiFiles() && Tune_WriteDefaultFile(kTuningPath) && Wind_WriteDemoFile("data/winds.wmp", 96, 64) &&
          Demo_WriteTerrain() && DemoCampaign_WriteOfficerNames() && DemoCampaign_WriteSeaMask() && Econ_WriteDemoWorld()))
        return false;
    Econ_ReadTownCoords(kTownCoordsPath);
    std::vector<DemoChartTown> towns;
    for (uint8_t town : kDemoPlaces) towns.push_back({town, gTowns[town].x, gTowns[town].y});
    return DemoNav_WriteFiles(towns) && DemoStartup_WriteFiles() && DemoCombat_WriteAttackPaths() && DemoSeamap_WriteFiles() &&
           DemoMenu_WriteFiles() && DemoLogbook_WriteFiles() && DemoSailing_WriteFiles();
}

UiWindow* FindOpenWindow(const char* name) {
    UiWindow* window = gUiWindowRing;
    for (int32_t i = 0; window && i < gUiWindowCount; ++i, window = window->next)
        if ((window->flags & WF_OPEN) && std::strcmp(window->name, name) == 0) return window;
    return nullptr;
}

class SailingRun : public ::testing::Test {
protected:
    SailingRun() {
        Game_InstallHooks();
        EXPECT_TRUE(WriteDemoFolder());
    }
    ~SailingRun() override {
        Obj_DestroyAll();
        gCampaign = CampaignState{};
        gSceneMode = 0;
    }

    // Runs frames until the condition holds (at most ten seconds of real time).
    bool RunUntil(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            if (driver.RunFrames(1)) return false;
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Presses and lets go of the element of the named open window a little inside its top-left
    // corner (the demo windows' frames may cover the lower part of their last row of buttons).
    void Click(const char* windowName, int32_t id) {
        ClipRect r;
        {
            LockGuard lock(gUiLock);
            UiWindow* window = FindOpenWindow(windowName);
            ASSERT_NE(window, nullptr) << windowName;
            ASSERT_TRUE(Ui_ElementRect(Ui_FindWindowElement(window, id), &r)) << id;
        }
        Input_SetMousePos(r.left + 3, r.top + 3);
        driver.backend.ScriptMouse({0, 0, 0, {0x80, 0, 0, 0}});
        ASSERT_TRUE(RunUntil([] { return (gMouseButtons.load() & 1) != 0; }));
        driver.backend.ScriptMouse({0, 0, 0, {}});
        ASSERT_TRUE(RunUntil([] { return gMouseButtons.load() == 0; }));
        ASSERT_FALSE(driver.RunFrames(2));
    }

    void StartOnTheSeaMap() {
        ASSERT_TRUE(driver.Start());
        NewGameSettings settings{};
        settings.startYear = 1660;
        settings.homeTown = kDemoCoastTown;
        std::strcpy(settings.captainName, "Anne Bonny");
        std::strcpy(settings.flagshipName, "Revenge");
        Menu_StartNewGame(settings);
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && !gNextScreenInit.load(); }));
    }

    HeadlessDriver driver;
};
}  // namespace

TEST_F(SailingRun, TheCrowsNestThroughItsConfirmationOpensTheSailingScreen) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheSeaMap());
    ASSERT_NO_FATAL_FAILURE(Click("MainBackDrop", PANEL_CROWS_NEST));
    ASSERT_TRUE(RunUntil([] {
        LockGuard lock(gUiLock);
        return FindOpenWindow("LeavingConfirm") != nullptr;
    }));
    ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", 1));
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING && !gNextScreenInit.load(); }));
}
