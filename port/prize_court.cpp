/*
 * Runs the prize court of a town whose nation keeps a baseline. Opening the front empties every
 * fleet ship of cargo, arms, munitions and pesos, pools them with the quay, and moves whatever
 * exceeds the nation's baseline into the seized column. The payment is four fifths of that value,
 * plus the value of new prizes, plus the pesos held. The goods and ships lists let the player buy
 * marked seizures back out of the payment. Settling destroys the prizes not bought back, refills
 * the quay, records a new baseline from it and gives back the side bar and saving. gPrizeLedger
 * carries all of this between the handlers.
 */
#include "port/prize_court.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "economy/market_prices.h"
#include "engine/core/flags.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "port/fleet_moves.h"
#include "port/fleet_panel.h"
#include "port/panel_kit.h"
#include "port/port_messages.h"
#include "port/port_screen.h"
#include "port/port_side_bar.h"
#include "port/port_windows.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/player_fleet.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/shipyard_prices.h"
#include "ships/spoils_pool.h"

// Shared by every handler here: held and seized amounts per item, the payment, the list marks and
// the ship prices.
PrizeCourtLedger gPrizeLedger;

namespace {
enum FrontElement : int32_t {
    PF_TOWN = 1,
    PF_NOTICE = 2,
    PF_LOOT = 3,
    PF_HINT = 4,
    PF_GOODS = 5,
    PF_SHIPS = 6,
    PF_SETTLE = 7,
    PF_TAX = 8,
};
// Row buttons take PL_FIRST_ROW plus the item or fleet index. Every other cell of a row has the id
// PL_ROW_TEXT, so DestroyRows can find all of them.
enum ListElement : int32_t {
    PL_HEADING_NAME = 1,
    PL_HEADING_QUANTITY = 2,
    PL_HEADING_UNIT = 3,
    PL_HEADING_TOTAL = 4,
    PL_CONFIRM = 7,
    PL_BACK = 8,
    PL_FIRST_ROW = 10,
    PL_LAST_ROW = 28,
    PL_ROW_TEXT = 666,
};
// Goods rows sit at 40 + 20·item and arms rows at 340 + 20·(item − kGoodCount); for example, goods
// item 3 is drawn at y 100.
constexpr int32_t kRowHeight = 20;
constexpr int32_t kGoodsRowsTop = 40;
constexpr int32_t kArmsRowsTop = 340;
constexpr int32_t kShipRowsTop = 60;
// Row of AttitudePriceTables whose percentage sets the court's arms prices.
constexpr int kCourtArmsSellRow = 7;
constexpr uint32_t kButtonFont = 3u << kElementFontShift;
constexpr uint32_t kRowFont = 11u << kElementFontShift;
// The court keeps one fifth of the seized value.
constexpr double kPlayerShare = 0.8;
// Bound that keeps every whole value below the int32 range before the casts to int32_t.
constexpr double kCourtLargest = 2'000'000'000.0;
// Labels for the items after the goods, in the same order as the counts array in
// Prize_RecordBaseline.
constexpr const char* kArmsNames[] = {"Canons", "Mousquets", "Pistolets", "Grenades", "Munitions"};

PrizeCourtLedger& Ledger() { return gPrizeLedger; }

// Truncates toward zero, then clamps; NaN and infinities become 0. For example, −3.7 gives −3 and
// 5e9 gives 2e9.
double CourtWhole(double value) {
    return std::isfinite(value) ? std::clamp(std::trunc(value), -kCourtLargest, kCourtLargest) : 0.0;
}
// A negative value counts as 0.
uint32_t Count(double value) { return static_cast<uint32_t>(std::max(CourtWhole(value), 0.0)); }
// A float of a sum of floats: held within the float's range (NaN stays NaN).
float ToFloat(double value) { return static_cast<float>(std::clamp(value, -1e30, 1e30)); }

// The town's nation when the campaign keeps its baseline; -1 for a pirate or local town, whose
// letters the court neither records nor taxes.
int32_t CourtNation() {
    const int32_t place = Port_Place();
    // A place outside the town table also gives −1.
    if (place < 0 || place >= kTownCount) return -1;
    const int32_t nation = gTowns[static_cast<size_t>(place)].nation;
    return nation < kPrizeNations ? nation : -1;
}

bool IsNewPrize(const ShipObject* ship) {
    const WorldObject* flagship = Camp_LiveFlagship();
    // The live flagship is never treated as a prize, even when it carries the flag.
    return (ship->header.flags & OF_NEW_PRIZE) && &ship->header != flagship;
}

std::vector<ShipObject*> FleetShips() {
    // A snapshot in PlayerFleet_ForEach order. The ship lists rely on this order staying the same
    // between opening and confirming, and Settle uses the snapshot to destroy ships after the
    // walk.
    std::vector<ShipObject*> ships;
    PlayerFleet_ForEach([&ships](ShipObject* ship) { ships.push_back(ship); });
    return ships;
}

// What the player bought since the letter or the last settlement, per item.
double Purchased(int32_t item) {
    const PrizeCourtBlock& r = gPrizeCourt;
    // Items after the goods map to munitions and pesos by name, and the rest to arms slot item −
    // PRIZE_CANNONS; a null from PrizeCourt_ArmsBought counts as 0.
    if (item < kGoodCount) return r.goods[static_cast<size_t>(item)];
    switch (item) {
        case PRIZE_MUNITIONS: return r.munitions;
        case PRIZE_PESOS: return r.pesos;
        default: {
            const int32_t* bought = PrizeCourt_ArmsBought(gPrizeCourt, static_cast<size_t>(item - PRIZE_CANNONS));
            return bought ? *bought : 0;
        }
    }
}

// The quay's amount of an item (munitions in 1/2048 ton).
double OnQuay(int32_t item) {
    const SpoilsPool& q = gDockPool;
    if (item < kGoodCount) return q.goods[static_cast<size_t>(item)];
    switch (item) {
        case PRIZE_CANNONS: return q.cannons;
        case PRIZE_MUSKETS: return q.muskets;
        case PRIZE_PISTOLS: return q.pistols;
        case PRIZE_GRENADES: return q.grenades;
        case PRIZE_MUNITIONS: return q.munitions;
        // Any item past munitions reads the quay's pesos.
        default: return q.pesos;
    }
}

// Empties every ship of the item and gives what they held (munitions in 1/2048 ton).
double TakeFromShips(int32_t item) {
    double taken = 0;
    PlayerFleet_ForEach([&taken, item](ShipObject* ship) {
        if (item < kGoodCount) {
            const float tons = ship->cargo[static_cast<size_t>(item)];
            taken += tons;
            Ship_RemoveCargo(ship, static_cast<uint32_t>(item), tons);
            return;
        }
        switch (item) {
            case PRIZE_CANNONS:
                taken += ship->guns;
                Ship_RemoveGuns(ship, ship->guns);
                break;
            case PRIZE_MUSKETS:
                taken += ship->muskets;
                Ship_RemoveMuskets(ship, ship->muskets);
                break;
            case PRIZE_PISTOLS:
                taken += ship->pistols;
                Ship_RemovePistols(ship, ship->pistols);
                break;
            case PRIZE_GRENADES:
                taken += ship->grenades;
                Ship_RemoveGrenades(ship, ship->grenades);
                break;
            case PRIZE_MUNITIONS:
                taken += ship->munitions;
                Ship_RemoveMunitions(ship, ship->munitions);
                break;
            default:
                taken += ship->pesos;
                ship->pesos = 0;
                break;
        }
    });
    return taken;
}

// A new prize's men and persons go to the quay before the court seizes the ship.
void LandPrizeCrews() {
    for (ShipObject* ship : FleetShips()) {
        if (!IsNewPrize(ship)) continue;
        for (int32_t crew : {QM_SAILORS, QM_TROOPS, QM_GUNNERS}) FleetMove_Ashore(ship, QC_CREW, crew, HUGE_VAL);
        for (int32_t category : {QC_OFFICERS, QC_PASSENGERS, QC_PRISONERS, QC_OBJECTS})
            for (WorldObject* person : FleetMgr_PersonsAboard(ship, category)) FleetMove_PersonAshore(person);
    }
}

// Arms and pesos are whole counts, while goods and munitions can be fractional.
bool IsCounted(int32_t item) { return item >= PRIZE_CANNONS && item != PRIZE_MUNITIONS; }

// Purchases are subtracted from what the ships held. If the found amount (truncated for counted
// items) is below what was bought, nothing counts. For example, 12.6 cannons found with 5 bought
// gives 7.6, and 3 found with 5 bought gives 0.
double Deducted(int32_t item, double found) {
    const double bought = Purchased(item);
    if (found > 0 && bought > 0) found = (IsCounted(item) ? CourtWhole(found) : found) >= bought ? found - bought : 0;
    return found > 0 ? found : 0;
}

// Goods use the market's sell price; every later item indexes armsPrice from PRIZE_CANNONS.
float ItemPrice(int32_t item) {
    if (item < kGoodCount) return gMarketSellPrices[static_cast<size_t>(item)];
    return static_cast<float>(Ledger().armsPrice[static_cast<size_t>(item - PRIZE_CANNONS)]);
}

// Each arms price is the base price times the attitude table's percentage, truncated; for example,
// base 150 at 75 gives 112. A place outside the town table uses attitude level 0, and the last
// price entry is fixed at 1.
void ComputeArmsPrices() {
    const int32_t place = Port_Place();
    const size_t level =
        place >= 0 && place < kTownCount ? static_cast<size_t>(Town_GetAttitudeLevel(static_cast<uint8_t>(place))) : 0;
    const double sell = gTuning.AttitudePriceTables[kCourtArmsSellRow][level];
    for (size_t k = 0; k + 1 < kPrizeArmsKinds; ++k)
        Ledger().armsPrice[k] = static_cast<int32_t>(
            CourtWhole(static_cast<double>(gTuning.armsBasePrice[k]) * sell * static_cast<double>(0.01f)));
    Ledger().armsPrice[kPrizeArmsKinds - 1] = 1;
}

// Seizes what is new since the baseline, and the new prizes; the player is paid four fifths.
void Reckon() {
    PrizeCourtLedger& l = Ledger();
    Prize_ComputeNewLoot();
    const int32_t nation = CourtNation();
    double value = 0;
    for (int32_t item = 0; item < PRIZE_ITEM_COUNT; ++item) {
        const auto i = static_cast<size_t>(item);
        l.seized[i] = 0;
        if (nation < 0) continue;
        const float baseline = Prize_Baseline(item, nation);
        const float seized = l.held[i] - baseline;
        // The negated test also skips a NaN difference.
        if (!(seized > 0)) continue;
        l.seized[i] = seized;
        l.held[i] = baseline;
        value += static_cast<double>(seized) * ItemPrice(item);
    }
    if (nation >= 0)
        for (ShipObject* ship : FleetShips())
            if (IsNewPrize(ship)) value += Yard_ShipSaleValue(ship);
    l.payment = ToFloat(value * kPlayerShare + l.held[PRIZE_PESOS]);
}

void SetNumberLine(UiWindow* window, int32_t id, const char* format, double a, double b = 0) {
    char text[128];
    // Both numbers are truncated and clamped before the int32 cast; b defaults to 0 for one-number
    // formats.
    std::snprintf(text, sizeof text, format, static_cast<int32_t>(CourtWhole(a)), static_cast<int32_t>(CourtWhole(b)));
    Panel_SetText(window, id, text);
}

// Sets the two button labels from the ledger: goods when any non-peso item is seized, and ships
// only in a nation town with a new prize aboard.
void ShowFrontTexts(UiWindow* window) {
    PrizeCourtLedger& l = Ledger();
    const int32_t place = Port_Place();
    if (place >= 0 && place < kTownCount) Port_SetText(window, PF_TOWN, gTownNames[static_cast<size_t>(place)]);
    Panel_SetText(window, PF_NOTICE,
                  "Ce port est contrôlé par votre protecteur. Vous devez vous rendre à la Cour des Prises et donner "
                  "un cinquième de votre butin à l’amirauté.");
    l.goodsSeized = std::any_of(l.seized.begin(), l.seized.begin() + PRIZE_PESOS, [](float s) { return s > 0; });
    const std::vector<ShipObject*> ships = FleetShips();
    l.shipsSeized = CourtNation() >= 0 && std::any_of(ships.begin(), ships.end(), IsNewPrize);
    Port_SetText(window, PF_GOODS, l.goodsSeized ? "Marchandises" : "");
    Port_SetText(window, PF_SHIPS, l.shipsSeized ? "Navires" : "");
    const bool seized = l.goodsSeized || l.shipsSeized;
    // kept is four fifths of the seized value, so the court's fifth is kept / 4; for example, a
    // value of 1,000 gives kept 800 and tax 200.
    const double kept = CourtWhole(l.payment) - CourtWhole(l.held[PRIZE_PESOS]);
    if (seized && static_cast<double>(l.payment) - l.held[PRIZE_PESOS] != 0) {
        SetNumberLine(window, PF_LOOT, "Vous avez amassé à ce jour un butin de  %d pesos.", kept);
        SetNumberLine(window, PF_TAX, "Votre protecteur prélève  %d  en taxes, vous laissant  %d", CourtWhole(kept / 4),
                      l.payment);
    } else {
        Panel_SetText(window, PF_LOOT,
                      "Vous n’avez pas de nouveau butin sur lequel la Cour des Prises peut prélever sa part.");
        Port_SetText(window, PF_TAX, "");
    }
    Panel_SetText(window, PF_HINT,
                  seized ? "Vous pouvez racheter tout ou partie de votre butin en ponctionnant vos primes et vos "
                           "réserves."
                         : "");
}

void OpenFront(UiEvent* event) {
    PrizeCourtLedger& l = Ledger();
    // The court is marked held and saving is blocked until Settle clears both. Prices are computed
    // before Reckon because ItemPrice reads them.
    gPrizeCourtHeld = 1;
    Flags_Set(FLAG_NO_SAVE);
    if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = nullptr;
    Market_ComputePrices();
    ComputeArmsPrices();
    // Only the first opening reckons. Setting the exemption afterwards makes a reopening show the
    // same ledger and stops Prize_RecordBaseline from overwriting the baseline.
    if (!gPortCourtExempt) Reckon();
    gPortCourtExempt = 1;
    ShowFrontTexts(event->window);
    // Settle zeroes the quay's pesos before writing them again.
    if (gDockPool.pesos == 0) gDockPool.pesos = Count(l.payment);
}

void ShowInstead(UiWindow* closing, PortWindowId opening) {
    Ui_CloseWindow(closing);
    UiWindow* window = Port_Window(opening);
    // gActivePanel is set even when the target window is missing, in which case it becomes null.
    if (window) Ui_OpenWindow(window, PLACE_LAYOUT);
    gActivePanel = window;
}

void SetBaselineFromQuay(int32_t nation) {
    for (int32_t item = 0; item < PRIZE_ITEM_COUNT; ++item) {
        const double amount = OnQuay(item);
        // Munitions are kept on the quay in loads and converted to tons with kLoadPerTon, so the
        // baseline uses held's units.
        Prize_Baseline(item, nation) = ToFloat(item == PRIZE_MUNITIONS ? amount / kLoadPerTon : amount);
    }
}

// The quay holds what the player keeps and what he bought; nothing is counted twice.
void Settle(UiEvent* event) {
    PrizeCourtLedger& l = Ledger();
    const PrizeCourtBlock& r = gPrizeCourt;
    gDockPool.pesos = 0;
    if (CourtNation() >= 0) {
        std::vector<ShipObject*> seized;
        for (ShipObject* ship : FleetShips())
            if (IsNewPrize(ship)) seized.push_back(ship);
        // Ships bought back lost OF_NEW_PRIZE in ConfirmShips, so they survive this step.
        for (ShipObject* ship : seized) Obj_Destroy(&ship->header);
    }
    for (size_t g = 0; g < kGoodCount; ++g) gDockPool.goods[g] = ToFloat(static_cast<double>(l.held[g]) + r.goods[g]);
    gDockPool.cannons = Count(CourtWhole(l.held[PRIZE_CANNONS]) + r.cannons);
    gDockPool.muskets = Count(CourtWhole(l.held[PRIZE_MUSKETS]) + r.muskets);
    gDockPool.pistols = Count(CourtWhole(l.held[PRIZE_PISTOLS]) + r.pistols);
    gDockPool.grenades = Count(CourtWhole(l.held[PRIZE_GRENADES]) + r.grenades);
    gDockPool.munitions = ToFloat(static_cast<double>(l.held[PRIZE_MUNITIONS]) * kLoadPerTon + r.munitions);
    gDockPool.pesos = Count(CourtWhole(l.payment) + r.pesos);
    l.held.fill(0);
    ShowInstead(event->window, PW_PICTURE);
    if (const int32_t nation = CourtNation(); nation >= 0) SetBaselineFromQuay(nation);
    l.payment = 0;
    // Purchases start again from zero, so Purchased only counts buying after this settlement.
    gPrizeCourt = PrizeCourtBlock{};
    if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = Port_SideBarHandler;
    Flags_Clear(FLAG_NO_SAVE);
}

// An event without an element gives 0, which matches no button.
int32_t FrontId(const UiEvent* event) { return event->element ? event->element->id : 0; }

void DestroyRows(UiWindow* window) {
    UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
    if (!client) return;
    std::vector<UiElement*> rows;
    UiElement* child = client->firstChild;
    // Rows are collected first and destroyed afterwards, so destroying never breaks the walk of
    // the child list, which stops at childCount.
    for (int32_t n = 0; n < client->childCount && child; ++n, child = child->next)
        if (child->id == PL_ROW_TEXT || (child->id >= PL_FIRST_ROW && child->id <= PL_LAST_ROW)) rows.push_back(child);
    for (UiElement* row : rows) Ui_DestroyElement(row);
}

UiElement* AddCell(UiWindow* window, ClipRect rect, uint32_t flags, const std::string& text, int32_t id) {
    UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
    UiElement* cell = client ? Ui_NewChild(client) : nullptr;
    // Returns null when the window has no client area or the child cannot be made; callers must
    // check.
    if (!cell) return nullptr;
    cell->id = id;
    cell->rect = rect;
    cell->flags = flags;
    Port_SetElementHeapText(cell, text.c_str());
    return cell;
}

std::string Decimal(double value) {
    char text[48];
    // Non-finite values print as 0.0, and the clamp keeps the text within the buffer.
    std::snprintf(text, sizeof text, "%.1f", std::isfinite(value) ? std::clamp(value, -1e12, 1e12) : 0.0);
    return text;
}

void AddBuyButton(UiWindow* window, ClipRect rect, int32_t id) {
    UiElement* button = AddCell(window, rect, EF_CLICKABLE | EF_CENTRE_X | EF_CENTRE_Y | kButtonFont, "Acheter", id);
    if (!button) return;
    // Image slot 1 shows sprite frame 1; every other slot shows frame 0.
    for (size_t slot = 0; slot < button->kinds.size(); ++slot) {
        button->kinds[slot] = IMG_SPRITE;
        button->images[slot].sprite = {gPortBank, kPrizeButtonEntry, static_cast<uint16_t>(slot == 1 ? 1 : 0)};
    }
}

// EF_STATE2 is the marked state of a buy button.
bool Marked(const UiEvent* event) { return event->element && (event->element->flags & EF_STATE2); }

void OpenGoodsList(UiWindow* window) {
    PrizeCourtLedger& l = Ledger();
    const char* headings[] = {"Type", "Quantité", "Coût Unit", "Coût Total"};
    for (int32_t n = 0; n < 4; ++n) Panel_SetText(window, PL_HEADING_NAME + n, headings[n]);
    DestroyRows(window);
    // Marks reset on every opening, so earlier choices never carry over.
    l.goodsMarks.fill(0);
    for (int32_t item = 0; item < PRIZE_PESOS; ++item) {
        if (!(l.seized[static_cast<size_t>(item)] > 0)) continue;
        const bool good = item < kGoodCount;
        // A row's position comes from the item index, so items with nothing seized leave gaps
        // rather than shifting later rows up.
        const int32_t y = good ? kGoodsRowsTop + kRowHeight * item : kArmsRowsTop + kRowHeight * (item - kGoodCount);
        const char* name = good ? gGoodShortNames[static_cast<size_t>(item)] : kArmsNames[item - kGoodCount];
        Prize_AddGoodsRow(window, y, name, l.seized[static_cast<size_t>(item)], ItemPrice(item), PL_FIRST_ROW + item);
    }
}

void ConfirmGoods(UiEvent* event) {
    PrizeCourtLedger& l = Ledger();
    double cost = 0;
    for (size_t item = 0; item < l.goodsMarks.size(); ++item)
        if (l.goodsMarks[item])
            cost = CourtWhole(cost + static_cast<double>(l.seized[item]) * ItemPrice(static_cast<int32_t>(item)));
    // A cost above the payment, or a NaN cost, changes nothing and leaves the list open.
    if (!(cost <= l.payment)) return;
    for (size_t item = 0; item < l.goodsMarks.size(); ++item) {
        if (!l.goodsMarks[item]) continue;
        // Bought-back items move from seized back to held, so Settle puts them on the quay.
        l.held[item] = ToFloat(static_cast<double>(l.held[item]) + l.seized[item]);
        l.seized[item] = 0;
    }
    l.payment = ToFloat(static_cast<double>(l.payment) - cost);
    ShowInstead(event->window, PW_PRIZE_FRONT);
}

void ToggleMark(UiEvent* event, int32_t& mark, bool markable) {
    UiElement* button = event->element;
    // A marked button always unmarks; an unmarked one marks only when it is markable.
    if (Marked(event)) {
        Ui_ClearState2(button);
        mark = 0;
    } else if (markable) {
        Ui_SetState2(button);
        mark = 1;
    }
}

void OpenShipsList(UiWindow* window) {
    PrizeCourtLedger& l = Ledger();
    Panel_SetText(window, PL_HEADING_NAME, "Navires");
    Panel_SetText(window, PL_HEADING_UNIT, "Coût");
    DestroyRows(window);
    const std::vector<ShipObject*> ships = FleetShips();
    // Marks and prices are sized to the whole fleet. Ships that are not prizes keep price 0 and
    // get no row, and rows beyond PL_LAST_ROW are not listed.
    l.shipMarks.assign(ships.size(), 0);
    l.shipPrices.assign(ships.size(), 0);
    for (size_t k = 0; k < ships.size() && PL_FIRST_ROW + static_cast<int32_t>(k) <= PL_LAST_ROW; ++k) {
        if (!IsNewPrize(ships[k])) continue;
        l.shipPrices[k] = static_cast<int32_t>(CourtWhole(Yard_ShipSaleValue(ships[k])));
        Prize_AddShipRow(window, kShipRowsTop + kRowHeight * static_cast<int32_t>(k), ships[k]->name.data(),
                         static_cast<float>(l.shipPrices[k]), PL_FIRST_ROW + static_cast<int32_t>(k));
    }
}

// The fleet is read again here, and its index k must match the order used by OpenShipsList. Unlike
// the goods list, this returns to the front whether or not the cost fits the payment.
void ConfirmShips(UiEvent* event) {
    PrizeCourtLedger& l = Ledger();
    const std::vector<ShipObject*> ships = FleetShips();
    double cost = 0;
    for (size_t k = 0; k < l.shipMarks.size(); ++k)
        if (l.shipMarks[k]) cost += l.shipPrices[k];
    if (cost <= l.payment) {
        for (size_t k = 0; k < l.shipMarks.size() && k < ships.size(); ++k)
            if (l.shipMarks[k]) ships[k]->header.flags &= ~OF_NEW_PRIZE;
        l.payment = ToFloat(static_cast<double>(l.payment) - cost);
    }
    ShowInstead(event->window, PW_PRIZE_FRONT);
}
}  // namespace

