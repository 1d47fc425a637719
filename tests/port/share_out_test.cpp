// The share-out: the shares, the value of what the fleet and the quay hold, and the end of the
// voyage with its story for the career screens.
#include "port/share_out.h"

#include <gtest/gtest.h>

#include "engine/core/flags.h"
#include "runtime/career_state.h"
#include "runtime/plunder_share.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "tests/port/port_fleet_fixture.h"

namespace {
constexpr int16_t kShareTown = 4;

class ShareOutTest : public PortFleetFixture {
protected:
    ShareOutTest() {
        gTowns = {};
        gCampaign.currentTown = kShareTown;
        gTowns[kShareTown].attitudeBase = 4;  // goods sell at 100 %, arms at 60 %
        gTowns[kShareTown].price[0] = 100.0f;
    }
    ~ShareOutTest() override {
        gTowns = {};
        gPlunderShare = 0;
        gEndReason = 0;
        gFlags = 0;
    }
};

TEST_F(ShareOutTest, OneShipOfTenSailorsAndTwoOfficersMakesTwentyShares) {
    ShipObject* ship = AddShip(CLASS_BRIG);
    ship->sailors = 10;
    ship->officers = 2;
    EXPECT_EQ(Plunder_CountShares(), 20u);
    // Every man of the fleet and the quay holds one share, an officer two; more ships add theirs.
    ShipObject* second = AddShip(CLASS_SLOOP);
    second->gunners = 3;
    second->troops = 4;
    gDockPool.troops = 1;
    gDockPool.gunners = 2;
    gDockPool.sailors = 3;
    gDockPool.officers = 1;
    EXPECT_EQ(Plunder_CountShares(), 20u + 7u + 8u);
    gCampaign.extraShares = 5;
    EXPECT_EQ(Plunder_CountShares(), 40u);
}

TEST_F(ShareOutTest, SavedExtraSharesNeverLeaveFewerThanOneShare) {
    gCampaign.extraShares = -1000;
    EXPECT_EQ(Plunder_CountShares(), 1u);
    AddShip(CLASS_BRIG)->pesos = 700;
    const uint32_t whole = 700u + Plunder_ShipsValue();
    EXPECT_EQ(Plunder_ComputeShare(), whole);
    EXPECT_EQ(gPlunderShare, whole);
}

TEST_F(ShareOutTest, TheCargoIsWorthTheTownsSellPricesTheArmsAndThePesos) {
    ShipObject* a = AddShip(CLASS_BRIG);
    ShipObject* b = AddShip(CLASS_SLOOP);
    // Rations: 1.5 + 1.5 tons in the ships (the running sum is cut to 1, then 2), 0.7 on the quay.
    a->cargo[0] = 1.5f;
    b->cargo[0] = 1.5f;
    gDockPool.goods[0] = 0.7f;
    // Three cannons at trunc(60 x 5) pesos; three tons of munitions at 60 x (20 div 100) = 0.
    a->guns = 2;
    gDockPool.cannons = 1;
    a->munitions = 4096;
    gDockPool.munitions = 2048.0f;
    a->pesos = 100;
    gDockPool.pesos = 50;
    // 100 x (100 x 0.01f) x 2 tons lies just below 200.
    EXPECT_EQ(Plunder_CargoValue(), 199u + 900u + 150u);
    // Off a beach there is no town to sell to: only the pesos count.
    gCampaign.currentTown = 90;
    EXPECT_EQ(Plunder_CargoValue(), 150u);
}

TEST_F(ShareOutTest, TheShareSetsTheStoryOfTheVoyage) {
    const struct {
        uint32_t share;
        uint8_t reason;
    } cases[] = {{0, 9}, {499, 9}, {500, 14}, {1234, 49}, {2399, 104}, {2400, 108}, {99999, 108}};
    for (const auto& c : cases) EXPECT_EQ(Plunder_EndReason(c.share), c.reason) << c.share;
}

TEST_F(ShareOutTest, EndingTheVoyageLeavesOneShareOfGoldAndTheCaptainsFiveInHisFortune) {
    ShipObject* ship = AddShip(CLASS_BRIG);
    ship->pesos = 9000;
    gDockPool.pesos = 300;
    gCampaign.fameBase = 1000.0f;
    gCampaign.extraShares = 3;
    Plunder_EndVoyage(600);
    EXPECT_EQ(Camp_TotalGold(), 600u);
    EXPECT_EQ(gCampaign.fameBase, 4000.0f);
    EXPECT_EQ(gCampaign.extraShares, 0);
    EXPECT_EQ(gEndReason, 19);
    EXPECT_EQ(gNextScreenInit.load(), Screen_InitRoutine(SCREEN_END_GAME));
}
}  // namespace
