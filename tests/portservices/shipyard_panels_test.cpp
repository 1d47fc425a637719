// The shipyard's panels driven by their events on the demo layout: repairs ordered and paid, the
// arms trade's limits and its bill, and ships bought and sold.

#include "portservices/shipyard_panels.h"
#include "engine/ui/ui_slider.h"
#include "portservices/shipyard.h"
#include "runtime/goods.h"
#include "runtime/port_save_state.h"
#include "ships/fleet_campaign.h"
#include "ships/player_fleet.h"
#include "ships/ship_boats.h"
#include "ships/ship_stores.h"
#include "tests/portservices/yard_panel_fixture.h"

namespace {

TEST_F(YardPanelTest, RepairsAreOrderedAndPaidShipByShipWhileTheGoldLasts) {
    // The brig careens in 5 days for 150, the galleon in 12 for 360, hulls sound.
    AddSound(CLASS_GALLEON);
    struct Case {
        int32_t gold;
        int16_t days;
        int32_t goldLeft;
        size_t orders;
        bool refused;
    };
    // With 600 gold both ships are ordered: 17 days and 510 paid, leaving 90. With 200 gold only
    // the brig's 150 is paid, leaving 50, and the galleon's refusal plays the no-cash clip.
    for (const Case& c : {Case{600, 17, 90, 2, false}, Case{200, 5, 50, 1, true}}) {
        SCOPED_TRACE(c.gold);
        // repairDays, the orders, the gold, the yard's cash and the clip queue are reset so each
        // case starts from no repair in progress.
        gPortState.repairDays = -1;
        gRepairOrders.clear();
        flagship->pesos = c.gold;
        gTowns[kTown].shipyardCash = 1000;
        Clips().clear();
        OpenRepair();
        // Element 7 marks the selected ship's hull and element 20 moves to the next ship. Element
        // 17 shows the price of the ship in view, and element 2 shows the days summed over both
        // marks.
        Activate(PW_REPAIR_SHIP, 7);
        EXPECT_EQ(Text(PW_REPAIR_SHIP, 17), "$150");
        Activate(PW_REPAIR_SHIP, 20);
        Activate(PW_REPAIR_SHIP, 7);
        EXPECT_EQ(Text(PW_REPAIR_SHIP, 17), "$360");
        EXPECT_EQ(Text(PW_REPAIR_SHIP, 2), "17 Jours");
        Activate(PW_REPAIR_SHIP, 5);
        EXPECT_EQ(gPortState.repairDays, c.days);
        EXPECT_EQ(Gold(), c.goldLeft);
        // The yard's cash grows by exactly what was taken from the gold.
        EXPECT_EQ(gTowns[kTown].shipyardCash, 1000 + c.gold - c.goldLeft);
        EXPECT_EQ(gRepairOrders.size(), c.orders);
        EXPECT_EQ(Asked("gfx/ad/qm/nocash.smk"), c.refused);
        // The order button stays disabled once an order has been placed.
        EXPECT_TRUE(Flag(PW_REPAIR_SHIP, 5, EF_DISABLED));
        Ui_CloseWindow(Repair());
    }
}

TEST_F(YardPanelTest, ARiggingThatNeedsNoDayIsPutRightAtOnceAndFree) {
    flagship->masts[1].condition = 200;
    flagship->pesos = 1000;
    OpenRepair();
    // Element 6 marks the rigging. Its price field is no longer "Aucun" before ordering, and it
    // reads "Aucun" again once the mast is put right.
    Activate(PW_REPAIR_SHIP, 6);
    EXPECT_NE(Text(PW_REPAIR_SHIP, 16), "Aucun");
    Activate(PW_REPAIR_SHIP, 5);
    EXPECT_EQ(flagship->masts[1].condition, 255);
    EXPECT_EQ(Gold(), 1000);
    // A rigging job with no days is done at once. It takes no gold, sets no repair days and leaves
    // no order behind.
    EXPECT_EQ(gPortState.repairDays, -1);
    EXPECT_TRUE(gRepairOrders.empty());
    EXPECT_EQ(Text(PW_REPAIR_SHIP, 16), "Aucun");
}

TEST_F(YardPanelTest, OrdersAreAppliedWhenTheDaysHaveRun) {
    flagship->hullCondition = 100;
    flagship->pesos = 5000;
    OpenRepair();
    Activate(PW_REPAIR_SHIP, 7);
    Activate(PW_REPAIR_SHIP, 5);
    ASSERT_GT(gPortState.repairDays, 0);
    // Applying the orders brings the hull back to 255, empties the order list and enables the
    // order button again.
    Yard_ApplyRepairOrders();
    EXPECT_EQ(flagship->hullCondition, 255);
    EXPECT_TRUE(gRepairOrders.empty());
    EXPECT_FALSE(Flag(PW_REPAIR_SHIP, 5, EF_DISABLED));
}

TEST_F(YardPanelTest, PastTheTwelfthShipNothingIsShownOrOrdered) {
    for (int n = 1; n < 13; ++n) AddSound(CLASS_SLOOP);
    flagship->pesos = 100000;
    OpenRepair();
    // Twenty presses of the next-ship button stop the selection at index 11, so the thirteenth
    // ship can never be selected.
    for (int n = 0; n < 20; ++n) Activate(PW_REPAIR_SHIP, 20);
    EXPECT_EQ(gYardRepairSel, 11u);
    Activate(PW_REPAIR_SHIP, 7);
    Yard_ShowRepairDays();
    EXPECT_EQ(Text(PW_REPAIR_SHIP, 2), "2 Jours");
    Activate(PW_REPAIR_SHIP, 5);
    EXPECT_EQ(gPortState.repairDays, 2);
    ASSERT_EQ(gRepairOrders.size(), 1u);
    // Only the twelfth ship, index 11, is ordered, and it takes 2 days.
    EXPECT_EQ(gRepairOrders[0].fleetIndex, 11);
}

TEST_F(YardPanelTest, TheRepairPanelAtABeachHasNoFundsAndNoTrade) {
    // At a beach the yard has no funds. The trade button (element 1) is disabled, and every price
    // field reads "Pas de prix".
    gCampaign.currentTown = 90;
    gFlags |= FLAG_AT_BEACH;
    OpenRepair();
    EXPECT_EQ(gYardFunds, 0);
    EXPECT_TRUE(Flag(PW_REPAIR_SHIP, 1, EF_DISABLED));
    Activate(PW_REPAIR_SHIP, 8);
    for (int32_t id : {16, 17, 18}) EXPECT_EQ(Text(PW_REPAIR_SHIP, id), "Pas de prix");
}

TEST_F(YardPanelTest, WithLessThanATonFreeTenPistolsInStockAllowFourMore) {
    gTowns[kTown].shipyardStock[kYardStockFirstArm + 2] = 10;
    flagship->pesos = 100000;
    OpenRepair();
    const int64_t room = int64_t{gYardCapacity} - flagship->load;
    // Adding whole tons of cargo equal to the integer room leaves less than one ton free.
    Ship_AddCargo(flagship, 0, static_cast<float>(room / kLoadPerTon));
    Release(PW_REPAIR_SHIP, 1);
    ASSERT_TRUE(IsOpen(PW_BUY_SHIP));
    // Shifting by 11 bits checks that the free room is below 2048 load units.
    ASSERT_EQ((int64_t{gYardCapacity} - gYardLoad) >> 11, 0);
    // Slider 102 is the pistol row (the first arm row plus 2). With ten in stock and no ton free
    // it still allows 4.
    EXPECT_EQ(Ui_SliderMaximum(Ui_SliderOf(Element(PW_BUY_SHIP, 102))), 4);
}

TEST_F(YardPanelTest, ACannonSoldAndBoughtBackAtLevelFourCosts450) {
    gTowns[kTown].attitudeBase = 4;
    gTowns[kTown].shipyardStock[kYardStockFirstArm] = 5;
    flagship->pesos = 5000;
    Ship_AddGuns(flagship, 1);
    OpenTrade();
    const int32_t gold = gYardGold;
    // The third argument sets the slider's value. Going to 0 sells the one gun aboard for 299, and
    // going back to 1 leaves gYardGold 450 below where it started.
    Activate(PW_BUY_SHIP, 100, 0);
    EXPECT_EQ(gYardGold, gold + 299);
    Activate(PW_BUY_SHIP, 100, 1);
    EXPECT_EQ(gYardGold, gold - 450);
    // After the round trip the stock is back at 5 and the yard reports no changes.
    EXPECT_EQ(gTowns[kTown].shipyardStock[kYardStockFirstArm], 5);
    EXPECT_FALSE(Yard_HasChanges());
}

TEST_F(YardPanelTest, AZeroPriceClosesItsSideOfTheRow) {
    gTowns[kTown].attitudeBase = 3;  // the yard sells nothing at this level, and buys
    gTowns[kTown].shipyardStock[kYardStockFirstArm] = 5;
    flagship->pesos = 5000;
    Ship_AddGuns(flagship, 2);
    OpenTrade();
    UiElement* slider = Ui_SliderOf(Element(PW_BUY_SHIP, 100));
    // With the two guns aboard the cannon slider runs only from 0 to 2, since nothing can be
    // bought.
    EXPECT_EQ(Ui_SliderMaximum(slider), 2);
    EXPECT_EQ(Ui_SliderMinimum(slider), 0);
    // Button 40, which buys a cannon in the next test, leaves the count at 2 here.
    Activate(PW_BUY_SHIP, 40);
    EXPECT_EQ(gYardArms[0], 2.0f);
}

TEST_F(YardPanelTest, TwoCannonsBoughtAndMusketsSoldFromTheQuayThenTheShip) {
    gTowns[kTown].shipyardStock[kYardStockFirstArm] = 5;
    gTowns[kTown].shipyardCash = 10000;
    flagship->pesos = 5000;
    Ship_AddMuskets(flagship, 5);
    gDockPool.muskets = 1;
    OpenTrade();
    Activate(PW_BUY_SHIP, 40);
    Activate(PW_BUY_SHIP, 40);
    // Three presses of 31 sell three muskets, raising the yard's musket stock from 0 to 3.
    for (int n = 0; n < 3; ++n) Activate(PW_BUY_SHIP, 31);
    EXPECT_EQ(gTowns[kTown].shipyardStock[kYardStockFirstArm + 1], 3);
    Activate(PW_BUY_SHIP, 300);
    ASSERT_TRUE(IsOpen(PW_SHIPWRIGHT_BILL));
    // The bill shows the net 437: 998 for the two cannons less 561 for the three muskets.
    EXPECT_EQ(Text(PW_SHIPWRIGHT_BILL, 9), "PRIX TOTAL : $437");
    Release(PW_SHIPWRIGHT_BILL, 1);
    EXPECT_EQ(gDockPool.cannons, 2u);
    // The one musket on the quay goes first and the other two come from the ship, which drops from
    // 5 to 3.
    EXPECT_EQ(gDockPool.muskets, 0u);
    EXPECT_EQ(flagship->muskets, 3);
    EXPECT_EQ(Gold(), 5000 - 998 + 561);
    EXPECT_EQ(gTowns[kTown].shipyardCash, 10000 + 998 - 561);
    // The purchase lands in gPrizeCourt and costs one wait day. Confirming the bill returns to the
    // repair panel.
    EXPECT_EQ(gPrizeCourt.cannons, 2);
    EXPECT_TRUE(LoadIsRecount(flagship));
    EXPECT_EQ(gPortState.waitDays, 1);
    EXPECT_TRUE(IsOpen(PW_REPAIR_SHIP));
}

TEST_F(YardPanelTest, CancellingTheBillLeavesTownMoneyAndHoldsAsAtOpening) {
    gTowns[kTown].shipyardStock[kYardStockFirstArm + 3] = 20;
    flagship->pesos = 5000;
    Ship_AddGrenades(flagship, 4);
    const TownRecord before = gTowns[kTown];
    OpenTrade();
    // Slider 103 is set to 10 and one unit is sold with 33. Cancelling the bill with element 2
    // must then undo all of it.
    Activate(PW_BUY_SHIP, 103, 10);
    Activate(PW_BUY_SHIP, 33);
    Activate(PW_BUY_SHIP, 300);
    ASSERT_TRUE(IsOpen(PW_SHIPWRIGHT_BILL));
    Release(PW_SHIPWRIGHT_BILL, 2);
    EXPECT_EQ(gTowns[kTown].shipyardStock, before.shipyardStock);
    EXPECT_EQ(gTowns[kTown].shipyardCash, before.shipyardCash);
    EXPECT_EQ(Gold(), 5000);
    EXPECT_EQ(flagship->grenades, 4);
    EXPECT_EQ(gYardGold, 5000);
    EXPECT_FALSE(Yard_HasChanges());
    // After the cancel, the trade panel is the active one again.
    EXPECT_EQ(gActivePanel, Trade());
}

// One ton sold with the quay at half a ton and the ships at a quarter and two tons: the first ship
// gives its quarter, the second the three quarters left, and the ton is paid once.
TEST_F(YardPanelTest, MunitionsSoldAreDeliveredAndPaidExactly) {
    AddSound(CLASS_SLOOP);
    ShipObject* second = nullptr;
    // The lambda keeps the last ship ForEach visits. The checks below rely on that being the added
    // sloop, not the flagship.
    PlayerFleet_ForEach([&](ShipObject* ship) { second = ship; });
    flagship->pesos = 100;
    gDockPool.munitions = 1024;
    Ship_AddMunitions(flagship, 512);
    Ship_AddMunitions(second, 4096);
    OpenTrade();
    // Munitions sell at 14 per ton, so the ton sold must raise the gold by exactly 14.
    ASSERT_EQ(gArmsSellPrices[4], 14.0f);
    Activate(PW_BUY_SHIP, 34);
    Activate(PW_BUY_SHIP, 300);
    Release(PW_SHIPWRIGHT_BILL, 1);
    EXPECT_EQ(gDockPool.munitions, 1024.0f);
    EXPECT_EQ(flagship->munitions, 0);
    EXPECT_EQ(second->munitions, 4096 - 1536);
    EXPECT_EQ(Gold(), 100 + 14);
    EXPECT_EQ(gTowns[kTown].shipyardCash, 50000 - 14);
    EXPECT_TRUE(LoadIsRecount(second));
}

// The yard's count of the loads keeps the fractions of a ton, on the ships and on the quay.
TEST_F(YardPanelTest, TheYardCountsLoadsAsAFreshRecount) {
    Ship_AddCargo(flagship, kGoodRum, 20.5f);
    gDockPool.goods[kGoodRum] = 0.5f;
    OpenRepair();
    EXPECT_TRUE(LoadIsRecount(flagship));
    Release(PW_REPAIR_SHIP, 1);
    ASSERT_TRUE(IsOpen(PW_BUY_SHIP));
    EXPECT_TRUE(LoadIsRecount(flagship));
    // The yard's load counts the quay's half ton of rum on top of the flagship's load.
    EXPECT_EQ(int64_t{gYardLoad}, int64_t{flagship->load} + kLoadPerTon / 2);
}

TEST_F(YardPanelTest, TwelveShipsRefuseEvenARowingBoat) {
    for (int n = 1; n < 12; ++n) AddSound(CLASS_SLOOP);
    gTowns[kTown].shipyardStock[kYardStockBoats] = 1;
    Yard_FillShipsForSale();
    ASSERT_EQ(gYardOffers.size(), 1u);
    flagship->pesos = 5000;
    OpenTrade();
    // Element 70 buys the selected offer. With twelve ships the confirm step opens the fleet-full
    // window, and the gold, quay and offer stay unchanged.
    Release(PW_BUY_SHIP, 70);
    ASSERT_TRUE(IsOpen(PW_CONFIRM_BUY));
    Release(PW_CONFIRM_BUY, 2);
    EXPECT_TRUE(IsOpen(PW_FLEET_FULL));
    EXPECT_EQ(Gold(), 5000);
    EXPECT_EQ(gDockPool.boatCount, 0);
    EXPECT_EQ(gYardOffers.size(), 1u);
}

TEST_F(YardPanelTest, ABoatBoughtGoesOnTheQuayAndIntoThePurchaseRecord) {
    gTowns[kTown].shipyardStock[kYardStockBoats] = 1;
    Yard_FillShipsForSale();
    flagship->pesos = 5000;
    OpenTrade();
    // The offer's price is read before buying, because the purchase empties gYardOffers.
    const int32_t price = Yard_ToInt(gYardOffers[0].price);
    Release(PW_BUY_SHIP, 70);
    Release(PW_CONFIRM_BUY, 2);
    EXPECT_EQ(gDockPool.boatCount, 1);
    EXPECT_EQ(Gold(), 5000 - price);
    EXPECT_EQ(gTowns[kTown].shipyardCash, 50000 + price);
    EXPECT_EQ(gPrizeCourt.boats, 1);
    EXPECT_TRUE(gYardOffers.empty());
    // With no offer left, element 45 reads "Aucun" and element 87 holds a single space.
    EXPECT_EQ(Text(PW_BUY_SHIP, 45), "Aucun");
    EXPECT_EQ(Text(PW_BUY_SHIP, 87), " ");
    EXPECT_EQ(gYardFleet.size(), 2u);
}

TEST_F(YardPanelTest, ASoldShipLeavesEverythingOnTheQuayMissionPersonsToo) {
    ShipObject* galleon = AddSound(CLASS_GALLEON);
    Ship_AddCargo(galleon, 0, 20);
    Ship_AddSailors(galleon, 40);
    Ship_AddBoat(galleon);
    Ship_AddBoat(galleon);
    WorldObject* mission = MakeMissionPerson("Lettre");
    Ship_CarryMissionPerson(galleon, mission);
    flagship->pesos = 100;
    gTowns[kTown].shipyardCash = 100000;
    OpenTrade();
    const uint32_t capacity = gYardCapacity;
    // Element 52 selects the galleon and element 71 sells it. Its cargo, sailors, two boats and
    // mission person all move to the quay.
    Activate(PW_BUY_SHIP, 52);
    ASSERT_EQ(gYardFleet[gYardFleetSel].Ship(), galleon);
    const int32_t value = Yard_ToInt(gYardFleet[gYardFleetSel].price);
    Release(PW_BUY_SHIP, 71);
    ASSERT_TRUE(IsOpen(PW_CONFIRM_SELL));
    Release(PW_CONFIRM_SELL, 2);
    EXPECT_EQ(gDockPool.goods[0], 20.0f);
    // Greater-or-equal, since the quay may already hold sailors of its own.
    EXPECT_GE(gDockPool.sailors, 40u);
    EXPECT_EQ(gDockPool.boatCount, 2);
    EXPECT_EQ(gDockPool.missionPersonCount, 1);
    EXPECT_EQ(Gold(), 100 + value);
    EXPECT_EQ(gTowns[kTown].shipyardCash, 100000 - value);
    // The yard's capacity drops by the galleon's hold, and the sold galleon becomes the yard's one
    // offer.
    EXPECT_EQ(gYardCapacity, capacity - static_cast<uint32_t>(gTuning.holdCapacity[CLASS_GALLEON] * kLoadPerTon));
    ASSERT_EQ(gYardOffers.size(), 1u);
    EXPECT_EQ(gYardOffers[0].Ship(), galleon);
    int32_t ships = 0;
    PlayerFleet_ForEach([&](ShipObject*) { ++ships; });
    EXPECT_EQ(ships, 1);
}

TEST_F(YardPanelTest, TheLastShipIsNotSold) {
    // The fleet is the flagship plus one boat on the quay. Selling is refused with the last-ship
    // clip, and one ship remains.
    gDockPool.boatCount = 0;
    Spoils_AddBoat(gDockPool);
    OpenTrade();
    ASSERT_EQ(gYardFleet.size(), 2u);
    Release(PW_BUY_SHIP, 71);
    Release(PW_CONFIRM_SELL, 2);
    EXPECT_TRUE(Asked("gfx/ad/qm/qlastship.smk"));
    int32_t ships = 0;
    PlayerFleet_ForEach([&](ShipObject*) { ++ships; });
    EXPECT_EQ(ships, 1);
}

TEST_F(YardPanelTest, HostileStockAndWealthOpenThePanelsSafely) {
    // Twelve more ships, stock words at their maximum, negative wealth and the largest gold must
    // still open the trade panel. The cannon slider and the buy button are left disabled.
    for (int n = 1; n < 13; ++n) AddSound(CLASS_SLOOP);
    gTowns[kTown].shipyardStock.fill(65535);
    gTowns[kTown].wealth = -5;
    flagship->pesos = INT32_MAX;
    OpenTrade();
    EXPECT_TRUE(IsOpen(PW_BUY_SHIP));
    EXPECT_TRUE(Flag(PW_BUY_SHIP, 100, EF_DISABLED));
    EXPECT_TRUE(Flag(PW_BUY_SHIP, 40, EF_DISABLED));
    // After the panel is closed and reopened with wealth 5, every arm slider must keep its minimum
    // at or below its maximum.
    gTowns[kTown].wealth = 5;
    Release(PW_BUY_SHIP, 300);
    OpenTrade();
    for (int32_t k = 0; k < 5; ++k) {
        UiElement* slider = Ui_SliderOf(Element(PW_BUY_SHIP, 100 + k));
        EXPECT_LE(Ui_SliderMinimum(slider), Ui_SliderMaximum(slider));
    }
}

}  // namespace
