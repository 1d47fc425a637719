#pragma once
// The program over the whole demo folder with the real main loop and threads (fake clock), brought
// to the port the way play reaches it: a new game, a town clicked on the sea map, "Appareiller",
// and "ENTRER AU PORT" in the arrival window. The port is entered from a known random state and
// step count, and the mouse rests where no element answers it, so that frames repeat in every
// build. Clicks wait for the input thread by its own passes; everything else runs frame by frame.
// Header only: the threaded tests are built alone under ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/mouse_state.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/menu_screen.h"
#include "game/new_game.h"
#include "game/save_game.h"
#include "game/startup.h"
#include "port/port_screen.h"
#include "port/port_side_bar.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "runtime/clock.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "seamap/map_panel.h"
#include "seamap/map_state.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"
#include "tests/seamap/golden_picture.h"
#include "tests/support/fuzz_seed.h"
#include "tests/support/headless_driver.h"
#include "tests/support/rebuilt_save_words.h"
#include "tests/support/ship_contacts.h"
#include "tools/demo_game_folder.h"
#include "tools/demo_port.h"

namespace port_run {
// The time skip's choice of a single day.
constexpr int32_t kWaitOneDay = 1;
constexpr uint8_t kHome = 48;
constexpr uint8_t kPortTown = 31;
constexpr uint16_t kYear = 1680;
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
// Frames that bring about anything the main loop alone does: a fade, a voyage, a few days.
constexpr int kMaxFrames = 20000;
// Passes of the input thread within which it sees a scripted mouse.
constexpr uint64_t kMaxInputPasses = 100000;
constexpr int32_t kArrivalEnterPort = 2;
// Where the mouse waits on the sea map and in port: the side bar's bare corner, under no element
// of either screen.
constexpr int32_t kRestX = 795;
constexpr int32_t kRestY = 597;

inline NewGameSettings Settings() {
    NewGameSettings s{};
    s.startYear = kYear;
    s.homeTown = kHome;
    std::strcpy(s.captainName, "Anne Bonny");
    std::strcpy(s.flagshipName, "Revenge");
    s.flagshipClass = CLASS_BRIG;
    return s;
}

inline void SeededPortInit() {
    Rand_Seed(4);
    gStepCounter = 0;
    Port_ScreenInit();
}

template <typename T>
T Read(const std::function<T()>& read) {
    LockGuard lock(gUiLock);
    return read();
}

// The fleet's pesos and the quay's.
inline int64_t FleetAndQuayPesos() {
    LockGuard lock(gUiLock);
    int64_t pesos = gDockPool.pesos;
    for (const ShipObject* ship : Port_FleetShips()) pesos += ship->pesos;
    return pesos;
}

class PortRun : public ::testing::Test {
protected:
    PortRun() {
        Rand_Seed(1);
        gStepCounter = 0;
        // What an earlier run's career ended on or was arrested for.
        gEndReason = 0;
        gArrestReason = 0;
        Game_InstallHooks();
        EXPECT_TRUE(DemoFolder_WriteAll());
    }
    ~PortRun() override {
        if (driver.Running()) driver.Close();
        Obj_DestroyAll();
        gCampaign = CampaignState{};
        gSceneMode = 0;
    }

    // Runs frames until the condition, read under the lock the handlers take, holds.
    bool Until(const std::function<bool()>& condition, int maxFrames = kMaxFrames) {
        return driver.RunFramesUntil(
            [&condition] {
                LockGuard lock(gUiLock);
                return condition();
            },
            maxFrames);
    }

    bool OnScreen(uint32_t screen) {
        return Until(
            [screen] { return gScreenId.load() == screen && !gNextScreenInit.load() && !Flags_Any(FLAG_FADING); });
    }

    // Waits for the input thread alone, by its own passes: no frame runs meanwhile.
    bool WaitForInput(const std::function<bool()>& condition) {
        const uint64_t first = driver.backend.MouseReads();
        while (!condition()) {
            if (driver.backend.MouseReads() > first + kMaxInputPasses) return false;
            std::this_thread::yield();
        }
        return true;
    }

    // Two frames let the windows find what lies under the pointer; the button goes down as the
    // input thread sees it (0 left, 1 right).
    void PressAt(int32_t x, int32_t y, size_t button = 0) {
        Input_SetMousePos(x, y);
        ASSERT_FALSE(driver.RunFrames(2));
        MouseState pressed{};
        pressed.buttons[button] = 0x80;
        driver.backend.ScriptMouse(pressed);
        const uint8_t bit = button == 0 ? MOUSE_LEFT : MOUSE_RIGHT;
        ASSERT_TRUE(WaitForInput([bit] { return (gMouseButtons.load() & bit) != 0; }));
    }

