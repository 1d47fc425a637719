// The governor audience: who is received and when again, the panel's flag and wealth, the menu,
// the farewell, what an accepted or declined document does, and the flags every way out clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/core/random.h"
#include "portservices/gov_grants.h"
#include "ships/player_fleet.h"
#include "tests/portservices/gov_audience_fixture.h"

namespace {
// Element ids of the governor panel: menu items 3 to 6, the flag sprite 7, and the farewell,
// accept and decline buttons 20 to 22. The name (8) and the wealth icons (10 to 17) are used by
// number below.
constexpr int32_t kMenuFirst = 3;
constexpr int32_t kMenuLast = 6;
constexpr int32_t kFlagElement = 7;
constexpr int32_t kFarewell = 20;
constexpr int32_t kAccept = 21;
constexpr int32_t kDecline = 22;
// The first text is expected when the governor received the player within the 28 days, the second
// when the admission draw refuses him; both are compared word for word.
constexpr const char* kNotNow = "Le Gouverneur refuse de vous parler pour l`instant.";
constexpr const char* kRefused = "Le Gouverneur refuse de vous parler.";

// Weekday and time are left at zero; months count from 0, as the December-to-month-0 rollover
// below shows.
constexpr CampaignDate Day(uint16_t year, uint8_t month, uint8_t day) { return {year, month, 0, day, 0, 0, 0}; }

TEST(GovAdmission, TheTablesHoldTheirCellsAndTheLevelsTheirBounds) {
    EXPECT_EQ(GovAdmitInfamyTable.size(), 11u);
    EXPECT_EQ(GovAdmitInfamyTable[0].size(), 9u);
    EXPECT_EQ(GovAdmitFameTable.size(), 5u);
    EXPECT_EQ(GovAdmitFameTable[0].size(), 6u);
    EXPECT_EQ(GovAdmitInfamyTable[10][GOV_COWARD], -50);
    EXPECT_EQ(GovAdmitInfamyTable[5][GOV_DISHONEST], -8);
    EXPECT_EQ(GovAdmitInfamyTable[0][GOV_PIRATE], -50);
    EXPECT_EQ(GovAdmitFameTable[4][5], 80);
    EXPECT_EQ(GovAdmitFameTable[0][1], 0);
    // Each fame step is tested at its bounds: up to 1000 is level 0 and 1001 is 1, while 7501 is
    // still 3 and 7502 is 4.
    for (auto [fame, level] : {std::pair{1000u, 0}, {1001u, 1}, {2500u, 1}, {5000u, 2}, {7501u, 3}, {7502u, 4}})
        EXPECT_EQ(GovTalk_AdmitFameLevel(fame), level) << fame;
    // Infamy climbs a level every 500 up to 1000 and then every 1000, so 1001 is 2 and 9001 is 10.
    // Anything higher stays at 10, even 4,000,000,000.
    for (auto [infamy, level] : {std::pair{500u, 0},
                                 {501u, 1},
                                 {1000u, 1},
                                 {1001u, 2},
                                 {2000u, 2},
                                 {2001u, 3},
                                 {9000u, 9},
                                 {9001u, 10},
                                 {9500u, 10},
                                 {4000000000u, 10}})
        EXPECT_EQ(GovTalk_InfamyLevel(infamy), level) << infamy;
    // The attitude byte indexes its column held to 0..5; a kind past the table takes the last.
    EXPECT_EQ(GovTalk_AdmissionTerm(10, GOV_COWARD, 0, 0), -50);
    // The arguments are infamy level, kind, fame level and attitude, and the term is the sum of
    // the two cells. Attitude -3 is held to column 0 and matches attitude 0 at -50; attitude 9 is
    // held to 5 and reads the fame cell [4][5] = 80; kind 200 reads -50 plus the fame cell's 40.
    EXPECT_EQ(GovTalk_AdmissionTerm(10, GOV_COWARD, 0, -3), -50);
    EXPECT_EQ(GovTalk_AdmissionTerm(0, GOV_LAWFUL, 4, 9), 80);
    EXPECT_EQ(GovTalk_AdmissionTerm(0, 200, 0, 5), -50 + 40);
}

TEST(GovAdmission, TheNextAudienceIsTwentyEightDaysOnAcrossMonthsAndYears) {
    struct Case {
        CampaignDate today;
        uint16_t year;
        uint8_t month;
        uint8_t day;
    };
    // Month lengths show in the sums. Day 3 + 28 = 31 passes month 3's 30 days and lands on 4/1.
    // Day 31 + 28 = 59, less month 0's 31, gives 1/28. Day 28 + 28 = 56, less month 1's 28, gives
    // 2/28. Day 10 + 28 = 38, less 31, moves month 11 into month 0 of the next year.
    for (const Case& c : {Case{Day(1650, 3, 2), 1650, 3, 30}, Case{Day(1650, 3, 3), 1650, 4, 1},
                          Case{Day(1650, 0, 31), 1650, 1, 28}, Case{Day(1650, 1, 28), 1650, 2, 28},
                          Case{Day(1650, 11, 10), 1651, 0, 7}, Case{Day(1650, 11, 3), 1650, 11, 31}}) {
        SCOPED_TRACE(c.today.month * 100 + c.today.day);
        // Weekday, hour and the other time fields are prefilled so that the checks show only year,
        // month and day are written.
        CampaignDate next{0, 0, 5, 0, 7, 8, 9};
        GovTalk_SetNextAudience(next, c.today);
        EXPECT_EQ(next.year, c.year);
        EXPECT_EQ(next.month, c.month);
        EXPECT_EQ(next.day, c.day);
        EXPECT_EQ(next.weekday, 5);
        EXPECT_EQ(next.hour, 7);
    }
    const CampaignDate today = Day(1650, 5, 15);
    struct Due {
        CampaignDate next;
        bool due;
    };
    // An audience is due only when the stored date is before today, a zero date included; today
    // itself or any later day is not due.
    for (const Due& d : {Due{Day(0, 0, 0), true}, Due{Day(1650, 5, 15), false}, Due{Day(1650, 5, 14), true},
                         Due{Day(1650, 4, 30), true}, Due{Day(1649, 11, 31), true}, Due{Day(1650, 5, 16), false},
                         Due{Day(1650, 6, 1), false}, Due{Day(1651, 0, 1), false}})
        EXPECT_EQ(GovTalk_AudienceDue(d.next, today), d.due)
            << d.next.year << "/" << +d.next.month << "/" << +d.next.day;
}

TEST(GovAdmission, TheFarewellBracketFollowsTheDispositionAndTheGovernorsKind) {
    struct Case {
        int8_t disposition;
        bool missionHere;
        uint8_t kind;
        int8_t leader;
        int bracket;
    };
    // Lawful governors rise from bracket 0 to 4 as disposition climbs, and -6 reads as 1 when the
    // mission is here. Soldiers take 5 to 7. With leader 1, a pirate, a coward and a greedy
    // governor take 8, 9 and 10. A pirate with leader 0 takes 11 to 13 across the whole byte
    // range.
    for (const Case& c :
         {Case{-6, false, GOV_LAWFUL, 0, 0}, Case{-6, true, GOV_LAWFUL, 0, 1}, Case{-3, false, GOV_LAWFUL, 0, 1},
          Case{2, false, GOV_LAWFUL, 0, 2}, Case{5, false, GOV_LAWFUL, 0, 3}, Case{6, false, GOV_LAWFUL, 0, 4},
          Case{-6, false, GOV_SOLDIER, 1, 5}, Case{0, false, GOV_SOLDIER, 0, 6}, Case{6, false, GOV_SOLDIER, 0, 7},
          Case{-3, false, GOV_PIRATE, 1, 8}, Case{0, false, GOV_COWARD, 1, 9}, Case{4, false, GOV_GREEDY, 1, 10},
          Case{-128, false, GOV_PIRATE, 0, 11}, Case{1, false, GOV_PIRATE, 0, 12}, Case{127, false, GOV_PIRATE, 0, 13}})
        EXPECT_EQ(GovTalk_FarewellBracket(c.disposition, c.missionHere, c.kind, c.leader), c.bracket)
            << +c.disposition << " " << +c.kind;
}

TEST(GovAdmission, TheEnemyIsTheSmallestRelationInOrderAndNeverTheGovernorsOwnNation) {
    struct Case {
        int nation;
        std::array<uint8_t, kNationCount> row;
        int8_t enemy;
    };
    // The lowest value in the governor's row wins, and the first slot wins among equal lows. A
    // zero in the governor's own slot is passed over, as the Spanish case shows, where France is
    // picked instead.
    for (const Case& c :
         {Case{kNationFrench, {5, 5, 5, 5, 5}, kNationSpanish}, Case{kNationSpanish, {5, 5, 5, 5, 5}, kNationFrench},
          Case{kNationSpanish, {5, 5, 0, 5, 5}, kNationFrench}, Case{kNationBritish, {0, 3, 3, 1, 1}, kNationDutch},
          Case{kNationFrench, {2, 3, 4, 2, 1}, kNationDanish}, Case{kNationDutch, {2, 4, 4, 0, 2}, kNationBritish}}) {
        gNationRelations = {};
        gNationRelations[static_cast<size_t>(c.nation)] = c.row;
        EXPECT_EQ(GovTalk_EnemyNation(c.nation), c.enemy) << c.nation;
    }
    gNationRelations = {};
}

// GovTalk_Move holds its result to the int8_t range: 126 + 4 stops at 127, and -127 - 2 stops at
// -128.
TEST(GovAdmission, ByteMovesHoldToTheByte) {
    for (auto [start, amount, end] : {std::tuple{int8_t{126}, 4, int8_t{127}},
                                      {int8_t{-127}, -2, int8_t{-128}},
                                      {int8_t{-128}, -1, int8_t{-128}},
                                      {int8_t{3}, -1, int8_t{2}}}) {
        int8_t value = start;
        GovTalk_Move(value, amount);
        EXPECT_EQ(value, end);
    }
}

TEST_F(AudienceTest, TheGovernorReceivesFromTheDayAfterHisDateAndSetsTheNextOne) {
    // The date is today, 3/10, so he refuses until the day after it.
    Governor().receiveFrom = Day(1650, 3, 10);
    OpenAudience();
    EXPECT_EQ(gGovTalk.state, GOV_REFUSED);
    EXPECT_EQ(PanelText(), kNotNow);
    EXPECT_TRUE(MenuBlank(kMenuFirst, kMenuLast));
    EXPECT_EQ(Shown(kFarewell), " ");
    // A refusal inside the waiting period leaves the stored date alone.
    EXPECT_EQ(Governor().receiveFrom.day, 10);

    gDate.day = 11;
    OpenAudience();
    EXPECT_EQ(gGovTalk.state, GOV_ADMITTED);
    EXPECT_EQ(Shown(kMenuFirst), "PARLER");
    EXPECT_EQ(Shown(kMenuLast), "PRESENT");
    EXPECT_EQ(Shown(kFarewell), "AU REVOIR");
    // Admission sets the next date: 11 + 28 = 39, less month 3's 30 days, gives month 4, day 9.
    EXPECT_EQ(Governor().receiveFrom.month, 4);
    EXPECT_EQ(Governor().receiveFrom.day, 9);
    // While the audience is admitted, these side-bar items are disabled and saving and the advisor
    // are blocked; item 500 stays enabled.
    for (int32_t item : {10, 11, 12, 13, 14, 15, 16, 18, 200, 400, 401, 402}) EXPECT_TRUE(Disabled(item)) << item;
    EXPECT_FALSE(Disabled(500));
    EXPECT_TRUE(Flags_Any(FLAG_NO_SAVE));
    EXPECT_TRUE(Flags_Any(FLAG_NO_ADVISOR));

    // Back within the 28 days he refuses again, unless his town is the mission's target.
    gDate.day = 20;
    // Day 20 is before 4/9, so he refuses; naming his town as the mission's target overrides the
    // date.
    OpenAudience();
    EXPECT_EQ(gGovTalk.state, GOV_REFUSED);
    gCampaign.mission.active = 1;
    gCampaign.mission.missionTown = kTown;
    OpenAudience();
    EXPECT_EQ(gGovTalk.state, GOV_ADMITTED);
}

// Infamy 9,500 and a coward at fame level 0 and attitude 0: term -50 against a draw of -100..-1.
TEST_F(AudienceTest, ACowardFacingGreatInfamyRefusesWhenTheDrawIsAboveTheTerm) {
    gCampaign.infamy = 9500;
    gTowns[kTown].attitudeBase = 0;
    Governor().kind = GOV_COWARD;
    int refusals = 0;
    int admissions = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Rand_Seed(seed);
        // Predicts the admission draw, -100 to -1, from the same seed the opening will use.
        const int draw = Rand_Next() % 100 - 100;
        Rand_Seed(seed);
        Governor().receiveFrom = Day(0, 0, 0);
        OpenAudience();
        // A draw of -30 is above the term of -50 and refuses; a draw of -70 admits.
        const bool refused = draw > -50;
        EXPECT_EQ(gGovTalk.state, refused ? GOV_REFUSED : GOV_ADMITTED) << seed;
        if (refused) {
            EXPECT_EQ(PanelText(), kRefused);
            EXPECT_EQ(Shown(kFarewell), " ");
            EXPECT_EQ(Governor().receiveFrom.month, 4);  // the date stands
        }
        (refused ? refusals : admissions) += 1;
    }
    // Both outcomes must occur over the 40 seeds, so that the check is not one-sided.
    EXPECT_GT(refusals, 0);
    EXPECT_GT(admissions, 0);