float& Prize_Baseline(int32_t item, int32_t nation) {
    // Flat index item · kPrizeNations + nation. Both are clamped, so any argument out of range
    // lands on an edge entry.
    const auto index = static_cast<size_t>(std::clamp(item, 0, PRIZE_ITEM_COUNT - 1) * kPrizeNations +
                                           std::clamp(nation, 0, kPrizeNations - 1));
    return gCampaign.prizeBaselines[index];
}

void Prize_RecordBaseline() {
    const int32_t nation = CourtNation();
    // Skipped once the court has reckoned this stay, and in a town without a nation.
    if (gPortCourtExempt || nation < 0) return;
    for (int32_t item = 0; item < PRIZE_ITEM_COUNT; ++item) {
        double fleet = 0;
        PlayerFleet_ForEach([&fleet, item](ShipObject* ship) {
            if (item < kGoodCount) {
                fleet += ship->cargo[static_cast<size_t>(item)];
                return;
            }
            const int32_t counts[] = {ship->guns,     ship->muskets,   ship->pistols,
                                      ship->grenades, ship->munitions, ship->pesos};
            fleet += counts[item - kGoodCount];
        });
        // The baseline is all the player owns of the item: fleet, purchases and quay, with
        // munitions turned from loads into tons.
        const double total = fleet + Purchased(item) + OnQuay(item);
        Prize_Baseline(item, nation) = ToFloat(item == PRIZE_MUNITIONS ? total / kLoadPerTon : total);
    }
}

