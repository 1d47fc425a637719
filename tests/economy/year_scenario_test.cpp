// A year of the demo world as the campaign clock drives it on the sea map: each place's yearly
// update on its own date, the day's production, and at the turn of the year the governors and the
// war table.
#include <gtest/gtest.h>

#include <cmath>

#include "econ_fixture.h"
#include "economy/demo_world.h"
#include "economy/deposed_governors.h"
#include "economy/town_record_io.h"
#include "economy/world_seams.h"
#include "economy/world_setup.h"
#include "engine/core/wire.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign_names.h"
#include "runtime/clock.h"

namespace {

// The place whose governor succession and stocks the scenario checks.
constexpr uint8_t kScenarioHavana = 31;

// Checks every demo place after each new day: finite stocks, each price exactly the base value
// divided by the place's factor, goods order sorted from largest stock down, attitude level at
// most 5 and alert at most 2. ASSERT stops the check at the first broken value, and callers wrap
// it in ASSERT_NO_FATAL_FAILURE to end the run.
void ExpectDailyInvariants(int day) {
    const int slot = Econ_YearSlot(gDate.year);
    for (uint8_t t : kDemoPlaces) {
        const TownRecord& town = gTowns[t];
        for (int g = 0; g < kGoodCount; ++g) {
            ASSERT_TRUE(std::isfinite(town.stock[g])) << "day " << day << " town " << int(t);
            ASSERT_EQ(town.price[g], gGoodBaseValue[g] / town.factor[g]) << "day " << day;
        }
        for (int i = 1; i < kGoodCount; ++i) {
            ASSERT_GE(town.stock[town.goodsOrder[i - 1]], town.stock[town.goodsOrder[i]]) << "day " << day;
        }
        ASSERT_LE(Town_GetAttitudeLevel(t), 5);
        ASSERT_LE(town.alertLevel, 2);
        // Size and wealth follow the record of the year last applied.
        const int applied = town.nextUpdate.year > gDate.year ? slot : Econ_YearSlot(gDate.year - 1);
        const auto& people = gTownYears[t][applied].population;
        ASSERT_EQ(town.size, people[0] + people[1] + people[2]) << "day " << day;
        ASSERT_EQ(town.wealth, static_cast<float>(60 * people[0] + 100 * people[1] + 25 * people[2]));
    }
}

class YearScenarioTest : public EconFixture {
protected:
    YearScenarioTest() {
        EXPECT_TRUE(Econ_WriteDemoWorld());
        gWorldSeamCalls = {};
        Gov_ClearDeposed();
        gOfficerFirstNames = {};
        gOfficerSurnames = {};
        // Every officer name row gets a distinct name, so a successor drawn from any row shows as
        // first name, then surname.
        for (int row = 0; row < kOfficerSurnameRows; ++row) {
            std::snprintf(gOfficerSurnames[row][0].data(), static_cast<int>(kOfficerNameBytes), "Nom%d", row);
        }
        for (int row = 0; row < kOfficerFirstNameRows; ++row) {
            std::snprintf(gOfficerFirstNames[row][0].data(), static_cast<int>(kOfficerNameBytes), "Pedro%d", row);
        }
        gClockRoutines = Clock_DefaultRoutines();
        gScreenId = SCREEN_SEA_MAP;
        gSceneMode = 1;
        // The shipped sea-map step: four hours and five minutes.
        gTuning.clockSteps[0] = {0, 5, 4, 0};
    }
    // Scene mode is global and is reset so later tests do not start in it.
    ~YearScenarioTest() override { gSceneMode = 0; }

