// The port's services in the real main loop over the demo folder (threads, fake clock). A captain
// holding a letter of the town's nation, with a prize and captured sugar, meets the prize court on
// arrival: saving is refused while it sits; it seizes, the sugar is bought back, and it settles.
// At the shipyard a boat is sold, cannons and a ship bought, and the shipwright's bill confirmed on
// leaving. The market buys rum and sells sugar through its bill. The flagship's hull is repaired
// over a wait. A save loads with the purchase record and the court's baseline. A load in port ends
// a market visit unbilled. BRINEMARK_WRITE_GOLDENS=1 rewrites the goldens.
#include <gtest/gtest.h>

#include "economy/market_prices.h"
#include "frontend/logbook.h"
#include "port/prize_court.h"
#include "portservices/market.h"
#include "portservices/shipyard_panels.h"
#include "runtime/campaign_lists.h"
#include "runtime/port_save_state.h"
#include "ships/fleet_ring.h"
#include "ships/player_fleet.h"
#include "ships/ship_create.h"
#include "ships/ship_stores.h"
#include "ships/shipyard_prices.h"
#include "ships/shipyard_stock.h"
#include "tests/port/port_run_fixture.h"

namespace {
using namespace port_run;

constexpr int32_t kCourtGoods = 5;
constexpr int32_t kCourtSettle = 7;
constexpr int32_t kCourtListConfirm = 7;
constexpr int32_t kRepairToTrade = 1;
constexpr int32_t kRepairOrder = 5;
constexpr int32_t kRepairWhole = 8;
constexpr int32_t kRepairsDoneOk = 1;
constexpr uint8_t kBattered = 128;
constexpr int32_t kYardBuyCannon = 40;
constexpr int32_t kYardFleetOn = 52;
constexpr int32_t kYardBuyShip = 70;
constexpr int32_t kYardSellShip = 71;
constexpr int32_t kShipQuestionYes = 2;
constexpr int32_t kYardBillOk = 1;
constexpr float kCapturedSugar = 30;
// The logbook's load page: slot k's name and the "Charger" button.
constexpr int32_t kLoadFirstSlot = 1;
constexpr int32_t kLoadAction = 99;
constexpr int kLoadSlot = 3;

LetterOfMarque gLetter{};

int32_t FleetShipCount() {
    int32_t count = 0;
    PlayerFleet_ForEach([&count](ShipObject*) { ++count; });
    return count;
}

class PortServicesRun : public PortRun {
protected:
    ~PortServicesRun() override {
        gLetter = LetterOfMarque{};
        gPrizeCourt = PrizeCourtBlock{};
    }

