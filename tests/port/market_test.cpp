// The market on the demo layout: its price rule, its opening, trades by button and slider, the
// bill's settlement and cancellation, and hostile town values.
#include "portservices/market.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "economy/market_prices.h"
#include "engine/ui/ui_slider.h"
#include "engine/video/advisor.h"
#include "runtime/port_save_state.h"
#include "runtime/screen_state.h"
#include "ships/fleet_campaign.h"
#include "ships/ship_stores.h"
#include "tests/port/port_fixture.h"

namespace {
// Each test starts in a town at attitude level 4 with no adjustment or discount, wealth 10000, and
// every good at price 51 with 20 t in stock. The flagship has no sailors, an empty hold and 1000
// pesos. Every advisor clip that gets queued is recorded for Asked. The destructor unhooks the
// recorder and resets the visit, the prize court and the global campaign routines, so no test
// leaks state into the next one.
class MarketTest : public PortTest {
protected:
    MarketTest() {
        // gCampRoutines is global, so the destructor sets it back to Camp_DefaultRoutines.
        Ships_InstallCampaignRoutines();
        Advisor_ResetSlots(true);
        // The list is a function-local static that outlives each test, so it has to be emptied
        // here.
        Clips().clear();
        // The lambda captures nothing, so it can only reach the list through the static Clips().
        gAdvisorHooks.clipQueued = [](const char* path) { Clips().emplace_back(path); };
        gPrizeCourt = PrizeCourtBlock{};
        gMarketVisit = MarketVisit{};
        TownRecord& town = gTowns[kTown];
        town.attitudeBase = 4;  // goods at 100 %
        town.attitudeAdjust = 0;
        town.discount = 0;
        town.wealth = 10000;
        town.price.fill(51.0f);  // 50 pesos a ton both ways
        town.stock.fill(20.0f);
        Ship_RemoveSailors(flagship, flagship->sailors);
        flagship->cargo.fill(0);
        flagship->pesos = 1000;
        // Recomputed after the hold is emptied, so the load the market reads matches the empty
        // cargo.
        Ship_RecomputeLoad(flagship);
    }
    ~MarketTest() override {
        gAdvisorHooks.clipQueued = nullptr;
        Advisor_ResetSlots(true);
        gMarketVisit = MarketVisit{};
        gPrizeCourt = PrizeCourtBlock{};
        gCampRoutines = Camp_DefaultRoutines();
    }