    // A mission aimed at his town lets the player in whatever the draw; so do terms of 0 or more.
    gCampaign.mission.active = 1;
    gCampaign.mission.missionTown = kTown;
    // receiveFrom is not cleared here and was set by the last opening, so the mission lets him in
    // past both the date and the draw.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Rand_Seed(seed);
        OpenAudience();
        EXPECT_EQ(gGovTalk.state, GOV_ADMITTED) << seed;
    }
    gCampaign.mission.active = 0;
    gCampaign.infamy = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Rand_Seed(seed);
        Governor().receiveFrom = Day(0, 0, 0);
        OpenAudience();
        EXPECT_EQ(gGovTalk.state, GOV_ADMITTED) << seed;
    }
}

TEST_F(AudienceTest, TheFlagShowsTheNationAndTheIconsTheWealth) {
    struct Case {
        int8_t nation;
        float wealth;
        int frame;  // -1: hidden
        int32_t icons;
    };
    // Icons count wealth steps: 5000 shows none, 5001 one, 20000 two, 60000 six, and anything past
    // 60000 seven. A local governor's flag is hidden, and the others show their nation's frame.
    for (const Case& c :
         {Case{kNationLocal, 5000, -1, 0}, Case{kNationBritish, 5001, 2, 1}, Case{kNationDanish, 20000, 0, 2},
          Case{kNationPirate, 60000, 5, 6}, Case{kNationLocal, 60001, -1, 7}, Case{kNationDutch, 60001, 1, 7},
          Case{kNationPlayer, 0, 0, 0}}) {
        SCOPED_TRACE(c.nation);
        Governor().nation = c.nation;
        Governor().receiveFrom = Day(0, 0, 0);
        gTowns[kTown].wealth = c.wealth;
        OpenAudience();
        EXPECT_EQ(Hidden(kFlagElement), c.frame < 0);
        if (c.frame >= 0) {
            EXPECT_EQ(Element(PW_GOVERNOR, kFlagElement)->images[0].sprite.frame, c.frame);
        }
        // Icons fill ids upward from 10, so id 10 plus the icon count and every id above it stay
        // hidden.
        for (int32_t id = 10; id <= 17; ++id) EXPECT_EQ(Hidden(id), id >= 10 + c.icons) << id;
        EXPECT_TRUE(Hidden(kAccept));
        EXPECT_TRUE(Hidden(kDecline));
        EXPECT_EQ(Shown(8), "Jean Ducasse");
    }
}

