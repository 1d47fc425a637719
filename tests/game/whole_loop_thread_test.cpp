// A whole game over the demo folder in the real main loop with its threads (fake clock), played by
// scripted input from the start-up menu: a new game of 1680, the sea map, a voyage to a town and
// its port, where two men are hired; the fleet sails out, meets a brig and
// beats it, and the victory screen takes the prize; then a party lands by a hostile town, takes it
// in a land battle and pillages it; the game is saved, played on, loaded back, and the program
// closes with code 0 and no thread left. The stages whose frames repeat match goldens our own code wrote
// (BRINEMARK_WRITE_GOLDENS=1 rewrites them) and its state is checked under the lock.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "battle/victory_state.h"
#include "engine/core/text.h"
#include "engine/platform/backend.h"
#include "frontend/menu_screen.h"
#include "game/game_keys.h"
#include "game/save_game.h"
#include "port/port_side_bar.h"
#include "runtime/goods.h"
#include "runtime/port_save_state.h"
#include "runtime/tuning.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"
#include "ships/striking.h"
#include "tests/battle/town_assault_fixture.h"
#include "tests/battle/victory_run_fixture.h"
#include "tests/support/ship_contacts.h"
#include "tools/demo_port.h"

namespace whole_loop {
using main_loop_run::kScreenHeight;
using main_loop_run::kScreenWidth;

constexpr ClipRect kWholeScreen = {0, 0, kScreenWidth - 1, kScreenHeight - 1};
// The menu's pages and their buttons.
constexpr int32_t kMenuNewGame = 1;
constexpr int32_t kNewGameYearUp = 10;
constexpr int32_t kNewGameStart = 15;
// From the menu's first year to 1680, five years a press.
constexpr int kYearPresses = 11;
constexpr uint16_t kStartYear = 1680;
// The sea map and port's resting place for the mouse: the side bar's bare corner.
constexpr int32_t kPortRestX = 795;
constexpr int32_t kPortRestY = 597;
constexpr uint8_t kPortTown = 31;
constexpr int32_t kLeavingYes = 3;
constexpr int32_t kHireTroops = 20;
constexpr int32_t kPlunderYes = 11;
constexpr uint32_t kLandingSeed = 21;
constexpr town_assault::Party kParty{.men = 30, .muskets = 8, .shipTroops = 30, .shipMuskets = 6};
constexpr int kSaveSlot = 6;
constexpr int kFramesPlayedOn = 30;
constexpr const char* kRenamed = "Renamed";

std::string CaptainName() { return "Anne Bonny"; }

// The threads of this process: the program's own come and go with it.
size_t ThreadCount() {
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator{}));
}

class WholeLoop : public town_assault::TownAssaultRun {
protected:
    WholeLoop() { gMenuLoginName = CaptainName; }
    ~WholeLoop() override {
        gMenuLoginName = nullptr;
        Flags_Clear(FLAG_NO_SAVE);
    }

    bool PanelIs(UiWindow* const& window) {
        LockGuard lock(gUiLock);
        return window && gActivePanel == window && (window->flags & WF_OPEN);
    }

    void ClickIn(UiWindow* const& window, int32_t id) {
        ASSERT_NO_FATAL_FAILURE(MainLoopRun::ClickElement([&window, id]() -> const UiElement* {
            return Ui_FindWindowElement(window, id);
        })) << id;
    }

    // The screen a leave asks for, entered from a seeded state: the fade cannot end while the
    // display thread is held.
    void EnterSeeded(ScreenRoutine asked, ScreenRoutine seeded, uint32_t screen) {
        ASSERT_TRUE(Until([asked] { return gNextScreenInit.load() == asked; }));
        gNextScreenInit = seeded;
        Disp_ResumeThread();
        ASSERT_NO_FATAL_FAILURE(WaitForScreen(screen));
    }

