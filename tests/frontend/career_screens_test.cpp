/*
 * Tests the career-end screen and the rules behind a restarted or retired career, all without a
 * display. The rule tests call the Career_ functions directly with tables of cases at their band
 * edges. CareerScreenTest enters the screen through Career_ScreenInit with a chosen gEndReason,
 * then drives it by sending UIEV_ACTIVATED to window elements and checks which windows are open
 * and what gNextScreenInit became. HallOfFameWindowTest builds a bare window around
 * Career_HallOfFameHandler and checks when the player is entered and when the table file is
 * written. Every fixture resets the campaign, town and screen globals on both ends so no test sees
 * another's state.
 */
#include "frontend/career_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/files/game_folder.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/career_restart.h"
#include "frontend/menu_common.h"
#include "frontend/menu_screen.h"
#include "game/new_game.h"
#include "port/port_screen.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/towns.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "tests/frontend/test_flagship.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_frontend_logbook.h"

// Each case pairs a fame with the restart row it must select; 999 against 0 and 4999 against 5000
// sit on either side of a band edge, and 24999, 30000 and 0xFFFFFFFF all expect the last row, so
// the lookup must stop there rather than run past the table.
TEST(CareerRestart, RowsByFame) {
    struct Case {
        uint32_t fame;
        uint8_t shipClass;
        int32_t guns;
        int32_t munitions;
        int32_t rations;
    };
    const Case cases[] = {{0, 5, 2, 1000, 3},      {999, 5, 2, 1000, 3},    {4999, 5, 6, 3000, 7},
                          {5000, 4, 4, 2000, 3},   {13500, 3, 12, 6000, 6}, {19999, 1, 12, 6000, 7},
                          {24999, 0, 12, 6000, 7}, {30000, 0, 12, 6000, 7}, {0xFFFFFFFFu, 0, 12, 6000, 7}};
    for (const Case& c : cases) {
        const CareerRestartRow& row = Career_RestartRow(c.fame);
        // Streaming the fame tags each failure with the case that caused it.
        EXPECT_EQ(row.shipClass, c.shipClass) << c.fame;
        EXPECT_EQ(row.guns, c.guns) << c.fame;
        EXPECT_EQ(row.munitions, c.munitions) << c.fame;
        EXPECT_EQ(row.rations, c.rations) << c.fame;
    }
}

TEST(CareerRestart, KeptCrewsByShare) {
    // Worked: half of 101 sailors is 50.5, kept as 50; half of 40 gunners is 20; half of 7 troops
    // is 3.5, kept as 3.
    const KeptCrew totals{101, 40, 7};
    // A standing of 10 of 20 keeps half, rounded down.
    KeptCrew kept = Career_KeptCrew(totals, 10, 20, 8, true);
    EXPECT_EQ(kept.sailors, 50);
    EXPECT_EQ(kept.gunners, 20);
    EXPECT_EQ(kept.troops, 3);
    // Sailors never fall below the class's minimum crew; gunners and troops keep one after a career.
    kept = Career_KeptCrew(totals, 0, 20, 8, true);
    EXPECT_EQ(kept.sailors, 8);
    EXPECT_EQ(kept.gunners, 1);
    EXPECT_EQ(kept.troops, 1);
    // With the flag false nothing holds gunners and troops above the share, so 0 of 100 keeps
    // none.
    kept = Career_KeptCrew(totals, 0, 100, 8, false);
    EXPECT_EQ(kept.gunners, 0);
    EXPECT_EQ(kept.troops, 0);
    // The voyage share maps 1200 to 85 percent, caps at 100 from 1500 upward, and gives 25 percent
    // for 0.
    EXPECT_EQ(Career_VoyageSharePercent(1200), 85u);
    EXPECT_EQ(Career_VoyageSharePercent(1500), 100u);
    EXPECT_EQ(Career_VoyageSharePercent(99999), 100u);
    EXPECT_EQ(Career_VoyageSharePercent(0), 25u);
    // Worked: 101 × 85 / 100 = 85.85, kept as 85; 40 × 85 / 100 = 34; 7 × 85 / 100 = 5.95, kept as
    // 5.
    kept = Career_KeptCrew(totals, Career_VoyageSharePercent(1200), 100, 8, false);
    EXPECT_EQ(kept.sailors, 85);
    EXPECT_EQ(kept.gunners, 34);
    EXPECT_EQ(kept.troops, 5);
}