void Prize_ClearCaptureFlags() {
    // Clears every fleet ship, the flagship included.
    PlayerFleet_ForEach([](ShipObject* ship) { ship->header.flags &= ~OF_NEW_PRIZE; });
}

void Prize_ComputeNewLoot() {
    PrizeCourtLedger& l = Ledger();
    for (int32_t item = 0; item < PRIZE_ITEM_COUNT; ++item) {
        // Ships are emptied item by item. Crews and persons of new prizes are landed once, during
        // item 0. The quay is not emptied here: held adds its amount to what was found.
        const double found = Deducted(item, TakeFromShips(item));
        if (item == 0) LandPrizeCrews();
        const double quay = OnQuay(item);
        l.held[static_cast<size_t>(item)] =
            ToFloat(item == PRIZE_MUNITIONS ? (quay + found) / kLoadPerTon : found + quay);
    }
}

void Prize_AddGoodsRow(UiWindow* window, int32_t y, const char* name, float quantity, float unitPrice, int32_t id) {
    const uint32_t text = kRowFont | EF_CENTRE_Y;
    // Three text cells and a fourth with quantity × unit price all take PL_ROW_TEXT; only the buy
    // button carries the row's id.
    AddCell(window, {2, y, 200, y + kRowHeight}, text, name, PL_ROW_TEXT);
    AddCell(window, {205, y, 300, y + kRowHeight}, text | EF_CENTRE_X, Decimal(quantity), PL_ROW_TEXT);
    AddCell(window, {305, y, 400, y + kRowHeight}, text | EF_CENTRE_X, Decimal(unitPrice), PL_ROW_TEXT);
    AddCell(window, {405, y, 475, y + kRowHeight}, text | EF_CENTRE_X,
            Decimal(static_cast<double>(quantity) * unitPrice), PL_ROW_TEXT);
    AddBuyButton(window, {477, y, 605, y + kRowHeight}, id);
}

