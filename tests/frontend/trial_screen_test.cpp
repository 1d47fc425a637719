/*
 * Checks the trial's rules as pure functions, then drives the trial screen by hand without a
 * display. The fixture points the game folder at a temp folder, writes the demo trial files and
 * resets the campaign, town, governor and date globals. Each screen test opens a speech window
 * with Trial_ScreenInit, Enter or Trial_OpenWindow, sends activation events to its elements under
 * gUiLock, and checks which window opens next, its text, and the globals left for the next screen.
 * Outcomes that draw random numbers are pinned by seeding first. The destructor takes down
 * windows, fonts, treasures, beaches, flagship, letters and flags so each test starts from the
 * same state.
 */
#include "frontend/trial_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "economy/year_records.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/files/game_folder.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/career_screens.h"
#include "frontend/menu_common.h"
#include "frontend/menu_screen.h"
#include "runtime/beach_table.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/career_state.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "runtime/treasure_list.h"
#include "tests/frontend/test_flagship.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_trial.h"

TEST(TrialRules, InfamyLevels) {
    // Levels climb one per 5000 from 10000 and stop at 5 from 30000: 14999 is still 1, and 29999
    // is 4. The negative inputs reach the function as uint32 values above 2^31, and the expected 0
    // shows they count as no infamy rather than as the top level.
    const std::pair<int64_t, int32_t> cases[] = {{0, 0},     {9999, 0},  {10000, 1},  {14999, 1},  {15000, 2},
                                                 {29999, 4}, {30000, 5}, {900000, 5}, {-20000, 0}, {-1, 0}};
    for (const auto& [infamy, level] : cases)
        EXPECT_EQ(Trial_InfamyLevel(static_cast<uint32_t>(infamy)), level) << infamy;
}

