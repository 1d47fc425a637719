/*
 * Checks Clock_Advance and the date text helpers. Each step moves gDate by the tuning row of the
 * current scene mode and, as hours, days, months and years roll over, calls routines held in
 * gClockRoutines. The fixture swaps the watched routines for lambdas that log a name to sCalls or
 * read and write the fake town table sTowns, so tests assert on call counts, call order and town
 * fields. The constructor resets this shared state and the globals before each test, and the
 * destructor puts the default routines back. A place must be set up with Town() before the clock
 * can read it.
 */
#include "runtime/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/shell/app_shell.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"

namespace {
// Names logged by the stub routines, in the order the clock calls them.
std::vector<std::string> sCalls;
// Fake town records: readTown hands one out only where sTownKnown is set, while writeTown stores
// into any index.
std::array<ClockTown, kPlaceCount> sTowns;
std::array<bool, kPlaceCount> sTownKnown;
// Sighting counts per dock node, returned by navSightingCount.
std::array<int32_t, 16> sSightings;
// The answer townFindNearestExcept gives to every query; kNoTown means no town within reach.
uint8_t sNearest = kNoTown;
// The clock gets these three counters by pointer and changes them in place, so tests read them
// back afterwards.
uint8_t sWaiting = 0;
int16_t sRepair = 0;
int32_t sPillage = 0;
// Hours passed to the first shipWaitingCountdown call; -1 until then, and later calls leave it
// alone.
int32_t sFirstCountdownHours = -1;

void Log(std::string call) { sCalls.push_back(std::move(call)); }
// Counts exact matches only, so "hunter 1" never counts a logged "hunter 10".
int Count(const std::string& call) {
    int n = 0;
    for (const std::string& c : sCalls) n += c == call;
    return n;
}

class ClockTest : public ::testing::Test {
protected:
    ClockTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        sCalls.clear();
        sTowns.fill(ClockTown{});
        sTownKnown.fill(false);
        sSightings.fill(0);
        sNearest = kNoTown;
        // The chained assignment sets all three counters to zero.
        sWaiting = sRepair = sPillage = 0;
        sFirstCountdownHours = -1;
        gScreenId = SCREEN_SEA_MAP;
        gSceneMode = 1;
        // Fields run year, zero-based month, weekday, day, hour, minute, second, as the roll-over
        // cases below show; this is midnight on day 1 of the first month of 1650.
        gDate = {1650, 0, 0, 1, 0, 0, 0};
        gTrialClock = gDate;
        ClockRoutines& r = gClockRoutines;
        // Starting from the defaults keeps every routine not replaced below working.
        r = Clock_DefaultRoutines();
        r.windBlendStep = [] { Log("wind"); };
        r.windPickMonthMap = [](int32_t m) { Log("windmap " + std::to_string(m)); };
        r.bldgRepairDamageFiles = [] { Log("repair"); };
        r.townProduceDaily = [](int32_t) { Log("produce"); };
        r.townUpdateGovernor = [](int32_t p) { Log("governor " + std::to_string(p)); };
        r.missionYearStep = [] { Log("missions"); };
        r.econReadAtWar = [] { Log("atwar"); };
        // Returning false for an unknown place makes the clock skip it, so only places set up with
        // Town() take part.
        r.readTown = [](int32_t p, ClockTown* t) {
            if (!sTownKnown[static_cast<size_t>(p)]) return false;
            *t = sTowns[static_cast<size_t>(p)];
            return true;
        };
        r.writeTown = [](int32_t p, const ClockTown& t) { sTowns[static_cast<size_t>(p)] = t; };
        // The level is the sum of the two attitude values clamped to 0..5; Town() gives 3.
        r.townGetAttitudeLevel = [](int32_t p) {
            const ClockTown& t = sTowns[static_cast<size_t>(p)];
            return std::clamp(t.attitude[0] + t.attitude[1], 0, 5);
        };
        r.townApplyYearRecord = [](int32_t p) { Log("year " + std::to_string(p)); };
        r.townComputeWealth = [](int32_t) { Log("wealth"); };
        r.townSortGoodsByPrice = [](int32_t) { Log("sort"); };
        r.yardGenerateTownStock = [](int32_t) { Log("yard"); };
        r.recruitGenerateTownPool = [](int32_t) { Log("recruits"); };
        r.npcGenerateTownShips = [](int32_t) { Log("ships"); };
        r.navSpawnTownPatrols = [](int32_t) { Log("patrols"); };
        r.npcSpawnTownHunter = [](int32_t p) {
            Log("hunter " + std::to_string(p));
            return true;
        };
        r.navSightingCount = [](int32_t node) { return sSightings[static_cast<size_t>(node)]; };
        r.navNodePosition = [](int32_t, int32_t* x, int32_t* y) {
            *x = *y = 0;
            return true;
        };
        // Ignores its arguments, so every search gets the same answer.
        r.townFindNearestExcept = [](int32_t, int32_t, uint8_t, int32_t) { return sNearest; };
        r.portWaitingDays = [] { return &sWaiting; };
        r.portRepairDays = [] { return &sRepair; };
        r.pillageDays = [] { return &sPillage; };
        r.portPayDailyTax = [] { Log("tax"); };
        r.portCheckArrest = [] { Log("arrest"); };
        r.shipWaitingCountdown = [](WorldObject*, int32_t h) {
            if (sFirstCountdownHours < 0) sFirstCountdownHours = h;
        };
    }
    // Restoring the defaults keeps later tests from calling into these stubs.
    ~ClockTest() override {
        gClockRoutines = Clock_DefaultRoutines();
        gSceneMode = 0;
        Obj_DestroyAll();
    }

