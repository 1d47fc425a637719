// The shipyard's prices, sale values and repair estimates at a town and at a beach.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/tuning.h"
#include "tests/portservices/shipyard_fixture.h"

namespace {
using Arms = std::array<float, kArmsKinds>;

TEST_F(ShipyardTest, ArmsPricesFollowTheAttitudeLevel) {
    const struct {
        int8_t level;
        Arms buy;
        Arms sell;
    } cases[] = {
        {5, {499, 249, 124, 99, 19}, {374, 187, 93, 74, 14}},
        {4, {749, 374, 187, 149, 29}, {299, 149, 74, 59, 11}},
        {3, {0, 0, 0, 0, 0}, {249, 124, 62, 49, 9}},
        {2, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        AtLevel(c.level);
        Yard_ArmsPrices();
        // The level is streamed so that a failing comparison names its case.
        EXPECT_EQ(gArmsBuyPrices, c.buy) << int{c.level};
        EXPECT_EQ(gArmsSellPrices, c.sell) << int{c.level};
    }
    // A beach has no town to trade with: every price is 0.
    gCampaign.currentTown = kBeach;
    Yard_ArmsPrices();
    EXPECT_EQ(gArmsBuyPrices, Arms{});
    EXPECT_EQ(gArmsSellPrices, Arms{});
}

// A sound galleon at the fixture's level prices at 22499.999497, so truncating gives 22499, not
// 22500. A rowing boat at level 4 lands just below 562.5 the same way.
TEST_F(ShipyardTest, ShipPricesLieJustBelowTheWholeAmount) {
    ShipObject* galleon = Sound(CLASS_GALLEON);
    ShipObject* boat = Sound(CLASS_ROWING_BOAT);
    EXPECT_NEAR(Yard_ShipPrice(galleon), 22499.999497, 1e-6);
    EXPECT_EQ(std::trunc(Yard_ShipPrice(galleon)), 22499);
    AtLevel(4);
    EXPECT_NEAR(Yard_ShipPrice(boat), 562.499987, 1e-6);
    // A null ship prices exactly like the rowing boat at the same level. An unlisted class (7)
    // prices at 0, and so does any ship at a beach.
    EXPECT_EQ(Yard_ShipPrice(nullptr), Yard_ShipPrice(boat));
    boat->shipClass = 7;
    EXPECT_EQ(Yard_ShipPrice(boat), 0);
    gCampaign.currentTown = kBeach;
    EXPECT_EQ(Yard_ShipPrice(galleon), 0);
}

// The sale value is the price less the careening estimate: 22499.999497 less the sound galleon's
// hull cost of 360 gives 22139.999497, which truncates to 22139.
TEST_F(ShipyardTest, ASoundGalleonSellsForItsPriceLessTheCareening) {
    ShipObject* galleon = Sound(CLASS_GALLEON);
    EXPECT_NEAR(Yard_ShipSaleValue(galleon), 22139.9995, 1e-4);
    EXPECT_EQ(std::trunc(Yard_ShipSaleValue(galleon)), 22139);
    // A rowing boat fetches its plain price at any percentage but 0, and nothing is 450 as well.
    ShipObject* boat = Sound(CLASS_ROWING_BOAT);
    // The boat sells for 450 at levels 3, 4 and 5, although its level-4 purchase price of
    // 562.499987 is 1.25 times that.
    for (int8_t level : {3, 4, 5}) {
        AtLevel(level);
        EXPECT_EQ(Yard_ShipSaleValue(boat), 450) << int{level};
    }
    AtLevel(2);
    EXPECT_EQ(Yard_ShipSaleValue(boat), 0);
    // A null ship sells for the same 450 as the rowing boat.
    EXPECT_EQ(Yard_ShipSaleValue(nullptr), 450);
    gCampaign.currentTown = kBeach;
    EXPECT_EQ(Yard_ShipSaleValue(galleon), 0);
}

// A sound galleon owes nothing for rigging but still 360 and 12 days for careening.
TEST_F(ShipyardTest, PortEstimatesChargeTheDamageAndAlwaysTheCareening) {
    ShipObject* galleon = Sound(CLASS_GALLEON);
    RepairCosts costs = Yard_ComputeRepairCosts(galleon);
    EXPECT_EQ(costs.rigging.cost, 0);
    EXPECT_EQ(costs.rigging.days, 0);
    EXPECT_EQ(costs.hull.cost, 360);
    EXPECT_EQ(costs.hull.days, 12);
    // Wrecked at 90 %: the whole rigging (676 points) and the whole hull (6 decks of 263).
    for (MastGroup& mast : galleon->masts) mast.condition = 0;
    galleon->hullCondition = 0;
    costs = Yard_ComputeRepairCosts(galleon);
    EXPECT_NEAR(costs.rigging.cost, 6075.0001056, 1e-6);
    EXPECT_EQ(costs.rigging.days, 13);
    EXPECT_NEAR(costs.hull.cost, 13860.0001006, 1e-6);
    EXPECT_EQ(costs.hull.days, 43);
    // A brig has two masts, mast 1 and mast 2; mast 0's condition does not count.
    ShipObject* brig = Sound(CLASS_BRIG);
    // Mast 0 at 0 must leave the figure unchanged. Only mast 1 (at 128) and mast 2 (at 0) enter
    // the level-4 estimate of about 1769.6 over 3 days.
    brig->masts[0].condition = 0;
    brig->masts[1].condition = 128;
    brig->masts[2].condition = 0;
    AtLevel(4);
    const RepairEstimate rigging = Yard_RiggingEstimate(brig);
    EXPECT_NEAR(rigging.cost, 1769.6000308, 1e-6);
    EXPECT_EQ(rigging.days, 3);
    // A null ship yields a zero-day hull estimate instead of failing.
    EXPECT_EQ(Yard_ComputeRepairCosts(nullptr).hull.days, 0);
}

TEST_F(ShipyardTest, RepairDaysOverAByteStoreTheLargestByte) {
    // Raising the sloop's sailTable entry to 100000 pushes the careening days far past a byte. The
    // stored days saturate at 255 instead of wrapping.
    gTuning.sailTable[CLASS_SLOOP] = 100000;
    ShipObject* sloop = Sound(CLASS_SLOOP);
    sloop->hullCondition = 0;
    EXPECT_EQ(Yard_CareenEstimate(sloop).days, 255);
}

// At a beach, careening costs nothing and takes days only with enough men aboard. A brig careens
// in 10 days with 55 men but gets 0 days with 54.
TEST_F(ShipyardTest, AtABeachTheCrewCareensWhenEnoughMenAreAboard) {
    gCampaign.currentTown = kBeach;
    const struct {
        uint32_t shipClass;
        int32_t men;
        uint8_t days;
    } cases[] = {{CLASS_FLUYTE, 40, 14}, {CLASS_BRIG, 55, 10}, {CLASS_BRIG, 54, 0}, {CLASS_GALLEON, 140, 24}};
    for (const auto& c : cases) {
        ShipObject* ship = Sound(c.shipClass);
        Crew(ship, c.men);
        const RepairEstimate hull = Yard_CareenEstimate(ship);
        EXPECT_EQ(hull.cost, 0);
        EXPECT_EQ(hull.days, c.days) << c.shipClass << " " << c.men;
    }
    // The refused case in the loop is what queues this clip.
    EXPECT_TRUE(ClipQueued("gfx/ad/qm/qnocrew.smk"));
}

TEST_F(ShipyardTest, AtABeachTheRiggingTakesTheCrewAndTheQuayTheirTime) {
    gCampaign.currentTown = kBeach;
    ShipObject* sloop = Sound(CLASS_SLOOP);
    Crew(sloop, 10);
    RepairEstimate rigging = Yard_RiggingEstimate(sloop);
    // Sound rigging at a beach reports kRepairAtOnce as its cost with 0 days.
    EXPECT_EQ(rigging.cost, kRepairAtOnce);
    EXPECT_EQ(rigging.days, 0);
    // The sloop's one mast lost: 55 points of work, twice over by the hands there are.
    sloop->masts[1].condition = 0;
    sloop->riggingCondition = 0;
    const struct {
        int32_t aboard;
        uint32_t onQuay;
        uint8_t rigging;
        uint8_t days;
    } cases[] = {{10, 0, 0, 11}, {10, 12, 0, 5}, {0, 0, 0, 110}, {1, 0, 128, 56}};
    for (const auto& c : cases) {
        Crew(sloop, c.aboard);
        gDockPool.sailors = c.onQuay;
        sloop->riggingCondition = c.rigging;
        rigging = Yard_RiggingEstimate(sloop);
        EXPECT_EQ(rigging.cost, 0);
        EXPECT_EQ(rigging.days, c.days) << c.aboard << " " << c.onQuay;
    }
    // A wrecked galleon and no one to work: more days than a byte holds.
    ShipObject* galleon = Sound(CLASS_GALLEON);
    for (MastGroup& mast : galleon->masts) mast.condition = 0;
    galleon->riggingCondition = 0;
    Crew(galleon, 0);
    gDockPool.sailors = 0;
    // A day count too large for the byte saturates at 255, as the careening days do.
    EXPECT_EQ(Yard_RiggingEstimate(galleon).days, 255);
}
}  // namespace
