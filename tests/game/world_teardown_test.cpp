// A load tears the running world down before it reads the saved one: what the screens and panels
// held of the old world (the town's fire on the battle's banks, the shipyard's fleet list) must
// not be read after it, even where the new world's records took the old ones' memory.
#include <gtest/gtest.h>

#include <vector>

#include "engine/shell/app_shell.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "frontend/logbook.h"
#include "game/save_game.h"
#include "landbattle/scene_fire.h"
#include "portservices/shipyard_panels.h"
#include "runtime/campaign.h"
#include "runtime/world_object.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/town_scene.h"
#include "tests/game/battle_world_fixture.h"
#include "tests/support/save_world.h"
#include "tools/demo_frontend_logbook.h"

namespace {
class LoadTearDownTest : public BattleWorldTest {
protected:
    ~LoadTearDownTest() override {
        gYardFleet.clear();
        Scene_ClearFirePlayers();
    }

    static bool AnyFireRuns() {
        for (int32_t group = 0; group < static_cast<int32_t>(kFireGroupCount); ++group)
            for (int32_t phase = 0; phase < static_cast<int32_t>(kFirePhaseCount); ++phase)
                if (Scene_FirePlayer(group, phase).anim) return true;
        return false;
    }
};

// The fleet page keeps the ships it listed for the ship information page: after a load the page
// must not read the old world's ships (the sanitizer build sees the read of a freed record).
TEST_F(LoadTearDownTest, TheLogbooksShipPageReadsNoShipOfTheOldWorld) {
    BuildSaveWorld();
    ASSERT_EQ(Save_Write(Save_SlotPath(1), "Partie", "Journal"), 0);
    ASSERT_TRUE(DemoLogbook_WriteFiles());
    Logbook_LoadResources();
    const std::vector<uint8_t> layout = DemoLogbook_Layout();
    // As the logbook makes its pages when it opens: the screen a load enters destroys them.
    const auto openPage = [&layout](size_t page) {
        LogbookPage& row = gLogbookPages[page];
        if (!row.window)
            row.window = Ui_CreateWindowFromLayout(layout, row.name, row.handler, gLogbookBank, &row.window);
        if (row.window) Ui_OpenWindow(row.window, PLACE_LAYOUT);
        return row.window;
    };
    ASSERT_NE(openPage(LOGBOOK_FLEET), nullptr);

    ASSERT_EQ(Save_Read(Save_SlotPath(1)), 0);
    const UiWindow* information = openPage(LOGBOOK_SHIP_INFORMATION);

    ASSERT_NE(information, nullptr);
    EXPECT_TRUE(information->flags & WF_OPEN);
    Ui_DestroyAllWindows();
    Logbook_FreeResources();
}

// A screen's exit destroys its windows; the panel the step writes its status lines into must not
// name one of them once the load has entered the saved screen.
TEST_F(LoadTearDownTest, NoPanelNamesAWindowTheLeftScreenDestroyed) {
    BuildSaveWorld();
    ASSERT_EQ(Save_Write(Save_SlotPath(1), "Partie", "Port"), 0);
    ASSERT_TRUE(DemoLogbook_WriteFiles());
    Logbook_LoadResources();
    LogbookPage& row = gLogbookPages[LOGBOOK_FLEET];
    row.window = Ui_CreateWindowFromLayout(DemoLogbook_Layout(), row.name, nullptr, gLogbookBank, &row.window);
    ASSERT_NE(row.window, nullptr);
    gActivePanel = row.window;
    Sys_SetScreenRoutines([] { Ui_DestroyAllWindows(); }, nullptr, nullptr);

    ASSERT_EQ(Save_Read(Save_SlotPath(1)), 0);

    EXPECT_TRUE(!gActivePanel || Ui_WindowExists(gActivePanel));
    Logbook_FreeResources();
}

// The battle's exit frees its banks as the load leaves the screen; the fire the battle step moves
// on must not run on them after the load, whichever screen the load enters.
TEST_F(LoadTearDownTest, TheTownsFireLetsGoOfTheBanksTheLoadFrees) {
    BuildSaveWorld();
    ASSERT_EQ(Save_Write(Save_SlotPath(1), "Partie", "Carte"), 0);
    ASSERT_NO_FATAL_FAILURE(EnterBattle());
    Scene_StartFirePlayers();
    ASSERT_TRUE(AnyFireRuns()) << "the battle hands over its flame bank";

    ASSERT_EQ(Save_Read(Save_SlotPath(1)), 0);
    Scene_StepEffectPlayers();

    EXPECT_FALSE(AnyFireRuns());
}

// The shipyard destroys the boats it made for its fleet list when the list is cleared: after a
// load the old entries must destroy nothing of the loaded world.
TEST_F(LoadTearDownTest, TheShipyardsFleetListDestroysNothingOfTheLoadedWorld) {
    BuildSaveWorld();
    ASSERT_EQ(Save_Write(Save_SlotPath(1), "Partie", "Port"), 0);
    gYardFleet.push_back({Obj_MakeRef(&Ship_Create(CLASS_SLOOP, 0)->header), ObjRef{}, 0});

    ASSERT_EQ(Save_Read(Save_SlotPath(1)), 0);
    const int32_t ships = gObjectTypes[OBJ_SHIP].liveCount;
    Yard_ClearFleetList(false);

    EXPECT_TRUE(gYardFleet.empty());
    EXPECT_EQ(gObjectTypes[OBJ_SHIP].liveCount, ships);
}
}  // namespace
