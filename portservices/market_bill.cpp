// The market's bill: the goods bought and sold in the visit, their prices and the total. "OK"
// settles them with the world; "Annuler" undoes every provisional trade.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "economy/market_prices.h"
#include "engine/audio/music.h"
#include "engine/audio/sound_system.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "portservices/market.h"
#include "portservices/service_elements.h"
#include "portservices/yard_trade_panel.h"
#include "runtime/campaign.h"
#include "runtime/port_kit.h"
#include "runtime/port_save_state.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "ships/player_fleet.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

namespace {
// Key codes are compared after PressByKey has passed the event's value through toupper, so only 13
// and 27 need a constant here.
constexpr int32_t kEnterKey = 13;
constexpr int32_t kEscapeKey = 27;
// A font index is packed into element flags by shifting it by kElementFontShift; the cargo names
// use one font and every figure column uses the other.
constexpr uint32_t kNameFont = 3u << kElementFontShift;
constexpr uint32_t kFigureFont = 11u << kElementFontShift;
// This is the smallest row height; AddColumn uses it whenever a cell's text is shorter.
constexpr int32_t kLineHeight = 14;

// Returns null when currentTown is outside the towns table. Every caller then skips the town's
// cash, wealth and stock, but the player's side is still settled.
TownRecord* BillTown() {
    const int32_t place = gCampaign.currentTown;
    return place >= 0 && place < kTownCount ? &gTowns[static_cast<size_t>(place)] : nullptr;
}

// Whole tons bought (above 0) or sold (below 0) of a good in the visit.
double GoodDifference(size_t good) {
    const MarketVisit& v = gMarketVisit;
    return static_cast<double>(v.playerAmount[good]) - static_cast<double>(v.startAmount[good]);
}

// While the bill is open, the root window and the active panel get no handler and so ignore
// events; Unblock gives them back.
void Block() {
    if (gScreenRootWindow) gScreenRootWindow->handler = nullptr;
    if (gActivePanel) gActivePanel->handler = nullptr;
}

// Only the market window and the active panel that still exist and have no handler get one, so a
// handler set meanwhile is kept.
void Unblock() {
    if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = Port_SideBarHandler;
    for (UiWindow* panel : {gMarketVisit.window, gActivePanel})
        if (panel && Ui_WindowExists(panel) && !panel->handler) panel->handler = Port_PanelHandler(panel);
}

// Only amounts above 1 take the plural, so exactly 1 ton reads "1 Tonne(s)".
const char* TonsWord(double tons) { return tons > 1 ? "Tonnes" : "Tonne(s)"; }

// Anything under a ton, negatives included, shows as "." (an empty cell); otherwise the tons are
// cut to an int, so 2.9 gives "2 Tonnes".
std::string TonsText(double tons) {
    if (tons < 1) return ".";
    char text[32];
    std::snprintf(text, sizeof text, "%d %s", static_cast<int32_t>(tons), TonsWord(tons));
    return text;
}

// Market_Whole truncates and clamps before the int cast, so the cast stays in range.
std::string MoneyText(double amount) {
    char text[32];
    std::snprintf(text, sizeof text, "$%d", static_cast<int32_t>(Market_Whole(amount)));
    return text;
}

// q is whole tons toward zero. MB_BOUGHT passes q as it is and relies on TonsText's "." for sales,
// and the default is the MB_PRICE column. For example, q = 3 at a buy price of 12 gives "$36"; q =
// -2 at a sell price of 8 gives "2 Tonnes" under VENTES and "$16" under PROFIT.
std::string CellText(int32_t column, size_t good) {
    const double q = Market_Whole(GoodDifference(good));
    switch (column) {
        case MB_CARGO: return gGoodShortNames[good];
        case MB_BOUGHT: return TonsText(q);
        case MB_SOLD: return q < 0 ? TonsText(-q) : ".";
        case MB_PROFIT: return q < 0 ? MoneyText(-q * Market_Whole(gMarketSellPrices[good])) : ".";
        default: return q > 0 ? MoneyText(q * Market_Whole(gMarketBuyPrices[good])) : ".";
    }
}

// Cells with ids above MB_PRICE (left from an earlier opening) are gathered first and destroyed
// afterwards, so destroying does not cut the sibling walk; headings and buttons (ids up to 14)
// stay.
void DestroyRows(UiElement* client) {
    std::vector<UiElement*> rows;
    UiElement* child = client->firstChild;
    for (int32_t n = 0; n < client->childCount && child; ++n, child = child->next)
        if (child->id > MB_PRICE) rows.push_back(child);
    for (UiElement* row : rows) Ui_DestroyElement(row);
}

// A column without a heading is skipped. Cells stack from one pixel below the heading, take its
// left and right, and share the id MB_FIRST_ROW + good across columns. The first failed allocation
// leaves the column partial.
void AddColumn(UiWindow* window, UiElement* client, int32_t column) {
    const UiElement* heading = Ui_FindWindowElement(window, column);
    if (!heading) return;
    int32_t top = heading->rect.bottom + 1;
    for (size_t good = 0; good < kGoodCount; ++good) {
        UiElement* cell = Ui_NewChild(client);
        if (!cell) return;
        cell->id = MB_FIRST_ROW + static_cast<int32_t>(good);
        // Names are centred only vertically; figures are centred both ways.
        cell->flags = column == MB_CARGO ? (kNameFont | EF_CENTRE_Y) : (kFigureFont | EF_CENTRE_X | EF_CENTRE_Y);
        Port_SetElementHeapText(cell, CellText(column, good).c_str());
        // For example, a text height of 10 gives a height of 14, so the cell spans top to top+13
        // and the next cell starts at top+14.
        const int32_t height = std::max(Ui_ElementTextHeight(cell), kLineHeight);
        cell->rect = {heading->rect.left, top, heading->rect.right, top + height - 1};
        top += height;
    }
}

// Bought goods cost their buy price, sold ones earn their sell price; each sum whole at each good.
double BillTotal() {
    double cost = 0;
    double profit = 0;
    for (size_t good = 0; good < kGoodCount; ++good) {
        const double d = GoodDifference(good);
        if (d > 0)
            cost = Market_Whole(cost + d * gMarketBuyPrices[good]);
        else
            profit = Market_Whole(profit + d * gMarketSellPrices[good]);
    }
    return cost + profit;
}

// A positive total reads "PRIX TOTAL", a negative one "PROFIT TOTAL" with its sign dropped, and
// zero leaves the text empty.
void ShowTotal(UiWindow* window) {
    const double total = BillTotal();
    char text[64] = "";
    if (total != 0)
        std::snprintf(text, sizeof text, "%s %s : $%d", total > 0 ? "PRIX" : "PROFIT", "TOTAL",
                      static_cast<int32_t>(std::abs(total)));
    Port_SetText(window, MB_TOTAL, text);
}

// The other windows are blocked before the rows are rebuilt. The old cells are destroyed first, so
// reopening the bill does not stack a second set of rows.
void OpenBill(UiEvent* event) {
    UiWindow* window = event->window;
    window->flags |= static_cast<uint32_t>(UIEV_KEY);
    Block();
    const struct {
        int32_t id;
        const char* text;
    } labels[] = {{MB_OK, "OK"},       {MB_CANCEL, "Annuler"}, {MB_CARGO, "CARGAISON"}, {MB_BOUGHT, "ACHATS"},
                  {MB_SOLD, "VENTES"}, {MB_PROFIT, "PROFIT"},  {MB_PRICE, "PRIX"}};
    for (const auto& label : labels) Port_SetText(window, label.id, label.text);
    if (UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT)) {
        DestroyRows(client);
        // Ids 10 to 14 are the five headings named above, one column each.
        for (int32_t column = MB_CARGO; column <= MB_PRICE; ++column) AddColumn(window, client, column);
    }
    ShowTotal(window);
}