TEST(TrialRules, GuiltTableWithAttitudesOffTheTableClamped) {
    struct Case {
        int32_t level, attitude, chance;
    };
    // Out-of-range rows and columns are clamped to the table's edges: {9, 2} reads row 5 for 90,
    // {-1, 3} reads row 0 for 30, and attitudes -7 and 9 read the first and last columns.
    const Case cases[] = {{0, 0, 100},  {0, 1, 50}, {5, 1, 100}, {3, 4, 50}, {5, 5, 60},
                          {2, -7, 100}, {2, 9, 30}, {9, 2, 90},  {-1, 3, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(Trial_GuiltTableChance(c.level, c.attitude), c.chance) << c.level << "," << c.attitude;
}

TEST(TrialRules, EveryWholeMultipleOfTheDivisorLowersTheChanceByAPoint) {
    struct Case {
        int64_t bribe;
        int32_t divisor, chance;
    };
    // The chance drops by the whole number of divisors in the bribe: 10000 / 497 is 20, giving 80,
    // and 993 / 497 is 1, giving 99. A divisor of 0 acts as 1 (100 - 10000 = -9900), and a
    // 5-billion bribe bottoms out at the lowest int32 instead of wrapping.
    const Case cases[] = {{0, 497, 100},    {496, 497, 100},   {497, 497, 99}, {993, 497, 99},
                          {10000, 497, 80}, {10000, 0, -9900}, {7, 1, 93},     {5'000'000'000, 1, -2147483648}};
    for (const Case& c : cases)
        EXPECT_EQ(Trial_ChanceAfterBribe(100, c.bribe, c.divisor), c.chance) << c.bribe << "/" << c.divisor;
}

// With kind 8, dispositions 6, 7 and 8 add 10, 20 and 30 to the base 5, and a disposition of 5
// adds nothing. Values beyond the table, such as 40 and 99, give the same 35 as 8 and 8, and a
// negative disposition gives the bare 5.
TEST(TrialRules, ReprieveIsTheGovernorsBonusAndFive) {
    struct Case {
        int32_t disposition, kind, chance;
    };
    // A pirate governor who likes the captain best reprieves 35 times in 100; most give 5.
    const Case cases[] = {{8, 8, 35}, {0, 0, 5}, {6, 8, 15},   {7, 8, 25}, {8, 0, 15},
                          {5, 8, 5},  {8, 7, 5}, {40, 99, 35}, {-3, 8, 5}, {8, -2, 15}};
    for (const Case& c : cases)
        EXPECT_EQ(Trial_ReprieveChance(c.disposition, c.kind), c.chance) << c.disposition << "," << c.kind;
}

TEST(TrialRules, DetentionMonthsRollOverTheYear) {
    // The month counts from 0 and wraps at 12: 10 + 3 = 13 becomes month 1 of 1651 with the day 17
    // kept, 0 + 11 stays in 1650, and 5 + 19 = 24 reaches 1652.
    const CampaignDate start{1650, 10, 3, 17, 6, 0, 0};
    const CampaignDate later = Trial_MonthsLater(start, 3);
    EXPECT_EQ(later.year, 1651);
    EXPECT_EQ(later.month, 1);
    EXPECT_EQ(later.day, 17);
    EXPECT_EQ(Trial_MonthsLater(start, 1).month, 11);
    EXPECT_EQ(Trial_MonthsLater(CampaignDate{1650, 0, 0, 1, 0, 0, 0}, 11).year, 1650);
    EXPECT_EQ(Trial_MonthsLater(CampaignDate{1650, 5, 0, 1, 0, 0, 0}, 19).year, 1652);
}

TEST(TrialRules, AMapIsWorthATenthOfItsPesosAndJewels) {
    auto record = [](int32_t place, uint32_t pesos, uint32_t jewels, uint32_t pesosLost, uint32_t jewelsLost) {
        return TreasureRecord{nullptr, nullptr, place, pesos, jewels, pesosLost, jewelsLost};
    };
    // Pesos and jewels include the lost amounts (1500 + 500 and 3 + 1). The value is a tenth of
    // the pesos plus ten a jewel, 200 + 40 = 240, so 9 pesos give 0.9, which is cut to 0.
    TrialMap map = Trial_ReadMap(record(12, 1500, 3, 500, 1));
    EXPECT_EQ(map.place, 12);
    EXPECT_EQ(map.pesos, 2000u);
    EXPECT_EQ(map.jewels, 4u);
    EXPECT_EQ(map.value, 240u);
    EXPECT_EQ(Trial_ReadMap(record(90, 9, 0, 0, 0)).value, 0u) << "rounded down";
}

namespace {
// Index of the town, into gTowns and gGovernorYears, where every screen test holds the trial.
constexpr int kTrialTown = 5;

// Without a display the screen's fades do not wait: the windows are driven by hand.
class TrialScreenTest : public ::testing::Test {
protected:
    // The game folder is set before DemoTrial_WriteFiles so that the trial's files are written
    // into this test's temp folder.
    TrialScreenTest() {
        File_SetGameFolder(folder.path());
        EXPECT_TRUE(DemoTrial_WriteFiles());
        gCampaign = {};
        gTowns = {};
        gGovernorYears = {};
        gDate = {1650, 3, 2, 10, 8, 0, 0};
        gCampaign.currentTown = kTrialTown;
        gNextScreenInit = nullptr;
        gArrestReason = 4;
        gEndReason = 0;
        gCareerEndCode = 1;
        gSceneMode = 0;
    }
    // The letters are unlinked from the campaign's list here, before the letters vector is
    // destroyed after this body, so the list never holds pointers into freed storage.
    ~TrialScreenTest() override {
        Ui_DestroyAllWindows();
        Menu_FreeFonts();
        Treasure_ClearAll();
        gBeaches.clear();
        TestFlagship_Clear();
        for (LetterOfMarque& letter : letters) Camp_RemoveLetterOfMarque(&letter);
        gCampaign = {};
        gTowns = {};
        gGovernorYears = {};
        gDate = {};
        gNextScreenInit = nullptr;
        gEndReason = 0;
        gArrestReason = 0;
        gCareerEndCode = 0;
        gSceneMode = 0;
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
        gScreenId = 0;
        Flags_Clear(FLAG_NO_SAVE | FLAG_NO_ADVISOR | FLAG_CAMPAIGN_RUNNING | FLAG_FADING | FLAG_FADING_OUT);
    }

    GovernorYearRecord& Governor() {
        // The record depends on gDate.year through the year slot, so a test that changes the year
        // must set the governor after it.
        return gGovernorYears[kTrialTown][static_cast<size_t>(Econ_YearSlot(gDate.year))];
    }

    void AddLetter(uint8_t nation, uint8_t enemy) {
        // The campaign keeps a pointer to each added letter. Reserving first stops a later
        // push_back from moving earlier letters under those pointers, which holds for up to four
        // letters.
        letters.reserve(4);
        letters.push_back(LetterOfMarque{nullptr, nullptr, nation, enemy, kTrialTown, 0});
        Camp_AddLetterOfMarque(&letters.back());
    }

    void AddMap(int32_t place, uint32_t pesos, uint32_t jewels) {
        Treasure_AddRecord(TreasureRecord{nullptr, nullptr, place, pesos, jewels, 0, 0});
    }

    static std::vector<std::string> OpenWindows() {
        std::vector<std::string> names;
        UiWindow* window = gUiWindowRing;
        // At most gUiWindowCount steps are taken, so the walk ends even though the ring is
        // circular. The backdrop is skipped because it stays open for the whole screen, and names
        // come in ring order.
        for (int32_t i = 0; window && i < gUiWindowCount; ++i, window = window->next) {
            if ((window->flags & WF_OPEN) && window != gTrialWindows[TRIAL_BACKGROUND]) names.push_back(window->name);
        }
        return names;
    }

    // The trial's screen with its arrest speech read and closed.
    static void Enter() {
        Trial_ScreenInit();
        LockGuard lock(gUiLock);
        // Closing the arrest speech under the lock leaves only the backdrop open, so the test can
        // open the window it checks with Trial_OpenWindow.
        Ui_CloseWindow(gTrialWindows[TRIAL_ARREST]);
    }

    // The place name of a row of the map list, the row of its button.
    static std::string MapPlace(int32_t button) {
        // A map button's parent is its row, and the row's first child holds the place name. The
        // CP-1252 text is converted so it compares with the UTF-8 literals.
        const UiElement* row = Ui_FindWindowElement(gTrialWindows[TRIAL_BRIBE], button)->parent;
        return Text_FromCp1252(Ui_ElementText(row->firstChild));
    }

    static bool IsOpen(int window) {
        const UiWindow* w = gTrialWindows[static_cast<size_t>(window)];
        return w && (w->flags & WF_OPEN);
    }

    static void Activate(int window, int32_t id, int32_t value = 0) {
        LockGuard lock(gUiLock);
        UiWindow* w = gTrialWindows[static_cast<size_t>(window)];
        // The event goes straight to the element, as a click on it would, and `value` carries an
        // amount such as the 300 pesos set in the bribe test.
        Ui_SendEvent(w, Ui_FindWindowElement(w, id), UIEV_ACTIVATED, value);
    }
    static void Continue(int window) { Activate(window, kTrialContinueId); }

    static std::string Text(int window, int32_t id = kTrialTextId) {
        const UiElement* e = Ui_FindWindowElement(gTrialWindows[static_cast<size_t>(window)], id);
        // A missing element yields an empty string, so the check fails instead of dereferencing
        // null.
        return e ? Text_FromCp1252(Ui_ElementText(e)) : "";
    }

    // The cell's months pass: the clock reaches the end of the detention.
    static void ServeDetention() {
        // Setting the clock to the target and running one frame is what ends the stay; the cell
        // test then sees the world stop.
        gTrialClock = gTrialTarget;
        Trial_ScreenFrame();
    }

    TempFolder folder;
    std::vector<LetterOfMarque> letters;
};
}  // namespace

TEST_F(TrialScreenTest, TheArrestIsToldByItsReasonOverTheBackdrop) {
    const std::pair<int32_t, const char*> cases[] = {
        {1, "Les gardes du gouverneur vous saisissent et vous emmènent.  Vous êtes mis aux arrêts"},
        {2, "Vous êtes ramené à terre, sans équipage ni butin."},
        {3, "Vous arrivez à la cour des prises"},
        {4, "Vous êtes mis aux arrêts de rigueur."},
    };
    // For each reason 1 to 4, the arrest speech opens with that reason's words while saving and
    // the advisor are barred. gScreenExit destroys every window and lifts the advisor bar, so each
    // pass starts with no windows.
    for (const auto& [reason, start] : cases) {
        gArrestReason = reason;
        Trial_ScreenInit();
        EXPECT_EQ(gScreenId.load(), SCREEN_TRIAL);
        EXPECT_TRUE(Flags_Any(FLAG_NO_SAVE) && Flags_Any(FLAG_NO_ADVISOR));
        EXPECT_EQ(gScreenRootWindow, gTrialWindows[TRIAL_BACKGROUND]);
        EXPECT_TRUE(IsOpen(TRIAL_BACKGROUND));
        EXPECT_EQ(OpenWindows(), std::vector<std::string>{"JudgeSpeech"});
        // rfind(start, 0) == 0 checks that the text begins with `start`.
        EXPECT_EQ(Text(TRIAL_ARREST).rfind(start, 0), 0u) << reason;
        gScreenExit();
        EXPECT_EQ(gUiWindowCount, 0);
        EXPECT_FALSE(Flags_Any(FLAG_NO_ADVISOR));
    }
}

TEST_F(TrialScreenTest, ALetterAgainstTheTownsNationMakesAPrisonerOfWar) {
    struct Case {
        int32_t place;
        uint8_t enemy;
        int window;
    };
    // The letter names the nation to harass; at a beach there is no nation to match.
    const Case cases[] = {{kTrialTown, 2, TRIAL_PRISONER_OF_WAR}, {kTrialTown, 3, TRIAL_CELL}, {90, 2, TRIAL_CELL}};
    Governor().nation = 2;
    AddLetter(1, 3);
    AddLetter(0, 2);
    // The governor's nation is 2. Each pass sets every letter's value to 4 and then the last
    // letter's to the case's enemy, so only that letter decides: enemy 2 in the town makes a
    // prisoner of war, while enemy 3 or place 90 leads to the cell.
    for (const Case& c : cases) {
        for (LetterOfMarque& letter : letters) letter.value = 4;
        letters.back().value = c.enemy;
        gCampaign.currentTown = static_cast<int16_t>(c.place);
        Trial_ScreenInit();
        Continue(TRIAL_ARREST);
        EXPECT_TRUE(IsOpen(c.window)) << c.place << "," << int(c.enemy);
        EXPECT_EQ(OpenWindows().size(), 1u);
        EXPECT_EQ(gSceneMode, 1) << "the world runs while the captain is held";
        gScreenExit();
    }
}

// The detention runs the world until the trial's date, unless the player goes on before it.
TEST_F(TrialScreenTest, TheCellsDetentionEndsAtItsDateOrOnContinue) {
    // Seeding 11 before each run gives both runs the same draws. The month count is taken modulo
    // 12 so that a target in the next year still counts as one or two months.
    Rand_Seed(11);
    Trial_ScreenInit();
    Continue(TRIAL_ARREST);
    ASSERT_TRUE(IsOpen(TRIAL_CELL));
    EXPECT_EQ(gTrialClock.year, gDate.year);
    EXPECT_EQ(gTrialClock.month, gDate.month);
    const int months = (gTrialTarget.month + 12 - gDate.month) % 12;
    EXPECT_TRUE(months == 1 || months == 2) << months;
    // Twenty days on is short of the target, so the frame keeps the world running.
    gTrialClock.day = static_cast<uint8_t>(gTrialClock.day + 20);
    Trial_ScreenFrame();
    EXPECT_EQ(gSceneMode, 1);
    ServeDetention();
    EXPECT_EQ(gSceneMode, 0);
    gScreenExit();

    Rand_Seed(11);
    Trial_ScreenInit();
    Continue(TRIAL_ARREST);
    ASSERT_EQ(gSceneMode, 1);
    Continue(TRIAL_CELL);
    EXPECT_EQ(gSceneMode, 0) << "the world stops with the detention";
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"BribeWindow"});
}

TEST_F(TrialScreenTest, AFamousCaptainMayBeVisitedByTheGovernor) {
    gCampaign.fame = 10001;
    bool governor = false;
    bool other = false;
    // Over 20 seeds, a fame of 10001 must show both the cell text beginning "Nuit et jour" and
    // some other text. At exactly 10000 no seed shows it, so that text needs fame above 10000.
    for (uint32_t seed = 0; seed < 20; ++seed) {
        Rand_Seed(seed);
        Trial_ScreenInit();
        Continue(TRIAL_ARREST);
        const std::string text = Text(TRIAL_CELL);
        governor |= text.rfind("Nuit et jour", 0) == 0;
        other |= text.rfind("Nuit et jour", 0) != 0;
        gScreenExit();
    }
    EXPECT_TRUE(governor && other);
    gCampaign.fame = 10000;
    for (uint32_t seed = 0; seed < 20; ++seed) {
        Rand_Seed(seed);
        Trial_ScreenInit();
        Continue(TRIAL_ARREST);
        EXPECT_NE(Text(TRIAL_CELL).rfind("Nuit et jour", 0), 0u) << seed;
        gScreenExit();
    }
}

TEST_F(TrialScreenTest, TheBribeMovesGoldAndSellsTheSelectedMaps) {
    // Gold in hand is the whole part of fameBase, shown as 1000. The maps fill rows in the order
    // added, behind buttons 10000 to 10002.
    gCampaign.fameBase = 1000.7f;
    gBeaches.assign(6, BeachEntry{1, 1, 0, 0, 1});
    AddMap(3, 1000, 0);   // worth 100
    AddMap(90, 500, 2);   // worth 70
    AddMap(12, 2000, 1);  // worth 210
    Enter();
    Trial_OpenWindow(TRIAL_BRIBE);
    EXPECT_EQ(Text(TRIAL_BRIBE, 3), "1000");
    EXPECT_EQ(Text(TRIAL_BRIBE, 12), "Cartes de trésors");
    // Element 21 is shown here because there is gold or a map to offer; with nothing to offer it
    // is hidden.
    EXPECT_FALSE(Ui_FindWindowElement(gTrialWindows[TRIAL_BRIBE], 21)->flags & EF_HIDDEN);
    EXPECT_EQ(MapPlace(10000), gTownNames[3]);
    EXPECT_EQ(MapPlace(10001), "Une plage secrète");
    Activate(TRIAL_BRIBE, 4);
    Activate(TRIAL_BRIBE, 4);
    EXPECT_EQ(Text(TRIAL_BRIBE, 3), "998");
    EXPECT_EQ(Text(TRIAL_BRIBE, 5), "2");
    Activate(TRIAL_BRIBE, 6, 300);
    EXPECT_EQ(Text(TRIAL_BRIBE, 3), "700");
    EXPECT_EQ(Text(TRIAL_BRIBE, 9), "300");
    // 1001 pesos exceeds the 1000 in hand, so the amount stays at 300.
    Activate(TRIAL_BRIBE, 6, 1001);
    EXPECT_EQ(Text(TRIAL_BRIBE, 9), "300") << "beyond the gold in hand";
    Activate(TRIAL_BRIBE, 2);
    Activate(TRIAL_BRIBE, 4);
    Activate(TRIAL_BRIBE, 10000);
    Activate(TRIAL_BRIBE, 10002);
    Activate(TRIAL_BRIBE, 10001);
    Activate(TRIAL_BRIBE, 10001);
    // Maps 10000 and 10002 stay selected, worth 100 + 210 = 310 at element 8. Map 10001, pressed
    // twice, is selected and then unselected. Element 10 adds the 300 pesos for an offer of 610.
    EXPECT_EQ(Text(TRIAL_BRIBE, 8), "310");
    EXPECT_EQ(Text(TRIAL_BRIBE, 10), "610");
    EXPECT_TRUE(Ui_FindWindowElement(gTrialWindows[TRIAL_BRIBE], 10002)->flags & EF_STATE2);
    EXPECT_FALSE(Ui_FindWindowElement(gTrialWindows[TRIAL_BRIBE], 10001)->flags & EF_STATE2);
    Activate(TRIAL_BRIBE, 7);
    EXPECT_EQ(gTrialBribe, 610);
    // Confirming pays 300 pesos from 1000.7, and the stored 700.0 shows the fraction is dropped.
    // The two sold maps leave the list, whose one remaining record, place 90, links to itself.
    EXPECT_EQ(gCampaign.fameBase, 700.0f);
    ASSERT_EQ(gCampaign.treasureCount, 1u);
    EXPECT_EQ(Trial_ReadMap(*gCampaign.treasureHead).place, 90);
    EXPECT_EQ(gCampaign.treasureHead->next, gCampaign.treasureHead);
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{"JudgeSpeech"});
    EXPECT_TRUE(IsOpen(TRIAL_VERDICT));
}

TEST_F(TrialScreenTest, WithNothingToOfferTheWindowSaysSoAndConfirmsNothing) {
    // 0.4 is below one peso and no maps are added, so there is nothing to offer.
    gCampaign.fameBase = 0.4f;
    Enter();
    Trial_OpenWindow(TRIAL_BRIBE);
    EXPECT_EQ(Text(TRIAL_BRIBE, 20), "Vous n'avez rien à offrir en pot de vin.");
    EXPECT_TRUE(Ui_FindWindowElement(gTrialWindows[TRIAL_BRIBE], 21)->flags & EF_HIDDEN);
    Activate(TRIAL_BRIBE, 4);
    Activate(TRIAL_BRIBE, 2);
    EXPECT_EQ(Text(TRIAL_BRIBE, 5), "0");
    // A stale bribe of 99 is set first, so the confirm is seen to write 0 instead of leaving the
    // old value.
    gTrialBribe = 99;
    Activate(TRIAL_BRIBE, 7);
    EXPECT_EQ(gTrialBribe, 0);
    // A close request leaves the trial on its backdrop.
    Trial_OpenWindow(TRIAL_BRIBE);
    {
        LockGuard lock(gUiLock);
        Ui_SendEvent(gTrialWindows[TRIAL_BRIBE], nullptr, UIEV_CLOSE_REQUEST);
    }
    // The result matches a confirm: only the judge's speech is open over the backdrop.
    EXPECT_TRUE(OpenWindows() == std::vector<std::string>{"JudgeSpeech"});
}

TEST_F(TrialScreenTest, BeachesTakeAttitudeColumnThreeAndNoReprieveBonus) {
    gCampaign.infamy = 15000;  // level 2
    gTowns[kTrialTown].attitudeBase = 1;
    Governor().disposition = 8;
    Governor().kind = 8;
    // Level 2 with attitude 1 gives a guilt chance of 70, and a disposition and kind of 8 give the
    // top reprieve of 35.
    EXPECT_EQ(Trial_CurrentGuiltChance(), 70);
    EXPECT_EQ(Trial_CurrentReprieveChance(), 35);
    gTowns[kTrialTown].attitudeBase = 12;
    Governor().disposition = 100;
    Governor().kind = 200;
    EXPECT_EQ(Trial_CurrentGuiltChance(), 30) << "clamped to column 5";
    // Disposition 100 and kind 200 give the same 35 as 8 and 8.
    EXPECT_EQ(Trial_CurrentReprieveChance(), 35);
    gCampaign.currentTown = 85 + 4;
    // Place 89 counts as a beach. Guilt reads attitude column 3 for 50, whatever the town's
    // attitude, and the reprieve is the base 5 with no governor bonus.
    EXPECT_EQ(Trial_CurrentGuiltChance(), 50);
    EXPECT_EQ(Trial_CurrentReprieveChance(), 5);
}

TEST_F(TrialScreenTest, AHugeBribeBuysAnAcquittalAndTheCampaignGoesOn) {
    Flags_Clear(FLAG_CAMPAIGN_RUNNING);  // the backdrop's logbook took it
    gTowns[kTrialTown].attitudeBase = 0;
    // Level 0 with attitude 0 means certain guilt before the bribe. Each reason picks the
    // acquittal's opening words, with reasons 2 and 4 sharing one. Continuing hands over to the
    // career screen with end reason 8 and sets the campaign running again, so the flag is cleared
    // before the next pass.
    for (int32_t reason : {1, 2, 3, 4}) {
        gArrestReason = reason;
        Enter();
        gTrialBribe = 100000;  // at most 995 a point: always below 0
        Trial_OpenWindow(TRIAL_VERDICT);
        EXPECT_EQ(Text(TRIAL_VERDICT).rfind("Le jour de votre procès arrive.", 0), 0u);
        Continue(TRIAL_VERDICT);
        ASSERT_TRUE(IsOpen(TRIAL_ACQUITTAL)) << reason;
        const char* start = reason == 1 ? "C'est une grande" : reason == 3 ? "Ce très noble" : "Je crois que";
        EXPECT_EQ(Text(TRIAL_ACQUITTAL).rfind(start, 0), 0u) << reason;
        Continue(TRIAL_ACQUITTAL);
        EXPECT_TRUE(OpenWindows().empty());
        EXPECT_EQ(gNextScreenInit.load(), Career_ScreenInit);
        EXPECT_EQ(gEndReason, 8);
        EXPECT_TRUE(Flags_Any(FLAG_CAMPAIGN_RUNNING)) << "freedom";
        Flags_Clear(FLAG_CAMPAIGN_RUNNING);
        gScreenExit();
    }
}

TEST_F(TrialScreenTest, AnAmnestyOfTheTownsNationIsHonouredOnce) {
    struct Case {
        uint8_t nation;
        uint16_t year;
        const char* start;
    };
    const Case cases[] = {{kNationBritish, 1655, "Bien que vous ayez"},
                          {kNationBritish, 1661, "Bien que vous soyez"},
                          {kNationFrench, 1655, "Bien que vous soyez"}};
    // Without the amnesty this infamy finds the captain guilty, as the trial after the loop shows.
    gCampaign.infamy = 40000;
    for (const Case& c : cases) {
        gDate.year = c.year;
        Governor().nation = static_cast<int8_t>(c.nation);
        // Reset on each pass because honouring an amnesty clears the bit of the governor's nation.
        // The year is set before Governor() so that the nation lands in that year's record.
        gCampaign.audienceValue = 0x1F;
        Enter();
        Trial_OpenWindow(TRIAL_VERDICT);
        Continue(TRIAL_VERDICT);
        ASSERT_TRUE(IsOpen(TRIAL_LETTER_HONOURED));
        EXPECT_EQ(gCampaign.audienceValue, 0x1F & ~(1 << c.nation));
        // The opening words depend on nation and year: the British in 1655 get one wording, while
        // the British in 1661 and the French in 1655 get the other.
        EXPECT_EQ(Text(TRIAL_LETTER_HONOURED).rfind(c.start, 0), 0u) << int(c.nation) << " " << c.year;
        Continue(TRIAL_LETTER_HONOURED);
        EXPECT_EQ(gNextScreenInit.load(), Career_ScreenInit);
        EXPECT_EQ(gEndReason, 8);
        gScreenExit();
    }
    // Used up: the next trial there finds the captain guilty.
    gCampaign.audienceValue = 0;
    Enter();
    Trial_OpenWindow(TRIAL_VERDICT);
    Continue(TRIAL_VERDICT);
    EXPECT_TRUE(IsOpen(TRIAL_GUILTY));
}

TEST_F(TrialScreenTest, TheGuiltyAreReprievedOrHanged) {
    gCampaign.infamy = 40000;
    gArrestReason = 3;
    Governor().disposition = 8;
    Governor().kind = 8;
    int reprieved = 0;
    int hanged = 0;
    // Infamy 40000 with the town's attitude 0 finds the captain guilty, and reason 3 picks the
    // guilty speech's opening. With a reprieve chance of 35 in 100, 60 seeds expect about 21
    // reprieves and 39 hangings; both bounds are set well below that.
    for (uint32_t seed = 0; seed < 60; ++seed) {
        Rand_Seed(seed);
        Enter();
        Trial_OpenWindow(TRIAL_GUILTY);
        EXPECT_EQ(Text(TRIAL_GUILTY).rfind("Monsieur, vous êtes une disgrâce", 0), 0u);
        Continue(TRIAL_GUILTY);
        reprieved += IsOpen(TRIAL_REPRIEVE);
        hanged += IsOpen(TRIAL_HANGING);
        gScreenExit();
    }
    EXPECT_EQ(reprieved + hanged, 60);
    EXPECT_GT(reprieved, 5) << "35 in 100";
    EXPECT_GT(hanged, 25);
}

TEST_F(TrialScreenTest, TheHangingEndsTheCareer) {
    Flags_Set(FLAG_CAMPAIGN_RUNNING);
    Enter();
    Trial_OpenWindow(TRIAL_HANGING);
    EXPECT_EQ(Text(TRIAL_HANGING),
              "Tout comme bien des frères de la côte, vous finissez vos jours en dansant au bout "
              "d'une corde.");
    // Continuing the hanging ends the career with code 31, stops the campaign, fades out toward
    // the main menu and closes every window.
    Continue(TRIAL_HANGING);
    EXPECT_EQ(gCareerEndCode, 31);
    EXPECT_EQ(gNextScreenInit.load(), Menu_ScreenInit);
    EXPECT_FALSE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
    EXPECT_TRUE(OpenWindows().empty());
}

TEST_F(TrialScreenTest, ReleasedToThePortOnlyWithAFleetElseTheCareerResumes) {
    struct Case {
        int window;
        bool flagship;
        ScreenRoutine next;
        uint8_t endReason;
    };
    // A reprieve goes to the port only when a flagship exists, and otherwise to the career screen
    // with end reason 8. A prisoner of war goes to the port with a flagship but gets end reason 8
    // either way, and only this case clears the arrest reason. Every path sets the campaign
    // running.
    const Case cases[] = {
        {TRIAL_REPRIEVE, true, Screen_InitRoutine(SCREEN_PORT), 0},
        {TRIAL_REPRIEVE, false, Career_ScreenInit, 8},
        {TRIAL_PRISONER_OF_WAR, true, Screen_InitRoutine(SCREEN_PORT), 8},
        {TRIAL_PRISONER_OF_WAR, false, Career_ScreenInit, 8},
    };
    for (const Case& c : cases) {
        // The flagship is hand-made at sea and cleared at the end of the pass, so the next case
        // starts without one.
        if (c.flagship) TestFlagship_Make(1000, 1000, false);
        gEndReason = 0;
        gArrestReason = 2;
        Enter();
        Trial_OpenWindow(c.window);
        gSceneMode = 0;
        Continue(c.window);
        EXPECT_EQ(gNextScreenInit.load(), c.next) << c.window << " " << c.flagship;
        EXPECT_EQ(gEndReason, c.endReason) << c.window << " " << c.flagship;
        EXPECT_EQ(gArrestReason, c.window == TRIAL_PRISONER_OF_WAR ? 0 : 2);
        EXPECT_TRUE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
        Flags_Clear(FLAG_CAMPAIGN_RUNNING);
        gScreenExit();
        TestFlagship_Clear();
    }
}
