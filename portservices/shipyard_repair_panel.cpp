/*
 * Drives the shipyard's repair window. It lists the player's ships, lets the player pick rigging,
 * hull or whole-ship repair for each ship, and turns the picks into paid orders or into immediate
 * repairs. Each pick is stored in gRepairEstimates at the ship's slot, in the order
 * PlayerFleet_ForEach visits the fleet. Order copies the picks into gRepairOrders, while
 * gPortState.repairDays counts the yard's busy days, with -1 meaning no repair is running.
 * Yard_ShowRepairDays and Yard_ApplyRepairOrders show the remaining days and finish the orders.
 * The pending-repairs notice detaches the repair and trade handlers until the player dismisses it.
 */
#include <algorithm>
#include <cstdio>

#include "engine/audio/music.h"
#include "engine/audio/sound_system.h"
#include "engine/core/flags.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "portservices/market.h"
#include "portservices/service_elements.h"
#include "portservices/shipyard.h"
#include "portservices/shipyard_panels.h"
#include "runtime/campaign.h"
#include "runtime/port_kit.h"
#include "runtime/port_save_state.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/player_fleet.h"
#include "ships/ship_object.h"
#include "ships/ship_refit.h"
#include "ships/ship_stores.h"
#include "ships/ship_view_picture.h"

