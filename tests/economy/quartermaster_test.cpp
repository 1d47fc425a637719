// The player's fleet eating and drinking at sea: rationing, the fruit rule, the day tallies, the
// provisions bonus, deaths by hunger and the end of a career without men.
#include <gtest/gtest.h>

#include <vector>

#include "economy/quartermaster.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/shell/app_shell.h"
#include "engine/video/advisor.h"
#include "frontend/career_screens.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/fleet_ring.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/unit_create.h"
#include "tests/economy/town_setup.h"

namespace {

// These are the cargo slot indexes of the four stores the quartermaster draws from.
constexpr uint32_t kRations = 0;
constexpr uint32_t kRum = 1;
constexpr uint32_t kFruit = 5;
constexpr uint32_t kCattle = 6;

// Stores are held as floats in tons, while the tests count in 1/2048 t units. UnitsOf truncates,
// so a stock a hair under a whole unit reads one lower.
float Units(int32_t units) { return static_cast<float>(units) / 2048.0f; }
int32_t UnitsOf(float tons) { return static_cast<int32_t>(tons * 2048.0f); }

class QuartermasterTest : public ::testing::Test {
protected:
    // The fixture clears all world objects and the quarter globals, installs the clean-up hook and
    // seeds the random generator with 1 so the starvation draws repeat. The per-man rates make 10
    // men eat 40 ration units a day.
    QuartermasterTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        Advisor_ResetSlots(false);
        gPlayerFlagship = nullptr;
        gNextScreenInit = nullptr;
        gFlags = 0;
        gQuarterWarnings = 0;
        gQuarterDeathMark = 0;
        gCampaign.standingAdjustment = 0;
        gEndReason = 0;
        TownSetup_PlayConsum({4, 2, 4, 2});
        Rand_Seed(1);
    }
    ~QuartermasterTest() override {
        Advisor_ResetSlots(false);
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gNextScreenInit = nullptr;
        gFlags = 0;
    }

    // A fleet of the player with the given sailors per ship, the first ship its flagship.
    std::vector<ShipObject*> makeFleet(const std::vector<int32_t>& men) {
        std::vector<ShipObject*> fleet;
        // Each ship is a player frigate with only sailors. Every later ship joins the first one's
        // fleet ring, and the flagship global points at the first ship's world object.
        for (int32_t sailors : men) {
            ShipObject* ship = Ship_Create(CLASS_FRIGATE, kSidePlayer);
            EXPECT_NE(ship, nullptr);
            Ship_AddSailors(ship, sailors);
            if (!fleet.empty()) Fleet_Join(ship, fleet.front());
            fleet.push_back(ship);
        }
        gPlayerFlagship = Ship_Object(fleet.front());
        return fleet;
    }

    // Rations are consumed before fruit and cattle, so they see the fruit and cattle tallies from
    // the day before.
    static void RunDay() {
        Quarter_ConsumeRations();
        Quarter_ConsumeFruit();
        Quarter_ConsumeCattle();
        Quarter_ConsumeRum();
        Quarter_ApplyShortages();
    }
};

TEST_F(QuartermasterTest, RationsAreHalvedAtTenDaysAndQuarteredAtFive) {
    struct Case {
        int32_t days;
        int32_t eaten;
        uint16_t warnings;
    };
    // 10 men eat 40 units a day.
    for (const Case& c : {Case{20, 40, 0}, Case{10, 20, kQuarterRationsLow}, Case{5, 10, kQuarterFoodOutPlayed}}) {
        gQuarterWarnings = 0;
        ShipObject* ship = makeFleet({10}).front();
        ship->cargo[kRations] = Units(40 * c.days);
        EXPECT_EQ(Quarter_ConsumeRations(), 1);
        EXPECT_EQ(UnitsOf(ship->cargo[kRations]), 40 * c.days - c.eaten) << c.days;
        EXPECT_EQ(gQuarterWarnings, c.warnings) << c.days;
        // Destroying all objects lets each case start with a single new ship.
        Obj_DestroyAll();
    }
}

TEST_F(QuartermasterTest, RationingComparesTheFleetStockWithEachShipsOwnNeed) {
    const auto fleet = makeFleet({100, 10});
    // Each ship's need is judged against the sum of both holds, 5,000 units, not against its own
    // 2,500.
    fleet[0]->cargo[kRations] = Units(2500);
    fleet[1]->cargo[kRations] = Units(2500);
    Quarter_ConsumeRations();
    // The big ship's 400 are halved (5,000 <= 14 x 400); the small ship eats its full 40.
    // Both are drawn a unit at a time round the ring.
    EXPECT_EQ(UnitsOf(fleet[0]->cargo[kRations]), 2500 - 120);
    EXPECT_EQ(UnitsOf(fleet[1]->cargo[kRations]), 2500 - 120);
}