TEST(CareerRestart, PortIsTheCurrentTownElseADrawnTownWithASizeElseHome) {
    // Cleared tables mean every town has size 0 except those the test sets.
    gTowns = {};
    gCampaign = {};
    gCampaign.homeTown = 12;
    gCampaign.currentTown = 4;
    gTowns[4].size = 2;
    EXPECT_EQ(Career_RestartTown(), 4);
    // Town 90 has no size, so the current town is refused and a town is drawn; seeding makes the
    // draw repeat, and town 33 is the only town with a size.
    gCampaign.currentTown = 90;  // a beach
    gTowns[4].size = 0;
    gTowns[33].size = 1;
    Rand_Seed(7);
    EXPECT_EQ(Career_RestartTown(), 33);
    // No town has a size: the draws are bounded and the home town is taken.
    gTowns[33].size = 0;
    EXPECT_EQ(Career_RestartTown(), 12);
    // Restored because gTowns and gCampaign are shared by the other tests.
    gTowns = {};
    gCampaign = {};
}

TEST(CareerRetire, LevelsByFame) {
    // Each pair sits on one side of a level edge at 10,000, 25,000 or 40,000; the top value must
    // still give level 4.
    const std::pair<uint32_t, int> cases[] = {{0, 1},     {9999, 1},  {10000, 2}, {24999, 2},
                                              {25000, 3}, {39999, 3}, {40000, 4}, {0xFFFFFFFFu, 4}};
    for (const auto& [fame, level] : cases) EXPECT_EQ(Career_RetireLevel(fame), level) << fame;
}

namespace {
// Without a display the screen's fades do not wait: the windows are driven by hand.
class CareerScreenTest : public ::testing::Test {
protected:
    // Points the game folder at a fresh temporary folder and writes the demo logbook files into it
    // before any screen is entered; the default hall of fame fixes where a previewed fame ranks.
    CareerScreenTest() {
        File_SetGameFolder(folder.path());
        DemoLogbook_WriteFiles();
        gCampaign = {};
        gTowns = {};
        gNextScreenInit = nullptr;
        gArrestReason = 0;
        gCareerEndCode = CAREER_RUNNING;
        gHallOfFame = Career_DefaultHallOfFame();
    }
    // Clears the FLAG_NO_SAVE and FLAG_NO_ADVISOR flags that entering sets, and leaves the end
    // code at CAREER_NONE rather than the CAREER_RUNNING the constructor set.
    ~CareerScreenTest() override {
        Ui_DestroyAllWindows();
        Menu_FreeFonts();
        TestFlagship_Clear();
        gCampaign = {};
        gTowns = {};
        gNextScreenInit = nullptr;
        gEndReason = 0;
        gArrestReason = 0;
        gCareerEndCode = CAREER_NONE;
        gHallOfFame = Career_DefaultHallOfFame();
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
        gScreenId = 0;
        Flags_Clear(FLAG_NO_SAVE | FLAG_NO_ADVISOR | FLAG_CAMPAIGN_RUNNING | FLAG_FADING | FLAG_FADING_OUT);
    }
    TempFolder folder;

    // The reason must be stored before Career_ScreenInit, which chooses the first window from it.
    void Enter(uint8_t reason) {
        gEndReason = reason;
        Career_ScreenInit();
    }

    // The window ring links back on itself, so the walk stops after gUiWindowCount steps; names
    // come back in ring order, closed windows left out.
    static std::vector<std::string> OpenWindowNames() {
        std::vector<std::string> names;
        UiWindow* window = gUiWindowRing;
        for (int32_t i = 0; window && i < gUiWindowCount; ++i, window = window->next) {
            if (window->flags & WF_OPEN) names.push_back(window->name);
        }
        return names;
    }

    // Holds gUiLock while the event is sent, so the window's handler runs under the lock.
    static void Activate(UiWindow* window, int32_t id) {
        LockGuard lock(gUiLock);
        Ui_SendEvent(window, Ui_FindWindowElement(window, id), UIEV_ACTIVATED);
    }

    // Element 3 of a career window holds its story; the text is converted from CP1252 for
    // comparison, and a missing element gives an empty string.
    static std::string StoryText(int window) {
        const UiElement* text = Ui_FindWindowElement(gCareerWindows[static_cast<size_t>(window)], 3);
        return text ? Text_FromCp1252(Ui_ElementText(text)) : "";
    }
};
}  // namespace