    // The button comes up as the input thread sees it, a pass more lets the windows answer, then
    // the pointer goes back to rest.
    void Release() {
        driver.backend.ScriptMouse({0, 0, 0, {}});
        ASSERT_TRUE(WaitForInput([] { return gMouseButtons.load() == 0; }));
        const uint64_t reads = driver.backend.MouseReads();
        ASSERT_TRUE(WaitForInput([this, reads] { return driver.backend.MouseReads() > reads + 1; }));
        Input_SetMousePos(kRestX, kRestY);
        ASSERT_FALSE(driver.RunFrames(2));
    }

    void ClickAt(int32_t x, int32_t y, size_t button = 0) {
        ASSERT_NO_FATAL_FAILURE(PressAt(x, y, button));
        ASSERT_NO_FATAL_FAILURE(Release());
    }

    // A little inside the top-left corner of the element the finder gives (under the lock).
    void ClickElement(const std::function<const UiElement*()>& find, size_t button = 0) {
        ClipRect r{};
        {
            LockGuard lock(gUiLock);
            ASSERT_TRUE(Ui_ElementRect(find(), &r));
        }
        ASSERT_NO_FATAL_FAILURE(ClickAt(r.left + 3, r.top + 3, button));
    }

    // A window's own element (not a list's part of that id).
    void Click(const char* windowName, int32_t id, size_t button = 0) {
        ASSERT_NO_FATAL_FAILURE(ClickElement(
            [windowName, id]() -> const UiElement* {
                UiWindow* window = Test_FindOpenWindow(windowName);
                return window ? Ui_FindLayoutElement(window, id) : nullptr;
            },
            button))
            << windowName << " " << id;
    }

    // A list's row (made by the panel, not the layout): its element of the id.
    void ClickMade(const char* windowName, int32_t id) {
        ASSERT_NO_FATAL_FAILURE(ClickElement([windowName, id]() -> const UiElement* {
            UiWindow* window = Test_FindOpenWindow(windowName);
            return window ? Ui_FindWindowElement(window, id) : nullptr;
        })) << windowName
            << " " << id;
    }

    bool WindowOpen(const char* windowName) {
        LockGuard lock(gUiLock);
        return Test_FindOpenWindow(windowName) != nullptr;
    }

    // The text of a window's element, as the player's Windows-1252 bytes.
    std::string ElementText(const char* windowName, int32_t id) {
        LockGuard lock(gUiLock);
        UiWindow* window = Test_FindOpenWindow(windowName);
        const UiElement* element = window ? Ui_FindLayoutElement(window, id) : nullptr;
        return element ? std::string(Ui_ElementText(element)) : std::string("<none>");
    }

    // The frame the main loop composed last, cut to the rectangle.
    void ExpectArea(const char* golden, const ClipRect& r) {
        Surface frame;
        {
            LockGuard display(gDisplayLock);
            ASSERT_NE(gBackBuffer, nullptr);
            frame = *gBackBuffer;
        }
        ASSERT_GE(frame.width, r.right + 1);
        ASSERT_GE(frame.height, r.bottom + 1);
        const int32_t width = r.right - r.left + 1;
        const int32_t height = r.bottom - r.top + 1;
        ExpectGolden(golden, CropPicture(frame.memory.data(), frame.pitch, r.left, r.top, width, height), width,
                     height);
    }

