// The program over the whole demo folder with the real main loop and threads (fake clock): a new
// game opens the sea map (chart, town markers, panel, date); a town clicked and "Appareiller" set
// the world running and the fleet's marker travels; its arrival opens "OnArrival" and stops the
// world; "MOUILLER" anchors; the zoom centres on the flagship; the career goes on. Frames are
// compared with goldens at fixed campaign hours, which only the running world moves on, so that
// the input thread's timing does not change them. BRINEMARK_WRITE_GOLDENS=1 rewrites them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "economy/demo_world.h"
#include "economy/econ_tables.h"
#include "economy/script_schedule.h"
#include "economy/snapshot_ships.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/menu_screen.h"
#include "game/new_game.h"
#include "game/startup.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/campaign_map.h"
#include "runtime/career_state.h"
#include "runtime/clock.h"
#include "runtime/render_list.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "seamap/map_panel.h"
#include "seamap/map_state.h"
#include "ships/ship_object.h"
#include "ships/wind_field.h"
#include "tests/seamap/golden_picture.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_campaign.h"
#include "tools/demo_combat.h"
#include "tools/demo_data.h"
#include "tools/demo_economy.h"
#include "tools/demo_frontend_logbook.h"
#include "tools/demo_frontend_menu.h"
#include "tools/demo_nav.h"
#include "tools/demo_seamap.h"
#include "tools/demo_startup.h"
#include "tools/demo_terrain.h"

namespace {
constexpr uint8_t kHome = 48;
constexpr uint8_t kDestination = 75;
constexpr uint16_t kYear = 1680;
constexpr int kMaxFrames = 4000;
constexpr int32_t kAnchorButton = 4;
// Where the mouse waits while frames are compared: on no window's element and off the chart.
constexpr int32_t kSeaRestX = 799;
constexpr int32_t kSeaRestY = 599;
// The zoom puts the camera half the view's right edge west of the flagship, so the flagship stands
// a few pixels off the view's middle.
constexpr int32_t kCentreSlack = 8;
// The parts of the screen compared: the gauges; the unzoomed chart between the home town and the
// destination (both towns, the island between them, the fleet, its trail and route); the arrival
// window at its layout place; the zoomed chart around the flagship.
constexpr ClipRect kGauges = {600, 500, 720, 584};
constexpr ClipRect kVoyage = {260, 150, 420, 270};
constexpr ClipRect kArrivalWindow = {0, 0, 240, 80};
constexpr ClipRect kZoomedFleet = {294, 194, 454, 314};

// What the demo folder's writer puts in it, written by the same writers.
bool WriteSeaMapDemoFolder() {
    File_CreateFolder("data");
    if (!(DemoData_WritePalette() && DemoData_WriteColourTables() && DemoData_WriteSineTable() &&
          DemoData_WriteConfig() && DemoData_WriteGuiFiles() && Tune_WriteDefaultFile(kTuningPath) &&
          Wind_WriteDemoFile("data/winds.wmp", 96, 64) && Demo_WriteTerrain() && DemoCampaign_WriteOfficerNames() &&
          DemoCampaign_WriteSeaMask() && Econ_WriteDemoWorld()))
        return false;
    Camp_LoadExploredMask(kSeaMaskPath);
    Econ_ReadTownCoords(kTownCoordsPath);
    std::vector<DemoChartTown> towns;
    for (uint8_t town : kDemoPlaces) towns.push_back({town, gTowns[town].x, gTowns[town].y});
    return DemoNav_WriteFiles(towns) && DemoStartup_WriteFiles() && DemoCombat_WriteAttackPaths() &&
           DemoSeamap_WriteFiles() && DemoMenu_WriteFiles() && DemoLogbook_WriteFiles() && DemoEconomy_WriteFiles();
}

NewGameSettings Settings(uint16_t year = kYear) {
    NewGameSettings s{};
    s.startYear = year;
    s.homeTown = kHome;
    std::strcpy(s.captainName, "Anne Bonny");
    std::strcpy(s.flagshipName, "Revenge");
    s.flagshipClass = CLASS_BRIG;
    return s;
}

// Campaign hours since the first of January of the start year.
int32_t HoursSinceStart() { return (gDate.day - 1 + 31 * gDate.month) * 24 + gDate.hour; }

class SeaMapRun : public ::testing::Test {
protected:
    SeaMapRun() {
        Game_InstallHooks();
        EXPECT_TRUE(WriteSeaMapDemoFolder());
    }
    ~SeaMapRun() override {
        driver.Close();
        gCareerEndCode = 2;
    }

