/*
 * Checks the daily economy of one town in the global town table. Town_ProduceDaily moves each
 * good's stock by (factor − 1) × the good's daily rate × size × 0.05, scaled down by the band the
 * stock was in before the change. It sets each price from the good's base value divided by its
 * factor, kept within the float range, and reorders the goods. Clock_DailyTownSchedule is checked
 * for when it sends a hunter and when it runs the yearly update. All state is global, so each test
 * sets what it reads and puts back the tables it changes.
 */
#include "economy/production.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "econ_fixture.h"
#include "economy/npc_spawn.h"
#include "economy/patrol_routes.h"
#include "economy/ship_tables.h"
#include "economy/world_seams.h"
#include "economy/year_records.h"
#include "runtime/clock.h"
#include "ships/ship_create.h"

namespace {

class ProductionTest : public EconFixture {
protected:
    // Every test starts from town 20 with 1,000 people and every factor at 1, which makes each
    // good's delta zero until a test raises one factor. The seam call counters are zeroed so the
    // counts start with this test.
    ProductionTest() {
        gWorldSeamCalls = {};
        TownRecord& town = gTowns[kTown];
        town.size = 1000;
        town.factor.fill(1.0f);
    }
    static constexpr uint8_t kTown = 20;
    TownRecord& town() { return gTowns[kTown]; }
};

TEST_F(ProductionTest, WorkedExampleAThousandPeopleAtFactorTwo) {
    // Factor 2 gives a multiplier of 1, so the stock, starting at 0 in the undamped lowest band,
    // rises by the full rate × 1000 × 0.05.
    town().factor[kGoodSugar] = 2.0f;
    Town_ProduceDaily(kTown);
    EXPECT_NEAR(town().stock[kGoodSugar], 0.68493, 1e-4);
    const double exact = 1.0 * static_cast<double>(gGoodDailyRate[kGoodSugar]) * 1000 * 0.05;
    // The product is formed in double and rounded once to float, and the test wants that exact
    // value, not just the near match above.
    EXPECT_EQ(town().stock[kGoodSugar], static_cast<float>(exact));
    EXPECT_EQ(town().price[kGoodSugar], 7.0f);
    EXPECT_EQ(town().stock[kGoodRum], 0.0f);   // factor 1: no change
    EXPECT_EQ(town().price[kGoodRum], 10.0f);  // and the base price
    // Sugar is the only good with stock above zero here, and the order lists it first.
    EXPECT_EQ(town().goodsOrder[0], kGoodSugar);
}

TEST_F(ProductionTest, StockBeforeTheChangeChoosesTheDamping) {
    struct Case {
        float stock;
        double damping;
    };
    // Each case pairs the stock before the change with the damping it should select: full up to
    // 200, 0.6 to 400, 0.4 to 600, 0.1 to 800, 0.01 to 1000 and 0.0001 above. The values 200.5 and
    // 1000.5 show that each band includes its upper edge.
    const Case cases[] = {{-5000, 1.0}, {0, 1.0},          {200, 1.0},    {200.5f, 0.6}, {400, 0.6},
                          {401, 0.4},   {600, 0.4},        {600.5f, 0.1}, {800, 0.1},    {801, 0.01},
                          {1000, 0.01}, {1000.5f, 0.0001}, {1e9f, 0.0001}};
    town().factor[kGoodSalt] = 3.0f;
    // Factor 3 gives a multiplier of 2. For a stock of 401 the expected stock is 401 + base × 0.4.
    const double base = 2.0 * static_cast<double>(gGoodDailyRate[kGoodSalt]) * 1000 * 0.05;
    for (const Case& c : cases) {
        town().stock[kGoodSalt] = c.stock;
        // Each call works on the stock just set, so no band carries over from the case before.
        Town_ProduceDaily(kTown);
        EXPECT_EQ(town().stock[kGoodSalt], static_cast<float>(c.stock + base * c.damping)) << c.stock;
    }
}

TEST_F(ProductionTest, ShortagesKeepFallingByTheFullDelta) {
    // Factor 0 gives a multiplier of −1. A stock already far below zero sits in the undamped
    // lowest band, so it still takes the whole delta each day.
    town().factor[kGoodWood] = 0.0f;
    town().stock[kGoodWood] = -5000.0f;
    const double delta = -1.0 * static_cast<double>(gGoodDailyRate[kGoodWood]) * 1000 * 0.05;
    for (int day = 0; day < 3; ++day) {
        const float before = town().stock[kGoodWood];
        Town_ProduceDaily(kTown);
        EXPECT_EQ(town().stock[kGoodWood], static_cast<float>(before + delta));
    }
    // Wood, with the most negative stock, comes last in the goods order.
    EXPECT_EQ(town().goodsOrder[kGoodCount - 1], kGoodWood);
}

TEST_F(ProductionTest, PricesStayWithinTheFloatRangeWhateverTheFactor) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    struct Case {
        const char* what;
        float baseValue;
        float factor;
        float price;
    };
    // Dividing by 0 or by a tiny factor clamps to the float maximum with the factor's sign, so −0
    // gives the negative bound. A base of 0 over a factor of 0 gives 0, not NaN.
    const Case cases[] = {
        {"factor 0", 12.0f, 0.0f, kLargest},
        {"factor -0", 12.0f, -0.0f, -kLargest},
        {"a quotient past the float range", 12.0f, 1e-40f, kLargest},
        {"a negative factor", 12.0f, -4.0f, -3.0f},
        {"nothing worth at factor 0", 0.0f, 0.0f, 0.0f},
        {"factor 1 keeps the base value", 12.0f, 1.0f, 12.0f},
    };
    // The base values are a shared table, so they are copied here and restored after the loop.
    const std::array<float, kGoodCount> savedBase = gGoodBaseValue;
    for (const Case& c : cases) {
        gGoodBaseValue[kGoodSpices] = c.baseValue;
        town().factor[kGoodSpices] = c.factor;
        Town_ProduceDaily(kTown);
        EXPECT_EQ(town().price[kGoodSpices], c.price) << c.what;
    }
    gGoodBaseValue = savedBase;
}