    // The menu's new game of 1680, its captain the login's name.
    void StartFromTheMenu() {
        ASSERT_TRUE(driver.Start());
        RestAt(kPortRestX, kPortRestY);
        ASSERT_TRUE(Until([this] { return gScreenId.load() == SCREEN_STARTUP && PanelIs(gMainMenuPanel); }));
        ASSERT_TRUE(Until([] { return !Flags_Any(FLAG_FADING); }));
        ASSERT_FALSE(driver.RunFrames(2));
        ExpectArea("loop_menu.bmp", kWholeScreen);
        EXPECT_FALSE(Flags_Any(FLAG_CAMPAIGN_RUNNING));

        ASSERT_NO_FATAL_FAILURE(ClickIn(gMainMenuPanel, kMenuNewGame));
        ASSERT_TRUE(PanelIs(gMenuWindows.newGame));
        for (int press = 0; press < kYearPresses; ++press)
            ASSERT_NO_FATAL_FAILURE(ClickIn(gMenuWindows.newGame, kNewGameYearUp));
        EXPECT_EQ(Read<uint16_t>([] { return gNewGameSettings.startYear; }), kStartYear);
        ExpectArea("loop_new_game.bmp", kWholeScreen);
        {
            // The page offers no choice of ship: the run sails the port runs' brig.
            LockGuard lock(gUiLock);
            gNewGameSettings.flagshipClass = CLASS_BRIG;
        }
        ASSERT_NO_FATAL_FAILURE(ClickIn(gMenuWindows.newGame, kNewGameStart));
        ASSERT_TRUE(OnScreen(SCREEN_SEA_MAP));
    }

    // Two men hired in "RECRUTER": the quay takes them when the panel closes.
    void HireTwoMen() {
        ASSERT_NO_FATAL_FAILURE(Click("SideBar", SB_RECRUIT));
        ASSERT_TRUE(WindowOpen("Recruit"));
        ASSERT_FALSE(driver.RunFrames(4));
        ExpectArea("loop_recruit.bmp", kDemoPortPanelRect);
        const uint32_t troops = Read<uint32_t>([] { return gDockPool.troops; });
        for (int hire = 0; hire < 2; ++hire) ASSERT_NO_FATAL_FAILURE(Click("Recruit", kHireTroops));
        ASSERT_NO_FATAL_FAILURE(Click("SideBar", SB_PICTURE));
        EXPECT_FALSE(WindowOpen("Recruit"));
        EXPECT_EQ(Read<uint32_t>([] { return gDockPool.troops; }), troops + 2);
        ASSERT_TRUE(Until([] { return gSceneMode == 0 && gPortState.waitDays == 0; }));
    }