TEST_F(AudienceTest, EachMenuItemOpensItsOfferAndClosesTheOthersOnlyWhileAdmitted) {
    OpenAudience();
    for (int32_t id = kMenuFirst; id <= kMenuLast; ++id) EXPECT_FALSE(Hidden(id)) << id;
    EXPECT_FALSE(Hidden(kFarewell));
    const PortWindowId offers[] = {PW_GOV_TONE, PW_GOV_THREAT, PW_GOV_BRIBE, PW_GOV_PRESENT};
    // The gift windows are opened first so that each menu click can be seen to close them.
    Ui_OpenWindow(Port_Window(PW_GOV_SHIP_GIFT), PLACE_LAYOUT);
    Ui_OpenWindow(Port_Window(PW_GOV_GOODS_GIFT), PLACE_LAYOUT);
    for (int32_t n = 0; n < 4; ++n) {
        Click(kMenuFirst + n);
        for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(IsOpen(offers[k]), k == n) << n << " " << k;
        EXPECT_FALSE(IsOpen(PW_GOV_SHIP_GIFT));
        EXPECT_FALSE(IsOpen(PW_GOV_GOODS_GIFT));
    }
    // Once the governor has answered the menu is blank and opens nothing.
    Ui_CloseWindow(Port_Window(PW_GOV_PRESENT));
    // Set directly to show that the menu checks the state on every click, not only when the panel
    // opens.
    gGovTalk.state = GOV_ANSWERED;
    Click(kMenuFirst);
    EXPECT_FALSE(IsOpen(PW_GOV_TONE));
    EXPECT_TRUE(MenuBlank(kMenuFirst, kMenuLast));
}