    // Runs frames until the condition holds, checked under the lock the handlers take.
    bool RunUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            {
                LockGuard lock(gUiLock);
                if (condition()) return true;
            }
            if (driver.RunFrames(1)) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    // Presses and lets go of the mouse where it stands, once a frame has picked what lies under it.
    void ClickAt(int32_t x, int32_t y) {
        Input_SetMousePos(x, y);
        ASSERT_FALSE(driver.RunFrames(3));
        driver.backend.ScriptMouse({0, 0, 0, {0x80, 0, 0, 0}});
        ASSERT_TRUE(RunUntil([] { return (gMouseButtons.load() & 1) != 0; }));
        driver.backend.ScriptMouse({0, 0, 0, {}});
        ASSERT_TRUE(RunUntil([] { return gMouseButtons.load() == 0; }));
        ASSERT_FALSE(driver.RunFrames(2));
        Input_SetMousePos(kSeaRestX, kSeaRestY);
    }

    // A town's marker clicked on the chart, where the view draws it.
    void ClickTown(int32_t town) {
        int32_t x = 0;
        int32_t y = 0;
        {
            LockGuard lock(gUiLock);
            Render_WorldToScreen(gTowns[town].x, gTowns[town].y, &x, &y);
        }
        ClickAt(x, y);
    }

    void Click(UiWindow* const& window, int32_t id) {
        ClipRect r;
        {
            LockGuard lock(gUiLock);
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(Ui_ElementRect(Ui_FindWindowElement(window, id), &r)) << id;
        }
        ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    // One step a frame until the campaign clock shows the hour, so that the frame is the one drawn
    // after that hour's step whatever the frames the handlers took.
    void RunToHour(int32_t hour) {
        gStepsPerFrame = 1;
        ASSERT_TRUE(RunUntil([hour] { return HoursSinceStart() >= hour; }));
        ASSERT_EQ(HoursSinceStart(), hour);
    }

    ClipRect PanelRect(int32_t id) {
        LockGuard lock(gUiLock);
        ClipRect r{};
        EXPECT_TRUE(gPanelWindow && Ui_ElementRectById(gPanelWindow, id, &r)) << id;
        return r;
    }

    void ExpectArea(const char* golden, const ClipRect& r) {
        const Surface frame = driver.backend.LastFrame();
        ASSERT_LE(r.right, frame.width);
        ASSERT_LE(r.bottom, frame.height);
        ExpectGolden(golden,
                     CropPicture(frame.memory.data(), frame.pitch, r.left, r.top, r.right - r.left, r.bottom - r.top),
                     r.right - r.left, r.bottom - r.top);
    }

    // A part of the screen and the date, as the last frame shows them.
    void ExpectAreaAndDate(const std::string& name, const ClipRect& area) {
        ExpectArea((name + ".bmp").c_str(), area);
        ExpectArea((name + "_date.bmp").c_str(), PanelRect(PANEL_DATE));
    }

    static ShipObject* Flagship() { return Ship_From(gPlayerFlagship); }

    // A new game of the run's settings from the start-up screen, its seed fixed; the sea map opens.
    void StartOnTheSeaMap() {
        ASSERT_TRUE(driver.Start());
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_STARTUP; }));
        Input_SetMousePos(kSeaRestX, kSeaRestY);
        Rand_Seed(5);
        Menu_StartNewGame(Settings());
        ASSERT_TRUE(
            RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && gPanelWindow && !Flags_Any(FLAG_FADING); }));
    }

    HeadlessDriver driver;
};

