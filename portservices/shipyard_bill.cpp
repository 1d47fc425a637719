/*
 * Bills the shipyard's arms trade, counting for each kind the difference between gYardArms and its
 * copy taken at opening. Open lays out one row per kind under the five headings and prints the
 * total. OK settles the four unit kinds one unit at a time against the quay and then the fleet,
 * settles munitions in cargo units, closes the bill and the trade panel, reopens a panel and
 * carries out any departure asked for. Cancel, which a close request also reaches, re-reads gold,
 * funds, load and arms from the world and restores the shipyard stock, so no deal survives.
 * Enter/Y and Escape/N act as the two buttons.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/music.h"
#include "engine/audio/sound_system.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "portservices/shipyard.h"
#include "portservices/shipyard_panels.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/port_kit.h"
#include "runtime/port_save_state.h"
#include "runtime/screen_state.h"
#include "runtime/towns.h"
#include "ships/player_fleet.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

namespace yard_bill {
// Headings take ids 10 to 14 and row cells start at 100, so ClearRows removes everything above 14.
enum BillId : int32_t { BL_OK = 1, BL_CANCEL = 2, BL_TOTAL = 9, BL_FIRST_HEADING = 10, BL_FIRST_ROW = 100 };
constexpr int32_t kBillHeadings = 5;
constexpr uint32_t kRowFont = 11u << kElementFontShift;
constexpr const char* kHeadings[kBillHeadings] = {"ARMES", "ACHATS", "VENTES", "PROFIT", "PRIX"};
// Indexed by kind; index 4 is kMunitions.
constexpr const char* kArmsNames[kArmsKinds] = {"Canons", "Mousquets", "Pistolets", "Grenades", "Munitions"};
constexpr size_t kMunitions = 4;
constexpr int32_t kEnterKey = 13;
constexpr int32_t kEscapeKey = 27;

// The bought and sold units of each kind since the panel opened (munitions in tons).
int64_t Difference(size_t kind) {
    const double d = static_cast<double>(gYardArms[kind]) - gYardArmsAtOpen[kind];
    return std::isfinite(d) ? static_cast<int64_t>(std::clamp(std::trunc(d), -1e9, 1e9)) : 0;
}

std::string Money(int64_t amount) {
    char text[32];
    std::snprintf(text, sizeof text, "$%lld", static_cast<long long>(amount));
    return text;
}

std::string Count(int64_t amount) { return std::to_string(amount); }

// The five columns' texts of a row.
std::array<std::string, kBillHeadings> RowTexts(size_t kind) {
    const int64_t v = Difference(kind);
    const double buy = gArmsBuyPrices[kind];
    const double sell = gArmsSellPrices[kind];
    return {kArmsNames[kind], v >= 1 ? Count(v) : ".", v < 0 ? Count(-v) : ".",
            v < 0 ? Money(static_cast<int64_t>(std::trunc(static_cast<double>(-v) * sell))) : ".",
            v >= 1 ? Money(static_cast<int64_t>(std::trunc(static_cast<double>(v) * buy))) : "."};
}

// The walk restarts after each destroy, since destroying changes the child list, and stops once a
// full pass finds nothing above the headings.
void ClearRows(UiElement* client) {
    bool removed = true;
    while (removed) {
        removed = false;
        UiElement* child = client->firstChild;
        for (int32_t i = 0; child && i < client->childCount; ++i, child = child->next) {
            if (child->id > BL_FIRST_HEADING + kBillHeadings - 1) {
                Ui_DestroyElement(child);
                removed = true;
                break;
            }
        }
    }
}

// Each cell takes its heading's height and left and right, stacked below it. A missing heading
// skips its column; a failed allocation stops every column.
void MakeRows(UiWindow* window) {
    UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
    if (!client) return;
    ClearRows(client);
    std::array<std::array<std::string, kBillHeadings>, kArmsKinds> texts;
    for (size_t k = 0; k < kArmsKinds; ++k) texts[k] = RowTexts(k);
    for (int32_t column = 0; column < kBillHeadings; ++column) {
        const UiElement* heading = Ui_FindWindowElement(window, BL_FIRST_HEADING + column);
        if (!heading) continue;
        const int32_t height = heading->rect.bottom - heading->rect.top + 1;
        int32_t top = heading->rect.bottom + 1;
        for (size_t k = 0; k < kArmsKinds; ++k) {
            UiElement* row = Ui_NewChild(client);
            if (!row) return;
            row->rect = {heading->rect.left, top, heading->rect.right, top + height - 1};
            // Only the name column is left uncentred horizontally.
            row->flags = kRowFont | EF_CENTRE_Y | (column == 0 ? 0u : static_cast<uint32_t>(EF_CENTRE_X));
            // The kind's id is shared by its cells in every column.
            row->id = BL_FIRST_ROW + static_cast<int32_t>(k);
            Port_SetElementHeapText(row, texts[k][static_cast<size_t>(column)].c_str());
            top += height;
        }
    }
}

// The total: purchases less sales, each kind's product truncated as the running sums go.
int64_t Total() {
    int64_t cost = 0;
    int64_t profit = 0;
    for (size_t k = 0; k < kArmsKinds; ++k) {
        const int64_t v = Difference(k);
        if (v >= 0)
            cost = static_cast<int64_t>(
                std::trunc(static_cast<double>(cost) + static_cast<double>(v) * gArmsBuyPrices[k]));
        else
            profit = static_cast<int64_t>(
                std::trunc(static_cast<double>(profit) + static_cast<double>(v) * gArmsSellPrices[k]));
    }
    return cost + profit;
}

// A positive total reads "PRIX TOTAL", a negative one "PROFIT TOTAL" without its sign, and zero
// leaves the text empty.
void Open(UiWindow* window) {
    Port_Block();
    window->flags |= static_cast<uint32_t>(UIEV_KEY);
    Port_SetText(window, BL_OK, "OK");
    Port_SetText(window, BL_CANCEL, "Annuler");
    for (int32_t n = 0; n < kBillHeadings; ++n) Port_SetText(window, BL_FIRST_HEADING + n, kHeadings[n]);
    MakeRows(window);
    const int64_t total = Total();
    char text[64] = "";
    if (total > 0) std::snprintf(text, sizeof text, "%s %s : $%lld", "PRIX", "TOTAL", static_cast<long long>(total));
    if (total < 0) std::snprintf(text, sizeof text, "%s %s : $%lld", "PROFIT", "TOTAL", static_cast<long long>(-total));
    Port_SetText(window, BL_TOTAL, text);
}

// Returns a reference, so callers raise or lower the quay count in place. Kinds above 2 all land
// on grenades, which is why munitions are settled apart.
uint32_t& QuayCount(size_t kind) {
    SpoilsPool& quay = gDockPool;
    switch (kind) {
        case 0: return quay.cannons;
        case 1: return quay.muskets;
        case 2: return quay.pistols;
        default: return quay.grenades;
    }
}

// Maps kinds onto ship fields just as QuayCount maps them onto the quay.
int32_t ShipCount(const ShipObject* ship, size_t kind) {
    switch (kind) {
        case 0: return ship->guns;
        case 1: return ship->muskets;
        case 2: return ship->pistols;
        default: return ship->grenades;
    }
}

void TakeOneFromShip(ShipObject* ship, size_t kind) {
    switch (kind) {
        case 0: Ship_RemoveGuns(ship, 1); break;
        case 1: Ship_RemoveMuskets(ship, 1); break;
        case 2: Ship_RemovePistols(ship, 1); break;
        default: Ship_RemoveGrenades(ship, 1); break;
    }
}

// One unit of the kind off the quay, or off the first ship holding one; false when none holds it.
bool DeliverOne(const std::vector<ShipObject*>& ships, size_t kind) {
    if (QuayCount(kind) > 0) {
        --QuayCount(kind);
        return true;
    }
    for (ShipObject* ship : ships) {
        if (ShipCount(ship, kind) <= 0) continue;
        TakeOneFromShip(ship, kind);
        return true;
    }
    return false;
}

// Each bought unit goes on the quay and into the prize court and is paid for at the buy price. A
// sale stops as soon as nothing holds the kind, so the player is paid only for delivered units.
// For example, v = -3 with one unit on the quay and one on a ship pays 2 × sell.
void SettleUnits(const std::vector<ShipObject*>& ships, size_t kind) {
    const int64_t v = Difference(kind);
    const float buy = gArmsBuyPrices[kind];
    const float sell = gArmsSellPrices[kind];
    for (int64_t n = 0; n < v; ++n) {
        // The cap keeps the quay count from wrapping to 0.
        if (QuayCount(kind) < UINT32_MAX) ++QuayCount(kind);
        if (int32_t* bought = PrizeCourt_ArmsBought(gPrizeCourt, kind)) PrizeCourt_AddCount(*bought, 1);
        Camp_SpendGold(buy);
        Yard_MoveTownFunds(buy);
    }
    for (int64_t n = 0; n < -v && DeliverOne(ships, kind); ++n) {
        Camp_AddGold(sell);
        Yard_MoveTownFunds(-double{sell});
    }
}

// Munitions go by cargo units: a ton at a time where a ton is held, never more than is still wanted.
int64_t DeliverMunitions(const std::vector<ShipObject*>& ships, int64_t wanted) {
    SpoilsPool& quay = gDockPool;
    const int64_t most = std::min<int64_t>(kLoadPerTon, wanted);
    const double onQuay = std::isfinite(quay.munitions) ? quay.munitions : 0.0;
    if (onQuay >= kLoadPerTon || (onQuay > 0 && onQuay >= static_cast<double>(wanted))) {
        quay.munitions = static_cast<float>(onQuay - static_cast<double>(most));
        return most;
    }
    for (ShipObject* ship : ships) {
        if (ship->munitions <= 0) continue;
        const int64_t m = std::min<int64_t>(ship->munitions, most);
        Ship_RemoveMunitions(ship, static_cast<int32_t>(m));
        return m;
    }
    return 0;
}

// The sale is paid once for what was delivered, so that the parts of a ton add up to its price.
void SettleMunitions(const std::vector<ShipObject*>& ships) {
    const int64_t tons = Difference(kMunitions);
    const float buy = gArmsBuyPrices[kMunitions];
    const float sell = gArmsSellPrices[kMunitions];
    for (int64_t n = 0; n < tons; ++n) {
        gDockPool.munitions += static_cast<float>(kLoadPerTon);
        gPrizeCourt.munitions += static_cast<float>(kLoadPerTon);
        Camp_SpendGold(buy);
        Yard_MoveTownFunds(buy);
    }
    int64_t delivered = 0;
    for (int64_t n = tons < 0 ? -tons * kLoadPerTon : 0; n > 0;) {
        const int64_t m = DeliverMunitions(ships, n);
        if (m <= 0) break;
        delivered += m;
        n -= m;
    }
    if (delivered == 0) return;
    const double paid = static_cast<double>(sell) * static_cast<double>(delivered) / kLoadPerTon;
    Camp_AddGold(static_cast<float>(paid));
    Yard_MoveTownFunds(-paid);
}

// Only the windows that exist get their handlers back.
void Rebind() {
    if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = Port_SideBarHandler;
    if (UiWindow* trade = Port_Window(PW_BUY_SHIP)) trade->handler = Yard_BuySellHandler;
    if (UiWindow* repair = Port_Window(PW_REPAIR_SHIP)) repair->handler = Yard_RepairHandler;
}

// Only departure activities continue. Sailing and battle need an empty quay, or the dock warning
// opens and the player stays. Otherwise the activity goes back to the shipyard and the leaving
// confirmation opens with its destination's arguments.
void LeaveIfAsked(const UiEvent* event) {
    const int32_t activity = gPortState.activity;
    if (activity != PORT_ACT_LEAVE_BATTLE && activity != PORT_ACT_LEAVE_MAP && activity != PORT_ACT_LEAVE_SAILING)
        return;
    if (activity != PORT_ACT_LEAVE_MAP && Spoils_CountAll(gDockPool) != 0) {
        Port_OpenCentred(Port_Window(PW_DOCK_WARNING));
        return;
    }
    gPortState.activity = PORT_ACT_SHIPYARD;
    Snd_StopAll();
    Port_Click(event);
    if (activity == PORT_ACT_LEAVE_MAP)
        Screen_OpenLeavingConfirm(1, 11, 0);
    else if (activity == PORT_ACT_LEAVE_SAILING)
        Screen_OpenLeavingConfirm(2, 8, 0);
    else
        Screen_OpenLeavingConfirm(4, 1, 0);
}

// All kinds are settled against one list of the fleet taken before any delivery. The trade panel
// is sent a close request first and closed only if that did not already close it.
void Confirm(const UiEvent* event) {
    Port_Click(event);
    std::vector<ShipObject*> ships;
    PlayerFleet_ForEach([&](ShipObject* ship) { ships.push_back(ship); });
    for (size_t kind = 0; kind < kMunitions; ++kind) SettleUnits(ships, kind);
    SettleMunitions(ships);
    // Ships bought at this visit enter the world with the list, as the panel's closing does.
    Yard_ClearFleetList(true);
    Ui_CloseWindow(event->window);
    gPortState.waitDays = 1;
    gSceneMode = 1;
    UiWindow* trade = Port_Window(PW_BUY_SHIP);
    if (trade) {
        Ui_SendEvent(trade, nullptr, UIEV_CLOSE_REQUEST);
        if (Ui_WindowExists(trade)) Ui_CloseWindow(trade);
    }
    Music_PlayPortTrack();
    // The repair panel is reopened instead of the active panel when gYardBackPending is set. The
    // flag is cleared either way, and WF_NO_HIT is lifted so the panel takes clicks again.
    UiWindow* panel = gYardBackPending ? Port_Window(PW_REPAIR_SHIP) : gActivePanel;
    gYardBackPending = 0;
    if (panel) {
        panel->flags &= ~WF_NO_HIT;
        Ui_OpenWindow(panel, PLACE_LAYOUT);
    }
    gActivePanel = panel;
    UiWindow* sideBar = Port_Window(PW_SIDE_BAR);
    if (sideBar) Ui_SetState2(Ui_FindWindowElement(sideBar, gPortState.activity));
    Rebind();
    Yard_RefreshArmsRows(trade);
    LeaveIfAsked(event);
}

// Nothing was settled, so world values are re-read. Gold is held at INT32_MAX, and arms are copied
// into both arrays so every Difference becomes 0. The town's shipyard stock is restored from its
// opening copy, then the trade panel's prices and rows are redrawn.
void Cancel(const UiEvent* event) {
    Port_Click(event);
    Ui_CloseWindow(event->window);
    UiWindow* trade = Port_Window(PW_BUY_SHIP);
    gActivePanel = trade;
    if (trade) trade->flags &= ~WF_NO_HIT;
    gPortState.activity = PORT_ACT_YARD_PURCHASES;
    gYardFunds = Yard_TownFunds();
    gYardGold = static_cast<int32_t>(std::min<uint32_t>(Camp_TotalGold(), INT32_MAX));
    Rebind();
    gYardLoad = Yard_CountLoad();
    gYardArms = gYardArmsAtOpen = Yard_CountArms();
    if (TownRecord* town = Yard_Town()) town->shipyardStock = gYardStockAtOpen;
    if (!trade) return;
    // Elements 65 upward, one per kind, show each kind's buy price.
    for (int32_t k = 0; k < kArmsKinds; ++k)
        Yard_SetNumber(trade, 65 + k, "$%d", Yard_ToInt(gArmsBuyPrices[static_cast<size_t>(k)]));
    Yard_FillArmsRows(trade);
    Yard_RefreshArmsRows(trade);
    Yard_SetWealthIcons(trade, 200, 201);
    Yard_ShowMoney(trade);
}

// A key stands for a click on its button.
int32_t KeyButton(int32_t key) {
    if (key == kEnterKey || key == 'Y' || key == 'y') return BL_OK;
    if (key == kEscapeKey || key == 'N' || key == 'n') return BL_CANCEL;
    return 0;
}
}  // namespace yard_bill

// A key uses KeyButton and shows the button pressed. A release uses the element's id, and only OK
// and CANCEL act on it. A close request counts as Cancel, so closing the bill undoes its trades.
// Only close requests return 1.
int Yard_BillHandler(UiEvent* event) {
    using namespace yard_bill;
    UiWindow* window = event->window;
    int32_t button = 0;
    if (event->code == UIEV_OPENED) {
        Open(window);
        return 0;
    }
    if (event->code == UIEV_KEY) {
        button = KeyButton(event->value);
        if (button) Ui_SetState2(Ui_FindWindowElement(window, button));
    } else if (event->code == UIEV_RELEASED && event->element) {
        button = event->element->id;
    } else if (event->code == UIEV_CLOSE_REQUEST) {
        button = BL_CANCEL;
    }
    if (button == BL_OK)
        Confirm(event);
    else if (button == BL_CANCEL)
        Cancel(event);
    return event->code == UIEV_CLOSE_REQUEST ? 1 : 0;
}