    // Marks the place known with the given size and attitude 3, and puts its next yearly update in
    // 2000 so no yearly work falls due unless a test moves it.
    static void Town(int32_t place, uint16_t size) {
        sTownKnown[static_cast<size_t>(place)] = true;
        sTowns[static_cast<size_t>(place)].size = size;
        sTowns[static_cast<size_t>(place)].attitude[0] = 3;
        sTowns[static_cast<size_t>(place)].nextUpdate = {2000, 0, 0, 1, 0, 0, 0};
    }
};

TEST_F(ClockTest, SixShippedMapStepsPassMidnightOnceAndShowHalfPastMidnight) {
    // Row 0 serves scene mode 1; read as seconds, minutes, hours, days it is 4 h 5 min, so six
    // steps add 24 h 30 min: day 1 00:00 becomes day 2 00:30 and the weekday goes from 0 to 1. Six
    // times 5 minutes never carries into an hour, so there is no wind blend.
    gTuning.clockSteps[0] = {0, 5, 4, 0};
    for (int step = 0; step < 6; ++step) Clock_Advance();
    EXPECT_EQ(gDate.day, 2);
    EXPECT_EQ(gDate.weekday, 1);
    EXPECT_EQ(gDate.hour, 0);
    EXPECT_EQ(gDate.minute, 30);
    // One midnight, so daily production runs once for every place, known or not.
    EXPECT_EQ(Count("produce"), kPlaceCount);
    EXPECT_EQ(Count("wind"), 0);
}

TEST_F(ClockTest, MinutesCarriedIntoHoursBlendTheWindButTheDefaultMapStepNever) {
    // The default row for scene mode 1 lands on day 3 at 00:00:00 after 48 steps, as the checks
    // from zero below confirm, and never carries minutes.
    for (int step = 0; step < 48; ++step) Clock_Advance();
    EXPECT_EQ(Count("wind"), 0);
    EXPECT_EQ(gDate.day, 3);

    gSceneMode = 2;  // the shipped sailing step: 1 minute 55 seconds
    gTuning.clockSteps[1] = {55, 1, 0, 0};
    for (int step = 0; step < 24; ++step) Clock_Advance();  // 46 minutes
    EXPECT_EQ(Count("wind"), 0);
    for (int step = 0; step < 8; ++step) Clock_Advance();  // 61 minutes 20 seconds
    // The one wind blend comes from the single carry of minutes into hour 1.
    EXPECT_EQ(Count("wind"), 1);
    EXPECT_EQ(gDate.hour, 1);
    EXPECT_EQ(gDate.minute, 1);
    EXPECT_EQ(gDate.second, 20);
}