// A delivery earns the player its tons at the sell price, and costs the town as much.
void PayGoods(size_t good, double tons) {
    const double gold = tons * gMarketSellPrices[good];
    Camp_AddGold(static_cast<float>(gold));
    if (TownRecord* town = BillTown()) {
        town->marketCash = static_cast<int32_t>(Market_Whole(static_cast<double>(town->marketCash) - gold));
        town->wealth = static_cast<float>(static_cast<double>(town->wealth) - gold);
    }
}

// The cargo leaves the ship before the payment is made, one call per delivery.
void Deliver(ShipObject* ship, size_t good, double tons) {
    Ship_RemoveCargo(ship, static_cast<uint32_t>(good), static_cast<float>(tons));
    PayGoods(good, tons);
}

// The ships give a ton at a time, the ship holding most first, then the quay; no delivery is
// larger than what is left to deliver. Every step delivers a ton or empties a ship, so the steps
// are bounded by the tons and the ships.
double DeliverFromShips(size_t good, double left, bool wholeRestAtOnce) {
    int32_t ships = 0;
    PlayerFleet_ForEach([&ships](ShipObject*) { ++ships; });
    for (double step = 0; left > 0 && step <= left + ships + 1; ++step) {
        ShipObject* ship = Market_MostHoldingShip(nullptr, static_cast<uint8_t>(good));
        if (!ship) break;
        // The chosen ship is re-read at every step, since each delivery changes which ship holds
        // the most.
        const double holds = ship->cargo[good];
        if (wholeRestAtOnce && holds >= left) {
            Deliver(ship, good, left);
            return 0;
        }
        const double given = std::min({holds, 1.0, left});
        Deliver(ship, good, given);
        left -= given;
    }
    return left;
}