    // "CARTE" and Oui: the sea map; its crow's nest opens the sailing screen, entered seeded. Its
    // frames move with the frames its fade took, so the battle's frame stands for it.
    void SailOut() {
        ASSERT_NO_FATAL_FAILURE(Click("SideBar", SB_LEAVE_MAP));
        ASSERT_TRUE(WindowOpen("LeavingConfirm"));
        ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", kLeavingYes));
        ASSERT_TRUE(OnScreen(SCREEN_SEA_MAP));
        EXPECT_EQ(Read<int32_t>([] { return gCampaign.currentTown; }), kPortTown);
        {
            LockGuard lock(gUiLock);
            gNextScreenInit = main_loop_run::SeededSailEnter;
        }
        ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_SAILING));
        RestAt(kRestX, kRestY);
        EXPECT_NE(Read<WorldObject*>([] { return Camp_LiveFlagship(); }), nullptr);
    }

    // The brig, brought alongside, strikes to the flagship: no enemy is left near, and the question
    // whether to plunder it opens.
    void TheBrigStrikes() {
        {
            LockGuard lock(gUiLock);
            const WorldObject* flagshipObject = Camp_LiveFlagship();
            enemy->header.x = flagshipObject->x - 2'000;
            enemy->header.y = flagshipObject->y;
            RefreshShipContacts();
            // A crewed ship strikes to a captain of some fame.
            gCampaign.fame = static_cast<uint32_t>(gTuning.shipStrikeFameThreshold) + 1;
            Combat_Strike(enemy);
        }
        ASSERT_TRUE(RunUntil([this] { return WindowOpen("PostSeaBattle2"); }));
        EXPECT_NE(Read<uint32_t>([this] { return enemy->header.flags & OF_STRUCK; }), 0u);
        ASSERT_NO_FATAL_FAILURE(Shoot("PostSeaBattle2", "loop_plunder_question.bmp"));
    }

    // Oui: the victory screen, entered seeded, holds the brig as its prize.
    void PlunderTheBrig() {
        Disp_SuspendThread();
        ASSERT_NO_FATAL_FAILURE(Click("PostSeaBattle2", kPlunderYes));
        ASSERT_NO_FATAL_FAILURE(EnterSeeded(Pillage_ScreenInit, main_loop_run::SeededVictoryInit, SCREEN_PILLAGE));
        ASSERT_TRUE(RunUntil([this] { return WindowOpen("SeaPillage"); }));
        EXPECT_EQ(Read<int32_t>([] { return gVictory.captureCount; }), 1);
        EXPECT_EQ(Read<ShipObject*>([] { return Pillage_CapturedShip(0); }), enemy);
        ASSERT_NO_FATAL_FAILURE(Shoot("SeaPillage", "loop_victory.bmp"));
        ASSERT_NO_FATAL_FAILURE(LeaveTheVictoryScreen());
    }

    void LeaveTheVictoryScreen() {
        ASSERT_NO_FATAL_FAILURE(Click("RightSide", victory_run::kLeaveForTheSeaMap));
        ASSERT_NO_FATAL_FAILURE(Click("StdMessage", victory_run::kConfirmYes));
        ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_SEA_MAP));
    }

    // The crow's nest from the sea map, seeded; the party lands by the town and is sent at its key
    // building.
    void LandByTheTown() {
        {
            LockGuard lock(gUiLock);
            gNextScreenInit = main_loop_run::SeededSailEnter;
        }
        ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_SAILING));
        ASSERT_NO_FATAL_FAILURE(LandThePartyFromTheSailingScreen(kParty, kLandingSeed));
        EXPECT_EQ(Stores().officers, before_.officers - 1) << "the officer went ashore";
        ASSERT_NO_FATAL_FAILURE(SendThePartyAtTheKeyBuilding());
        ASSERT_NO_FATAL_FAILURE(Play(40));
        EXPECT_GT(Int([] { return static_cast<int32_t>(town_assault::PartyUnits().size()); }), 0);
    }

    // The envoy refused, the town surrenders; "Piller la ville" opens the victory screen on its booty.
    void TakeAndPillageTheTown() {
        ASSERT_NO_FATAL_FAILURE(RefuseTheEnvoy());
        ASSERT_NO_FATAL_FAILURE(AwaitTheSurrender());
        ASSERT_NO_FATAL_FAILURE(Shoot("SurrenderSummary", "loop_surrender.bmp"));
        const float wealth = Read<float>([] { return gTowns[town_assault::kAssaultTown].wealth; });
        const int32_t taken = Int([] { return gLandBattle.moneyTaken; });
        EXPECT_GT(taken, 0);
        ASSERT_NO_FATAL_FAILURE(Click("SurrenderSummary", kSummaryPillage));
        ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_PILLAGE));
        ASSERT_TRUE(RunUntil([this] { return WindowOpen("Booty"); }));
        EXPECT_EQ(ElementText("Booty", 1), Text_ToCp1252("La ville s'est rendue."));
        ASSERT_NO_FATAL_FAILURE(LeaveTheVictoryScreen());
        EXPECT_LT(Read<float>([] { return gTowns[town_assault::kAssaultTown].wealth; }), wealth);
        EXPECT_EQ(Int([] { return static_cast<int32_t>(town_assault::PartyUnits().size()); }), 0);
    }

    // Saved while paused; the game plays on and the flagship is renamed; the load, asked for as the
    // load page asks, runs at the top of the next iteration and brings the saved game back.
    void SaveAndLoad() {
        Game_KeyDown(VKEY_P);
        CampaignDate date{};
        {
            LockGuard lock(gUiLock);
            ASSERT_EQ(Save_Write(Save_SlotPath(kSaveSlot), "Partie", "Le tour entier"), 0);
            date = gDate;
        }
        Game_KeyDown(VKEY_P);
        ASSERT_FALSE(driver.RunFrames(kFramesPlayedOn));
        {
            LockGuard lock(gUiLock);
            auto& name = Ship_From(Camp_LiveFlagship())->name;
            std::snprintf(name.data(), name.size(), "%s", kRenamed);
        }
        Save_RequestLoad(Save_SlotPath(kSaveSlot));
        ASSERT_FALSE(driver.RunFrames(1));
        ASSERT_TRUE(OnScreen(SCREEN_SEA_MAP));
        Game_KeyDown(VKEY_P);
        {
            LockGuard lock(gUiLock);
            EXPECT_NE(std::string(Ship_From(Camp_LiveFlagship())->name.data()), kRenamed);
            EXPECT_EQ(gDate.year, date.year);
            EXPECT_EQ(gDate.day, date.day);
        }
        Game_KeyDown(VKEY_P);
    }
};

