// The program over the demo folder with the real main loop and threads (fake clock): a new game
// opens the sea map, the crow's nest asks its confirmation and opens the sailing screen, where the
// right arrow turns the flagship, a town dial sends the fleet, the map button goes back to the sea
// map; an escort word then carries the fleet through the voyage screen to the port. Frames match
// goldens our own code wrote (BRINEMARK_WRITE_GOLDENS=1 rewrites them, see golden_picture.h).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "economy/demo_world.h"
#include "economy/econ_tables.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/menu_screen.h"
#include "game/new_game.h"
#include "game/startup.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/campaign_map.h"
#include "runtime/render_list.h"
#include "runtime/screen_state.h"
#include "runtime/terrain_map.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/map_panel.h"
#include "seamap/sail_nearby.h"
#include "seamap/sail_screen.h"
#include "seamap/sail_view.h"
#include "seamap/sea_tiles.h"
#include "seamap/terrain_shade.h"
#include "seamap/voyage_screen.h"
#include "ships/fleet_ring.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/wind_field.h"
#include "tests/seamap/golden_picture.h"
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
    if (!(DemoData_WritePalette() && DemoData_WriteColourTables() && DemoData_WriteSineTable() &&
          DemoData_WriteConfig() && DemoData_WriteGuiFiles() && Tune_WriteDefaultFile(kTuningPath) &&
          Wind_WriteDemoFile("data/winds.wmp", 96, 64) && Demo_WriteTerrain() && DemoCampaign_WriteOfficerNames() &&
          DemoCampaign_WriteSeaMask() && Econ_WriteDemoWorld()))
        return false;
    Econ_ReadTownCoords(kTownCoordsPath);
    std::vector<DemoChartTown> towns;
    for (uint8_t town : kDemoPlaces) towns.push_back({town, gTowns[town].x, gTowns[town].y});
    return DemoNav_WriteFiles(towns) && DemoStartup_WriteFiles() && DemoCombat_WriteAttackPaths() &&
           DemoSeamap_WriteFiles() && DemoMenu_WriteFiles() && DemoLogbook_WriteFiles() && DemoSailing_WriteFiles();
}

constexpr uint32_t kVkRight = 0x27;
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;

uint32_t sCounterReads = 0;
// The glints keep their left column and the sea blocks take their texture variants in turn, instead
// of following the processor's clock (a frame drawn but not shown must not move a glint).
uint32_t SailingFakeCounter() { return 0; }
uint32_t FakeVariant() { return (sCounterReads++) << 4; }

// Where the mouse waits while frames are compared: on no element of the sea map's or the sailing
// screen's windows, so that no hover or tooltip from the input thread reaches the pictures.
constexpr int32_t kRestX = 799;
constexpr int32_t kRestY = 599;

// The sailing screen entered from a known random state and step count, so that its frames repeat:
// the sea map runs as many steps before the switch as the input thread took to see the clicks,
// and the glints age, the sea creatures come and the buttons update on the step count's phases.
void SeededSailEnter() {
    Rand_Seed(1);
    gStepCounter = 0;
    sCounterReads = 0;
    Sail_Enter();
}

class SailingRun : public ::testing::Test {
protected:
    SailingRun() {
        Game_InstallHooks();
        EXPECT_TRUE(WriteDemoFolder());
        gSailSparkleCounter = SailingFakeCounter;
        gSeaVariantSource = FakeVariant;
    }
    ~SailingRun() override {
        gSailSparkleCounter = Math_ReadCycleCounter;
        gSeaVariantSource = Math_ReadCycleCounter;
        Obj_DestroyAll();
        gCampaign = CampaignState{};
        gSceneMode = 0;
    }

    bool RunUntil(const std::function<bool()>& condition) { return driver.RunUntil(condition); }

    // Presses and lets go of the element of the named open window, a little inside its top-left
    // corner (the demo windows' frames may cover the lower part of their last row of buttons) or,
    // for a marker hit on its picture, in its middle.
    void Click(const char* windowName, int32_t id, bool middle = false, bool settle = true) {
        ClipRect r;
        {
            LockGuard lock(gUiLock);
            UiWindow* window = Test_FindOpenWindow(windowName);
            ASSERT_NE(window, nullptr) << windowName;
            ASSERT_TRUE(Ui_ElementRect(Ui_FindWindowElement(window, id), &r)) << id;
        }
        if (middle)
            Input_SetMousePos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        else
            Input_SetMousePos(r.left + 3, r.top + 3);
        driver.backend.ScriptMouse({0, 0, 0, {0x80, 0, 0, 0}});
        ASSERT_TRUE(RunUntil([] { return (gMouseButtons.load() & 1) != 0; }));
        driver.backend.ScriptMouse({0, 0, 0, {}});
        ASSERT_TRUE(RunUntil([] { return gMouseButtons.load() == 0; }));
        if (settle) {
            ASSERT_FALSE(driver.RunFrames(2));
        }
    }

