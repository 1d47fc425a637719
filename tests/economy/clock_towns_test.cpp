// The campaign clock's month end on the real town records: what it reads through its town
// routines must land back in the same fields.
#include <gtest/gtest.h>

#include "econ_fixture.h"
#include "engine/shell/app_shell.h"
#include "runtime/clock.h"

namespace {

constexpr uint8_t kTown = 12;

class ClockTownsTest : public EconFixture {
protected:
    ClockTownsTest() {
        // Installs the default clock routines, puts the screen on the sea map and sets scene mode
        // 1 (cleared in the destructor), so that Clock_Advance runs its town work for month end.
        gClockRoutines = Clock_DefaultRoutines();
        gScreenId = SCREEN_SEA_MAP;
        gSceneMode = 1;
        // Gives town 12 known values; the month ends must leave these fields unchanged, except
        // arrivals, the alert level and the men for hire.
        TownRecord& town = gTowns[kTown];
        town.size = 100;
        town.factor.fill(1.0f);
        town.attitudeBase = 3;
        town.arrivals = 9;
        town.alertLevel = 2;
        town.startOfYearCounts = {50, 5, 0, 7};
        town.menForHire = {40, 5, 0};
        town.dockNode = 4;
        town.discount = 25.0f;
    }
    ~ClockTownsTest() override { gSceneMode = 0; }
};

TEST_F(ClockTownsTest, MonthEndsChangeTheTownRecordsFields) {
    struct Case {
        const char* what;
        CampaignDate lastHour;
        uint16_t arrivals;
        uint8_t alert;
    };
    // The last hour of October (month 9, day 31, hour 23) and of November. One Clock_Advance moves
    // into day 1. The arrivals of 9 survive October's end but are zeroed at November's; alert 2
    // drops to 1 after October and stays 2 after November.
    const Case cases[] = {
        {"end of October", {1650, 9, 0, 31, 23, 0, 0}, 9, 1},
        {"end of November", {1650, 10, 0, 30, 23, 0, 0}, 0, 2},
    };
    for (const Case& c : cases) {
        const TownRecord before = gTowns[kTown];
        gDate = c.lastHour;
        Clock_Advance();
        const TownRecord& town = gTowns[kTown];
        EXPECT_EQ(gDate.day, 1) << c.what;
        EXPECT_EQ(town.arrivals, c.arrivals) << c.what;
        EXPECT_EQ(town.alertLevel, c.alert) << c.what;
        // 10% of 50; 20% of 5 is the smallest whole step; no start count, no growth.
        EXPECT_EQ(town.menForHire, (std::array<uint16_t, 3>{45, 6, 0})) << c.what;
        EXPECT_EQ(town.startOfYearCounts, before.startOfYearCounts) << c.what;
        EXPECT_EQ(town.size, before.size) << c.what;
        EXPECT_EQ(town.attitudeBase, before.attitudeBase) << c.what;
        EXPECT_EQ(town.dockNode, before.dockNode) << c.what;
        EXPECT_EQ(town.discount, before.discount) << c.what;
        // The record is restored so that each case starts from the fixture's values.
        gTowns[kTown] = before;
    }
}

}  // namespace