TEST_F(WholeLoop, MenuVoyagePortBattleVictoryLandingPillageSaveLoadAndQuit) {
    // A sanitizer's own helper thread starts with the first thread made: one made and joined first.
    std::thread([] {}).join();
    const size_t threadsBefore = ThreadCount();

    SCOPED_TRACE("the start-up menu and a new game of 1680");
    ASSERT_NO_FATAL_FAILURE(StartFromTheMenu());
    EXPECT_STREQ(gCampaign.captainName, "Anne Bonny");
    EXPECT_TRUE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
    EXPECT_EQ(Read<uint16_t>([] { return gDate.year; }), kStartYear);
    EXPECT_EQ(Read<int32_t>([] { return gCampaign.currentTown; }), 48);

    SCOPED_TRACE("the voyage to the town and its port");
    ASSERT_NO_FATAL_FAILURE(SailTo(kPortTown));
    ExpectArea("loop_arrival.bmp", kWholeScreen);
    ASSERT_NO_FATAL_FAILURE(EnterPort([] {
        TownRecord& town = gTowns[kPortTown];
        town.menForHire.fill(8);
    }));
    EXPECT_EQ(gCampaign.currentTown, kPortTown);
    ASSERT_FALSE(driver.RunFrames(4));
    ExpectArea("loop_port.bmp", kDemoPortPanelRect);

    SCOPED_TRACE("the recruits");
    ASSERT_NO_FATAL_FAILURE(HireTwoMen());

    SCOPED_TRACE("out to sea, where a brig closes in and the battle opens");
    ASSERT_NO_FATAL_FAILURE(SailOut());
    ASSERT_NO_FATAL_FAILURE(CloseInAHostileFleet());
    ASSERT_FALSE(driver.RunFrames(20));
    ExpectArea("loop_battle.bmp", kWholeScreen);

    SCOPED_TRACE("the brig strikes; plundered on the victory screen");
    ASSERT_NO_FATAL_FAILURE(TheBrigStrikes());
    ASSERT_NO_FATAL_FAILURE(PlunderTheBrig());

    SCOPED_TRACE("a landing by a hostile town, taken in a land battle and pillaged");
    ASSERT_NO_FATAL_FAILURE(LandByTheTown());
    ASSERT_NO_FATAL_FAILURE(TakeAndPillageTheTown());

    SCOPED_TRACE("saved, played on, loaded");
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());

    SCOPED_TRACE("the program closes with code 0 and leaves no thread");
    const std::optional<int> code = driver.Close();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(ThreadCount(), threadsBefore);
}
}  // namespace whole_loop