TEST_F(ClockTest, TimeStandsStillWithAModalPopUp) {
    // Scene mode 0 is the pop-up state: the step moves nothing and calls no routine.
    gSceneMode = 0;
    Clock_Advance();
    EXPECT_EQ(gDate.hour, 0);
    EXPECT_TRUE(sCalls.empty());
}

TEST_F(ClockTest, MonthAndYearRollOvers) {
    struct Case {
        CampaignDate start;
        CampaignDate expected;
        std::vector<std::string> calls;
    };
    // Each case starts at 23:00 on a month's last day, so one step crosses into the next month.
    // The first two show February has 28 days even in 1624 and weekday 6 wrapping to 0; the third
    // crosses the year, where the governor, mission and war routines follow the wind map for month
    // 0.
    const Case cases[] = {
        {{1650, 1, 3, 28, 23, 0, 0}, {1650, 2, 4, 1, 0, 0, 0}, {"repair", "windmap 2"}},
        {{1624, 1, 6, 28, 23, 0, 0}, {1624, 2, 0, 1, 0, 0, 0}, {"repair", "windmap 2"}},
        {{1650, 11, 2, 31, 23, 0, 0},
         {1651, 0, 3, 1, 0, 0, 0},
         {"repair", "windmap 0", "governor 7", "missions", "atwar"}},
    };
    // Town 7 is the only place whose governor is updated at the turn of the year.
    Town(7, 300);
    Town(9, 0);      // no size: its governor is left alone
    Town(84, 1000);  // a home country: its governor too
    for (const Case& c : cases) {
        sCalls.clear();
        gDate = c.start;
        Clock_Advance();
        EXPECT_EQ(gDate.year, c.expected.year);
        EXPECT_EQ(gDate.month, c.expected.month);
        EXPECT_EQ(gDate.day, c.expected.day);
        EXPECT_EQ(gDate.weekday, c.expected.weekday);
        EXPECT_EQ(gDate.hour, 0);
        std::vector<std::string> events;
        // Daily production runs for every place on each crossing, so it is dropped to leave only
        // the month and year events.
        for (const std::string& call : sCalls) {
            if (call != "produce") events.push_back(call);
        }
        // int{} prints the uint8_t month as a number rather than as a character.
        EXPECT_EQ(events, c.calls) << c.start.year << "/" << int{c.start.month};
    }
}

TEST_F(ClockTest, TheTrialClockFollowsOnlyOnTheSeaMap) {
    // In scene mode 1 the trial clock crosses midnight along with gDate.
    gDate = {1660, 5, 0, 10, 23, 0, 0};
    gTrialClock = gDate;
    Clock_Advance();
    EXPECT_EQ(gTrialClock.day, 11);
    EXPECT_EQ(gTrialClock.hour, 0);
    gSceneMode = 3;
    // 120 steps in scene mode 3 leave the trial clock's minutes and seconds at zero.
    for (int step = 0; step < 120; ++step) Clock_Advance();
    EXPECT_EQ(gTrialClock.minute, 0);
    EXPECT_EQ(gTrialClock.second, 0);
}

TEST_F(ClockTest, RecruitsGrowByTheSmallestWholeStep) {
    struct Case {
        int32_t start[3];
        int32_t current[3];
        int32_t expected[3];
    };
    // Each count grows by a tenth of its start, truncated but at least one: 5, 30 and 250 from
    // zero give 1, 3 and 25; 99 adds 9 to 10 to make 19; a start of 0 leaves 7 alone; a start of 1
    // gives 1. The third case shows a full first count stops all growth, even of counts at zero.
    const Case cases[] = {
        {{5, 30, 250}, {0, 0, 0}, {1, 3, 25}},
        {{99, 0, 1}, {10, 7, 0}, {19, 7, 1}},
        {{40, 40, 40}, {40, 0, 0}, {40, 0, 0}},  // the first count is full: no growth
    };
    for (const Case& c : cases) {
        Town(3, 500);
        ClockTown& town = sTowns[3];
        town.hasRecruits = true;
        for (int n = 0; n < 3; ++n) {
            town.recruitStart[n] = c.start[n];
            town.recruits[n] = c.current[n];
        }
        // 23:00 on day 31 of month 4 ends that month with one step.
        gDate = {1650, 4, 0, 31, 23, 0, 0};
        Clock_Advance();
        for (int n = 0; n < 3; ++n) EXPECT_EQ(sTowns[3].recruits[n], c.expected[n]) << c.start[n];
    }
}