    // Sets up the world on 1 March 1650 and runs the clock to the first of February 1651.
    void RunYear(uint32_t seed) {
        Rand_Seed(seed);
        gDate = {1650, 2, 3, 1, 0, 0, 0};
        ASSERT_EQ(Econ_SetupNewWorld(), 1);
        // The demo's deposable governor is deposed before the run, so the turn of the year must
        // name a successor.
        Gov_RecordDeposed(kDemoDeposableGovernor);
        int day = 0;
        // Months are zero-based, so the loop stops on the first step that reaches February 1651.
        while (gDate.year < 1651 || gDate.month < 1) {
            // The growth of the ship-generation counter across one step is taken as the number of
            // yearly updates in that step.
            const int before = gWorldSeamCalls.townShipGenerations;
            const uint8_t dayOfMonth = gDate.day;
            Clock_Advance();
            const int updates = gWorldSeamCalls.townShipGenerations - before;
            if (updates != 0) {
                updateDays.push_back({gDate.year, gDate.month, updates});
            }
            // A day is counted whenever the day of the month changes, which can take several clock
            // steps.
            if (gDate.day != dayOfMonth) {
                ASSERT_NO_FATAL_FAILURE(ExpectDailyInvariants(++day));
            }
        }
        // 1 March 1650 to 1 February 1651 is 31+30+31+30+31+31+30+31+30+31+31 = 337 days.
        ASSERT_EQ(day, 337);
    }

    struct UpdateDay {
        int year, month, updates;
    };
    std::vector<UpdateDay> updateDays;
};

// All places are scheduled in January 1651, so exactly one step shows updates, all of them
// together. The war-table entries expected are (27 / 3) % 6 = 3 now and (26 / 3) % 6 = 2 before.
TEST_F(YearScenarioTest, EachPlaceUpdatesOnceOnItsDateAndTheNewYearTakesOver) {
    ASSERT_NO_FATAL_FAILURE(RunYear(5));
    ASSERT_EQ(updateDays.size(), 1u);
    EXPECT_EQ(updateDays[0].year, 1651);
    EXPECT_EQ(updateDays[0].month, 0);
    EXPECT_EQ(updateDays[0].updates, static_cast<int>(kDemoPlaces.size()));
    EXPECT_EQ(gDate.year, 1651);
    EXPECT_EQ(gDate.month, 1);
    for (uint8_t t : kDemoPlaces) {
        EXPECT_EQ(gTowns[t].nextUpdate.year, 1652);
        EXPECT_EQ(gTowns[t].attitudeBase, gOrientationTable[t][Econ_OrientationColumn(1651)]);
        EXPECT_EQ(gTowns[t].nation, gTownYears[t][26].nation);
    }
    const std::string successor = gGovernorYears[kScenarioHavana][26].name;
    EXPECT_EQ(successor.rfind("Pedro", 0), 0u) << successor;  // first name, then surname
    EXPECT_NE(successor.find(" Nom"), std::string::npos) << successor;
    EXPECT_NE(std::string(gGovernorYears[kScenarioHavana][26].name), kDemoDeposableGovernor);
    EXPECT_GE(gGovernorYears[kScenarioHavana][26].term, 1);
    EXPECT_EQ(gNationRelations[0][1], (27 / 3) % 6);
    EXPECT_EQ(gPrevNationRelations[0][1], (26 / 3) % 6);
    // The produced good of a place has climbed; the consumed one is short.
    EXPECT_GT(gTowns[kScenarioHavana].stock[kGoodTobacco], 100.0f);
    EXPECT_LT(gTowns[kScenarioHavana].stock[kGoodLuxuries], 0.0f);
}

// Runs the same seed twice from cleared tables and compares every town record and governor table
// byte for byte, reporting the first differing offset.
TEST_F(YearScenarioTest, OneSeedGivesTheSameWorldTwice) {
    auto snapshot = [] {
        Writer writer;
        for (const TownRecord& town : gTowns) {
            Town_Encode(town, writer);
        }
        for (const auto& years : gGovernorYears) {
            writer.bytes(Econ_EncodeGovernorYears(years));
        }
        return writer.take();
    };
    ASSERT_NO_FATAL_FAILURE(RunYear(99));
    const auto first = snapshot();
    gTowns = {};
    gTownYears = {};
    gGovernorYears = {};
    updateDays.clear();
    Gov_ClearDeposed();
    ASSERT_NO_FATAL_FAILURE(RunYear(99));
    const auto second = snapshot();
    ASSERT_EQ(second.size(), first.size());
    const auto mismatch = std::mismatch(first.begin(), first.end(), second.begin());
    EXPECT_EQ(mismatch.first, first.end()) << "first difference at byte " << (mismatch.first - first.begin());
}

}  // namespace