TEST_F(AudienceTest, TheFarewellEndsTheTalkAndEveryWayOutClearsTheFlags) {
    Governor().disposition = 6;
    OpenAudience();
    Click(kMenuFirst);
    Click(kFarewell);
    EXPECT_EQ(gGovTalk.state, GOV_FAREWELL);
    EXPECT_FALSE(IsOpen(PW_GOV_TONE));
    EXPECT_TRUE(MenuBlank(kMenuFirst, kMenuLast));
    EXPECT_EQ(Shown(kFarewell), " ");
    EXPECT_TRUE(Hidden(kFarewell));
    // The farewell gives the side-bar items back, but saving stays blocked until the panel closes.
    for (int32_t item : {10, 12, 18, 200, 400}) EXPECT_FALSE(Disabled(item)) << item;
    EXPECT_TRUE(Flags_Any(FLAG_NO_SAVE));
    // A close request with no element is one way out, and it must clear both flags.
    Ui_SendEvent(Audience(), nullptr, UIEV_CLOSE_REQUEST);
    EXPECT_FALSE(Flags_Any(FLAG_NO_SAVE | FLAG_NO_ADVISOR));

    // A refused audience: the farewell does nothing; closing the panel clears the flags too.
    OpenAudience();
    EXPECT_EQ(gGovTalk.state, GOV_REFUSED);
    Click(kFarewell);
    EXPECT_EQ(gGovTalk.state, GOV_REFUSED);
    EXPECT_EQ(Shown(kFarewell), " ");
    EXPECT_TRUE(Flags_Any(FLAG_NO_SAVE | FLAG_NO_ADVISOR));
    Ui_CloseWindow(Audience());
    EXPECT_FALSE(Flags_Any(FLAG_NO_SAVE | FLAG_NO_ADVISOR));

    // With the logbook open the opening is ignored.
    Flags_Set(FLAG_LOGBOOK_OPEN);
    // Preset so that an ignored opening can be seen to leave both the state and the flags as they
    // were.
    gGovTalk.state = GOV_FAREWELL;
    OpenAudience();
    EXPECT_EQ(gGovTalk.state, GOV_FAREWELL);
    EXPECT_FALSE(Flags_Any(FLAG_NO_SAVE));
}