// Reason 5 picks the retire story by fame level: 9,999 opens level 1, 10,000 level 2 and 40,000
// level 4; reasons 8, 9 and 255 go straight to RetireOptionWindow.
TEST_F(CareerScreenTest, EachEndReasonOpensItsFirstWindow) {
    struct Case {
        uint8_t reason;
        uint32_t fame;
        const char* window;
    };
    const Case cases[] = {
        {0, 0, "DeadBackground"},           {1, 0, "CapturedBackground"},       {2, 0, "NoCrewBackground"},
        {3, 0, "NoShipsBackground"},        {4, 0, "VotedOutBackground"},       {5, 9999, "RetireLvl1Background"},
        {5, 10000, "RetireLvl2Background"}, {5, 40000, "RetireLvl4Background"}, {8, 0, "RetireOptionWindow"},
        {9, 0, "RetireOptionWindow"},       {255, 0, "RetireOptionWindow"},
    };
    for (const Case& c : cases) {
        gCampaign.fame = c.fame;
        Enter(c.reason);
        EXPECT_EQ(gScreenId.load(), SCREEN_END_GAME);
        EXPECT_TRUE(Flags_Any(FLAG_NO_SAVE | FLAG_NO_ADVISOR));
        EXPECT_EQ(OpenWindowNames(), std::vector<std::string>{c.window}) << int(c.reason);
        Ui_DestroyAllWindows();
    }
    // Reasons 6 and 7 still enter the screen but open no window.
    for (uint8_t reason : {6, 7}) {
        Enter(reason);
        EXPECT_TRUE(OpenWindowNames().empty()) << int(reason);
        Ui_DestroyAllWindows();
    }
}

// Activating element 2 of a story leads on: the death story goes back to the menu and clears the
// campaign flag, while capture sets arrest reason 2 and goes to the trial screen.
TEST_F(CareerScreenTest, StoriesTellTheirTextAndLeadOn) {
    Flags_Set(FLAG_CAMPAIGN_RUNNING);
    Enter(0);
    EXPECT_EQ(StoryText(CAREER_DEAD), "Votre flotte a été anéantie.  Votre carrière se termine au fond des océans.");
    Activate(gCareerWindows[CAREER_DEAD], 2);
    EXPECT_TRUE(OpenWindowNames().empty());
    EXPECT_EQ(gNextScreenInit.load(), Menu_ScreenInit);
    EXPECT_FALSE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
    Ui_DestroyAllWindows();

    Enter(1);
    Activate(gCareerWindows[CAREER_CAPTURED], 2);
    EXPECT_EQ(gArrestReason, 2);
    EXPECT_EQ(gNextScreenInit.load(), Trial_ScreenInit);
    Ui_DestroyAllWindows();

    Enter(5);
    Activate(gCareerWindows[CAREER_RETIRE_1], 2);
    EXPECT_EQ(gNextScreenInit.load(), Menu_ScreenInit);
}

// The flagship sits 60,000 units from town 3; the twenty seeds check that the rescue does not hang
// on a random draw at that distance.
TEST_F(CareerScreenTest, ShipwreckNearATownIsAlwaysRescued) {
    gTowns[3].size = 1;
    gTowns[3].x = 500'000;
    gTowns[3].y = 500'000;
    TestFlagship_Make(500'000, 560'000, false);
    for (uint32_t seed = 0; seed < 20; ++seed) {
        Rand_Seed(seed);
        Enter(3);
        Activate(gCareerWindows[CAREER_NO_SHIPS], 2);
        EXPECT_EQ(OpenWindowNames(), std::vector<std::string>{"RescueBackground"}) << seed;
        Ui_DestroyAllWindows();
    }
}

// With no crew either the rescue or the no-rescue window may open depending on the draws, so the
// test follows whichever one did.
TEST_F(CareerScreenTest, TheRescueLeadsToTheResumeWindowWithThePlayerPreviewed) {
    std::strcpy(gCampaign.captainName, "Jean Bart");
    gCampaign.fame = 12000;
    gNewGameSettings.startYear = 1650;
    Enter(2);
    Activate(gCareerWindows[CAREER_NO_CREW], 2);
    const std::vector<std::string> open = OpenWindowNames();
    ASSERT_EQ(open.size(), 1u);
    if (open[0] == "NoRescueBackground") Activate(gCareerWindows[CAREER_NO_RESCUE], 2);
    if (open[0] == "RescueBackground") {
        Activate(gCareerWindows[CAREER_RESCUE], 2);
        EXPECT_EQ(OpenWindowNames(), std::vector<std::string>{"RetireOptionWindow"});
    }
    Ui_DestroyAllWindows();
    // Reason 9 opens the resume window directly, with the player previewed in the hall of fame.
    Enter(9);
    UiWindow* resume = gCareerWindows[CAREER_RESUME];
    // 12,000 ranks sixth, after Edward Teach's 15,860.
    EXPECT_STREQ(Ui_FindWindowElement(resume, 60)->name, "Jean Bart");
    EXPECT_STREQ(Ui_FindWindowElement(resume, 61)->name, "1650 - ????");
    EXPECT_STREQ(Ui_FindWindowElement(resume, 63)->name, "12000");
    // Element 65 is left empty in the preview.
    EXPECT_STREQ(Ui_FindWindowElement(resume, 65)->name, "");
    EXPECT_EQ(Text_FromCp1252(Ui_FindWindowElement(resume, 120)->name), "Tableau d’Honneur des Pirates");
    EXPECT_STREQ(Ui_FindWindowElement(resume, 214)->name, "Infamie");
    // Had the preview been entered into gHallOfFame itself, 12,000 would have pushed 10,453 down
    // from row 5.
    EXPECT_EQ(gHallOfFame[5].fame, 10453u) << "the preview works on a copy";
    gNewGameSettings = {};
}