TEST_F(QuartermasterTest, DrawSpillsToTheNextShipAndStopsWhenAllAreEmpty) {
    const auto fleet = makeFleet({10, 10});
    fleet[0]->cargo[kRations] = Units(1000);
    fleet[1]->cargo[kRations] = Units(3);
    Quarter_ConsumeRations();
    // 80 units needed in all: the small hold gives its 3 and then counts as empty.
    EXPECT_EQ(fleet[1]->cargo[kRations], 0.0f);
    EXPECT_EQ(UnitsOf(fleet[0]->cargo[kRations]), 1000 - 40 - 40 + 3 - 1);
}

TEST_F(QuartermasterTest, FruitIsEatenTenPerManWhenTheShipsOwnFoodIsGone) {
    const auto fleet = makeFleet({10, 10});
    fleet[1]->cargo[kRations] = Units(10000);
    fleet[1]->cargo[kFruit] = Units(10000);
    // Ship 1 pays both ships' needs from its own fruit, since the flagship has none.
    Quarter_ConsumeFruit();
    // The flagship has no rations nor cattle: 100 units; its neighbour its base of 20.
    EXPECT_EQ(UnitsOf(fleet[1]->cargo[kFruit]), 10000 - 120);
    EXPECT_EQ(gQuarterWarnings, 0);
}

TEST_F(QuartermasterTest, FruitOutWithNoOtherFoodWarnsOnceAndCountsTheDay) {
    ShipObject* ship = makeFleet({10}).front();
    // Fifty units cover half of the 100 that 10 men with no rations or cattle need.
    ship->cargo[kFruit] = Units(50);
    Quarter_ConsumeFruit();
    EXPECT_EQ(ship->cargo[kFruit], 0.0f);
    EXPECT_EQ(ship->provisionCounters[TALLY_NO_FRUIT], 1);
    EXPECT_EQ(gQuarterWarnings, kQuarterFreshOutPlayed);
}

TEST_F(QuartermasterTest, RationsDaysCountOnlyWhenFruitAndCattleAreAlsoMissing) {
    ShipObject* ship = makeFleet({10}).front();
    // With every hold empty, the first day tallies fruit, cattle and rum but not rations. On the
    // second day rations see the missing fruit and cattle and are counted too.
    RunDay();
    EXPECT_EQ(ship->provisionCounters[TALLY_NO_RATIONS], 0);
    EXPECT_EQ(ship->provisionCounters[TALLY_NO_FRUIT], 1);
    EXPECT_EQ(ship->provisionCounters[TALLY_NO_CATTLE], 1);
    EXPECT_EQ(ship->provisionCounters[TALLY_NO_RUM], 1);
    RunDay();
    EXPECT_EQ(ship->provisionCounters[TALLY_NO_RATIONS], 1);
    EXPECT_EQ(gQuarterWarnings & kQuarterRumOutPlayed, kQuarterRumOutPlayed);
}

TEST_F(QuartermasterTest, CattleStockRaisesTheBonusByItsWeeks) {
    struct Case {
        int32_t weeks;
        int32_t bonusBefore;
        int32_t bonusAfter;
    };
    // base = 10 men x 4 units.
    for (const Case& c : {Case{0, 0, 0}, Case{7, 0, 1}, Case{7, 1, 1}, Case{14, 1, 3}, Case{21, 0, 2}, Case{21, 2, 5},
                          Case{28, 3, 7}, Case{35, 3, 7}, Case{36, 0, 0}}) {
        gCampaign.standingAdjustment = c.bonusBefore;
        ShipObject* ship = makeFleet({10}).front();
        ship->cargo[kCattle] = Units(40 * c.weeks);
        Quarter_ConsumeCattle();
        EXPECT_EQ(gCampaign.standingAdjustment, c.bonusAfter) << c.weeks << " " << c.bonusBefore;
        Obj_DestroyAll();
    }
}