namespace yard_repair {
// Element ids inside the repair window. The four captions take ids RP_FIRST_CAPTION to
// RP_FIRST_CAPTION + 3.
enum RepairId : int32_t {
    RP_TRADE = 1,
    RP_DAYS = 2,
    RP_ORDER = 5,
    RP_RIGGING = 6,
    RP_HULL = 7,
    RP_WHOLE = 8,
    RP_RIGGING_COST = 16,
    RP_HULL_COST = 17,
    RP_TOTAL = 18,
    RP_NAME = 19,
    RP_NEXT = 20,
    RP_PREVIOUS = 21,
    RP_GOLD = 22,
    RP_TURN_BACK = 23,
    RP_TURN_ON = 24,
    RP_PICTURE = 25,
    RP_GOLD_ICON = 26,
    RP_FIRST_CAPTION = 300,
};
constexpr const char* kNone = "Aucun";
constexpr const char* kNoPrice = "Pas de prix";
constexpr const char* kDays = "Jours";
constexpr const char* kPending = "Le chantier naval n'a pas termin\xE9 les r\xE9parations de vos navires.";
constexpr const char* kNoCashClip = "gfx/ad/qm/nocash.smk";
// The ship view angle is a uint8_t, so a quarter turn is 64 of its 256 steps and the sum wraps
// around.
constexpr uint8_t kQuarterTurn = 64;
// If any ship's condition is at or below this, Open asks for an advisor clip.
constexpr uint8_t kBadlyDamaged = 128;

// Any currentTown at or past kTownCount counts as a beach: repairs carry no price and the trade
// button is disabled.
bool AtBeach() { return gCampaign.currentTown >= kTownCount; }
// Only -1 counts as idle. ToggleOne and ToggleWhole are refused for any other value, including 0.
bool NoRepairRuns() { return gPortState.repairDays == -1; }

// The town refuses the player: a town record at attitude level 0.
bool Refused() {
    const int32_t place = gCampaign.currentTown;
    return place >= 0 && place < kTownCount && !Flags_Any(FLAG_AT_BEACH) &&
           Town_GetAttitudeLevel(static_cast<uint8_t>(place)) == 0;
}

bool On(UiWindow* window, int32_t id) {
    const UiElement* element = Service_Find(window, id);
    return element && (element->flags & EF_STATE2);
}
void Toggle(UiWindow* window, int32_t id, bool on) {
    if (on)
        Ui_SetState2(Service_Find(window, id));
    else
        Ui_ClearState2(Service_Find(window, id));
}
void SetCost(UiWindow* window, int32_t id, double cost) {
    char text[48];
    std::snprintf(text, sizeof text, "$%.0f", cost);
    Service_SetText(window, id, text);
}

size_t Slots() { return std::min<size_t>(gYardFleet.size(), kYardFleetSlots); }
ShipObject* Shown() { return gYardRepairSel < Slots() ? gYardFleet[gYardRepairSel].Ship() : nullptr; }
// Clamps the index to the last slot, so this always yields a valid reference even when Shown()
// returns null.
YardRepairChoice& ShownChoice() { return gRepairEstimates[std::min<size_t>(gYardRepairSel, kYardFleetSlots - 1)]; }

// Each fleet ship becomes an entry priced at its sale value, and its hold adds holdCapacity *
// kLoadPerTon to gYardCapacity. The running sum is clamped to 0..UINT32_MAX, so a large fleet
// saturates instead of wrapping.
void RebuildFleet() {
    Yard_ClearFleetList(false);
    gYardCapacity = 0;
    PlayerFleet_ForEach([](ShipObject* ship) {
        const ObjRef ref = Obj_MakeRef(&ship->header);
        gYardFleet.push_back({ref, ref, Yard_ShipSaleValue(ship)});
        Ship_RecomputeLoad(ship);
        const int64_t hold = int64_t{gTuning.holdCapacity[Ship_ClassRow(ship)]} * kLoadPerTon;
        gYardCapacity = static_cast<uint32_t>(std::clamp<int64_t>(int64_t{gYardCapacity} + hold, 0, UINT32_MAX));
    });
}

void ClearChoices() { gRepairEstimates.fill(YardRepairChoice{}); }

void ShowGold(UiWindow* window) { Yard_SetNumber(window, RP_GOLD, "$%d", Camp_TotalGold()); }

// Sums the days over every slot. With no days, the RP_DAYS text keeps whatever it showed before.
void ShowDaysLine(UiWindow* window) {
    int64_t days = 0;
    for (const YardRepairChoice& choice : gRepairEstimates) days += choice.riggingDays + choice.hullDays;
    if (days == 0) return;
    char text[32];
    std::snprintf(text, sizeof text, "%lld %s", static_cast<long long>(days), kDays);
    Service_SetText(window, RP_DAYS, text);
}

// The repair toggles are switched off both when orders lock the controls and when the controls are
// unlocked again.
void EnableShipControls(UiWindow* window, bool on) {
    for (int32_t id : {RP_NEXT, RP_PREVIOUS, RP_TRADE, RP_ORDER}) Yard_Enable(window, id, on);
    for (int32_t id : {RP_WHOLE, RP_RIGGING, RP_HULL}) {
        Toggle(window, id, false);
        Yard_Enable(window, id, on);
    }
}

void ClearCostTexts(UiWindow* window) {
    for (int32_t id : {RP_RIGGING_COST, RP_HULL_COST, RP_TOTAL, RP_DAYS}) Service_SetText(window, id, kNone);
}

void MaybeAskRepairClip() {
    bool damaged = false;
    PlayerFleet_ForEach([&](ShipObject* ship) { damaged = damaged || ship->condition <= kBadlyDamaged; });
    if (damaged) Advisor_RequestClip("gfx/ad/sm/smrep.smk", false, false, nullptr, 0);
}

// With the logbook open, the panel reacts only to a refusing town, handing the screen to the
// picture window. Otherwise it returns without setting anything up.
void Open(UiWindow* window) {
    UiWindow* sideBar = Port_Window(PW_SIDE_BAR);
    if (Flags_Any(FLAG_LOGBOOK_OPEN)) {
        if (!Refused()) return;
        UiWindow* picture = Port_Window(PW_PICTURE);
        if (picture) Ui_OpenWindow(picture, PLACE_LAYOUT);
        gActivePanel = picture;
        Port_ClearMenuSelection(sideBar);
        return;
    }
    if (AtBeach()) Yard_Enable(window, RP_TRADE, false);
    Port_ClearMenuSelection(sideBar);
    Ui_SetState2(Service_Find(sideBar, 10));
    gYardFunds = Yard_TownFunds();
    gPortState.activity = PORT_ACT_SHIPYARD;
    gYardRepairSel = gYardFleetSel = gYardOfferSel = 0;
    const char* captions[] = {"Co\xFBt", "", "Butin", kDays};
    for (int32_t n = 0; n < 4; ++n) Service_SetText(window, RP_FIRST_CAPTION + n, captions[n]);
    Yard_ArmsPrices();
    RebuildFleet();
    Service_SetText(window, RP_RIGGING, "REPARER LES VOILES");
    Service_SetText(window, RP_HULL, "REP. COQUE, CARENER");
    Service_SetText(window, RP_WHOLE, "REP. TOUT LE NAVIRE");
    Service_SetText(window, RP_TRADE, AtBeach() ? "" : "ACHETER/VENDRE");
    ShipObject* first = gYardFleet.empty() ? nullptr : gYardFleet.front().Ship();
    Port_SetText(window, RP_NAME, first ? first->name.data() : "");
    for (int32_t id : {RP_DAYS, RP_RIGGING_COST, RP_HULL_COST, RP_TOTAL}) Service_SetText(window, id, kNone);
    ShowGold(window);
    // If the yard has any ship in its stock rows, from kYardStockFirstShip up to
    // kYardStockFirstArm, an advisor clip is requested.
    if (const TownRecord* town = Yard_Town()) {
        int32_t ships = 0;
        for (int row = kYardStockFirstShip; row < kYardStockFirstArm; ++row)
            ships += town->shipyardStock[static_cast<size_t>(row)];
        if (ships != 0) Advisor_RequestClip("gfx/ad/sm/smshpsale.smk", false, false, nullptr, 0);
    }
    gShipViewShip = first ? Obj_MakeRef(&first->header) : ObjRef{};
    Ui_InstallDrawFn(Service_Find(window, RP_PICTURE), Pillage_DrawShipDamage);
    Yard_SetWealthIcons(window, -1, RP_GOLD_ICON);
    // A repairDays above 0 means orders are still running, so the pending notice takes over. A
    // value of 0 or -1 only checks the fleet for badly damaged ships.
    if (Refused())
        Port_OpenCentred(Port_Window(PW_NO_TRADE));
    else if (gPortState.repairDays <= 0)
        MaybeAskRepairClip();
    else
        Port_OpenCentred(Port_Window(PW_REPAIRS_PENDING));
    ClearChoices();
    for (int32_t id : {RP_RIGGING, RP_HULL, RP_WHOLE}) Toggle(window, id, false);
}

// In a town, the cost texts and toggles follow the stored costs. At a beach, costs carry no price,
// so the toggles follow the stored days instead.
void ShowShip(const UiEvent* event, UiWindow* window) {
    ShipObject* ship = Shown();
    Port_SetText(window, RP_NAME, ship ? ship->name.data() : "");
    const YardRepairChoice& choice = ShownChoice();
    if (!AtBeach()) {
        const bool rigging = choice.riggingCost != 0;
        const bool hull = choice.hullCost != 0;
        rigging ? SetCost(window, RP_RIGGING_COST, choice.riggingCost)
                : Service_SetText(window, RP_RIGGING_COST, kNone);
        hull ? SetCost(window, RP_HULL_COST, choice.hullCost) : Service_SetText(window, RP_HULL_COST, kNone);
        rigging&& hull ? SetCost(window, RP_TOTAL, choice.riggingCost + choice.hullCost)
                       : Service_SetText(window, RP_TOTAL, kNone);
        Toggle(window, RP_RIGGING, rigging);
        Toggle(window, RP_HULL, hull);
        Toggle(window, RP_WHOLE, rigging && hull);
    } else {
        for (int32_t id : {RP_RIGGING_COST, RP_HULL_COST, RP_TOTAL}) Service_SetText(window, id, kNone);
        Toggle(window, RP_RIGGING, choice.riggingDays != 0);
        Toggle(window, RP_HULL, choice.hullDays != 0);
        Toggle(window, RP_WHOLE, choice.riggingDays != 0 && choice.hullDays != 0);
    }
    gShipViewShip = ship ? Obj_MakeRef(&ship->header) : ObjRef{};
    Port_Click(event, 1);
}

// Stops at both ends without wrapping. An ignored press redraws nothing and plays no click.
void Browse(const UiEvent* event, UiWindow* window, bool forward) {
    const size_t slots = Slots();
    if (forward && gYardRepairSel + 1 < slots)
        ++gYardRepairSel;
    else if (!forward && gYardRepairSel > 0)
        --gYardRepairSel;
    else
        return;
    ShowShip(event, window);
}

// The rigging (6) or the hull (7) alone for the shown ship.
void ToggleOne(const UiEvent* event, UiWindow* window, bool rigging) {
    // A ship holds at most one single-part pick: the other part's cost and days are zeroed before
    // the toggle flips, whatever its new state.
    YardRepairChoice& choice = ShownChoice();
    const int32_t own = rigging ? RP_RIGGING : RP_HULL;
    const int32_t other = rigging ? RP_HULL : RP_RIGGING;
    const int32_t ownCost = rigging ? RP_RIGGING_COST : RP_HULL_COST;
    const int32_t otherCost = rigging ? RP_HULL_COST : RP_RIGGING_COST;
    double& cost = rigging ? choice.riggingCost : choice.hullCost;
    uint8_t& days = rigging ? choice.riggingDays : choice.hullDays;
    (rigging ? choice.hullCost : choice.riggingCost) = 0;
    (rigging ? choice.hullDays : choice.riggingDays) = 0;
    Port_Click(event, 0);
    // The new state is the inverse of the element's current one. The whole-ship toggle and the
    // total are cleared either way.
    const bool on = !On(window, own);
    Toggle(window, own, on);
    const RepairEstimate estimate = rigging ? Yard_RiggingEstimate(Shown()) : Yard_CareenEstimate(Shown());
    Toggle(window, RP_WHOLE, false);
    Service_SetText(window, RP_TOTAL, kNone);
    if (!on) {
        Service_SetText(window, ownCost, kNone);
        cost = 0;
        days = 0;
        return;
    }
    Toggle(window, other, false);
    Service_SetText(window, otherCost, kNone);
    // Example: turning the rigging on clears the hull toggle and its text, shows the rigging
    // estimate (or kNoPrice at a beach), and stores its cost and days with the shown slot as
    // fleetIndex.
    AtBeach() ? Service_SetText(window, ownCost, kNoPrice) : SetCost(window, ownCost, estimate.cost);
    choice.fleetIndex = static_cast<int32_t>(gYardRepairSel);
    cost = estimate.cost;
    days = estimate.days;
}

// Turning the whole ship on also turns both part toggles on and stores both estimates from
// Yard_ComputeRepairCosts. Turning it off keeps only fleetIndex.
void ToggleWhole(const UiEvent* event, UiWindow* window) {
    YardRepairChoice& choice = ShownChoice();
    Port_Click(event, 0);
    const bool on = !On(window, RP_WHOLE);
    Toggle(window, RP_WHOLE, on);
    const RepairCosts costs = Yard_ComputeRepairCosts(Shown());
    Toggle(window, RP_RIGGING, on);
    Toggle(window, RP_HULL, on);
    if (!on) {
        for (int32_t id : {RP_RIGGING_COST, RP_HULL_COST, RP_TOTAL}) Service_SetText(window, id, kNone);
        choice = {choice.fleetIndex, 0, 0, 0, 0};
        return;
    }
    if (AtBeach()) {
        for (int32_t id : {RP_RIGGING_COST, RP_HULL_COST, RP_TOTAL}) Service_SetText(window, id, kNoPrice);
    } else {
        SetCost(window, RP_RIGGING_COST, costs.rigging.cost);
        SetCost(window, RP_HULL_COST, costs.hull.cost);
        SetCost(window, RP_TOTAL, costs.rigging.cost + costs.hull.cost);
    }
    choice = {static_cast<int32_t>(gYardRepairSel), costs.rigging.cost, costs.hull.cost, costs.rigging.days,
              costs.hull.days};
}

// Ships come in PlayerFleet_ForEach order, the same order RebuildFleet uses, so index i here
// matches slot i of the estimates.
std::vector<ShipObject*> FleetShips() {
    std::vector<ShipObject*> ships;
    PlayerFleet_ForEach([&](ShipObject* ship) { ships.push_back(ship); });
    return ships;
}

// Used when no pick needs any days. Every slot with a rigging cost has its masts reset and every
// slot with a hull cost has its gun decks reset. The controls are then unlocked and repairDays
// goes back to -1.
void RepairAtOnce(UiWindow* window) {
    const std::vector<ShipObject*> ships = FleetShips();
    for (size_t i = 0; i < std::min(ships.size(), gRepairEstimates.size()); ++i) {
        if (gRepairEstimates[i].riggingCost != 0) Ship_ResetMasts(ships[i]);
        if (gRepairEstimates[i].hullCost != 0) Ship_ResetGunDecks(ships[i]);
    }
    EnableShipControls(window, true);
    ClearCostTexts(window);
    gPortState.repairDays = -1;
}

// The slot's whole pick must fit within the campaign's gold, and gold spent on earlier slots
// counts against later ones. If it does not fit, kNoCashClip plays, the toggles go off and the
// pick is cleared, while later slots are still tried.
void OrderInTown(UiWindow* window, size_t i, int32_t& days) {
    YardRepairChoice& choice = gRepairEstimates[i];
    const double total = choice.riggingCost + choice.hullCost;
    if (static_cast<double>(Camp_TotalGold()) < total) {
        Advisor_RequestClip(kNoCashClip, false, false, nullptr, 0);
        for (int32_t id : {RP_WHOLE, RP_RIGGING, RP_HULL}) Toggle(window, id, false);
        choice = {};
        return;
    }
    // Town orders are stored with zero days, and the busy time goes into the running sum instead.
    // The cost alone marks which parts Yard_ApplyRepairOrders resets.
    if (choice.riggingCost == 0 && choice.hullCost == 0) return;
    gRepairOrders.push_back({static_cast<int32_t>(i), choice.riggingCost, choice.hullCost, 0, 0});
    days += choice.hullDays + choice.riggingDays;
    // The yard's cash is credited hull first, then rigging, with each sum passed through
    // Yard_ToInt.
    if (TownRecord* town = Yard_Town())
        town->shipyardCash = Yard_ToInt(Yard_ToInt(town->shipyardCash + choice.hullCost) + choice.riggingCost);
    Camp_SpendGold(static_cast<float>(total));
    EnableShipControls(window, false);
}

// At a beach no gold moves. The order keeps its days, so Yard_ApplyRepairOrders can tell which
// parts to reset.
void OrderAtBeach(UiWindow* window, size_t i, int32_t& days) {
    const YardRepairChoice& choice = gRepairEstimates[i];
    if (choice.riggingDays == 0 && choice.hullDays == 0) return;
    gRepairOrders.push_back(
        {static_cast<int32_t>(i), choice.riggingCost, choice.hullCost, choice.riggingDays, choice.hullDays});
    days += choice.riggingDays + choice.hullDays;
    EnableShipControls(window, false);
}

// Example: slot 0 picks 5 rigging and 3 hull days and slot 1 picks 2 hull days, so repairDays
// becomes 10. The sum is capped at INT16_MAX to fit the int16_t field.
void Order(const UiEvent* event, UiWindow* window) {
    Port_Click(event, 2);
    const size_t slots = std::min(Slots(), gRepairEstimates.size());
    bool anyDays = false;
    for (size_t i = 0; i < slots; ++i)
        anyDays = anyDays || gRepairEstimates[i].riggingDays != 0 || gRepairEstimates[i].hullDays != 0;
    if (!anyDays) {
        RepairAtOnce(window);
        return;
    }
    int32_t days = 0;
    for (size_t i = 0; i < slots; ++i) AtBeach() ? OrderAtBeach(window, i, days) : OrderInTown(window, i, days);
    // Nothing ordered (every ship beyond the purse): no repair runs, or the port would call it done.
    gPortState.repairDays = static_cast<int16_t>(gRepairOrders.empty() ? -1 : std::min(days, int32_t{INT16_MAX}));
    ShowGold(window);
}

// The three repair toggles respond only while no repair runs and a ship is shown. The days line is
// refreshed after any of them is pressed.
void Activate(const UiEvent* event, UiWindow* window) {
    const int32_t id = event->element->id;
    if (id == RP_NEXT || id == RP_PREVIOUS) {
        Browse(event, window, id == RP_NEXT);
        return;
    }
    if (id == RP_ORDER) {
        Order(event, window);
        return;
    }
    if (id != RP_RIGGING && id != RP_HULL && id != RP_WHOLE) return;
    if (NoRepairRuns() && Shown())
        id == RP_WHOLE ? ToggleWhole(event, window) : ToggleOne(event, window, id == RP_RIGGING);
    ShowDaysLine(window);
}

void Release(const UiEvent* event, UiWindow* window) {
    const int32_t id = event->element->id;
    if (id == RP_TRADE) {
        Port_Click(event);
        UiWindow* trade = Port_Window(PW_BUY_SHIP);
        if (trade) Ui_OpenWindow(trade, PLACE_LAYOUT);
        gActivePanel = trade;
    } else if (id == RP_NAME) {
        if (ShipObject* ship = Shown()) {
            // The edited name is copied into the ship's fixed buffer. snprintf cuts it to the
            // buffer size and always terminates it.
            const std::string_view name = Ui_ElementText(event->element);
            std::snprintf(ship->name.data(), ship->name.size(), "%.*s", static_cast<int>(name.size()), name.data());
        }
    } else if (id == RP_TURN_BACK || id == RP_TURN_ON) {
        Port_Click(event, 1);
        // The turn buttons change the target angle by a quarter turn in either direction, wrapping
        // modulo 256.
        gShipViewTargetAngle =
            static_cast<uint8_t>(gShipViewTargetAngle + (id == RP_TURN_ON ? kQuarterTurn : -kQuarterTurn));
    }
    (void)window;
}

// The trade window is asked to close first, then the shared fleet list is cleared with true before
// this window closes.
void Close(UiWindow* window) {
    if (UiWindow* trade = Port_Window(PW_BUY_SHIP)) Ui_SendEvent(trade, nullptr, UIEV_CLOSE_REQUEST);
    Yard_ClearFleetList(true);
    Ui_CloseWindow(window);
}
}  // namespace yard_repair