    static std::vector<std::string>& Clips() {
        static std::vector<std::string> clips;
        return clips;
    }
    static bool Asked(const std::string& clip) {
        for (const std::string& c : Clips())
            if (c == clip) return true;
        return false;
    }
    // The picture panel is closed first, and the trade panel opens as the only active panel.
    static void OpenMarket() {
        Ui_CloseWindow(Port_Window(PW_PICTURE));
        OpenPanel(PW_TRADE);
    }
    // For slider ids, value is the slider's new position. The button tests leave it at 0.
    static void Activate(int32_t id, int32_t value = 0) {
        Ui_SendEvent(Port_Window(PW_TRADE), Element(PW_TRADE, id), UIEV_ACTIVATED, value);
    }
    // The bill as the side bar opens it when the player leaves for the picture.
    static void OpenBill() {
        // On failure, a fatal assertion inside a void helper returns only from the helper. The
        // calling test then carries on.
        ASSERT_TRUE(Market_HasChanges());
        Port_OpenCentred(Port_Window(PW_TRADE_BILL));
        // Leaving for the picture: the active panel and the activity both point at the picture
        // while the bill stands open.
        gActivePanel = Port_Window(PW_PICTURE);
        gPortState.activity = PORT_ACT_PICTURE;
    }
    static float StockOf(int32_t good) { return gTowns[kTown].stock[static_cast<size_t>(good)]; }
};

// Inputs are the good's price, attitudeBase and discount. Outputs are the expected buy and sell
// prices.
struct PriceCase {
    float price;
    int8_t level;
    float discount;
    float buy;
    float sell;
};

// Every case fits price times the table's percentage, minus 1, minus the discount. For example,
// level 3 buys at 100 × 150 % − 1 = 149, and a discount of 1000 takes level 4 to 99 − 1000 = −901
// with no floor.
TEST_F(MarketTest, PricesFollowTheAttitudeTablesAndTheDiscount) {
    const PriceCase cases[] = {
        {100, 4, 0, 99, 99},   // 100 % of a price of 100 is just below 100
        {100, 4, 25, 74, 74},  // the discount lowers both sides alike
        {100, 5, 0, 74, 99},   // buy at 75 %, sell at 100 %
        {100, 3, 0, 149, 49},  // buy at 150 %, sell at 50 %
        {100, 1, 0, 0, 0},     // no trade at all
        {100, 4, 1000, -901, -901},
    };
    for (const PriceCase& c : cases) {
        gTowns[kTown].price[kGoodSugar] = c.price;
        gTowns[kTown].attitudeBase = c.level;
        gTowns[kTown].discount = c.discount;
        Market_ComputePrice(kGoodSugar);
        // The level is widened to int because an int8_t would stream as a character.
        EXPECT_EQ(gMarketBuyPrices[kGoodSugar], c.buy) << "level " << int{c.level} << " discount " << c.discount;
        EXPECT_EQ(gMarketSellPrices[kGoodSugar], c.sell) << "level " << int{c.level} << " discount " << c.discount;
    }
    // At a place from kPortFirstBeachPlace onward, both prices are 0, even though the last case's
    // level 4 is still set.
    gCampaign.currentTown = kPortFirstBeachPlace + 2;
    Market_ComputePrice(kGoodSugar);
    EXPECT_EQ(gMarketBuyPrices[kGoodSugar], 0);
    EXPECT_EQ(gMarketSellPrices[kGoodSugar], 0);
}

// Stock 6.5 rounds up to 7 and 6.4 rounds down to 6. Wealth 10000 yields a shipyard cash of 4999
// and a market cash of 7499. The visit copies the market cash and the flagship's 1000 pesos.
TEST_F(MarketTest, OpeningRoundsTheStockSetsTheCashAndIgnoresFractions) {
    gTowns[kTown].stock[kGoodRum] = 6.5f;
    gTowns[kTown].stock[kGoodSugar] = 6.4f;
    gDockPool.goods[kGoodCocoa] = 0.9f;
    Ship_AddCargo(flagship, kGoodCocoa, 3.5f);
    OpenMarket();
    EXPECT_EQ(StockOf(kGoodRum), 7.0f);
    EXPECT_EQ(StockOf(kGoodSugar), 6.0f);
    EXPECT_EQ(gTowns[kTown].shipyardCash, 4999);
    EXPECT_EQ(gTowns[kTown].marketCash, 7499);
    EXPECT_EQ(gMarketVisit.townCash, 7499u);
    EXPECT_EQ(gMarketVisit.money, 1000u);
    // Of the 3.5 t aboard and 0.9 t on the quay, only the whole 3 t are offered for sale.
    EXPECT_EQ(gMarketVisit.playerAmount[kGoodCocoa], 3.0f) << "0.9 t on the quay is not seen";
    // A price of 51 at level 4 shows as 50 pesos a ton.
    EXPECT_EQ(Text(PW_TRADE, MK_BUY_PRICE + int32_t{kGoodCocoa}), "$50");
    EXPECT_EQ(Text(PW_TRADE, MK_PLAYER_AMOUNT + int32_t{kGoodCocoa}), "3");
    EXPECT_EQ(Text(PW_TRADE, MK_TOWN_CASH), "$7499");
    EXPECT_FALSE(Market_HasChanges());
}

// Two clicks buy 2 t at 50 each, so the visit's money falls from 1000 to 900. Settling the bill
// then pays 100, lifts the market cash from 7499 to 7599, puts the rum on the quay, records it
// with the prize court, costs a day and closes the trade panel.
TEST_F(MarketTest, ABuyNeedsMoneyAndRoomAndTheBillSettlesIt) {
    OpenMarket();
    const uint32_t gold = Camp_TotalGold();
    Activate(MK_BUY + int32_t{kGoodRum});
    Activate(MK_BUY + int32_t{kGoodRum});
    EXPECT_EQ(gMarketVisit.playerAmount[kGoodRum], 2.0f);
    EXPECT_EQ(gMarketVisit.money, 900u);
    EXPECT_EQ(Camp_TotalGold(), gold) << "nothing moves before the bill";
    EXPECT_EQ(StockOf(kGoodRum), 20.0f);
    OpenBill();
    EXPECT_EQ(Text(PW_TRADE_BILL, MB_TOTAL), "PRIX TOTAL : $100");
    Release(PW_TRADE_BILL, MB_OK);
    EXPECT_EQ(Camp_TotalGold(), gold - 100);
    EXPECT_EQ(gTowns[kTown].marketCash, 7599);
    EXPECT_EQ(gDockPool.goods[kGoodRum], 2.0f);
    EXPECT_EQ(StockOf(kGoodRum), 18.0f);
    EXPECT_EQ(gPrizeCourt.goods[kGoodRum], 2.0f);
    EXPECT_EQ(gPortState.waitDays, 1);
    EXPECT_FALSE(Market_HasChanges());
    EXPECT_FALSE(IsOpen(PW_TRADE));

    // At 10 pesos the next 50-peso ton is refused with the no-cash clip. The count stays at 2
    // because the new visit now sees the rum that was unloaded on the quay.
    flagship->pesos = 10;
    Clips().clear();
    OpenMarket();
    Activate(MK_BUY + int32_t{kGoodRum});
    EXPECT_TRUE(Asked("gfx/ad/qm/nocash.smk"));
    EXPECT_EQ(gMarketVisit.playerAmount[kGoodRum], 2.0f);
}

TEST_F(MarketTest, AFullHoldRefusesTheTon) {
    flagship->pesos = 100000;
    OpenMarket();
    // Only 100 of room is left, which is too little for a ton of good 1, so the refusal clip plays
    // and no change is recorded.
    gMarketVisit.load = gMarketVisit.capacity - 100;
    Activate(MK_BUY + 1);
    EXPECT_TRUE(Asked("gfx/ad/qm/qmack7.smk"));
    EXPECT_FALSE(Market_HasChanges());
}

// Selling 5 t: the ships give all when they hold enough, else theirs and the quay the rest.
TEST_F(MarketTest, ASaleTakesFromTheShipsThenTheQuay) {
    struct Case {
        float ships;
        float quay;
        float shipsLeft;
        float quayLeft;
    };
    // In the first case the 6 t aboard cover the 5 t sale, leaving 1 t aboard and the quay
    // untouched. In the second, the 4 t aboard all go and the quay gives 1 of its 3 t.
    for (const Case& c : {Case{6, 3, 1, 3}, Case{4, 3, 0, 2}}) {
        // Removes whatever sugar the previous case left aboard.
        Ship_RemoveCargo(flagship, kGoodSugar, flagship->cargo[kGoodSugar]);
        Ship_AddCargo(flagship, kGoodSugar, c.ships);
        gDockPool.goods[kGoodSugar] = c.quay;
        const uint32_t gold = Camp_TotalGold();
        OpenMarket();
        const int32_t held = gMarketVisit.rowValue[kGoodSugar];
        // The slider's value counts the tons the player keeps, so held − 5 means selling 5 t,
        // which at 50 pesos brings in 250.
        Activate(MK_SLIDER + int32_t{kGoodSugar}, held - 5);
        OpenBill();
        EXPECT_EQ(Text(PW_TRADE_BILL, MB_TOTAL), "PROFIT TOTAL : $250");
        Release(PW_TRADE_BILL, MB_OK);
        EXPECT_EQ(flagship->cargo[kGoodSugar], c.shipsLeft) << c.ships;
        EXPECT_EQ(gDockPool.goods[kGoodSugar], c.quayLeft) << c.ships;
        EXPECT_EQ(Camp_TotalGold(), gold + 250);
        // The load left by settlement has to equal one recomputed from the cargo.
        const int32_t load = flagship->load;
        Ship_RecomputeLoad(flagship);
        EXPECT_EQ(flagship->load, load);
        // Puts the stock back for the next case after the sale.
        gTowns[kTown].stock[kGoodSugar] = 20.0f;
    }
}

TEST_F(MarketTest, TheBillShowsTheProfitOfSalesOverPurchases) {
    Ship_AddCargo(flagship, kGoodTobacco, 6);
    OpenMarket();
    // Buying 5 t of rum costs 250 and selling all 6 t of tobacco brings in 300, for a profit of
    // 50. With 6 t of rum the two sides cancel out, and the total line stays empty.
    Activate(MK_SLIDER + int32_t{kGoodRum}, 5);
    Activate(MK_SLIDER + int32_t{kGoodTobacco}, 0);
    OpenBill();
    EXPECT_EQ(Text(PW_TRADE_BILL, MB_TOTAL), "PROFIT TOTAL : $50");
    Release(PW_TRADE_BILL, MB_CANCEL);
    Activate(MK_SLIDER + int32_t{kGoodRum}, 6);
    Activate(MK_SLIDER + int32_t{kGoodTobacco}, 0);
    OpenBill();
    EXPECT_EQ(Text(PW_TRADE_BILL, MB_TOTAL), "");
}

TEST_F(MarketTest, CancelLeavesTheWorldAsTheMarketOpenedIt) {
    Ship_AddCargo(flagship, kGoodTobacco, 6);
    OpenMarket();
    // The snapshot is taken after opening, since opening itself rounds the stock and sets the
    // cash.
    const TownRecord before = gTowns[kTown];
    const std::array<float, kGoodCount> cargo = flagship->cargo;
    const uint32_t gold = Camp_TotalGold();
    Activate(MK_SLIDER + int32_t{kGoodRum}, 5);
    Activate(MK_SELL + int32_t{kGoodTobacco});
    OpenBill();
    Release(PW_TRADE_BILL, MB_CANCEL);
    EXPECT_EQ(gTowns[kTown].stock, before.stock);
    EXPECT_EQ(gTowns[kTown].marketCash, before.marketCash);
    EXPECT_EQ(gTowns[kTown].wealth, before.wealth);
    EXPECT_EQ(flagship->cargo, cargo);
    EXPECT_EQ(Camp_TotalGold(), gold);
    EXPECT_FALSE(Market_HasChanges());
    // Cancelling the bill returns to the trade panel, and the visit's money goes back to the gold
    // held when the market opened.
    EXPECT_EQ(gActivePanel, Port_Window(PW_TRADE));
    EXPECT_EQ(gMarketVisit.money, gold);
}

// The port's exit destroys the market's window and ends the visit with it, unbilled: the port
// entered next (a load's names the market as the last activity) owes nothing of it, and a bill
// cancelled there gives back no window the exit destroyed for the step to write into.
TEST_F(MarketTest, TheVisitEndsWithThePortsWindows) {
    OpenMarket();
    Activate(MK_BUY + int32_t{kGoodRum});
    ASSERT_TRUE(Market_HasChanges());
    // The screen's windows are rebuilt the way the fixture builds them, and the activity is set to
    // the market as a load would leave it.
    Port_ScreenExit();
    Port_CreateWindows(DemoPort_Layout(), nullptr);
    Ui_OpenWindow(Port_Window(PW_SIDE_BAR), PLACE_LAYOUT);
    OpenPanel(PW_PICTURE);
    gPortState.activity = PORT_ACT_MARKET;

    Choose(SB_RECRUIT);
    EXPECT_FALSE(IsOpen(PW_TRADE_BILL));
    EXPECT_TRUE(IsOpen(PW_RECRUIT));
    Port_OpenCentred(Port_Window(PW_TRADE_BILL));
    Release(PW_TRADE_BILL, MB_CANCEL);
    // A bill cancelled here must leave the active panel null or pointing at a window that still
    // exists, so the step after it reaches no destroyed window.
    EXPECT_TRUE(!gActivePanel || Ui_WindowExists(gActivePanel));
    Port_ScreenStep();
}

// At low attitude both prices are 0: the sliders hold the player's tons, the buttons do nothing.
TEST_F(MarketTest, ZeroPricesCloseBothSidesOfARow) {
    gTowns[kTown].attitudeBase = 1;
    Ship_AddCargo(flagship, kGoodSugar, 4);
    OpenMarket();
    const UiElement* slider = Element(PW_TRADE, MK_SLIDER + int32_t{kGoodSugar});
    ASSERT_NE(slider, nullptr);
    // With both prices at 0, the slider is held at the player's 4 t in both directions.
    EXPECT_EQ(Ui_SliderMinimum(slider), 4);
    EXPECT_EQ(Ui_SliderMaximum(slider), 4);
    Activate(MK_BUY + int32_t{kGoodSugar});
    Activate(MK_SELL + int32_t{kGoodSugar});
    EXPECT_FALSE(Market_HasChanges());
}

// A rich player's bound is not wrapped in 16 bits: it stops at the town's stock and the hold.
TEST_F(MarketTest, ARichPlayerMayBuyUpToTheStock) {
    flagship->pesos = 40'000'000;
    gTowns[kTown].price[kGoodJewels] = 2.0f;  // a peso a ton
    OpenMarket();
    // The rows are scrolled down to the last position so the jewels row is shown. Its slider id is
    // the good's id less the scroll.
    for (uint32_t n = 0; n < kMarketLastScroll; ++n) Activate(MK_SCROLL_DOWN);
    const UiElement* slider =
        Element(PW_TRADE, MK_SLIDER + int32_t{kGoodJewels} - static_cast<int32_t>(kMarketLastScroll));
    ASSERT_NE(slider, nullptr);
    // 40 million pesos at 1 peso a ton would allow far more than 20 t, so the bound of 20 comes
    // from the town's stock.
    EXPECT_EQ(Ui_SliderMaximum(slider), 20);
}

TEST_F(MarketTest, HostileTownValuesOpenWithoutHarm) {
    TownRecord& town = gTowns[kTown];
    town.stock[0] = std::numeric_limits<float>::quiet_NaN();
    town.stock[1] = 3e38f;
    town.stock[2] = -50;
    town.price[3] = std::numeric_limits<float>::infinity();
    town.wealth = -5000;
    town.nation = 7;
    town.discount = std::numeric_limits<float>::quiet_NaN();
    OpenMarket();
    // NaN stock opens as 0, which disables buying good 0. Negative wealth gives 0 town cash.
    EXPECT_EQ(StockOf(0), 0.0f);
    EXPECT_TRUE(Flag(PW_TRADE, MK_BUY, EF_DISABLED));
    EXPECT_EQ(gMarketVisit.townCash, 0u);
    // Every id from scroll-down to scroll-up is activated once. The test only needs none of them
    // to fail on the hostile values.
    for (int32_t id = MK_SCROLL_DOWN; id <= MK_SCROLL_UP; ++id) Activate(id);
}

TEST_F(MarketTest, ScrollingStopsAtTheLastSixGoods) {
    OpenMarket();
    // Twelve clicks in each direction show that the scroll stops at kMarketLastScroll going down
    // and at 0 going up.
    for (int n = 0; n < 12; ++n) Activate(MK_SCROLL_DOWN);
    EXPECT_EQ(gMarketVisit.scroll, kMarketLastScroll);
    for (int n = 0; n < 12; ++n) Activate(MK_SCROLL_UP);
    EXPECT_EQ(gMarketVisit.scroll, 0u);
}
}  // namespace