TEST_F(QuartermasterTest, ShortagesLowerTheBonus) {
    struct Case {
        int16_t rationDays;
        int16_t fruitDays;
        int16_t cattleDays;
        int16_t famineDays;
        int32_t loss;
    };
    for (const Case& c :
         {Case{7, 0, 0, 0, 1}, Case{14, 0, 0, 0, 1}, Case{30, 0, 0, 0, 1}, Case{8, 0, 0, 0, 0}, Case{0, 0, 14, 0, 1},
          Case{7, 0, 7, 0, 2}, Case{1, 1, 1, 6, 2}, Case{1, 1, 1, 13, 4}, Case{1, 1, 1, 20, 6}, Case{1, 1, 1, 7, 0}}) {
        gCampaign.standingAdjustment = 0;
        gQuarterWarnings = 0;
        ShipObject* ship = makeFleet({10}).front();
        // Tallies are set directly in the order rations, fruit, cattle, rum, famine.
        ship->provisionCounters = {c.rationDays, c.fruitDays, c.cattleDays, 0, c.famineDays};
        Quarter_ApplyShortages();
        EXPECT_EQ(gCampaign.standingAdjustment, -c.loss) << c.rationDays << " " << c.famineDays;
        // Famine is counted only when all three food tallies are nonzero; otherwise it is reset to
        // 0. The no-rations warning is expected only when the rations tally is 14.
        const bool famine = c.rationDays && c.fruitDays && c.cattleDays;
        EXPECT_EQ(ship->provisionCounters[TALLY_FAMINE], famine ? c.famineDays + 1 : 0);
        EXPECT_EQ((gQuarterWarnings & kQuarterNoRationsPlayed) != 0, c.rationDays == 14);
        Obj_DestroyAll();
    }
}

TEST_F(QuartermasterTest, HungerKillsOneInAHundredButNeverTheLastMan) {
    const std::pair<int32_t, int32_t> table[] = {{0, 0},  {1, 0},  {2, 1},   {24, 1},
                                                 {25, 1}, {75, 2}, {100, 3}, {1000, 39}};
    // Each pair is a crew size and its expected deaths; no men or one man lose nobody.
    for (const auto& [men, deaths] : table) EXPECT_EQ(Quarter_HungerDeaths(men), deaths) << men;
}

TEST_F(QuartermasterTest, StarvationTakesPrisonersFirstThenCrew) {
    // The ship carries no sailors, 150 troops and one prisoner. A rations tally of 28 sets off
    // starvation in a single call.
    ShipObject* ship = makeFleet({0}).front();
    Ship_AddTroops(ship, 150);
    LandUnit* prisoner = Unit_CreatePerson(kUnitPirateOfficer, 0, 0, kWeaponCutlass, false, 2, nullptr);
    ASSERT_NE(prisoner, nullptr);
    prisoner->secondKind = kRolePrisoner;
    prisoner->carried.header.flags |= PF_PRISONER;
    Ship_AddPerson(ship, &prisoner->carried.header);
    ASSERT_EQ(ship->prisoners, 1);
    ASSERT_EQ(ship->menAboard, 151);
    ship->provisionCounters[TALLY_NO_RATIONS] = 28;
    Quarter_ApplyShortages();
    // 151 men: 6 die, the prisoner first, then five draws among troops, sailors and gunners.
    EXPECT_EQ(ship->prisoners, 0);
    EXPECT_LE(ship->menAboard, 150);
    EXPECT_GE(ship->menAboard, 145);
    EXPECT_EQ(gQuarterWarnings, kQuarterStarvingPlayed);
    EXPECT_EQ(gQuarterDeathMark, 151);
}

TEST_F(QuartermasterTest, FirstStarvationDeathOnTheTwentyEighthDayAndTheLastManLives) {
    // Every pick of the dying man finds one: troops, sailors and gunners all aboard.
    const auto fleet = makeFleet({14, 1});
    Ship_AddTroops(fleet[0], 13);
    Ship_AddGunners(fleet[0], 13);
    int firstDeathDay = 0;
    // Short of the 168 days after which scurvy kills too.
    for (int day = 1; day <= 160; ++day) {
        const int32_t before = fleet[0]->menAboard;
        RunDay();
        // The rations tally lags a day behind fruit and cattle, so it reaches the starvation count
        // one day later, on day 29.
        if (!firstDeathDay && fleet[0]->menAboard < before) firstDeathDay = day;
        ASSERT_GE(fleet[0]->menAboard, 1) << day;
        ASSERT_EQ(fleet[1]->menAboard, 1) << day;
    }
    // The rations tally starts a day late, once fruit and cattle are missed too.
    EXPECT_EQ(firstDeathDay, 29);
    // With the one-day lag, 160 days leave a tally of 159.
    EXPECT_EQ(fleet[0]->provisionCounters[TALLY_NO_RATIONS], 159);
    EXPECT_LT(fleet[0]->menAboard, 40);
    // The career does not end while men remain.
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
}

TEST_F(QuartermasterTest, AFleetWithoutMenEndsTheCareer) {
    // With no men in any ship, the shortage step sets end reason 2 and schedules the career
    // screen.
    makeFleet({0, 0});
    Quarter_ApplyShortages();
    EXPECT_EQ(gEndReason, 2);
    EXPECT_EQ(gNextScreenInit.load(), Career_ScreenInit);
}

