#pragma once
// The market panel ("Trade") and its bill ("TradeBill"). Trades are provisional: the panel works
// on its visit record, and only the bill's "OK" moves gold, goods and the town's stock and cash.
#include <array>
#include <cstdint>

#include "runtime/goods.h"

struct ClipRect;
struct ShipObject;
struct UiElement;
struct UiEvent;
struct UiWindow;

constexpr int32_t kMarketRows = 6;
constexpr uint32_t kMarketLastScroll = kGoodCount - kMarketRows;
// Port bank entries: a picture per good, a slider track per good, and the hold gauge (the one the
// fleet panel draws).
constexpr uint16_t kMarketGoodsPictureEntry = 100;
constexpr uint16_t kMarketGoodsStripEntry = 101;
constexpr uint16_t kMarketGaugeEntry = 33;

enum MarketElement : int32_t {
    MK_BACKDROP = 5,
    MK_HIGHLIGHT = 6,
    MK_PICTURE = 10,
    MK_SCROLL_DOWN = 200,
    MK_SCROLL_UP = 201,
    MK_GAUGE = 300,
    MK_TOWN_NAME = 301,
    MK_GOOD_NAME = 302,
    MK_BUY_PRICE = 400,
    MK_TOWN_AMOUNT = 406,
    MK_SELL_PRICE = 412,
    MK_PLAYER_AMOUNT = 418,
    MK_HEADING_BUY = 500,
    MK_HEADING_TOWN = 501,
    MK_HEADING_FLEET = 502,
    MK_HEADING_SELL = 503,
    MK_TOWN_CASH = 602,
    MK_MONEY = 603,
    MK_SLIDER = 700,
    MK_SELL = 800,
    MK_BUY = 900,
    MK_WEALTH_ICON = 1000,
    MK_GOLD_ICON = 1001,
};

enum MarketBillElement : int32_t {
    MB_OK = 1,
    MB_CANCEL = 2,
    MB_TOTAL = 9,
    MB_CARGO = 10,
    MB_BOUGHT = 11,
    MB_SOLD = 12,
    MB_PROFIT = 13,
    MB_PRICE = 14,
    MB_FIRST_ROW = 100,
};

// One visit of the market, from its opening to the bill.
struct MarketVisit {
    std::array<float, kGoodCount> townAmount{};    // the town's stock as the market trades it
    std::array<float, kGoodCount> startAmount{};   // the player's whole tons at opening
    std::array<float, kGoodCount> playerAmount{};  // the player's tons now
    std::array<float, kGoodCount> quayAmount{};
    std::array<float, kGoodCount> fleetAmount{};
    std::array<int32_t, kGoodCount> rowValue{};      // the player's tons as the good's slider shows them
    std::array<int32_t, kGoodCount> rowPositions{};  // the slider's positions: player's + town's tons + 1
    std::array<UiElement*, kMarketRows> rowSliders{};
    int32_t quayBoats = 0;
    int32_t quayCannons = 0;
    int32_t quayMuskets = 0;
    int32_t quayPistols = 0;
    int32_t quayGrenades = 0;
    int32_t quayMunitions = 0;  // 1/2048 ton
    uint32_t capacity = 0;      // 1/2048 ton
    uint32_t money = 0;
    uint32_t townCash = 0;
    uint32_t scroll = 0;
    uint32_t load = 0;  // 1/2048 ton
    uint32_t fullReported = 0;
    UiWindow* window = nullptr;  // the market's window, which the bill closes or gives back
};
extern MarketVisit gMarketVisit;

int Market_TradeHandler(UiEvent* event);
int Market_BillHandler(UiEvent* event);
// Whether some good's holding differs from the opening's: the bill must be settled first.
bool Market_HasChanges();
// The port leaves and destroys the market's window: its visit ends unbilled, so that nothing of it
// (its window, its sliders, its trades) reaches the next port, a loaded one included.
void Market_EndVisit();
// The current town's buying and selling price of a good; 0 off a town.
void Market_ComputePrice(int32_t good);
// The visit's money, which counts the trades not yet billed, shows what is left after a day in
// port took `taken` pesos.
void Market_GoldTaken(UiWindow* panel, uint32_t taken);

// The opening's count of the player's holdings (quay and fleet, whole tons of each counted).
void Market_CountHoldings();
// The fleet's hold capacity and the load of the fleet and the quay, in 1/2048 ton.
void Market_CountCapacityAndLoad();
void Market_InitQuantities(UiEvent* event);
void Market_RefreshTotals(UiEvent* event, int32_t unused);
// The four texts of a visible row.
void Market_ShowRow(UiWindow* window, int32_t row);
void Market_ShowMoney(UiWindow* window);
void Market_DrawHoldGauge(UiElement* element, const ClipRect* clip, const ClipRect* rect);
// The first ship of the fleet holding the most of the good; null when none holds any.
ShipObject* Market_MostHoldingShip(ShipObject* leader, uint8_t good);
// A whole number from a float, toward zero; 0 for NaN, held within the 32-bit range.
double Market_Whole(double value);
