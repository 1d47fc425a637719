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
#include <functional>
#include <string>
#include <vector>

#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "frontend/logbook.h"
#include "frontend/menu_screen.h"
#include "game/new_game.h"
#include "game/save_game.h"
#include "port/port_screen.h"
#include "port/port_side_bar.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"
#include "tests/support/fuzz_seed.h"
#include "tests/support/main_loop_run.h"
#include "tests/support/rebuilt_save_words.h"
#include "tests/support/ship_contacts.h"
#include "tools/demo_port.h"

namespace port_run {
// The time skip's choice of a single day.
constexpr int32_t kWaitOneDay = 1;
constexpr uint8_t kHome = 48;
constexpr uint8_t kPortTown = 31;
constexpr uint16_t kYear = 1680;
// Where the mouse waits on the sea map and in port: the side bar's bare corner, under no element
// of either screen.
constexpr int32_t kRestX = 795;
constexpr int32_t kRestY = 597;
// The logbook over the port: its background's close button and the page beside the book's spine.
constexpr int32_t kLogbookClose = 10;
constexpr ClipRect kLogbookPageRect = {200, 0, 799, 599};

inline NewGameSettings Settings() {
    NewGameSettings s{};
    s.startYear = kYear;
    s.homeTown = kHome;
    std::strcpy(s.captainName, "Anne Bonny");
    std::strcpy(s.flagshipName, "Revenge");
    s.flagshipClass = CLASS_BRIG;
    return s;
}

// The fleet's pesos and the quay's.
inline int64_t FleetAndQuayPesos() {
    LockGuard lock(gUiLock);
    int64_t pesos = gDockPool.pesos;
    for (const ShipObject* ship : Port_FleetShips()) pesos += ship->pesos;
    return pesos;
}

class PortRun : public MainLoopRun {
protected:
    PortRun() : MainLoopRun(kRestX, kRestY) {
        // What an earlier run's career ended on or was arrested for.
        gEndReason = 0;
        gArrestReason = 0;
    }

    // A new game on the sea map, the port town clicked and the fleet sent; the arrival window
    // answered "ENTRER AU PORT", and the port entered from a seeded state.
    void SailIntoPort(const std::function<void()>& beforeEntry = {}) {
        ASSERT_TRUE(driver.Start());
        Input_SetMousePos(kRestX, kRestY);
        Menu_StartNewGame(Settings());
        ASSERT_TRUE(OnScreen(SCREEN_SEA_MAP));
        ASSERT_NO_FATAL_FAILURE(SailTo(kPortTown));
        ASSERT_NO_FATAL_FAILURE(EnterPort(beforeEntry));
    }

    // A side-bar item of the port.
    void Choose(int32_t item) { ASSERT_NO_FATAL_FAILURE(Click("SideBar", item)); }

    // "JOURNAL" from the side bar, then a page from the logbook's background, as the player does.
    void OpenLogbookPage(int32_t page, const char* windowName) {
        ASSERT_NO_FATAL_FAILURE(Choose(SB_LOGBOOK));
        ASSERT_TRUE(
            Until([] { return Logbook_IsOpen() && !Flags_Any(FLAG_FADING) && Test_FindOpenWindow("Background"); }));
        ASSERT_NO_FATAL_FAILURE(Click("Background", page));
        ASSERT_TRUE(Until([windowName] { return Test_FindOpenWindow(windowName) != nullptr; }));
    }

    // The logbook's close button: back in port once its fade is done.
    void CloseLogbook() {
        ASSERT_NO_FATAL_FAILURE(Click("Background", kLogbookClose));
        ASSERT_TRUE(Until([] { return !Logbook_IsOpen() && !Flags_Any(FLAG_FADING); }));
        ASSERT_TRUE(OnScreen(SCREEN_PORT));
    }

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
            SeedFuzzCorpusWithRunningGame("Partie", "Au port", seedName);
            ASSERT_EQ(Save_Read(Save_SlotPath(firstSlot)), 0);
            ASSERT_EQ(Save_Write(Save_SlotPath(firstSlot + 1), "Partie", "Au port"), 0);
            second = driver.folder.read("SavedGames/0" + std::to_string(firstSlot + 1) + ".sav");
            ASSERT_EQ(Save_Read(Save_SlotPath(firstSlot + 1)), 0);
            third = Save_Encode("Partie", "Au port");
        }
        ASSERT_TRUE(OnScreen(SCREEN_PORT));
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(second == third) << "save, load, save after the first round";
        MaskRebuiltWords(first);
        MaskRebuiltWords(second);
        const auto differ = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
        EXPECT_TRUE(first == second) << "the first save and the save after its load: sizes " << first.size() << " and "
                                     << second.size() << ", first difference at " << (differ.first - first.begin());
    }
};
}  // namespace port_run