TEST_F(QuartermasterTest, NoFlagshipDoesNothing) {
    gPlayerFlagship = nullptr;
    // Without a flagship each consumer returns 1 and touches nothing. The shortage step then
    // neither ends the career nor changes the bonus.
    EXPECT_EQ(Quarter_ConsumeRations(), 1);
    EXPECT_EQ(Quarter_ConsumeFruit(), 1);
    EXPECT_EQ(Quarter_ConsumeCattle(), 1);
    EXPECT_EQ(Quarter_ConsumeRum(), 1);
    Quarter_ApplyShortages();
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    EXPECT_EQ(gCampaign.standingAdjustment, 0);
}

TEST_F(QuartermasterTest, TheClockFeedsTheFleetOnceADayAtSeaOnly) {
    ShipObject* ship = makeFleet({10}).front();
    ship->cargo[kRations] = Units(4000);
    // The default clock routines are installed so Clock_Advance runs the daily feeding.
    gClockRoutines = Clock_DefaultRoutines();
    gSceneMode = 1;
    struct Case {
        uint32_t screen;
        int32_t eaten;
    };
    for (const Case& c : {Case{SCREEN_PORT, 0}, Case{SCREEN_SEA_MAP, 40}, Case{SCREEN_SAILING, 40}}) {
        gScreenId = c.screen;
        const int32_t before = UnitsOf(ship->cargo[kRations]);
        // Starting at 23:59 on day 1 and advancing until the day changes crosses one midnight. In
        // port nothing is eaten; on the sea map and while sailing one day's 40 are eaten.
        gDate = {1650, 0, 0, 1, 23, 59, 0};
        while (gDate.day == 1) Clock_Advance();
        EXPECT_EQ(UnitsOf(ship->cargo[kRations]), before - c.eaten) << c.screen;
    }
    // The scene mode is global, so it is put back.
    gSceneMode = 0;
}

TEST_F(QuartermasterTest, RumAndCattleAreDrawnInWholeMeasures) {
    ShipObject* ship = makeFleet({10}).front();
    ship->cargo[kRum] = Units(1000);
    ship->cargo[kCattle] = Units(1000);
    ship->cargo[kRations] = Units(1000);
    Quarter_ConsumeRum();
    Quarter_ConsumeCattle();
    // A need of 20 units in steps of 2 units: the walk takes 19 steps and a last 1-unit step.
    EXPECT_EQ(UnitsOf(ship->cargo[kRum]), 1000 - 19 * 2 - 1);
    // Cattle are drawn in 4-unit steps: 39 of them and a last 1-unit step.
    EXPECT_EQ(UnitsOf(ship->cargo[kCattle]), 1000 - 39 * 4 - 1);
}

// Weeks at sea with stores that run out on one ship and are rationed on the others: every draw,
// fraction of a unit and emptied store keeps the load equal to the load counted afresh.
TEST_F(QuartermasterTest, TheLoadFollowsEveryDrawAndEmptiedStore) {
    const auto fleet = makeFleet({37, 11, 5});
    const std::vector<std::vector<float>> stores = {
        {3.3f, 0.7f, 1.9f, 0.45f}, {0.9f, 0.3f, 0.0f, 2.2f}, {0.1f, 0.05f, 0.6f, 0.0f}};
    for (size_t i = 0; i < fleet.size(); ++i) {
        for (uint32_t good : {kRations, kRum, kFruit, kCattle}) {
            // This maps each good to its column in the rows of stores above.
            const size_t column = good == kRations ? 0 : good == kRum ? 1 : good == kFruit ? 2 : 3;
            Ship_AddCargo(fleet[i], good, stores[i][column]);
        }
        // This sets the load baseline that the daily draws must keep in step with.
        Ship_RecomputeLoad(fleet[i]);
    }
    for (int32_t day = 1; day <= 60; ++day) {
        RunDay();
        for (size_t i = 0; i < fleet.size(); ++i) {
            // The load kept through the day's draws must equal a fresh recount.
            const int32_t kept = fleet[i]->load;
            Ship_RecomputeLoad(fleet[i]);
            ASSERT_EQ(kept, fleet[i]->load) << "day " << day << ", ship " << i;
        }
    }
    // Ship 2's 0.1 t of rations is 204.8 units against its 5 men's 20 a day, so it empties well
    // inside the 60 days.
    EXPECT_EQ(fleet[2]->cargo[kRations], 0.0f) << "the stores ran out within the run";
}

}  // namespace