    // Before the port opens: the letter, a prize and captured sugar, a boat on
    // the quay, and a yard and a market with stock.
    static void PrepareArrival() {
        TownRecord& town = gTowns[kPortTown];
        town.attitudeBase = 5;
        town.attitudeAdjust = 0;
        town.discount = 0;
        town.wealth = 20'000;
        town.price.fill(51.0f);
        town.stock.fill(20.0f);
        town.shipyardStock.fill(0);
        town.shipyardStock[kYardStockFirstShip] = 1;
        town.shipyardStock[kYardStockFirstArm] = 5;
        gLetter = LetterOfMarque{nullptr, nullptr, town.nation, 0, kPortTown, 1};
        Camp_AddLetterOfMarque(&gLetter);
        gPortCourtExempt = 0;
        gPrizeCourtHeld = 0;
        ShipObject* flagship = Ship_From(Camp_LiveFlagship());
        flagship->pesos = 60'000;
        flagship->hullCondition = kBattered;
        Ship_AddCargo(flagship, kGoodSugar, kCapturedSugar);
        ShipObject* prize = Ship_Create(CLASS_SLOOP, kSidePlayer);
        Fleet_Join(prize, flagship);
        prize->header.flags |= OF_NEW_PRIZE;
        Spoils_AddBoat(gDockPool);
    }
};

TEST_F(PortServicesRun, TheCourtTheShipyardAndTheMarketAndASave) {
    ASSERT_NO_FATAL_FAILURE(SailIntoPort(PrepareArrival));
    const int32_t nation = Read<int32_t>([] { return gTowns[kPortTown].nation; });
    ASSERT_LT(nation, kPrizeNations);

    SCOPED_TRACE("the prize court sits on arrival; no save while it does");
    ASSERT_TRUE(Until([] { return Test_FindOpenWindow("PrizeCourtFront") != nullptr; }));
    ASSERT_FALSE(driver.RunFrames(4));
    ExpectArea("prize_court_front.bmp", kDemoPortPanelRect);
    EXPECT_TRUE(Flags_Any(FLAG_NO_SAVE));
    EXPECT_GT(Read<float>([] { return gPrizeLedger.seized[kGoodSugar]; }), 0.0f);
    EXPECT_EQ(Read<float>([] { return Ship_From(Camp_LiveFlagship())->cargo[kGoodSugar]; }), 0.0f);

    SCOPED_TRACE("the sugar bought back, the prize seized, the court settled");
    ASSERT_NO_FATAL_FAILURE(Click("PrizeCourtFront", kCourtGoods));
    ASSERT_TRUE(WindowOpen("PrizeCourtGoods"));
    ASSERT_NO_FATAL_FAILURE(ClickMade("PrizeCourtGoods", 10 + int32_t{kGoodSugar}));
    ASSERT_NO_FATAL_FAILURE(Click("PrizeCourtGoods", kCourtListConfirm));
    ASSERT_TRUE(WindowOpen("PrizeCourtFront"));
    ASSERT_NO_FATAL_FAILURE(Click("PrizeCourtFront", kCourtSettle));
    EXPECT_FALSE(Flags_Any(FLAG_NO_SAVE));
    EXPECT_EQ(Read<float>([] { return gDockPool.goods[kGoodSugar]; }), kCapturedSugar);
    EXPECT_EQ(Read<int32_t>(FleetShipCount), 1) << "the prize is the court's";
    const float sugarBaseline = Read<float>([nation] { return Prize_Baseline(kGoodSugar, nation); });
    EXPECT_EQ(sugarBaseline, kCapturedSugar);

    SCOPED_TRACE("a boat sold, two cannons and a ship bought; the bill confirmed on leaving");
    ASSERT_NO_FATAL_FAILURE(Choose(SB_SHIPYARD));
    ASSERT_TRUE(WindowOpen("RepairShip"));
    ASSERT_NO_FATAL_FAILURE(Click("RepairShip", kRepairToTrade));
    ASSERT_TRUE(WindowOpen("BuyShip"));
    ASSERT_NO_FATAL_FAILURE(Click("BuyShip", kYardFleetOn));
    ASSERT_EQ(Read<ShipObject*>([] { return gYardFleet[gYardFleetSel].Ship(); }), nullptr) << "the boat";
    ASSERT_NO_FATAL_FAILURE(Click("BuyShip", kYardSellShip));
    ASSERT_NO_FATAL_FAILURE(Click("DestroyDock", kShipQuestionYes));
    EXPECT_EQ(Read<int32_t>([] { return gDockPool.boatCount; }), 0);
    ASSERT_NO_FATAL_FAILURE(Click("BuyShip", kYardBuyCannon));
    ASSERT_NO_FATAL_FAILURE(Click("BuyShip", kYardBuyCannon));
    ASSERT_NO_FATAL_FAILURE(Click("BuyShip", kYardBuyShip));
    ASSERT_NO_FATAL_FAILURE(Click("DestroyDock", kShipQuestionYes));
    EXPECT_EQ(Read<int32_t>(FleetShipCount), 2);
    const uint32_t goldBeforeBill = Read<uint32_t>([] { return Camp_TotalGold(); });
    const int32_t cannonPrice = Read<int32_t>([] { return Yard_ToInt(gArmsBuyPrices[0]); });
    ASSERT_NO_FATAL_FAILURE(Choose(SB_PICTURE));
    ASSERT_TRUE(WindowOpen("ShipwrightBill"));
    ASSERT_NO_FATAL_FAILURE(Click("ShipwrightBill", kYardBillOk));
    EXPECT_FALSE(WindowOpen("ShipwrightBill"));
    EXPECT_EQ(Read<uint32_t>([] { return gDockPool.cannons; }), 2u);
    EXPECT_EQ(Read<int32_t>([] { return gPrizeCourt.cannons; }), 2);
    EXPECT_EQ(Read<uint32_t>([] { return Camp_TotalGold(); }), goldBeforeBill - 2u * cannonPrice);

    ASSERT_NO_FATAL_FAILURE(Choose(SB_PICTURE));
    ASSERT_TRUE(Until([] { return gSceneMode == 0 && gPortState.waitDays == 0; }));

    SCOPED_TRACE("the market: a ton of rum bought and one of sugar sold, settled by its bill");
    ASSERT_NO_FATAL_FAILURE(Choose(SB_MARKET));
    ASSERT_TRUE(WindowOpen("Trade"));
    ASSERT_FALSE(driver.RunFrames(4));
    ExpectArea("market.bmp", kDemoPortPanelRect);
    const float rumStock = Read<float>([] { return gTowns[kPortTown].stock[kGoodRum]; });
    ASSERT_NO_FATAL_FAILURE(Click("Trade", MK_BUY + int32_t{kGoodRum}));
    ASSERT_NO_FATAL_FAILURE(Click("Trade", MK_SELL + int32_t{kGoodSugar}));
    const uint32_t goldBeforeMarket = Read<uint32_t>([] { return Camp_TotalGold(); });
    const int64_t balance = Read<int64_t>([] {
        return static_cast<int64_t>(gMarketSellPrices[kGoodSugar]) - static_cast<int64_t>(gMarketBuyPrices[kGoodRum]);
    });
    ASSERT_NO_FATAL_FAILURE(Choose(SB_PICTURE));
    ASSERT_TRUE(WindowOpen("TradeBill"));
    ASSERT_NO_FATAL_FAILURE(Click("TradeBill", MB_OK));
    EXPECT_FALSE(WindowOpen("TradeBill"));
    EXPECT_EQ(Read<uint32_t>([] { return Camp_TotalGold(); }), goldBeforeMarket + balance);
    EXPECT_EQ(Read<float>([] { return gTowns[kPortTown].stock[kGoodRum]; }), rumStock - 1);
    EXPECT_EQ(Read<float>([] { return gPrizeCourt.goods[kGoodRum]; }), 1.0f);
    ASSERT_TRUE(Until([] { return gSceneMode == 0 && gPortState.waitDays == 0; }));

    SCOPED_TRACE(
        "the flagship's hull repaired: ordered and paid, the trading shut while the yard works, done after a wait");
    ASSERT_NO_FATAL_FAILURE(Choose(SB_SHIPYARD));
    ASSERT_TRUE(WindowOpen("RepairShip"));
    ASSERT_NO_FATAL_FAILURE(Click("RepairShip", kRepairWhole));
    const uint32_t goldBeforeRepairs = Read<uint32_t>([] { return Camp_TotalGold(); });
    ASSERT_NO_FATAL_FAILURE(Click("RepairShip", kRepairOrder));
    EXPECT_GT(Read<int32_t>([] { return gPortState.repairDays; }), 0);
    EXPECT_LT(Read<uint32_t>([] { return Camp_TotalGold(); }), goldBeforeRepairs);
    ASSERT_NO_FATAL_FAILURE(Click("RepairShip", kRepairToTrade));
    EXPECT_FALSE(WindowOpen("BuyShip")) << "the ships are in the yard's hands";
    const int32_t repairDays = Read<int32_t>([] { return gPortState.repairDays; });
    for (int32_t day = 0; day < repairDays; ++day) {
        ASSERT_NO_FATAL_FAILURE(Wait(kWaitOneDay));
        ASSERT_TRUE(Until([] { return gSceneMode == 0; }));
    }
    ASSERT_TRUE(Until([] { return Test_FindOpenWindow("LastShip") != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(Click("LastShip", kRepairsDoneOk));
    EXPECT_EQ(Read<uint8_t>([] { return Ship_From(Camp_LiveFlagship())->hullCondition; }), 255);
    ASSERT_TRUE(Until([] { return gSceneMode == 0 && gPortState.waitDays == 0; }));

    SCOPED_TRACE("saved and loaded: the purchase record and the baseline kept");
    const PrizeCourtBlock record = Read<PrizeCourtBlock>([] { return gPrizeCourt; });
    ASSERT_NO_FATAL_FAILURE(ExpectSaveLoadSave(4, "port_services.sav"));
    EXPECT_EQ(Read<int32_t>([] { return gPrizeCourt.cannons; }), record.cannons);
    EXPECT_EQ(Read<float>([] { return gPrizeCourt.goods[kGoodRum]; }), record.goods[kGoodRum]);
    EXPECT_EQ(Read<float>([nation] { return Prize_Baseline(kGoodSugar, nation); }), sugarBaseline);
}

// A ton of rum bought and not yet billed when a game saved in port is loaded from the logbook: the
// load's exit destroys the market's window and ends its visit with it. The loaded port, which
// names the market as the last activity, bills nothing of it, and its step writes into no freed
// window.
TEST_F(PortServicesRun, ALoadInPortEndsTheMarketVisitUnbilled) {
    ASSERT_NO_FATAL_FAILURE(SailIntoPort([] {
        TownRecord& town = gTowns[kPortTown];
        town.attitudeBase = 5;
        town.attitudeAdjust = 0;
        town.wealth = 20'000;
        town.price.fill(51.0f);
        town.stock.fill(20.0f);
        Ship_From(Camp_LiveFlagship())->pesos = 60'000;
    }));
    ASSERT_NO_FATAL_FAILURE(Choose(SB_MARKET));
    ASSERT_TRUE(WindowOpen("Trade"));
    ASSERT_NO_FATAL_FAILURE(Click("Trade", MK_BUY + int32_t{kGoodRum}));
    ASSERT_TRUE(Read<bool>(Market_HasChanges));
    {
        LockGuard lock(gUiLock);
        ASSERT_EQ(Save_Write(Save_SlotPath(kLoadSlot), "Partie", "Au port"), 0);
    }

    ASSERT_NO_FATAL_FAILURE(OpenLogbookPage(LOGBOOK_LOAD, "LoadAndSave"));
    ASSERT_NO_FATAL_FAILURE(Click("LoadAndSave", kLoadFirstSlot + kLoadSlot));
    ASSERT_NO_FATAL_FAILURE(Click("LoadAndSave", kLoadAction));
    // The load enters the port on its picture, where the logbook's close gave the market back.
    ASSERT_TRUE(Until([] {
        return !Logbook_IsOpen() && !Flags_Any(FLAG_FADING) && Test_FindOpenWindow("PortPicture") &&
               !Test_FindOpenWindow("Trade");
    }));
    EXPECT_EQ(Read<int32_t>([] { return gPortState.activity; }), int32_t{PORT_ACT_MARKET});

    ASSERT_NO_FATAL_FAILURE(Choose(SB_RECRUIT));
    EXPECT_FALSE(WindowOpen("TradeBill")) << "a trade of the world before the load";
    EXPECT_TRUE(WindowOpen("Recruit"));
    ASSERT_FALSE(driver.RunFrames(4));
}
}  // namespace