    // A new game on the sea map, the port town clicked and the fleet sent; the arrival window
    // answered "ENTRER AU PORT", and the port entered from a seeded state.
    void SailIntoPort(const std::function<void()>& beforeEntry = {}) {
        ASSERT_TRUE(driver.Start());
        Input_SetMousePos(kRestX, kRestY);
        Menu_StartNewGame(Settings());
        ASSERT_TRUE(OnScreen(SCREEN_SEA_MAP));
        ASSERT_TRUE(Until([] { return gPanelWindow != nullptr; }));
        int32_t townX = 0;
        int32_t townY = 0;
        {
            LockGuard lock(gUiLock);
            Render_WorldToScreen(gTowns[kPortTown].x, gTowns[kPortTown].y, &townX, &townY);
        }
        ASSERT_NO_FATAL_FAILURE(ClickAt(townX, townY));
        ASSERT_EQ(gCampaign.destinationTown, kPortTown);
        ClipRect sail{};
        ASSERT_TRUE(Read<bool>([&sail] { return Ui_ElementRectById(gPanelWindow, PANEL_SET_SAIL, &sail); }));
        ASSERT_NO_FATAL_FAILURE(ClickAt((sail.left + sail.right) / 2, (sail.top + sail.bottom) / 2));
        ASSERT_TRUE(Until([] { return gSceneMode == 1; }));
        gStepsPerFrame = 64;
        ASSERT_TRUE(Until([] { return gMapWindows.arrival && (gMapWindows.arrival->flags & WF_OPEN); }));
        gStepsPerFrame = 1;
        ASSERT_EQ(gCampaign.currentTown, kPortTown);
        if (beforeEntry) {
            LockGuard lock(gUiLock);
            beforeEntry();
        }
        // The fade cannot end while the display thread is held: the port is entered seeded.
        Disp_SuspendThread();
        ClipRect enter{};
        ASSERT_TRUE(Read<bool>(
            [&enter] { return Ui_ElementRect(Ui_FindLayoutElement(gMapWindows.arrival, kArrivalEnterPort), &enter); }));
        ASSERT_NO_FATAL_FAILURE(ClickAt(enter.left + 3, enter.top + 3));
        ASSERT_TRUE(Until([] { return gNextScreenInit.load() == Screen_InitRoutine(SCREEN_PORT); }));
        gNextScreenInit = SeededPortInit;
        Disp_ResumeThread();
        ASSERT_TRUE(OnScreen(SCREEN_PORT));
        // The picture, or the prize court in its place.
        ASSERT_TRUE(Until([] { return gActivePanel && (gActivePanel->flags & WF_OPEN); }));
    }

    // A side-bar item of the port.
    void Choose(int32_t item) { ASSERT_NO_FATAL_FAILURE(Click("SideBar", item)); }

    // The days chosen in "ATTENDRE" pass, and the window closes.
    void Wait(int32_t choice) {
        ASSERT_NO_FATAL_FAILURE(Choose(SB_WAIT));
        ASSERT_TRUE(WindowOpen("TimeSkip"));
        ASSERT_NO_FATAL_FAILURE(Click("TimeSkip", choice));
    }

    // The shipyard's listing turns the fleet's own sprites; the reader brings a docked ship back
    // without one (the port draws none), and a carried one with its own.
    static void DropDockedShipSprites() {
        for (WorldObject* ship = gObjectTypes[OBJ_SHIP].first; ship; ship = ship->nextOfType)
            if (!(ship->flags & OF_CARRIED)) ship->anim = {};
    }

    // Entering the port, after a load as well, draws the town's two cash limits afresh from its
    // wealth: half of it for the shipyard, three quarters for the market.
    static void DrawTownCashLimits() {
        TownRecord& town = gTowns[static_cast<size_t>(Port_Place())];
        town.shipyardCash = static_cast<int32_t>(static_cast<double>(town.wealth) * 0.01 * 50);
        town.marketCash = static_cast<int32_t>(static_cast<double>(town.wealth) * 0.01 * 75);
    }

    // Saves the game in port and loads it, then saves and loads again. The first save agrees with
    // the one after the load, once the ships' contacts, the docked ships' sprites and the town's
    // cash limits were set the load's way before it and the header words the reader rebuilds are
    // set aside; from then on a save loads and saves to the same bytes. Under the lock, on this (the main) thread, as a
    // load runs.
    void ExpectSaveLoadSave(int firstSlot, const char* seedName) {
        std::vector<uint8_t> first;
        std::vector<uint8_t> second;
        std::vector<uint8_t> third;
        {
            LockGuard lock(gUiLock);
            RefreshShipContacts();
            DropDockedShipSprites();
            DrawTownCashLimits();
            ASSERT_EQ(Save_Write(Save_SlotPath(firstSlot), "Partie", "Au port"), 0);
            first = driver.folder.read("SavedGames/0" + std::to_string(firstSlot) + ".sav");
            ASSERT_EQ(Save_Read(Save_SlotPath(firstSlot)), 0);
            ASSERT_EQ(Save_Write(Save_SlotPath(firstSlot + 1), "Partie", "Au port"), 0);
            second = driver.folder.read("SavedGames/0" + std::to_string(firstSlot + 1) + ".sav");
            ASSERT_EQ(Save_Read(Save_SlotPath(firstSlot + 1)), 0);
            third = Save_Encode("Partie", "Au port");
        }
        SeedFuzzCorpus(first, seedName);
        ASSERT_TRUE(OnScreen(SCREEN_PORT));
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(second == third) << "save, load, save after the first round";
        MaskRebuiltWords(first);
        MaskRebuiltWords(second);
        const auto differ = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
        EXPECT_TRUE(first == second) << "the first save and the save after its load: sizes " << first.size() << " and "
                                     << second.size() << ", first difference at " << (differ.first - first.begin());
    }

    HeadlessDriver driver;
};
}  // namespace port_run
