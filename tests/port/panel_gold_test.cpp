// The port's panels that show the fleet's gold: the day a visit costs takes the port tax while the
// panel is open, and the panel's figure follows the gold the side bar shows.
#include <gtest/gtest.h>

#include <string>

#include "port/port_time.h"
#include "portservices/market.h"
#include "portservices/shipyard_panels.h"
#include "runtime/plunder_share.h"
#include "ships/fleet_campaign.h"
#include "ships/shipyard_prices.h"
#include "ships/shipyard_stock.h"
#include "tests/port/port_fixture.h"

namespace {
class PanelGoldTest : public PortTest {
protected:
    PanelGoldTest() {
        Ships_InstallCampaignRoutines();
        gMarketVisit = MarketVisit{};
        TownRecord& town = gTowns[kTown];
        town.attitudeBase = 4;
        town.attitudeAdjust = 0;
        town.wealth = 10000;
        town.shipyardCash = 50000;
        town.shipyardStock.fill(0);
        town.shipyardStock[kYardStockFirstArm] = 5;
        flagship->pesos = 500;
    }
    ~PanelGoldTest() override {
        Yard_FreeOffers();
        gYardFleet.clear();
        gMarketVisit = MarketVisit{};
        gPlunderShare = 0;
        gCampRoutines = Camp_DefaultRoutines();
    }

    static void Tick(PortWindowId id) { Ui_SendEvent(Port_Window(id), nullptr, UIEV_TICK); }
    static std::string Pesos(uint32_t amount) { return "$" + std::to_string(amount); }
    static void Open(PortWindowId id) {
        Ui_CloseWindow(Port_Window(PW_PICTURE));
        OpenPanel(id);
    }
};

struct GoldPanel {
    const char* name;
    PortWindowId window;
    int32_t money;
};

TEST_F(PanelGoldTest, TheMarketAndTheShipyardShowTheGoldLeftAfterTheDaysTax) {
    const GoldPanel panels[] = {{"market", PW_TRADE, MK_MONEY}, {"shipyard", PW_BUY_SHIP, 85}};
    for (const GoldPanel& panel : panels) {
        SCOPED_TRACE(panel.name);
        flagship->pesos = 500;
        if (panel.window == PW_BUY_SHIP) {
            Open(PW_REPAIR_SHIP);
            Release(PW_REPAIR_SHIP, 1);
        } else {
            Open(PW_TRADE);
        }
        ASSERT_TRUE(IsOpen(panel.window));
        EXPECT_EQ(Text(panel.window, panel.money), "$500");
        Port_PayDailyTax();
        const uint32_t gold = Camp_TotalGold();
        ASSERT_LT(gold, 500u);
        Tick(panel.window);
        EXPECT_EQ(Text(panel.window, panel.money), Pesos(gold));
        // A tick with nothing taken changes nothing.
        Tick(panel.window);
        EXPECT_EQ(Text(panel.window, panel.money), Pesos(gold));
        Ui_CloseWindow(Port_Window(panel.window));
    }
}

// The shipyard's own deals are not counted twice: a cannon bought after the tax costs its price
// from the gold that is left.
TEST_F(PanelGoldTest, AShipyardDealAfterTheTaxStartsFromTheGoldLeft) {
    flagship->pesos = 5000;
    Open(PW_REPAIR_SHIP);
    Release(PW_REPAIR_SHIP, 1);
    Port_PayDailyTax();
    const auto gold = static_cast<int32_t>(Camp_TotalGold());
    Tick(PW_BUY_SHIP);
    Ui_SendEvent(Port_Window(PW_BUY_SHIP), Element(PW_BUY_SHIP, 40), UIEV_ACTIVATED);
    Tick(PW_BUY_SHIP);
    ASSERT_EQ(gYardArms[0], 1.0f);
    EXPECT_EQ(gYardGold, gold - static_cast<int32_t>(gArmsBuyPrices[0]));
    EXPECT_EQ(Text(PW_BUY_SHIP, 85), Pesos(static_cast<uint32_t>(gYardGold)));
}

// The share-out's figures and the share it would end the voyage with.
TEST_F(PanelGoldTest, TheShareOutCountsThePesosLeftAfterTheDaysTax) {
    Open(PW_PLUNDER);
    const std::string before = Text(PW_PLUNDER, 17);
    Port_PayDailyTax();
    const uint32_t taken = 500u - Camp_TotalGold();
    ASSERT_GT(taken, 0u);
    Tick(PW_PLUNDER);
    EXPECT_EQ(std::stoull(Text(PW_PLUNDER, 17)), std::stoull(before) - taken);
    const uint32_t shown = gPlunderShare;
    EXPECT_EQ(shown, Plunder_ComputeShare());
}
}  // namespace