TEST_F(AudienceTest, AMissionReportedHerePaysAndPleasesOrFailsAndDispleases) {
    struct Case {
        uint8_t stateFlags;
        const char* completed;
        const char* failed;
        int8_t disposition;
        int32_t gold;
        bool cleared;
    };
    // With the goal reached and a completion text, the 300 reward is paid, disposition goes from 1
    // to 5 and the mission is cleared. With the mission only started and a failure text,
    // disposition drops to -1 and the mission is cleared. With empty texts, nothing changes.
    for (const Case& c :
         {Case{MISSION_GOAL_REACHED, "Bravo", "", 5, 300, true}, Case{MISSION_GOAL_REACHED, "", "", 1, 0, false},
          Case{MISSION_STARTED, "", "Dommage", -1, 0, true}, Case{MISSION_STARTED, "", "", 1, 0, false}}) {
        SCOPED_TRACE(c.stateFlags);
        Governor().disposition = 1;
        flagship->pesos = 0;
        Spoils_Reset(gDockPool, 0);
        gCampaign.mission.active = 1;
        gCampaign.mission.missionTown = kTown;
        gCampaign.mission.goal = 4;
        gCampaign.mission.stateFlags = c.stateFlags;
        gCampaign.mission.reward = 300;
        gCampaign.mission.texts[TEXT_COMPLETED] = c.completed;
        gCampaign.mission.texts[TEXT_FAILED] = c.failed;
        OpenAudience();
        EXPECT_EQ(Governor().disposition, c.disposition);
        EXPECT_EQ(static_cast<int32_t>(Camp_TotalGold()), c.gold);
        EXPECT_EQ(gCampaign.mission.active == 0, c.cleared);
    }
}