// This runs only while the quay holds at least a whole ton. For example, with left 1.5 and 2 on
// the quay, it gives 1 and then 0.5, leaving 0.5 on the quay. A remainder the quay cannot cover
// ends the loop unpaid.
void DeliverFromQuay(size_t good, double left) {
    for (double step = 0; left > 0 && gDockPool.goods[good] >= 1 && step <= left; ++step) {
        const double given = std::min(1.0, left);
        gDockPool.goods[good] = static_cast<float>(gDockPool.goods[good] - given);
        PayGoods(good, given);
        left -= given;
    }
}

// The source is chosen from the opening's counts. The quay is used alone if it covers the sale,
// otherwise the fleet if it covers it, otherwise the ships first and then the quay for what is
// left. For example, selling 5 with 3 on the quay and 4 in the fleet takes 4 from the ships and 1
// from the quay.
void Sell(size_t good, double tons) {
    const MarketVisit& v = gMarketVisit;
    if (tons <= v.quayAmount[good]) {
        gDockPool.goods[good] = static_cast<float>(gDockPool.goods[good] - tons);
        PayGoods(good, tons);
    } else if (tons <= v.fleetAmount[good]) {
        DeliverFromShips(good, tons, true);
    } else {
        DeliverFromQuay(good, DeliverFromShips(good, tons, false));
    }
}

// Bought goods are put on the quay and also added to gPrizeCourt; the town gains the same cost the
// player spends.
void Buy(size_t good, double tons) {
    const double cost = tons * gMarketBuyPrices[good];
    gDockPool.goods[good] = static_cast<float>(gDockPool.goods[good] + tons);
    gPrizeCourt.goods[good] = static_cast<float>(gPrizeCourt.goods[good] + tons);
    Camp_SpendGold(static_cast<float>(cost));
    if (TownRecord* town = BillTown()) {
        town->marketCash = static_cast<int32_t>(Market_Whole(static_cast<double>(town->marketCash) + cost));
        town->wealth = static_cast<float>(static_cast<double>(town->wealth) + cost);
    }
}

// The side-bar item whose id equals the current activity is the one marked.
void SelectActivityItem() {
    UiWindow* sideBar = Port_Window(PW_SIDE_BAR);
    if (!sideBar) return;
    Port_ClearMenuSelection(sideBar);
    if (UiElement* item = Ui_FindWindowElement(sideBar, gPortState.activity)) Ui_SetState2(item);
}

// Sailing and battle pass true, so a quay holding anything only opens the dock warning and the
// departure waits; the sea map does not check the quay.
void LeaveFor(const UiEvent* event, uint32_t screen, bool quayMustBeEmpty) {
    if (quayMustBeEmpty && Spoils_CountAll(gDockPool) != 0) {
        Port_OpenCentred(Port_Window(PW_DOCK_WARNING));
        return;
    }
    gPortState.activity = PORT_ACT_MARKET;
    Snd_StopAll();
    Port_Click(event);
    gNextScreenInit = Screen_InitRoutine(screen);
    Screen_FadeToBlack();
}