    void Key(uint32_t key) {
        driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::KeyDown, key, 0});
        driver.backend.Script(driver.backend.FramesPresented(), {WindowMessage::KeyUp, key, 0});
        ASSERT_FALSE(driver.RunFrames(2));
    }

    void ExpectFrame(const char* golden, int32_t left, int32_t top, int32_t width, int32_t height) {
        const Surface frame = driver.backend.LastFrame();
        ASSERT_GE(frame.width, left + width);
        ASSERT_GE(frame.height, top + height);
        ExpectGolden(golden, CropPicture(frame.memory.data(), frame.pitch, left, top, width, height), width, height);
    }

    void StartOnTheSeaMap() {
        ASSERT_TRUE(driver.Start());
        Menu_StartNewGame(DemoSailing_NewGameSettings());
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && !gNextScreenInit.load(); }));
    }

    // The sailing screen entered from the new game's sea map, seeded.
    void StartOnTheSailingScreen() {
        ASSERT_NO_FATAL_FAILURE(StartOnTheSeaMap());
        {
            LockGuard lock(gUiLock);
            gNextScreenInit = SeededSailEnter;
        }
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING && !gNextScreenInit.load(); }));
    }

    HeadlessDriver driver;
};
}  // namespace

TEST_F(SailingRun, CrowsNestSailingScreenSteeringDialMapAndVoyage) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheSeaMap());
    ASSERT_NO_FATAL_FAILURE(Click("MainBackDrop", PANEL_CROWS_NEST));
    ASSERT_TRUE(RunUntil([] {
        LockGuard lock(gUiLock);
        return Test_FindOpenWindow("LeavingConfirm") != nullptr;
    }));
    // The fade out cannot end while the display thread is held, so the sea map waits for the
    // seeded entry (on a slow build the whole switch could otherwise pass between two checks).
    Disp_SuspendThread();
    ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", 3, false));
    Input_SetMousePos(kRestX, kRestY);
    ASSERT_TRUE(RunUntil([] {
        LockGuard lock(gUiLock);
        return gUiHotElement == nullptr;
    }));
    ASSERT_TRUE(RunUntil([] { return gNextScreenInit.load() == Sail_Enter; }));
    gNextScreenInit = SeededSailEnter;
    Disp_ResumeThread();
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING && !gNextScreenInit.load(); }));
    WorldObject* flagship = Camp_LiveFlagship();
    ASSERT_NE(flagship, nullptr);

    SCOPED_TRACE("the screen as it opens: coast and tiles, flagship, scenery, dials, wind panel and flags");
    ASSERT_FALSE(driver.RunFrames(40));
    ExpectFrame("sailing_open.bmp", 0, 0, kScreenWidth, kScreenHeight);
    {
        LockGuard lock(gUiLock);
        for (Surface* sheet : gSeaTiles) EXPECT_NE(sheet, nullptr);
        EXPECT_LT(Terrain_ClassAt(flagship->x, flagship->y - 800000), 12) << "the island's land north of the fleet";
        EXPECT_GE(Terrain_ClassAt(flagship->x, flagship->y), 12);
        EXPECT_NE(flagship->anim.anim, nullptr) << "the flagship has its sailing picture";
        EXPECT_GT(gObjectTypes[OBJ_MAP_MARKER].liveCount, 0) << "the scenery markers";
        const UiElement* dial = Ui_FindWindowElement(gScreenRootWindow, 200);
        ASSERT_NE(dial, nullptr);
        EXPECT_FALSE(dial->flags & EF_HIDDEN);
    }

    SCOPED_TRACE("the right arrow turns the flagship and the view scrolls as it sails");
    const uint8_t heading = flagship->heading;
    const int32_t cameraX = gCameraX;
    const int32_t cameraY = gCameraY;
    for (int k = 0; k < 4; ++k) Key(kVkRight);
    ASSERT_TRUE(RunUntil([&] { return static_cast<uint8_t>(flagship->heading - heading) >= 32; }));
    ASSERT_TRUE(RunUntil([&] { return gCameraX != cameraX || gCameraY != cameraY; }));
    EXPECT_FALSE(Flags_Any(FLAG_SAIL_TO_POINT));
    ExpectFrame("sailing_turned.bmp", 0, 0, kScreenWidth, kScreenHeight);

    SCOPED_TRACE("a town dial sends the fleet and shows the course marker");
    ASSERT_NO_FATAL_FAILURE(Click("SailingScreen", 200, true));
    ASSERT_TRUE(RunUntil([] {
        LockGuard lock(gUiLock);
        const UiElement* course = Ui_FindWindowElement(gScreenRootWindow, 205);
        return course && !(course->flags & EF_HIDDEN);
    }));

    SCOPED_TRACE("\"Ouvrir l'ecran carte\" returns to the sea map");
    ASSERT_TRUE(RunUntil([] {
        LockGuard lock(gUiLock);
        const UiElement* map = Ui_FindWindowElement(gScreenRootWindow, 84);
        return map && !(map->flags & EF_DISABLED);
    }));
    ASSERT_NO_FATAL_FAILURE(Click("SailingScreen", 84));
    ASSERT_TRUE(RunUntil([] {
        LockGuard lock(gUiLock);
        return Test_FindOpenWindow("LeavingConfirm") != nullptr;
    }));
    ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", 3));
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && !gNextScreenInit.load(); }));

    SCOPED_TRACE("an escort word runs the voyage to the port");
    {
        LockGuard lock(gUiLock);
        gVoyageTown = kDemoCoastTown;
        gVoyageText = kDemoCoastTown;
        gNextScreenInit = Voyage_Enter;
    }
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_VOYAGE; }));
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_PORT; }));
    EXPECT_EQ(gVoyageTown, -1);
    EXPECT_EQ(gCampaign.currentTown, kDemoCoastTown);
}