void Prize_AddShipRow(UiWindow* window, int32_t y, const char* name, float price, int32_t id) {
    AddCell(window, {2, y, 245, y + kRowHeight}, kRowFont | EF_CENTRE_Y, name, PL_ROW_TEXT);
    AddCell(window, {255, y, 350, y + kRowHeight}, kRowFont | EF_CENTRE_X | EF_CENTRE_Y, Decimal(price), PL_ROW_TEXT);
    AddBuyButton(window, {502, y, 605, y + kRowHeight}, id);
}

int Prize_FrontHandler(UiEvent* event) {
    // The opening event runs OpenFront and then falls through to the activation check, which ends
    // it.
    if (event->code == UIEV_OPENED) OpenFront(event);
    if (event->code != UIEV_ACTIVATED) return 0;
    const PrizeCourtLedger& l = Ledger();
    switch (FrontId(event)) {
        case PF_GOODS:
            // The goods and ships buttons open their lists only when something of that kind was
            // seized.
            if (l.goodsSeized) ShowInstead(event->window, PW_PRIZE_GOODS);
            break;
        case PF_SHIPS:
            if (l.shipsSeized) ShowInstead(event->window, PW_PRIZE_SHIPS);
            break;
        case PF_SETTLE: Settle(event); break;
        default: break;
    }
    return 0;
}

