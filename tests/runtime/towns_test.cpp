/*
 * Checks the town queries on the global gTowns table: attitude level and class, size, wealth and
 * picture classes at their bounds, nearest-town searches with a distance limit and a friendliness
 * test, the stock-based goods order, and shortages. It also covers the good value tables built
 * from the tuning block and how a ship's hold takes cargo within its load and trade allowance.
 * Each test writes only the fields it needs on a cleared table.
 */
#include "runtime/towns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/ship_cargo.h"
#include "runtime/tuning.h"

namespace {

class TownsTest : public ::testing::Test {
protected:
    // Clearing the towns and restoring default tuning before every test keeps the tests
    // independent of their order.
    void SetUp() override {
        gTowns = {};
        Tune_SetDefaults();
    }
};

TEST_F(TownsTest, AttitudeLevelClampsTheSignedSum) {
    struct Case {
        int8_t base, adjust, level;
        uint8_t attitudeClass;
    };
    // The level is base plus adjust held between 0 and 5: 4+3 gives 5, -2+1 and 0-100 give 0; the
    // class is 1 for 4 and 5, 0 for 2 and 3, and 2 for 0 and 1.
    const Case cases[] = {{7, -3, 4, 1}, {-2, 1, 0, 2}, {4, 3, 5, 1},   {2, 0, 2, 0},
                          {3, 0, 3, 0},  {1, 0, 1, 2},  {0, -100, 0, 2}};
    for (const Case& c : cases) {
        gTowns[3].attitudeBase = c.base;
        gTowns[3].attitudeAdjust = c.adjust;
        EXPECT_EQ(Town_GetAttitudeLevel(3), c.level) << int(c.base) << " " << int(c.adjust);
        EXPECT_EQ(Town_GetAttitudeClass(3), c.attitudeClass) << int(c.base) << " " << int(c.adjust);
    }
}

TEST_F(TownsTest, SizeWealthAndPictureClassesAtTheirBounds) {
    struct Case {
        uint16_t size;
        float wealth;
        int32_t sizeClass, wealthClass;
        uint8_t picture;
    };
    // Size 0 gives class -2 and picture 255; sizes 1..500 give 2, 501..1000 give 1, above 1000
    // give 0; wealth 0 gives -2, up to 10000 gives 0, up to 30000 gives 1, above 30000 gives 2;
    // any wealth above 20000 gives picture 255.
    const Case cases[] = {
        {0, 500, -2, 0, 255},     {1, 0, 2, -2, 0},         {500, 1000, 2, 0, 0},   {501, 1001, 1, 0, 1},
        {1000, 10000, 1, 0, 3},   {1001, 10001, 0, 1, 3},   {2000, 20000, 0, 1, 5}, {2000, 20001, 0, 1, 255},
        {2000, 30000, 0, 1, 255}, {2000, 30001, 0, 2, 255}, {2000, 4000, 0, 0, 1},  {2000, 16000, 0, 1, 4},
    };
    for (const Case& c : cases) {
        gTowns[9].size = c.size;
        gTowns[9].wealth = c.wealth;
        EXPECT_EQ(Town_GetSizeClass(9), c.sizeClass) << c.size;
        EXPECT_EQ(Town_GetWealthClass(9), c.wealthClass) << c.wealth;
        EXPECT_EQ(Town_GetPictureLevel(9), c.picture) << c.size << " " << c.wealth;
    }
}

TEST_F(TownsTest, NearestTownSkipsEmptyPlacesAndPrefersTheLowerNumberOnATie) {
    auto place = [](int t, int32_t x, int32_t y, uint16_t size) {
        gTowns[t].x = x;
        gTowns[t].y = y;
        gTowns[t].size = size;
    };
    place(2, 1000, 0, 0);  // nearest, but no town this year
    place(5, 2000, 0, 100);
    place(4, 0, 2000, 100);  // same approximate distance as town 5
    place(80, 10, 0, 100);   // home countries are never on the map
    // Town 2 has size 0 and town 80 is skipped, so towns 4 and 5 tie and the lower number wins.
    EXPECT_EQ(Town_FindNearest(0, 0, 0), 4);
    EXPECT_EQ(Town_FindNearestExcept(4, 0, 0, 0), 5);
    // The third argument is a distance limit: 0 means none, 2000 excludes the towns at 2000, 2001
    // lets town 4 back in.
    EXPECT_EQ(Town_FindNearest(0, 0, 2000), kNoTown);
    EXPECT_EQ(Town_FindNearest(0, 0, 2001), 4);
    gTowns[4].size = 0;
    gTowns[5].size = 0;
    EXPECT_EQ(Town_FindNearest(0, 0, 0), kNoTown);
}

TEST_F(TownsTest, NearestFriendlyTownReadsTheOwnersRowOfTheRelations) {
    gNationRelations = {};
    gTowns[1] = {};
    gTowns[1].size = 10;
    gTowns[1].x = 100;
    gTowns[1].nation = kNationSpanish;
    gTowns[2].size = 10;
    gTowns[2].x = 900;
    gTowns[2].nation = kNationFrench;
    gNationRelations[kNationSpanish][kNationBritish] = 2;
    gNationRelations[kNationFrench][kNationBritish] = 3;
    // The relation is read from the town's nation toward the given one: 2 does not count as
    // friendly, 3 and 4 do, so the farther French town wins first and the nearer Spanish one
    // after.
    EXPECT_EQ(Town_FindNearestFriendlyTo(0, 0, kNationBritish), 2);
    gNationRelations[kNationSpanish][kNationBritish] = 4;
    EXPECT_EQ(Town_FindNearestFriendlyTo(0, 0, kNationBritish), 1);
}

TEST_F(TownsTest, GoodsOrderIsStableLargestFirstWithNanLast) {
    auto& stock = gTowns[0].stock;
    stock = {5, 7, 5, std::numeric_limits<float>::quiet_NaN(), -1, 7, 0, 0, 0, 0, 0, 0, 0, 9};
    Town_SortGoodsByStock(0, gTowns[0].goodsOrder);
    // Largest first and stable: the equal 7s keep order 1, 5, the 5s keep 0, 2, and the zeros keep
    // 6..12; -1 follows the zeros and NaN comes last.
    const std::array<uint8_t, kGoodCount> expected = {13, 1, 5, 0, 2, 6, 7, 8, 9, 10, 11, 12, 4, 3};
    EXPECT_EQ(gTowns[0].goodsOrder, expected);
}

TEST_F(TownsTest, TakeStockRebuildsTheOrderOnlyForANonZeroAmount) {
    gTowns[0].goodsOrder = {};
    // A zero amount leaves the order as it was, still all zeros.
    Town_TakeStock(kGoodSalt, 0.0f, 0);
    EXPECT_EQ(gTowns[0].goodsOrder, (std::array<uint8_t, kGoodCount>{}));
    // A negative amount adds to the stock, 30 here, and rebuilds the order, with salt first as the
    // only good held.
    Town_TakeStock(kGoodSalt, -30.0f, 0);  // a sale into the town
    EXPECT_FLOAT_EQ(gTowns[0].stock[kGoodSalt], 30.0f);
    EXPECT_EQ(gTowns[0].goodsOrder[0], kGoodSalt);
}

TEST_F(TownsTest, ATownLacksAGoodOnlyWhenInhabitedAndShort) {
    // A negative stock counts as a lack only once the town has a size; sugar at 0 is not lacking.
    gTowns[6].stock[kGoodRum] = -0.5f;
    EXPECT_EQ(Town_LacksGood(6, kGoodRum), 0);
    gTowns[6].size = 1;
    EXPECT_EQ(Town_LacksGood(6, kGoodRum), 1);
    EXPECT_EQ(Town_LacksGood(6, kGoodSugar), 0);
}

TEST_F(TownsTest, GoodTablesFollowTheTuningBlock) {
    gTuning.goodBaseValue[3] = -7;
    gTuning.goodYearlyRate[3] = 365;
    Econ_BuildGoodTables();
    EXPECT_EQ(gGoodBaseValue[0], 10.0f);
    EXPECT_EQ(gGoodBaseValue[12], 200.0f);
    EXPECT_EQ(gGoodBaseValue[3], -7.0f);
    // Each daily rate is the yearly figure times 0.002739726, so a yearly 365 gives close to 1 per
    // day.
    EXPECT_EQ(gGoodDailyRate[0], 5.0f * 0.002739726f);
    EXPECT_EQ(gGoodDailyRate[3], 365.0f * 0.002739726f);
}

TEST_F(TownsTest, JewelsFitAFullHoldWhileOtherGoodsNeedRoom) {
    ShipCargo ship{};
    ship.shipClass = 5;  // a sloop holds 30 tons
    // Load is counted at 2048 per ton, so 30 * 2048 is a full 30-ton hold.
    ship.load = 30 * 2048;
    ship.tradeAllowance = 1000.0f;
    // Jewels go into a full hold without changing load or allowance; even 0.001 tons of sugar is
    // refused there.
    EXPECT_EQ(Econ_AddShipCargo(kGoodJewels, 2.5f, ship), 1);
    EXPECT_EQ(ship.hold[kGoodJewels], 2.5f);
    EXPECT_EQ(ship.load, 30 * 2048);
    EXPECT_EQ(ship.tradeAllowance, 1000.0f);
    EXPECT_EQ(Econ_AddShipCargo(kGoodSugar, 0.001f, ship), 0);
    EXPECT_EQ(ship.hold[kGoodSugar], 0.0f);
    EXPECT_EQ(ship.load, 30 * 2048);

    ship.load = 20 * 2048;
    // Ten tons of room take 10 tons of sugar: load rises by 20480 and the allowance falls by the
    // same 20480.
    EXPECT_EQ(Econ_AddShipCargo(kGoodSugar, 10.0f, ship), 1);
    EXPECT_EQ(ship.load, 30 * 2048);
    EXPECT_EQ(ship.tradeAllowance, 1000.0f - 20480.0f);
    // Sorting puts 10 tons of sugar ahead of 2.5 tons of jewels.
    Econ_SortShipCargo(ship);
    EXPECT_EQ(ship.order[0], kGoodSugar);
    EXPECT_EQ(ship.order[1], kGoodJewels);
}

}  // namespace