void ConfirmTradeBill(UiEvent* event) {
    MarketVisit& v = gMarketVisit;
    Port_Click(event);
    for (size_t good = 0; good < kGoodCount; ++good) {
        const double d = std::floor(GoodDifference(good));
        if (d > 0) Buy(good, d);
        if (d < 0) Sell(good, -d);
    }
    v.playerAmount.fill(0);
    v.startAmount.fill(0);
    Ui_CloseWindow(event->window);
    gPortState.waitDays = 1;
    gSceneMode = 1;
    if (v.window && Ui_WindowExists(v.window)) Ui_CloseWindow(v.window);
    Music_PlayPortTrack();
    if (gActivePanel) Ui_OpenWindow(gActivePanel, PLACE_LAYOUT);
    SelectActivityItem();
    Unblock();
    // A departure chosen before the bill opened is carried out only now that the trades are
    // settled.
    switch (gPortState.activity) {
        case PORT_ACT_LEAVE_SAILING: LeaveFor(event, SCREEN_SAILING, true); break;
        case PORT_ACT_LEAVE_MAP: LeaveFor(event, SCREEN_SEA_MAP, false); break;
        case PORT_ACT_LEAVE_BATTLE: LeaveFor(event, SCREEN_BATTLE, true); break;
        default: break;
    }
    Snd_StopAll();
    // The town's stock is replaced wholesale by the visit's, last of all; off a town nothing is
    // written.
    if (TownRecord* town = BillTown()) town->stock = v.townAmount;
}

// Nothing in the world was changed, so cancelling re-reads holdings, town stock, cash and gold
// into the visit and redraws the market, discarding the provisional trades. If the market window
// is gone, the reload still happens but nothing is redrawn.
void CancelTradeBill(UiEvent* event) {
    MarketVisit& v = gMarketVisit;
    Port_Click(event);
    Ui_CloseWindow(event->window);
    gActivePanel = v.window;
    gPortState.activity = PORT_ACT_MARKET;
    Unblock();
    Market_CountHoldings();
    const TownRecord* town = BillTown();
    for (size_t good = 0; good < kGoodCount; ++good) v.townAmount[good] = town ? town->stock[good] : 0.0f;
    // A negative marketCash is held at 0, since townCash is unsigned.
    v.townCash = town ? static_cast<uint32_t>(std::max(town->marketCash, 0)) : 0;
    v.money = Camp_TotalGold();
    UiWindow* market = v.window;
    if (!market || !Ui_WindowExists(market)) return;
    for (int32_t row = 0; row < kMarketRows; ++row) Market_ShowRow(market, row);
    Market_ShowMoney(market);
    Market_CountCapacityAndLoad();
    // Market_InitQuantities gets an event that carries only the market window.
    UiEvent refresh;
    refresh.window = market;
    Market_InitQuantities(&refresh);
    Yard_SetWealthIcons(market, MK_WEALTH_ICON, MK_GOLD_ICON);
}

// A copy of the key event, turned into a release on the chosen button, reaches confirm or cancel
// just as a click would; the button is also shown pressed. Other keys do nothing.
void PressByKey(UiEvent* event) {
    const int32_t key = std::toupper(event->value);
    int32_t id = 0;
    if (key == kEnterKey || key == 'Y') id = MB_OK;
    if (key == kEscapeKey || key == 'N') id = MB_CANCEL;
    if (id == 0) return;
    UiElement* button = Ui_FindWindowElement(event->window, id);
    if (button) Ui_SetState2(button);
    UiEvent press = *event;
    press.code = UIEV_RELEASED;
    press.element = button;
    if (id == MB_OK)
        ConfirmTradeBill(&press);
    else
        CancelTradeBill(&press);
}

}  // namespace

// Returns 1 for keys and close requests and 0 otherwise. A close request only stops sound and
// restores handlers, without settling or reloading the visit. Only one of the two release checks
// can match, since an element has one id.
int Market_BillHandler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: OpenBill(event); return 0;
        case UIEV_KEY: PressByKey(event); return 1;
        case UIEV_RELEASED:
            if (Service_Released(event, MB_OK)) ConfirmTradeBill(event);
            if (Service_Released(event, MB_CANCEL)) CancelTradeBill(event);
            return 0;
        case UIEV_CLOSE_REQUEST:
            Snd_StopAll();
            Unblock();
            return 1;
        default: return 0;
    }
}