int Prize_GoodsHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) OpenGoodsList(event->window);
    if (event->code != UIEV_ACTIVATED) return 0;
    PrizeCourtLedger& l = Ledger();
    const int32_t id = FrontId(event);
    if (id == PL_CONFIRM) ConfirmGoods(event);
    if (id == PL_BACK) ShowInstead(event->window, PW_PRIZE_FRONT);
    // Confirm and back ids lie below PL_FIRST_ROW, so they never toggle a row.
    const int32_t item = id - PL_FIRST_ROW;
    if (item >= 0 && item < PRIZE_PESOS)
        ToggleMark(event, l.goodsMarks[static_cast<size_t>(item)], l.seized[static_cast<size_t>(item)] > 0);
    return 0;
}

int Prize_ShipsHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) OpenShipsList(event->window);
    if (event->code != UIEV_ACTIVATED) return 0;
    PrizeCourtLedger& l = Ledger();
    const int32_t id = FrontId(event);
    if (id == PL_CONFIRM) ConfirmShips(event);
    if (id == PL_BACK) ShowInstead(event->window, PW_PRIZE_FRONT);
    // A negative difference wraps, but the id range check rejects it before k is used.
    const auto k = static_cast<size_t>(id - PL_FIRST_ROW);
    if (id >= PL_FIRST_ROW && id <= PL_LAST_ROW && k < l.shipMarks.size()) ToggleMark(event, l.shipMarks[k], true);
    return 0;
}