// Button 5 of the resume window after an arrest sends the player to port, clears the arrest to -1
// and the end reason to 255, and keeps the career running with every window closed.
TEST_F(CareerScreenTest, ResumingAfterAnArrestKeepsTheFleetAndGoesToPort) {
    gArrestReason = 3;
    Enter(8);
    Activate(gCareerWindows[CAREER_RESUME], 5);
    EXPECT_EQ(gNextScreenInit.load(), Port_ScreenInit);
    EXPECT_EQ(gArrestReason, -1);
    EXPECT_EQ(gEndReason, 255);
    EXPECT_EQ(gCareerEndCode, CAREER_RUNNING);
    EXPECT_TRUE(OpenWindowNames().empty());
}

// Button 6 retires: 39,999 gives level 3, so the level 3 story opens; no next screen is set while
// that story is still showing.
TEST_F(CareerScreenTest, RetiringShowsTheStoryForTheFameAndEndsTheCareer) {
    gCampaign.fame = 39999;
    Enter(8);
    Activate(gCareerWindows[CAREER_RESUME], 6);
    EXPECT_EQ(OpenWindowNames(), std::vector<std::string>{"RetireLvl3Background"});
    EXPECT_EQ(gCareerEndCode, CAREER_RETIRED);
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
}

// gScreenExit, installed on entry, gives back the advisor, destroys every window and nulls the
// gCareerWindows slots.
TEST_F(CareerScreenTest, ExitGivesTheAdvisorBackAndFreesTheWindows) {
    Enter(0);
    gNextScreenInit = Menu_ScreenInit;
    gScreenExit();
    EXPECT_FALSE(Flags_Any(FLAG_NO_ADVISOR));
    EXPECT_EQ(gUiWindowCount, 0);
    EXPECT_EQ(gCareerWindows[CAREER_DEAD], nullptr);
}

namespace {
// The start-up screen's "HallOfFame" window, made from a one-window layout of its element ids.
class HallOfFameWindowTest : public ::testing::Test {
protected:
    // Builds a 600 × 500 window whose client holds bare elements with ids 1 to 115 for the handler
    // to fill. Anne Bonny's 30,000 falls between the default 40,170 and 25,371, so she ranks
    // third, at index 2.
    HallOfFameWindowTest() {
        File_SetGameFolder(folder.path());
        WindowTemplate tmpl;
        tmpl.rect = {0, 0, 599, 499};
        tmpl.contentWidth = 600;
        tmpl.contentHeight = 500;
        tmpl.handler = Career_HallOfFameHandler;
        window = Ui_CreateWindow(&tmpl, nullptr);
        UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
        for (int32_t id = 1; id <= 115; ++id) Ui_NewChild(client)->id = id;
        gHallOfFame = Career_DefaultHallOfFame();
        gCampaign = {};
        std::strcpy(gCampaign.captainName, "Anne Bonny");
        gCampaign.fame = 30000;
        gNewGameSettings.startYear = 1700;
        gDate.year = 1705;
    }
    ~HallOfFameWindowTest() override {
        Ui_DestroyAllWindows();
        gHallOfFame = Career_DefaultHallOfFame();
        gCampaign = {};
        gNewGameSettings = {};
        gDate = {};
        gCareerEndCode = CAREER_NONE;
    }
    const char* Text(int32_t id) const { return Ui_FindWindowElement(window, id)->name; }
    TempFolder folder;
    UiWindow* window = nullptr;
};
}  // namespace