TEST_F(ClockTest, MonthEndsResetArrivalsAndCoolAlerts) {
    struct Case {
        uint8_t month;
        uint8_t alert;
        uint16_t arrivals;
    };
    // Ending months 3, 6 and 9 drops the alert from 2 to 1 and keeps arrivals; ending month 10
    // clears arrivals but keeps the alert; ending month 11 changes neither.
    const Case cases[] = {{3, 1, 9}, {6, 1, 9}, {9, 1, 9}, {10, 2, 0}, {11, 2, 9}};
    for (const Case& c : cases) {
        Town(2, 100);
        sTowns[2].alertLevel = 2;
        sTowns[2].arrivals = 9;
        // gMonths gives each month's last day, so one step from 23:00 ends the month.
        gDate = {1650, c.month, 0, gMonths[c.month].days, 23, 0, 0};
        Clock_Advance();
        EXPECT_EQ(sTowns[2].alertLevel, c.alert) << int{c.month};
        EXPECT_EQ(sTowns[2].arrivals, c.arrivals) << int{c.month};
    }
}

TEST_F(ClockTest, ThePortCountsItsDaysOnlyOnTheSeaMapSubState) {
    // On the port screen in scene mode 1, the midnight crossing lowers the waiting and repair days
    // by one each and runs the daily tax and arrest check once.
    gScreenId = SCREEN_PORT;
    sWaiting = 2;
    sRepair = 1;
    gDate.hour = 23;
    Clock_Advance();
    EXPECT_EQ(sWaiting, 1);
    EXPECT_EQ(sRepair, 0);
    EXPECT_EQ(Count("tax"), 1);
    EXPECT_EQ(Count("arrest"), 1);
    // In scene mode 2, even from 23:59, the waiting days stay at 1.
    gSceneMode = 2;
    gDate.hour = 23;
    gDate.minute = 59;
    Clock_Advance();
    EXPECT_EQ(sWaiting, 1);
}

TEST_F(ClockTest, DueTownsGetTheirYearAndNextYearIsSet) {
    // Town 4 is a sized place whose year falls due; town 5 has size 0 and is due as well.
    Town(4, 800);
    Town(5, 0);
    sTowns[4].nextUpdate = {1650, 0, 1, 1, 0, 0, 0};
    sTowns[4].attitude = {1, 4};
    sTowns[4].tradeDiscount = 10.0f;
    sTowns[5].nextUpdate = {1650, 0, 1, 1, 0, 0, 0};
    gDate.hour = 23;
    Clock_Advance();  // weekday 1 of January 1650
    std::vector<std::string> yearly;
    for (const std::string& call : sCalls) {
        if (call != "produce") yearly.push_back(call);
    }
    // The sized town runs the whole yearly chain in this order, while the size-0 town only gets
    // its year record. Both next updates move a year on, and town 4's second attitude value and
    // trade discount are cleared.
    const std::vector<std::string> expected = {"year 4",   "wealth", "sort",    "yard",
                                               "recruits", "ships",  "patrols", "year 5"};
    EXPECT_EQ(yearly, expected);
    EXPECT_EQ(sTowns[4].nextUpdate.year, 1651);
    EXPECT_EQ(sTowns[4].attitude[1], 0);
    EXPECT_EQ(sTowns[4].tradeDiscount, 0.0f);
    EXPECT_EQ(sTowns[5].nextUpdate.year, 1651);
}

TEST_F(ClockTest, RumoursRaiseAlertsAndAPlaceFindingNoneStopsNoLaterPlace) {
    Town(0, 100);
    Town(1, 100);
    Town(2, 100);
    Town(6, 100);
    // Places 0 and 1 watch dock nodes 3 and 4; place 0's four sightings make a rumour.
    sTowns[0].dockNode = 3;
    sTowns[1].dockNode = 4;
    sSightings[3] = 4;
    sSightings[4] = 3;  // below four: no rumour
    sTowns[2].nextUpdate = {1650, 0, 1, 1, 0, 0, 0};
    gDate.hour = 23;
    Clock_Advance();  // place 0 finds no town within reach
    // Place 0 finding no town does not stop the walk: place 2's due year still runs.
    EXPECT_EQ(Count("year 2"), 1);

    sNearest = 6;
    gDate.hour = 23;
    Clock_Advance();
    // With a nearest town found, the rumour raises town 6's alert to 1.
    EXPECT_EQ(sTowns[6].alertLevel, 1);
    // Two more days of rumours end at level 2, not 3.
    for (int step = 0; step < 48; ++step) Clock_Advance();
    EXPECT_EQ(sTowns[6].alertLevel, 2);  // held below 2 before raising
}