// Towns 20, 78 and 79 have French governors and town 30 a Spanish one. A French and a Spanish ship
// stand in the world, and a fresh prize lies in the fleet with the court's pesos pending.
class LetterTest : public AudienceTest {
protected:
    static constexpr int kFrenchTown = 20;
    static constexpr int kSpanishTown = 30;
    static constexpr int kLastTown = 78;
    static constexpr int kBeyondTown = 79;

    LetterTest() {
        // The town flies Spain's flag though its governor is French.
        gTowns[kTown].nation = kNationSpanish;
        for (int town : {kFrenchTown, kLastTown, kBeyondTown}) SetTown(town, kNationFrench, 2, 3);
        SetTown(kSpanishTown, kNationSpanish, 4, 2);
        // France's row has its lowest value, 1, in the third slot, which the test reads back as
        // Spain being the enemy.
        gNationRelations[kNationFrench] = {3, 5, 1, 3, 3};
        frenchShip = Ship_Create(CLASS_BRIG, kNationFrench);
        spanishShip = Ship_Create(CLASS_BRIG, kNationSpanish);
        frenchShip->homeAttitude = 2;
        // Both bytes start at 7 so that the acceptance can be seen to zero only the second one.
        frenchShip->tradeBytes = {7, 7};
        spanishShip->homeAttitude = 4;
        prize = AddShip(CLASS_BRIG);
        prize->header.flags |= OF_NEW_PRIZE;
        // Court state is set so that the letter's reset of the court shows.
        gPortCourtExempt = 1;
        gPrizeCourt.pesos = 900;
    }
    static void SetTown(int town, int8_t nation, int8_t base, int8_t adjust) {
        Governor(town).nation = nation;
        gTowns[static_cast<size_t>(town)].attitudeBase = base;
        gTowns[static_cast<size_t>(town)].attitudeAdjust = adjust;
    }
    static int8_t Base(int town) { return gTowns[static_cast<size_t>(town)].attitudeBase; }
    static int8_t Adjust(int town) { return gTowns[static_cast<size_t>(town)].attitudeAdjust; }