// Id 30 shows the third row's name and id 40 the fourth's: the entry puts Anne Bonny at row 2 and
// moves Bartholomew Roberts down to row 3.
TEST_F(HallOfFameWindowTest, AFinishedCareerIsEnteredOnceAndWrittenWhenTheWindowCloses) {
    gCareerEndCode = CAREER_HANGED;
    Ui_OpenWindow(window, PLACE_UNCHANGED);
    EXPECT_STREQ(Text(30), "Anne Bonny");
    EXPECT_STREQ(Text(31), "1700 - 1705");
    EXPECT_STREQ(Text(35), "Pendu");
    EXPECT_STREQ(Text(40), "Bartholomew Roberts");
    EXPECT_STREQ(Text(99), "OK");
    // Opening alone writes nothing; the file appears only once the window closes.
    EXPECT_FALSE(folder.exists("SavedGames/HallOfFame.dat"));
    // Esc closes the window without its OK: the entry is kept all the same.
    Ui_CloseWindow(window);
    ASSERT_TRUE(folder.exists("SavedGames/HallOfFame.dat"));
    HallOfFameTable read = Career_DefaultHallOfFame();
    // Decoding reports all ten rows, and row 2 holds the player with the hanged code.
    EXPECT_EQ(Career_DecodeHallOfFame(folder.read("SavedGames/HallOfFame.dat"), read), kHallOfFameRows);
    EXPECT_STREQ(read[2].captainName, "Anne Bonny");
    EXPECT_EQ(read[2].endCode, CAREER_HANGED);
    // A second entry of equal fame would land after the first, at row 3, so id 40 would then read
    // Anne Bonny; reading Bartholomew Roberts shows the player was not entered again.
    Ui_OpenWindow(window, PLACE_UNCHANGED);
    EXPECT_STREQ(Text(30), "Anne Bonny");
    EXPECT_STREQ(Text(40), "Bartholomew Roberts") << "not entered twice";
}

// An abandoned career adds no row, yet closing still writes a file of ten rows that matches the
// defaults byte for byte.
TEST_F(HallOfFameWindowTest, AnAbandonedCareerLeavesTheTableUnchanged) {
    gCareerEndCode = CAREER_ABANDONED;
    Ui_OpenWindow(window, PLACE_UNCHANGED);
    EXPECT_STREQ(Text(30), "Bartholomew Roberts");
    Ui_CloseWindow(window);
    HallOfFameTable read{};
    EXPECT_EQ(Career_DecodeHallOfFame(folder.read("SavedGames/HallOfFame.dat"), read), kHallOfFameRows);
    const HallOfFameTable defaults = Career_DefaultHallOfFame();
    EXPECT_EQ(std::memcmp(&read, &defaults, sizeof read), 0);
}

// Fame 30,000 selects the last restart row, and the crews made by TestFleet_Create, 101, 41 and
// 21, are halved and rounded down to 50, 20 and 10.
TEST_F(CareerScreenTest, ResumingAfterACareerRebuildsTheFleetByFameKeepingHalfTheCrews) {
    TestFleet_Reset();
    gTowns[5].size = 2;
    gTowns[5].x = 400'000;
    gTowns[5].y = 300'000;
    gCampaign.currentTown = 5;
    ASSERT_TRUE(TestFleet_Create(3, 101, 41, 21));
    gCampaign.fame = 30000;
    gCampaign.standing = 10;
    gCampaign.morale = 40;
    Enter(8);
    Activate(gCareerWindows[CAREER_RESUME], 5);
    EXPECT_EQ(gNextScreenInit.load(), Port_ScreenInit);
    const TestFleetView view = TestFleet_View();
    // Fame 30,000 takes the last row: class 0, 12 guns, 7 tons of rations.
    EXPECT_EQ(view.shipClass, 0);
    EXPECT_EQ(view.guns, 12);
    EXPECT_FLOAT_EQ(view.rations, 7.0f);
    EXPECT_EQ(view.sailors, 50);
    EXPECT_EQ(view.gunners, 20);
    EXPECT_EQ(view.troops, 10);
    EXPECT_EQ(view.pesos, 500);
    EXPECT_EQ(view.officers, 3);
    // Recomputing the flagship's load must give the value the restart stored.
    ShipObject* flagship = Ship_From(gPlayerFlagship);
    const int32_t load = flagship->load;
    Ship_RecomputeLoad(flagship);
    EXPECT_EQ(load, flagship->load) << "the officers aboard weigh in the load as in every other count";
    EXPECT_GE(view.boats, 1u);
    EXPECT_TRUE(view.inPort);
    EXPECT_EQ(view.lastTown, 5);
    EXPECT_EQ(gCampaign.currentTown, 5);
    // Morale goes from 40 back to 100, and the end reason is reset to 255.
    EXPECT_EQ(gCampaign.morale, 100);
    EXPECT_EQ(gEndReason, 255);
    TestFleet_Reset();
}