TEST_F(SeaMapRun, ANewGameSailsToATownAnchorsAndZoomsWithTheCareerGoingOn) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheSeaMap());
    // The sea map weighs the fame again at every step, from its base and the fleet.
    gCampaign.fameBase = 40000;
    ASSERT_FALSE(driver.RunFrames(2));
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_EQ(HoursSinceStart(), 0) << "the world stands until the fleet sails";
    ExpectAreaAndDate("seamap_new_game", PanelRect(PANEL_VIEW));
    ExpectArea("seamap_new_game_gauges.bmp", kGauges);

    // The destination's marker clicked on the chart, then "Appareiller".
    ClickTown(kDestination);
    EXPECT_EQ(gCampaign.destinationTown, kDestination);
    Click(gPanelWindow, PANEL_SET_SAIL);
    ASSERT_TRUE(RunUntil([] { return gSceneMode == 1; }));
    EXPECT_TRUE(gCourseFlags & COURSE_UNDER_WAY);

    // Under way: the date moves and the fleet's marker travels.
    const int32_t homeX = Flagship()->header.x;
    RunToHour(12);
    ExpectAreaAndDate("seamap_under_way_12h", kVoyage);
    EXPECT_NE(Flagship()->header.x, homeX);
    RunToHour(36);
    ExpectAreaAndDate("seamap_under_way_36h", kVoyage);

    // The arrival opens "OnArrival" and stops the world.
    gStepsPerFrame = 64;
    ASSERT_TRUE(RunUntil([] { return gMapWindows.arrival && (gMapWindows.arrival->flags & WF_OPEN); }));
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_EQ(gCampaign.currentTown, kDestination);
    const int32_t arrivedAt = HoursSinceStart();
    ASSERT_FALSE(driver.RunFrames(20));
    EXPECT_EQ(HoursSinceStart(), arrivedAt) << "the world stands while the window is open";
    ExpectAreaAndDate("seamap_arrival", kVoyage);
    ExpectArea("seamap_arrival_window.bmp", kArrivalWindow);

    // "MOUILLER": the fleet anchors and the world runs on; the window stays for another choice.
    gStepsPerFrame = 1;
    Click(gMapWindows.arrival, kAnchorButton);
    EXPECT_TRUE(gMapWindows.arrival->flags & WF_OPEN);
    EXPECT_TRUE(gCourseFlags & COURSE_AT_ANCHOR);
    ASSERT_TRUE(RunUntil([] { return gSceneMode == 1; }));
    const int32_t anchoredX = Flagship()->header.x;
    const int32_t anchoredY = Flagship()->header.y;

    // The zoom opens on the flagship.
    Click(gPanelWindow, PANEL_ZOOM_IN);
    EXPECT_TRUE(gCourseFlags & COURSE_ZOOMED);
    RunToHour(arrivedAt + 48);
    EXPECT_EQ(Flagship()->header.x, anchoredX) << "at anchor";
    EXPECT_EQ(Flagship()->header.y, anchoredY) << "at anchor";
    const ClipRect view = PanelRect(PANEL_VIEW);
    int32_t shipX = 0;
    int32_t shipY = 0;
    {
        LockGuard lock(gUiLock);
        Render_WorldToScreen(anchoredX, anchoredY, &shipX, &shipY);
    }
    EXPECT_NEAR(shipX, (view.left + view.right) / 2, kCentreSlack);
    EXPECT_NEAR(shipY, (view.top + view.bottom) / 2, kCentreSlack);
    ExpectAreaAndDate("seamap_zoomed", kZoomedFleet);

    // The career goes on.
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
    EXPECT_EQ(gEndReason, 0);
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    EXPECT_EQ(gCareerEndCode, 1);
}

// A quick hand: the pointer rests on the chart, then lands on a town's marker and presses in the
// same poll, before any frame has drawn the marker under it. The press sets the course for the
// town, not for the point where the last frame found nothing under the pointer.
TEST_F(SeaMapRun, APressAsThePointerLandsOnATownsMarkerSetsTheCourseForIt) {
    constexpr int32_t kRestBelowTheTown = 30;
    ASSERT_NO_FATAL_FAILURE(StartOnTheSeaMap());
    ASSERT_NE(gCampaign.destinationTown, kDestination);
    MouseState landAndPress{};
    landAndPress.absolute = true;
    {
        LockGuard lock(gUiLock);
        Render_WorldToScreen(gTowns[kDestination].x, gTowns[kDestination].y, &landAndPress.x, &landAndPress.y);
    }
    Input_SetMousePos(landAndPress.x, landAndPress.y + kRestBelowTheTown);
    ASSERT_FALSE(driver.RunFrames(3));
    ASSERT_TRUE(RunUntil([] { return gPickedObject == nullptr; })) << "nothing under the resting pointer";
    landAndPress.buttons[0] = 0x80;
    driver.backend.ScriptMouse(landAndPress);
    ASSERT_TRUE(RunUntil([] { return (gMouseButtons.load() & 1) != 0; }));
    driver.backend.ScriptMouse({0, 0, 0, {}});
    ASSERT_TRUE(RunUntil([] { return gMouseButtons.load() == 0; }));
    EXPECT_EQ(gCampaign.destinationTown, kDestination);
    EXPECT_EQ(gInfoTown, kDestination);
}