    ShipObject* frenchShip = nullptr;
    ShipObject* spanishShip = nullptr;
    ShipObject* prize = nullptr;
};

TEST_F(LetterTest, AnAcceptedLetterOfMarqueSidesTheWorldRecordsTheLetterAndResetsTheCourt) {
    OpenAudience();
    EXPECT_TRUE(prize->header.flags & OF_NEW_PRIZE);  // the opening keeps the prize marks
    Answered(GOV_DOC_LETTER_OF_MARQUE);
    EXPECT_EQ(gGovTalk.enemyNation, kNationSpanish);
    Click(kAccept);
    // Accepting sets the French governor's nation bit in audienceFlags.
    EXPECT_EQ(gCampaign.audienceFlags, 1u << kNationFrench);
    for (int town : {kFrenchTown, kLastTown}) {
        // Towns with French governors up to 78 get base 5 and adjust 0. Town 79 keeps its base of
        // 2, which puts 78 as the last one covered. The Spanish town's base falls from 4 to 1 and
        // its adjust stays at 2.
        EXPECT_EQ(Base(town), 5) << town;
        EXPECT_EQ(Adjust(town), 0) << town;
    }
    EXPECT_EQ(Base(kBeyondTown), 2);
    EXPECT_EQ(Base(kSpanishTown), 1);
    EXPECT_EQ(Adjust(kSpanishTown), 2);
    EXPECT_EQ(frenchShip->homeAttitude, 5);
    EXPECT_EQ(frenchShip->tradeBytes[1], 0);
    EXPECT_EQ(frenchShip->tradeBytes[0], 7);
    EXPECT_EQ(spanishShip->homeAttitude, 1);
    ASSERT_EQ(gCampaign.letterCount, 1u);
    const LetterOfMarque* letter = gCampaign.letters;
    EXPECT_EQ(letter->nation, kNationSpanish);
    EXPECT_EQ(letter->value, kNationSpanish);
    EXPECT_EQ(letter->town, kTown);
    EXPECT_FALSE(prize->header.flags & OF_NEW_PRIZE);
    EXPECT_EQ(gPrizeCourt.pesos, 0);
    EXPECT_EQ(gPortCourtExempt, 0);
    EXPECT_FALSE(IsOpen(PW_GOV_DOCUMENT));
    EXPECT_TRUE(Hidden(kAccept));
    EXPECT_EQ(PanelText(), "Le gouverneur vous tend le parchemin et vous serre la main avec un sourire complice.");
    EXPECT_EQ(gGovTalk.state, GOV_FAREWELL);
    // Removes the recorded letter so that the campaign list does not carry it into later tests.
    Camp_RemoveLetterOfMarque(gCampaign.letters);
}