void Yard_RepairGoldTaken(UiWindow* panel, uint32_t) { yard_repair::ShowGold(panel); }

int Yard_RepairHandler(UiEvent* event) {
    using namespace yard_repair;
    UiWindow* window = event->window;
    switch (event->code) {
        case UIEV_OPENED: Open(window); break;
        case UIEV_ACTIVATED:
            if (event->element) Activate(event, window);
            break;
        case UIEV_RELEASED:
            if (event->element) Release(event, window);
            break;
        case UIEV_CLOSE_REQUEST: Close(window); return 1;
        default: break;
    }
    return 0;
}

// Starts by resetting the text to kNone, so the line stays empty when no slot has days or another
// panel is active. While a repair runs, the picks are cleared and the port's remaining repairDays
// are shown instead of their sum.
void Yard_ShowRepairDays() {
    using namespace yard_repair;
    UiWindow* window = Port_Window(PW_REPAIR_SHIP);
    if (!window) return;
    Service_SetText(window, RP_DAYS, kNone);
    int64_t days = 0;
    const size_t slots = std::min(Slots(), gRepairEstimates.size());
    for (size_t i = 0; i < slots; ++i) days += gRepairEstimates[i].riggingDays + gRepairEstimates[i].hullDays;
    if (days == 0 || gActivePanel != window) return;
    if (!NoRepairRuns()) {
        ClearChoices();
        days = gPortState.repairDays;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%lld %s", static_cast<long long>(days), kDays);
    Service_SetText(window, RP_DAYS, text);
    ShowGold(window);
}

// Orders whose fleetIndex no longer names a fleet ship are skipped. A nonzero cost or day count on
// a part resets that part. The list is then emptied and the controls unlocked, with the trade
// button enabled only in a town.
void Yard_ApplyRepairOrders() {
    using namespace yard_repair;
    const std::vector<ShipObject*> ships = FleetShips();
    for (const YardRepairChoice& order : gRepairOrders) {
        if (order.fleetIndex < 0 || static_cast<size_t>(order.fleetIndex) >= ships.size()) continue;
        ShipObject* ship = ships[static_cast<size_t>(order.fleetIndex)];
        if (order.riggingCost != 0 || order.riggingDays != 0) Ship_ResetMasts(ship);
        if (order.hullCost != 0 || order.hullDays != 0) Ship_ResetGunDecks(ship);
    }
    gRepairOrders.clear();
    UiWindow* window = Port_Window(PW_REPAIR_SHIP);
    if (!window) return;
    for (int32_t id : {RP_NEXT, RP_PREVIOUS}) Yard_Enable(window, id, true);
    Yard_Enable(window, RP_TRADE, gCampaign.currentTown < kTownCount);
    for (int32_t id : {RP_ORDER, RP_RIGGING, RP_HULL, RP_WHOLE}) Yard_Enable(window, id, true);
    ClearCostTexts(window);
}

// On opening, the port is blocked and the repair and trade windows lose their handlers, so they
// ignore events while the notice shows. Only releasing element 1 dismisses it: the handlers come
// back, the active panel is closed and the picture window is shown.
int Yard_RepairsPendingHandler(UiEvent* event) {
    using namespace yard_repair;
    UiWindow* repair = Port_Window(PW_REPAIR_SHIP);
    UiWindow* trade = Port_Window(PW_TRADE);
    if (event->code == UIEV_OPENED) {
        Port_SetText(event->window, 0, kPending);
        Port_SetText(event->window, 1, "OK");
        Port_Block();
        if (repair) repair->handler = nullptr;
        if (trade) trade->handler = nullptr;
        return 0;
    }
    if (event->code != UIEV_RELEASED || !Service_Released(event, 1)) return 0;
    Port_Click(event);
    Snd_StopAll();
    if (UiWindow* skip = Port_Window(PW_TIME_SKIP)) Ui_CloseWindow(skip);
    UiWindow* sideBar = Port_Window(PW_SIDE_BAR);
    Ui_ClearState2(Service_Find(sideBar, 200));
    Music_PlayPortTrack();
    if (UiWindow* panel = gActivePanel) {
        // WF_NO_HIT is cleared before the close request. The panel's own handler may already close
        // it, hence the existence check.
        panel->flags &= ~WF_NO_HIT;
        Ui_SendEvent(panel, nullptr, UIEV_CLOSE_REQUEST);
        if (Ui_WindowExists(panel)) Ui_CloseWindow(panel);
    }
    UiWindow* picture = Port_Window(PW_PICTURE);
    if (picture) Ui_OpenWindow(picture, PLACE_LAYOUT);
    gActivePanel = picture;
    Port_ClearMenuSelection(sideBar);
    if (sideBar) sideBar->handler = Port_SideBarHandler;
    if (repair) repair->handler = Yard_RepairHandler;
    if (trade) trade->handler = Market_TradeHandler;
    Ui_CloseWindow(event->window);
    return 0;
}

int Yard_EmptyHandler(UiEvent*) { return 0; }