// A quick hand: the pointer rests on the sea, then lands on another fleet's ship and the right
// button goes down in the same poll, before any frame has drawn the ship under it. The press
// selects that fleet, instead of routing the flagship to the point of sea the last frame found
// nothing at.
TEST_F(SailingRun, ARightPressAsThePointerLandsOnAShipSelectsItsFleet) {
    constexpr int32_t kOtherSide = 3;
    constexpr int32_t kOffsetX = 150'000;
    constexpr int32_t kOffsetY = 100'000;
    constexpr int32_t kRestBelowTheFlagship = 60;
    ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
    std::vector<WorldObject*> brigs;
    Disp_SuspendThread();
    {
        LockGuard lock(gUiLock);
        const WorldObject* flagship = Camp_LiveFlagship();
        ASSERT_NE(flagship, nullptr);
        for (const int32_t dx : {-kOffsetX, kOffsetX}) {
            ShipObject* brig = Fleet_MakeLeader(Ship_Create(CLASS_BRIG, kOtherSide));
            brig->header.x = flagship->x + dx;
            brig->header.y = flagship->y + kOffsetY;
            brigs.push_back(Ship_Object(brig));
        }
    }
    Disp_ResumeThread();
    ASSERT_TRUE(RunUntil([] {
        LockGuard lock(gUiLock);
        return gNearbyCount == 2 && gSailSelectedFleet;
    }));
    WorldObject* other = nullptr;
    MouseState landAndPress{};
    landAndPress.absolute = true;
    {
        LockGuard lock(gUiLock);
        other = brigs[0] == gSailSelectedFleet ? brigs[1] : brigs[0];
        Render_WorldToScreen(other->x, other->y, &landAndPress.x, &landAndPress.y);
        const int32_t centreX = (gSailViewRect.left + gSailViewRect.right) / 2;
        const int32_t centreY = (gSailViewRect.top + gSailViewRect.bottom) / 2;
        Input_SetMousePos(centreX, centreY + kRestBelowTheFlagship);
    }
    ASSERT_FALSE(driver.RunFrames(3));
    ASSERT_TRUE(RunUntil([] {
        LockGuard lock(gUiLock);
        return gPickedObject == nullptr;
    })) << "open sea under the resting pointer";
    landAndPress.buttons[1] = 0x80;
    driver.backend.ScriptMouse(landAndPress);
    ASSERT_TRUE(RunUntil([] { return (gMouseButtons.load() & MOUSE_RIGHT) != 0; }));
    driver.backend.ScriptMouse({0, 0, 0, {}});
    ASSERT_TRUE(RunUntil([] { return gMouseButtons.load() == 0; }));
    ASSERT_FALSE(driver.RunFrames(1));
    LockGuard lock(gUiLock);
    EXPECT_EQ(gSailSelectedFleet, other);
    EXPECT_FALSE(Flags_Any(FLAG_SAIL_TO_POINT));
}