TEST_F(AudienceTest, AnArmsContractTakesFourHundredPesosFromTheQuayFirstOrNothing) {
    ShipObject* escort = AddShip(CLASS_BRIG);
    struct Case {
        uint32_t quay;
        int32_t flagshipPesos;
        int32_t escortPesos;
        bool sold;
        uint32_t quayAfter;
        int32_t flagshipAfter;
        int32_t escortAfter;
    };
    // The 400 pesos come from the quay first, then the flagship, then the escort. 100 + 250 + 50
    // pays exactly and leaves everything at 0. 50 + 200 + 150 leaves the escort 50. A total of 399
    // or less sells nothing and moves nothing, and a flagship at -100 does not help cover the
    // price.
    for (const Case& c : {Case{100, 250, 50, true, 0, 0, 0}, Case{100, 250, 49, false, 100, 250, 49},
                          Case{500, 10, 0, true, 100, 10, 0}, Case{50, 200, 200, true, 0, 0, 50},
                          Case{0, -100, 399, false, 0, -100, 399}}) {
        SCOPED_TRACE(c.quay);
        Spoils_Reset(gDockPool, 0);
        gDockPool.pesos = c.quay;
        flagship->pesos = c.flagshipPesos;
        escort->pesos = c.escortPesos;
        Answered(GOV_DOC_ARMS_CONTRACT);
        Click(kAccept);
        EXPECT_EQ(gDockPool.muskets, c.sold ? 20u : 0u);
        EXPECT_EQ(gDockPool.pesos, c.quayAfter);
        EXPECT_EQ(flagship->pesos, c.flagshipAfter);
        EXPECT_EQ(escort->pesos, c.escortAfter);
    }
}

TEST_F(AudienceTest, AmnestyAndMissionAcceptedAreRecordedAndADeclineDispleases) {
    Answered(GOV_DOC_AMNESTY);
    Click(kAccept);
    // Accepting amnesty sets the French bit in audienceValue.
    EXPECT_EQ(gCampaign.audienceValue, 1 << kNationFrench);

    Answered(GOV_DOC_MISSION);
    // The text is filled beforehand so that the empty panel text shows the acceptance cleared it.
    gGovTalk.text.fill('x');
    Click(kAccept);
    CampaignDate accepted{};
    // An accepted mission stores today's date in two fields, the first four bytes in
    // audienceValueA and the next four in audienceValueB; these copies put it back together to
    // compare with gDate.
    std::memcpy(&accepted, &gCampaign.audienceValueA, 4);
    std::memcpy(reinterpret_cast<uint8_t*>(&accepted) + 4, &gCampaign.audienceValueB, 4);
    EXPECT_EQ(std::memcmp(&accepted, &gDate, sizeof gDate), 0);
    EXPECT_EQ(PanelText(), "");  // a mission's brief is not followed by the handshake

    // A decline lowers disposition, so -128 shows that it stops at the bottom of the byte.
    Governor().disposition = -128;
    gCampaign.mission.active = 1;
    Answered(GOV_DOC_MISSION);
    Click(kDecline);
    EXPECT_EQ(gCampaign.mission.active, 0);
    EXPECT_EQ(Governor().disposition, -128);
    EXPECT_EQ(PanelText(), "Le gouverneur a l'air d\xE9\xE7u par votre attitude.");
    EXPECT_EQ(gGovTalk.state, GOV_FAREWELL);
    EXPECT_FALSE(Disabled(12));
}

TEST_F(AudienceTest, TheMessageBoxClosesOnItsButtonOrACloseRequest) {
    UiWindow* box = Port_Window(PW_GOV_MESSAGE);
    Ui_OpenWindow(box, PLACE_LAYOUT);
    // Element 1 leaves the box open; only element 2 or a close request closes it.
    Ui_SendEvent(box, Ui_FindWindowElement(box, 1), UIEV_ACTIVATED);
    EXPECT_TRUE(IsOpen(PW_GOV_MESSAGE));
    Ui_SendEvent(box, Ui_FindWindowElement(box, 2), UIEV_ACTIVATED);
    EXPECT_FALSE(IsOpen(PW_GOV_MESSAGE));
    Ui_OpenWindow(box, PLACE_LAYOUT);
    Ui_SendEvent(box, nullptr, UIEV_CLOSE_REQUEST);
    EXPECT_FALSE(IsOpen(PW_GOV_MESSAGE));
}
}  // namespace
