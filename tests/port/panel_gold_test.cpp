// The port's panels that show the fleet's gold: the day a visit costs takes the port tax while the
// panel is open, and the panel's figure follows the gold the side bar shows.
#include <gtest/gtest.h>

#include <string>

#include "port/port_time.h"
#include "portservices/market.h"
#include "portservices/shipyard_panels.h"
#include "runtime/campaign.h"
#include "runtime/plunder_share.h"
#include "ships/shipyard_prices.h"
#include "ships/shipyard_stock.h"
#include "tests/portservices/yard_panel_fixture.h"

namespace {
class PanelGoldTest : public YardPanelTest {
protected:
    PanelGoldTest() {
        gMarketVisit = MarketVisit{};
        gTowns[kTown].shipyardStock[kYardStockFirstArm] = 5;
        flagship->pesos = 500;
    }
    ~PanelGoldTest() override {
        gMarketVisit = MarketVisit{};
        gPlunderShare = 0;
    }

    static std::string Pesos(uint32_t amount) { return "$" + std::to_string(amount); }
    static void Open(PortWindowId id) {
        Ui_CloseWindow(Port_Window(PW_PICTURE));
        OpenPanel(id);
    }
};

struct GoldPanel {
    const char* name;
    void (*open)();
    PortWindowId window;
    int32_t gold;
};

TEST_F(PanelGoldTest, TheMarketAndTheShipyardShowTheGoldLeftAfterTheDaysTax) {
    const GoldPanel panels[] = {
        {"market", [] { Open(PW_TRADE); }, PW_TRADE, MK_MONEY},
        {"shipyard repairs", OpenRepair, PW_REPAIR_SHIP, 22},
        {"shipyard trade", OpenTrade, PW_BUY_SHIP, 85},
    };
    for (const GoldPanel& panel : panels) {
        SCOPED_TRACE(panel.name);
        flagship->pesos = 500;
        panel.open();
        ASSERT_TRUE(IsOpen(panel.window));
        EXPECT_EQ(Text(panel.window, panel.gold), "$500");
        Port_PayDailyTax();
        const uint32_t gold = Camp_TotalGold();
        ASSERT_LT(gold, 500u);
        EXPECT_EQ(Text(panel.window, panel.gold), Pesos(gold));
        Ui_CloseWindow(Port_Window(panel.window));
    }
}

// A tax that takes the last peso leaves the market showing $0, not the gold before it.
TEST_F(PanelGoldTest, TheMarketShowsNoGoldLeftAsZero) {
    flagship->pesos = 1;
    Open(PW_TRADE);
    ASSERT_EQ(Text(PW_TRADE, MK_MONEY), "$1");
    Port_PayDailyTax();
    ASSERT_EQ(Camp_TotalGold(), 0u);
    EXPECT_EQ(Text(PW_TRADE, MK_MONEY), "$0");
}

// The shipyard's own deals are not counted twice: a cannon bought after the tax costs its price
// from the gold that is left.
TEST_F(PanelGoldTest, AShipyardDealAfterTheTaxStartsFromTheGoldLeft) {
    flagship->pesos = 5000;
    OpenTrade();
    Port_PayDailyTax();
    const auto gold = static_cast<int32_t>(Camp_TotalGold());
    Activate(PW_BUY_SHIP, 40);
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
    EXPECT_EQ(std::stoull(Text(PW_PLUNDER, 17)), std::stoull(before) - taken);
    const uint32_t shown = gPlunderShare;
    EXPECT_EQ(shown, Plunder_ComputeShare());
}
}  // namespace