TEST_F(ProductionTest, AnEmptyPlaceChangesNothing) {
    // A size of 0 leaves stock, price and order as they were, even with a factor that would move
    // them.
    town().size = 0;
    town().factor[kGoodSugar] = 2.0f;
    town().goodsOrder = {};
    town().price[kGoodSugar] = 3.0f;
    Town_ProduceDaily(kTown);
    EXPECT_EQ(town().stock[kGoodSugar], 0.0f);
    EXPECT_EQ(town().price[kGoodSugar], 3.0f);
    EXPECT_EQ(town().goodsOrder, (std::array<uint8_t, kGoodCount>{}));
}

TEST_F(ProductionTest, ProducedGoodsStopClimbingInTheTopBand) {
    town().factor[kGoodCotton] = 5.0f;
    // Cotton at factor 5 climbs through the damped bands. Once it passes 1,000 each day adds only
    // a ten-thousandth of its delta, so 20,000 days leave it just above 1,000.
    for (int day = 0; day < 20000; ++day) {
        Town_ProduceDaily(kTown);
    }
    const float after = town().stock[kGoodCotton];
    EXPECT_GT(after, 1000.0f);
    EXPECT_LT(after, 1010.0f);
}

TEST_F(ProductionTest, HuntersAreCountedOnlyWhenMade) {
    Ship_InstallCleanup();  // a destroyed hunter is counted down by its clean-up
    gDate = {1651, 3, 2, 10, 0, 0, 0};
    town().attitudeBase = 0;
    for (auto& row : gShipTables.guardClasses.weight) row[0] = 0;  // no hunter class can be drawn
    gShipTables.guardClasses.largest[0] = 0;
    // The spawn is counted at the seam even though no ship results.
    Clock_DailyTownSchedule();
    EXPECT_EQ(gWorldSeamCalls.hunterSpawns, 1);
    EXPECT_EQ(town().huntersAtSea, 0);  // no ship could be made
    // Restoring the default tables lets the next day's spawn make a ship, which raises
    // huntersAtSea.
    gShipTables = Npc_DefaultShipTables();
    Clock_DailyTownSchedule();
    EXPECT_EQ(gWorldSeamCalls.hunterSpawns, 2);
    EXPECT_EQ(town().huntersAtSea, 1);
    Npc_RemoveComputerShips();
    EXPECT_EQ(town().huntersAtSea, 0);  // the hunter's loss is counted down
    town().huntersAtSea = 0;

    struct Case {
        const char* what;
        void (*change)(TownRecord&);
    };
    const Case refusals[] = {
        {"level 1", [](TownRecord& t) { t.attitudeBase = 1; }},
        {"empty", [](TownRecord& t) { t.size = 0; }},
        {"blocked", [](TownRecord& t) { t.blocked = 1; }},
        {"hunter at sea", [](TownRecord& t) { t.huntersAtSea = 1; }},
    };
    for (const Case& c : refusals) {
        // Each refusal is tried on a changed copy of the town, which is put back afterwards so the
        // cases do not stack.
        TownRecord saved = town();
        c.change(town());
        gWorldSeamCalls = {};
        Clock_DailyTownSchedule();
        EXPECT_EQ(gWorldSeamCalls.hunterSpawns, 0) << c.what;
        town() = saved;
    }
    // The town's record is copied into slot 80 and town 20 is emptied, so only slot 80 could send
    // a hunter.
    gTowns[80] = town();
    gTowns[kTown].size = 0;
    gWorldSeamCalls = {};
    Clock_DailyTownSchedule();
    EXPECT_EQ(gWorldSeamCalls.hunterSpawns, 0);  // a home country sends none
}

TEST_F(ProductionTest, TheDaysScheduleRunsTheYearlyUpdateOnlyOnItsDate) {
    // The expected size of 30 after the update matches these three population entries of 10.
    gTownYears[kTown][26].population = {10, 10, 10};
    town().nextUpdate = {1651, 0, 1, 0, 0, 0, 0};
    town().attitudeBase = 3;
    gPatrolRoutes[kTown].routes.assign(1, PatrolRoute{{PatrolPoint{}, PatrolPoint{}}, 0});
    gPatrolRoutes[kTown].count = 1;
    // With these date fields the schedule leaves the size at 1,000. Setting the weekday field to 1
    // below is what lets the yearly update run.
    gDate = {1651, 0, 2, 0, 0, 0, 0};
    Clock_DailyTownSchedule();
    EXPECT_EQ(town().size, 1000);
    gDate.weekday = 1;
    Clock_DailyTownSchedule();
    EXPECT_EQ(town().size, 30);
    EXPECT_EQ(gWorldSeamCalls.townShipGenerations, 1);
    // The patrols of the town's bracket were offered: its next threshold lies above it.
    EXPECT_GT(town().patrolThreshold, town().size);
    // A second call on the same date makes no second ship generation.
    Clock_DailyTownSchedule();
    EXPECT_EQ(gWorldSeamCalls.townShipGenerations, 1);
    // The patrol route storage is global, so it is freed here.
    Nav_FreePatrolRoutes(kTown);
}

}  // namespace