// The menu's default year from Tortuga to Port Royal, every lookout's report answered "Non" and the
// voyage once stopped with the stop window closed: the fleet reaches the town, where "OnArrival"
// opens and "ENTRER AU PORT" opens its port.
TEST_F(SeaMapRun, TheDefaultYearsVoyageFromTortugaReachesPortRoyalThroughTheReports) {
    constexpr uint8_t kTortuga = 75;
    constexpr uint8_t kPortRoyal = 48;
    constexpr int32_t kNoButton = 4;
    constexpr int32_t kEnterPortButton = 2;
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_STARTUP; }));
    Input_SetMousePos(kSeaRestX, kSeaRestY);
    Rand_Seed(5);
    NewGameSettings settings = Settings(kDemoSnapshotYear);
    settings.homeTown = kTortuga;
    Menu_StartNewGame(settings);
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && gPanelWindow && !Flags_Any(FLAG_FADING); }));
    ClickTown(kPortRoyal);
    ASSERT_EQ(gCampaign.destinationTown, kPortRoyal);
    Click(gPanelWindow, PANEL_SET_SAIL);
    ASSERT_TRUE(RunUntil([] { return gSceneMode == 1; }));

    const auto isOpen = [](UiWindow* window) { return window && (window->flags & WF_OPEN); };
    int32_t reports = 0;
    bool stopped = false;
    for (;;) {
        ASSERT_TRUE(RunUntil([&] {
            return isOpen(gMapWindows.leavingConfirm) || isOpen(gMapWindows.arrival) || isOpen(gMapWindows.arrival2);
        }));
        if (!isOpen(gMapWindows.leavingConfirm)) break;
        ++reports;
        ASSERT_LT(reports, 20);
        Click(gMapWindows.leavingConfirm, kNoButton);
        if (stopped) continue;
        // Once: "Arrêter", the stop window closed without a choice, and "Appareiller" sails on. A
        // report that opens while the press waits for the input thread takes it: the loop answers
        // that report and presses again.
        Click(gPanelWindow, PANEL_STOP);
        ASSERT_TRUE(RunUntil([&] { return isOpen(gMapWindows.arrival2) || isOpen(gMapWindows.leavingConfirm); }));
        if (!isOpen(gMapWindows.arrival2)) continue;
        stopped = true;
        EXPECT_EQ(gSceneMode, 0);
        Click(gMapWindows.arrival2, UIID_CLOSE);
        EXPECT_FALSE(isOpen(gMapWindows.arrival2));
        Click(gPanelWindow, PANEL_SET_SAIL);
        // Under way again: the click's own frames may already bring the next report or the arrival,
        // which stop the fleet before the wait looks.
        ASSERT_TRUE(RunUntil(
            [&] { return gSceneMode == 1 || isOpen(gMapWindows.arrival) || isOpen(gMapWindows.leavingConfirm); }));
    }
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(isOpen(gMapWindows.arrival2)) << "stopped at sea";
    ASSERT_TRUE(isOpen(gMapWindows.arrival));
    EXPECT_EQ(gCampaign.currentTown, kPortRoyal);
    Click(gMapWindows.arrival, kEnterPortButton);
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_PORT; }));
    EXPECT_EQ(gEndReason, 0);
}

// The menu's default year has the demo's snapshots: the new game takes the stored fleets, reads the
// scripted fleets' schedule, and runs.
TEST_F(SeaMapRun, ANewGameInTheSnapshotYearStartsFromTheSnapshotsAndRuns) {
    const auto stored = Snap_ParseShips(*File_ReadWhole(Snap_ShipPath(kDemoSnapshotYear)), "ships");
    ASSERT_TRUE(stored);
    ASSERT_FALSE(stored->empty());
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_STARTUP; }));
    Input_SetMousePos(kSeaRestX, kSeaRestY);
    Menu_StartNewGame(Settings(kDemoSnapshotYear));
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && gPanelWindow && !Flags_Any(FLAG_FADING); }));
    gCampaign.fameBase = 40000;
    {
        LockGuard lock(gUiLock);
        int32_t computerShips = 0;
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType)
            computerShips += o->side != kSidePlayer ? 1 : 0;
        // The stored fleets, and the patrols the towns put out beside them.
        EXPECT_GT(computerShips, static_cast<int32_t>(stored->size()));
        ASSERT_FALSE(gScriptFleetSchedule.empty());
        EXPECT_EQ(gScriptFleetSchedule[0].first.name, kDemoConvoyFile);
    }
    Click(gPanelWindow, PANEL_SET_SAIL);
    ASSERT_TRUE(RunUntil([] { return gSceneMode == 1; }));
    gStepsPerFrame = 64;
    ASSERT_FALSE(driver.RunFrames(10));
    EXPECT_GT(HoursSinceStart(), 24 * 20);
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
    EXPECT_EQ(gEndReason, 0);
}
}  // namespace