TEST_F(ClockTest, TownsWithNoTempersSendAHunterOnce) {
    Town(10, 300);
    // Attitudes 0 and 0 give level 0, which sends a hunter; place 11 has blockFlag set and 81 is a
    // home country, so neither of them sends one.
    sTowns[10].attitude = {0, 0};
    Town(11, 300);
    sTowns[11].attitude = {0, 0};
    sTowns[11].blockFlag = 1;
    Town(81, 300);  // a home country
    sTowns[81].attitude = {0, 0};
    gDate.hour = 23;
    Clock_Advance();
    gDate.hour = 23;
    Clock_Advance();
    // Over two midnights town 10 sends one hunter, and its huntersOut stays at 1.
    EXPECT_EQ(Count("hunter 10"), 1);
    EXPECT_EQ(Count("hunter 11") + Count("hunter 81"), 0);
    EXPECT_EQ(sTowns[10].huntersOut, 1);
}

TEST_F(ClockTest, ExpiredSightingMarkersAreDestroyedInTheDaysWalk) {
    // Each daily call lowers z by one and reports expiry at zero or below; markers reported
    // expired end up destroyed.
    gClockRoutines.sightingMarkerDay = [](WorldObject* marker) { return --marker->z <= 0; };
    WorldObject* shortLived = Obj_Create(OBJ_SIGHTING_MARKER);
    WorldObject* longLived = Obj_Create(OBJ_SIGHTING_MARKER);
    ASSERT_TRUE(shortLived && longLived);
    shortLived->z = 1;
    longLived->z = 2;
    gDate.hour = 23;
    Clock_Advance();
    EXPECT_TRUE(shortLived->flags & OF_DESTROYED);
    EXPECT_FALSE(longLived->flags & OF_DESTROYED);
    EXPECT_EQ(longLived->z, 1);
}

TEST_F(ClockTest, ShipCountdownsTakeTheRowsHoursWithCarries) {
    ASSERT_TRUE(Obj_Create(OBJ_SHIP));
    // 4 h 30 min added at minute 40: 40 + 30 = 70 carries one more hour, so the countdown gets 5
    // hours.
    gTuning.clockSteps[0] = {0, 30, 4, 0};
    gDate.minute = 40;
    Clock_Advance();
    EXPECT_EQ(sFirstCountdownHours, 5);
}

TEST(ClockText, MorningUntilNoon) {
    const CampaignDate before{1650, 2, 0, 5, 11, 59, 0};
    const CampaignDate noon{1650, 2, 0, 5, 12, 0, 0};
    // 11:59 reads as morning and 12:00 as afternoon.
    EXPECT_EQ(Clock_FormatDateTime(before), "Matin du 5 mars 1650");
    EXPECT_EQ(Clock_FormatDateTime(noon), "Apr\xE8s-midi du 5 mars 1650");
    EXPECT_EQ(Clock_FormatDate({1651, 1, 0, 1, 0, 0, 0}), "1 f\xE9vrier 1651");
    EXPECT_EQ(Clock_FormatDate({1652, 11, 0, 31, 0, 0, 0}),
              "31 d\xE9"
              "cembre 1652");
}

TEST(ClockText, MonthsHaveNoLeapYear) {
    int32_t days = 0;
    // Month lengths summing to 365 leave no leap day.
    for (const MonthInfo& month : gMonths) days += month.days;
    EXPECT_EQ(days, 365);
    EXPECT_STREQ(gMonths[7].name, "ao\xFBt");
    EXPECT_TRUE(Layout_CoversRecord(kCampaignDateLayout));
}
}  // namespace
