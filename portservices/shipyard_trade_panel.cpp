/*
 * Runs the shipyard's buy/sell window for ships and for the arms kinds. Open snapshots the
 * campaign gold into gYardGold, the town's funds into gYardFunds, the yard stock, the arms aboard
 * and the hold load. Each buy, sell or slider move then shifts units between gYardArms and the
 * town's stock words, and money between gYardGold and gYardFunds, keeping gYardLoad in step.
 * Yard_RefreshArmsRows recomputes every slider's bounds after each change. Ships trade through
 * confirm windows. Back opens the bill window when arms counts changed since opening, and the
 * repair panel otherwise.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/locks.h"
#include "engine/gfx/anim_player.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/math.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "portservices/service_elements.h"
#include "portservices/shipyard.h"
#include "portservices/shipyard_panels.h"
#include "portservices/yard_trade_panel.h"
#include "runtime/campaign.h"
#include "runtime/draw_target.h"
#include "runtime/port_kit.h"
#include "runtime/port_save_state.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/player_fleet.h"
#include "ships/ship_banks.h"
#include "ships/ship_draw.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

namespace yard_trade {
// Each arms row takes consecutive ids, one per kind, from TR_NAME, TR_NAME_AGAIN, TR_HELD,
// TR_STOCK, TR_SELL_ONE, TR_BUY_ONE, TR_SELL_PRICE, TR_BUY_PRICE and TR_SLIDER. Kind and InRow
// turn an id back into its kind.
enum TradeId : int32_t {
    TR_NAME = 1,
    TR_NAME_AGAIN = 20,
    TR_HELD = 6,
    TR_STOCK = 25,
    TR_SELL_ONE = 30,
    TR_BUY_ONE = 40,
    TR_OFFER_NAME = 45,
    TR_FLEET_NAME = 46,
    TR_FLEET_BACK = 51,
    TR_FLEET_ON = 52,
    TR_OFFER_BACK = 53,
    TR_OFFER_ON = 54,
    TR_OFFER_PRICE = 55,
    TR_FLEET_VALUE = 56,
    TR_OFFER_PICTURE = 57,
    TR_FLEET_PICTURE = 58,
    TR_SELL_PRICE = 59,
    TR_BUY_PRICE = 65,
    TR_BUY = 70,
    TR_SELL = 71,
    TR_GOLD = 85,
    TR_FUNDS = 86,
    TR_OFFER_PLACE = 87,
    TR_FLEET_PLACE = 88,
    TR_SLIDER = 100,
    TR_TOWN_ICON = 200,
    TR_GOLD_ICON = 201,
    TR_GAUGE = 202,
    TR_YARD = 203,
    TR_FLEET = 204,
    TR_BACK = 300,
};
constexpr const char* kArmsNames[kArmsKinds] = {"Canons", "Mousquets", "Pistolets", "Grenades", "Munitions"};
constexpr const char* kNone = "Aucun";
constexpr const char* kBoat = "Canot";
constexpr const char* kNoCashClip = "gfx/ad/qm/nocash.smk";
constexpr const char* kFullClip = "gfx/ad/qm/qmack7.smk";
constexpr uint8_t kListHeading = 96;
constexpr int32_t kHeadingSectors = 64;
// Slider positions and values are clamped to 0..INT16_MAX.
constexpr int32_t kSliderTop = INT16_MAX;
// Upper bounds for the gold icon frames. Gold of 7000 passes 1000 and 5000 but not 10000, giving
// frame 2. The UINT32_MAX step stops the frame at 5.
constexpr std::array<uint32_t, 6> kGoldSteps = {1000, 5000, 10000, 15000, 20000, UINT32_MAX};

size_t Kind(int32_t id, int32_t first) { return static_cast<size_t>(id - first); }
bool InRow(int32_t id, int32_t first) { return id >= first && id < first + kArmsKinds; }

bool TownHasWealth() {
    const TownRecord* town = Yard_Town();
    return town && town->wealth > 0;
}

// Without a town record, the reference is a static dummy zeroed on each call, so reads give 0 and
// writes are dropped on the next call.
uint16_t& StockWord(size_t kind) {
    static uint16_t none = 0;
    TownRecord* town = Yard_Town();
    if (!town) return none = 0;
    return town->shipyardStock[kYardStockFirstArm + kind];
}

// Arms counts are floats. The count is truncated, a non-finite value reads as 0, and the clamp
// keeps the int64_t conversion in range.
int64_t Held(size_t kind) {
    const float arms = gYardArms[kind];
    return std::isfinite(arms) ? static_cast<int64_t>(std::clamp(std::trunc(double{arms}), -1e15, 1e15)) : 0;
}

void SetTrack(UiElement* slider, size_t kind) {
    if (slider && slider->firstChild)
        Ui_SetSprite(slider->firstChild, {gPortBank, kYardArmsSliderEntry, static_cast<uint16_t>(kind)});
}

int32_t SliderRange(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kSliderTop)); }

// The most the hold takes of the kind on top of what is held: free tons, each unit a whole ton.
int64_t HoldBound(size_t kind, int64_t held, int64_t stock) {
    const int64_t free = (int64_t{gYardCapacity} - gYardLoad) >> 11;
    if (free > stock) return held + stock;
    if (free == 0 && stock != 0 && kind >= 1 && kind <= 3)
        return held + kLoadPerTon / (int64_t{Yard_UnitWeight(static_cast<int>(kind))} * stock);
    return held + free;
}

// Rows are disabled while the town has no wealth. A row with nothing held and nothing in stock is
// set to an empty slider.
void RefreshRow(UiWindow* window, size_t kind) {
    UiElement* slider = Service_Find(window, TR_SLIDER + static_cast<int32_t>(kind));
    if (!slider) return;
    if (!TownHasWealth()) {
        Ui_DisableElement(slider);
        return;
    }
    Ui_EnableElement(slider);
    const int64_t held = Held(kind);
    const int64_t stock = StockWord(kind);
    SetTrack(slider, kind);
    if (held < 1 && stock < 1) {
        Ui_SetSlider(slider, 0, 0, 0, 0);
        return;
    }
    gYardSliderValue[kind] = SliderRange(held);
    const float sell = gArmsSellPrices[kind];
    const float buy = gArmsBuyPrices[kind];
    // A price of 0 closes its side of the row: the bound stays at the holding.
    int64_t lower = held;
    // Selling is bounded by how many units the yard's funds can buy back. Held 4, funds 100 and
    // price 30 give lower = 4 - 3 = 1.
    if (sell > 0) lower = held - std::max<int64_t>(0, static_cast<int64_t>(std::trunc(gYardFunds / double{sell})));
    int64_t upper = held;
    // Buying is bounded by gold and by the hold, and only while the load has not passed capacity.
    // Both bounds are then fitted to the slider's positions, with lower never above upper.
    if (gYardCapacity >= gYardLoad && buy > 0) {
        const int64_t money = held + std::max<int64_t>(0, static_cast<int64_t>(std::trunc(gYardGold / double{buy})));
        upper = std::min(money, HoldBound(kind, held, stock));
    }
    const int32_t positions = gYardSliderPositions[kind];
    const int32_t top = std::max(positions - 1, 0);
    upper = std::clamp<int64_t>(upper, 0, top);
    lower = std::clamp<int64_t>(lower, 0, upper);
    Ui_SetSlider(slider, positions, SliderRange(held), static_cast<int32_t>(lower), static_cast<int32_t>(upper));
}

// Shows the one-based place, such as "3 / 7". An empty list leaves a single space.
void ShowPlace(UiWindow* window, int32_t id, uint32_t selected, size_t count) {
    char text[32] = " ";
    if (count > 0) std::snprintf(text, sizeof text, "%u / %zu", selected + 1, count);
    Service_SetText(window, id, text);
}

const char* EntryName(const YardOffer& entry) {
    const ShipObject* ship = entry.Ship();
    return ship ? ship->name.data() : kBoat;
}

void ShowArmsTexts(UiWindow* window) {
    for (size_t k = 0; k < kArmsKinds; ++k) {
        Yard_SetNumber(window, TR_HELD + static_cast<int32_t>(k), "%d", Held(k));
        Yard_SetNumber(window, TR_STOCK + static_cast<int32_t>(k), "%d", StockWord(k));
    }
}

// Every fleet ship is listed at its sale value. Then one boat entry is added per rowing boat on
// the quay and aboard, up to kSpoilsBoatLimit, priced kYardBoatValue with an empty second
// reference. A failed boat creation ends the list.
void RebuildFleet() {
    Yard_ClearFleetList(false);
    int64_t boats = gDockPool.boatCount;
    PlayerFleet_ForEach([&](ShipObject* ship) {
        const ObjRef ref = Obj_MakeRef(&ship->header);
        gYardFleet.push_back({ref, ref, Yard_ShipSaleValue(ship)});
        Ship_RecomputeLoad(ship);
        Yard_SetShipSprite(0, kListHeading, ship);
        boats += ship->boatCount;
    });
    for (int64_t n = 0; n < std::min<int64_t>(boats, kSpoilsBoatLimit); ++n) {
        ShipObject* boat = Yard_MakeListBoat();
        if (!boat) break;
        gYardFleet.push_back({Obj_MakeRef(&boat->header), ObjRef{}, kYardBoatValue});
    }
}

// Gold, funds, stock, arms and load must be captured before Yard_FillArmsRows and
// Yard_RefreshArmsRows, which size and bound the sliders from them.
void Open(UiWindow* window) {
    gPortState.activity = PORT_ACT_YARD_PURCHASES;
    gYardFleetSel = gYardOfferSel = 0;
    Yard_ArmsPrices();
    gYardGold = static_cast<int32_t>(std::min<uint32_t>(Camp_TotalGold(), INT32_MAX));
    gYardFunds = Yard_TownFunds();
    if (const TownRecord* town = Yard_Town()) gYardStockAtOpen = town->shipyardStock;
    RebuildFleet();
    Ui_InstallDrawFn(Service_Find(window, TR_FLEET_PICTURE), Yard_DrawListedShip);
    Ui_InstallDrawFn(Service_Find(window, TR_OFFER_PICTURE), Yard_DrawOfferedShip);
    Ui_InstallDrawFn(Service_Find(window, TR_GAUGE), Yard_DrawHoldGauge);
    Service_SetText(window, TR_BUY, "Acheter");
    Service_SetText(window, TR_SELL, "Vendre");
    Service_SetText(window, TR_YARD, "CHANTIER NAVAL");
    Service_SetText(window, TR_FLEET, "FLOTTE");
    Service_SetText(window, TR_BACK, "Demi-tour");
    Yard_ShowFleetEntry(window);
    Yard_ShowOffer(window);
    Yard_ShowMoney(window);
    for (size_t k = 0; k < kArmsKinds; ++k) {
        const auto row = static_cast<int32_t>(k);
        Yard_SetNumber(window, TR_SELL_PRICE + row, "$%d", Yard_ToInt(gArmsSellPrices[k]));
        Yard_SetNumber(window, TR_BUY_PRICE + row, "$%d", Yard_ToInt(gArmsBuyPrices[k]));
        Service_SetText(window, TR_NAME + row, kArmsNames[k]);
        Service_SetText(window, TR_NAME_AGAIN + row, kArmsNames[k]);
    }
    gYardArms = gYardArmsAtOpen = Yard_CountArms();
    gYardLoad = Yard_CountLoad();
    Yard_FillArmsRows(window);
    Yard_RefreshArmsRows(window);
    Yard_SetWealthIcons(window, TR_TOWN_ICON, TR_GOLD_ICON);
    float buying = 0;
    for (float price : gArmsBuyPrices) buying += price;
    // If every buy price is 0, the no-trade notice opens over the panel.
    if (buying == 0) Port_OpenCentred(Port_Window(PW_NO_TRADE));
    Yard_ShowSelections(window);
    for (int32_t k = 0; k < kArmsKinds; ++k) {
        Yard_Enable(window, TR_SELL_ONE + k, TownHasWealth());
        Yard_Enable(window, TR_BUY_ONE + k, TownHasWealth());
    }
}

void AfterArms(UiWindow* window) {
    Yard_ShowMoney(window);
    Yard_SetWealthIcons(window, TR_TOWN_ICON, TR_GOLD_ICON);
}

// A purchase needs a positive price, stock, enough gold and room for one unit's weight. It moves
// one unit from town stock to the hold and the price from gold to funds. Lack of gold is reported
// before a full hold.
void BuyOne(const UiEvent* event, UiWindow* window, size_t kind) {
    Yard_RefreshArmsRows(window);
    const float buy = gArmsBuyPrices[kind];
    const int64_t weight = Yard_UnitWeight(static_cast<int>(kind));
    uint16_t& stock = StockWord(kind);
    const bool room = int64_t{gYardLoad} + weight <= gYardCapacity;
    if (buy > 0 && stock > 0 && gYardGold >= buy && room) {
        --stock;
        gYardArms[kind] += 1;
        gYardFunds = Yard_ToInt(gYardFunds + double{buy});
        gYardGold = Yard_ToInt(gYardGold - double{buy});
        gYardLoad = static_cast<uint32_t>(gYardLoad + weight);
        Yard_RefreshArmsRows(window);
        Port_Click(event, 1);
    } else if (buy > 0 && buy > gYardGold) {
        Advisor_RequestClip(kNoCashClip, true, false, nullptr, 0);
    } else if (buy > 0 && !room) {
        Advisor_RequestClip(kFullClip, true, false, nullptr, 0);
    }
    AfterArms(window);
}

void SellOne(const UiEvent* event, UiWindow* window, size_t kind) {
    Yard_RefreshArmsRows(window);
    const float sell = gArmsSellPrices[kind];
    uint16_t& stock = StockWord(kind);
    // A sale needs a positive price that the yard's funds cover, at least one unit held, and room
    // in the uint16_t stock word.
    if (sell > 0 && sell <= gYardFunds && Held(kind) > 0 && stock < UINT16_MAX) {
        gYardArms[kind] -= 1;
        ++stock;
        gYardFunds = Yard_ToInt(gYardFunds - double{sell});
        gYardGold = Yard_ToInt(gYardGold + double{sell});
        gYardLoad =
            static_cast<uint32_t>(std::max<int64_t>(0, int64_t{gYardLoad} - Yard_UnitWeight(static_cast<int>(kind))));
        Yard_RefreshArmsRows(window);
        Port_Click(event, 1);
    }
    AfterArms(window);
}

// The slider value is the new holding, and the stock becomes positions - value - 1. Example: held
// 3 and stock 5 give 9 positions; moving to 6 leaves stock 2 and charges 3 units at the buy price.
// Moving down credits the sell price and rearms the hold-full warning.
void MoveSlider(const UiEvent* event, UiWindow* window, size_t kind) {
    const int64_t value = event->value;
    const int64_t old = gYardSliderValue[kind];
    const int64_t d = value > old ? value - old : old - value;
    const int64_t weight = Yard_UnitWeight(static_cast<int>(kind));
    gYardArms[kind] = static_cast<float>(value);
    StockWord(kind) = static_cast<uint16_t>(std::clamp<int64_t>(gYardSliderPositions[kind] - value - 1, 0, UINT16_MAX));
    if (value > old) {
        gYardFunds = Yard_ToInt(gYardFunds + static_cast<double>(d) * gArmsBuyPrices[kind]);
        gYardGold = Yard_ToInt(gYardGold - static_cast<double>(d) * gArmsBuyPrices[kind]);
        gYardLoad = static_cast<uint32_t>(std::clamp<int64_t>(gYardLoad + d * weight, 0, UINT32_MAX));
    } else if (value < old) {
        gYardFunds = Yard_ToInt(gYardFunds - static_cast<double>(d) * gArmsSellPrices[kind]);
        gYardGold = Yard_ToInt(gYardGold + static_cast<double>(d) * gArmsSellPrices[kind]);
        gYardHoldFullWarned = 0;
        gYardLoad = static_cast<uint32_t>(std::clamp<int64_t>(gYardLoad - d * weight, 0, UINT32_MAX));
    }
    Yard_RefreshArmsRows(window);
    Port_Click(event);
    AfterArms(window);
}

// Selections stop at both ends. A false result means nothing moved, so Activate plays no click.
bool Browse(UiWindow* window, int32_t id) {
    const size_t entries = gYardFleet.size();
    const size_t offers = gYardOffers.size();
    if (id == TR_FLEET_BACK && gYardFleetSel > 0)
        --gYardFleetSel;
    else if (id == TR_FLEET_ON && gYardFleetSel + 1 < entries)
        ++gYardFleetSel;
    else if (id == TR_OFFER_BACK && gYardOfferSel > 0)
        --gYardOfferSel;
    else if (id == TR_OFFER_ON && offers > 0 && gYardOfferSel + 1 < offers)
        ++gYardOfferSel;
    else
        return false;
    id == TR_FLEET_BACK || id == TR_FLEET_ON ? Yard_ShowFleetEntry(window) : Yard_ShowOffer(window);
    return true;
}

void Activate(const UiEvent* event, UiWindow* window) {
    const int32_t id = event->element->id;
    if (InRow(id, TR_BUY_ONE)) {
        BuyOne(event, window, Kind(id, TR_BUY_ONE));
    } else if (InRow(id, TR_SELL_ONE)) {
        SellOne(event, window, Kind(id, TR_SELL_ONE));
    } else if (InRow(id, TR_SLIDER)) {
        MoveSlider(event, window, Kind(id, TR_SLIDER));
    } else if (id >= TR_FLEET_BACK && id <= TR_OFFER_ON) {
        if (Browse(window, id)) {
            Port_Click(event, 0);
            Yard_ShowSelections(window);
        }
    } else if (id == TR_BACK) {
        // With any arms change, the bill window opens and gYardBackPending records that Back was
        // pressed. Otherwise the repair panel opens straight away.
        if (Yard_HasChanges()) {
            gYardBackPending = 1;
            Port_OpenCentred(Port_Window(PW_SHIPWRIGHT_BILL));
            return;
        }
        gYardBackPending = 0;
        Port_Click(event, 0);
        UiWindow* repair = Port_Window(PW_REPAIR_SHIP);
        if (repair) Ui_OpenWindow(repair, PLACE_LAYOUT);
        gActivePanel = repair;
    }
}

void Release(const UiEvent* event) {
    const int32_t id = event->element->id;
    if (id == TR_BUY) {
        Port_Click(event, 4);
        // A ship is affordable against the campaign's total gold, not against gYardGold.
        const bool affordable =
            gYardOfferSel < gYardOffers.size() && gYardOffers[gYardOfferSel].price <= Camp_TotalGold();
        if (affordable)
            Port_OpenCentred(Port_Window(PW_CONFIRM_BUY));
        else
            Advisor_RequestClip(kNoCashClip, true, false, nullptr, 0);
    } else if (id == TR_SELL) {
        Port_Click(event, 4);
        // With one fleet entry or none, nothing can be sold. A sale the yard's funds cannot cover
        // is ignored without a message.
        if (gYardFleet.size() <= 1) {
            Advisor_RequestClip("gfx/ad/qm/qlastship.smk", false, false, nullptr, 0);
        } else if (gYardFleetSel < gYardFleet.size() && gYardFunds >= gYardFleet[gYardFleetSel].price) {
            Port_OpenCentred(Port_Window(PW_CONFIRM_SELL));
        }
    }
}

// The shown ship of a list drawn at the foot of the element, through its clip.
void DrawShip(ShipObject* ship, const ClipRect* clip, const ClipRect* rect) {
    // The display lock and the back buffer lock are held while the world draw target points at the
    // back buffer with the given clip. The target is restored before unlocking. The ship stands
    // centred, 40 above the rectangle's bottom.
    if (!ship || !clip || !rect || !gBackBuffer) return;
    LockGuard lock(gDisplayLock);
    SurfaceDesc back{};
    if (Surface_Lock(gBackBuffer, &back) != SURFACE_OK) return;
    const WorldDrawTarget saved = gWorldDrawTarget;
    gWorldDrawTarget = {back, *clip};
    Ship_Draw(&ship->header, (rect->left + rect->right) / 2, rect->bottom - 40);
    gWorldDrawTarget = saved;
    Surface_Unlock(gBackBuffer);
}
}  // namespace yard_trade

void Yard_SetShipSprite(int32_t, uint8_t heading, ShipObject* ship) {
    using namespace yard_trade;
    if (!ship) return;
    // Classes past the last animation bank use the last bank.
    const size_t row = std::min<size_t>(ship->shipClass, gShipBanks.anims.size() - 1);
    Anim_Start(ship->header.anim, gShipBanks.anims[row], Math_AngleToSector(heading, kHeadingSectors));
}

bool Yard_HasChanges() {
    using namespace yard_trade;
    // Only arms counts are compared; ship trades do not register here.
    for (size_t k = 0; k < kArmsKinds; ++k)
        if (gYardArms[k] != gYardArmsAtOpen[k]) return true;
    return false;
}

void Yard_FillArmsRows(UiWindow* window) {
    using namespace yard_trade;
    // The dock pool's load is recomputed against the live flagship before the rows are sized.
    if (WorldObject* flagship = Camp_LiveFlagship()) Spoils_ComputeLoad(gDockPool, Ship_From(flagship));
    for (size_t k = 0; k < kArmsKinds; ++k) {
        const int64_t held = Held(k);
        const int64_t stock = StockWord(k);
        // held + stock + 1 positions let the slider run from 0 to everything held and stocked; for
        // example, 3 and 5 give 9 positions.
        gYardSliderPositions[k] = SliderRange(held + stock + 1);
        gYardSliderValue[k] = SliderRange(held);
        UiElement* slider = Service_Find(window, TR_SLIDER + static_cast<int32_t>(k));
        // Old child elements are destroyed before Ui_MakeSlider rebuilds the slider.
        if (!slider) continue;
        while (slider->firstChild) Ui_DestroyElement(slider->firstChild);
        Ui_MakeSlider(slider);
        SetTrack(slider, k);
        if (held == 0 && stock == 0) Ui_SetSlider(slider, 0, 0, 0, 0);
    }
}

void Yard_RefreshArmsRows(UiWindow* window) {
    using namespace yard_trade;
    for (size_t k = 0; k < kArmsKinds; ++k) RefreshRow(window, k);
    ShowArmsTexts(window);
}

void Yard_ShowSelections(UiWindow* window) {
    using namespace yard_trade;
    ShowPlace(window, TR_OFFER_PLACE, gYardOfferSel, gYardOffers.size());
    ShowPlace(window, TR_FLEET_PLACE, gYardFleetSel, gYardFleet.size());
}

void Yard_ShowFleetEntry(UiWindow* window) {
    using namespace yard_trade;
    // Browsing is disabled only with exactly one entry. An empty list leaves it enabled and shows
    // nothing.
    const bool browse = gYardFleet.size() != 1;
    Yard_Enable(window, TR_FLEET_BACK, browse);
    Yard_Enable(window, TR_FLEET_ON, browse);
    if (gYardFleetSel >= gYardFleet.size()) return;
    const YardOffer& entry = gYardFleet[gYardFleetSel];
    Service_SetText(window, TR_FLEET_NAME, EntryName(entry));
    Yard_SetNumber(window, TR_FLEET_VALUE, "$%d", Yard_ToInt(entry.price));
}

void Yard_ShowOffer(UiWindow* window) {
    using namespace yard_trade;
    // An out-of-range offer selection falls back to the first offer.
    if (gYardOfferSel >= gYardOffers.size()) gYardOfferSel = 0;
    const bool offers = !gYardOffers.empty();
    Yard_Enable(window, TR_OFFER_BACK, gYardOffers.size() > 1);
    Yard_Enable(window, TR_OFFER_ON, gYardOffers.size() > 1);
    if (!offers) {
        Service_SetText(window, TR_OFFER_NAME, kNone);
        Service_SetText(window, TR_OFFER_PRICE, kNone);
        return;
    }
    const YardOffer& offer = gYardOffers[gYardOfferSel];
    Service_SetText(window, TR_OFFER_NAME, EntryName(offer));
    Yard_SetNumber(window, TR_OFFER_PRICE, "$%d", Yard_ToInt(offer.price));
}

void Yard_ShowMoney(UiWindow* window) {
    using namespace yard_trade;
    Yard_SetNumber(window, TR_FUNDS, "$%d", gYardFunds);
    Yard_SetNumber(window, TR_GOLD, "$%d", gYardGold);
}

void Yard_TradeGoldTaken(UiWindow* panel, uint32_t taken) {
    using namespace yard_trade;
    // Taken gold is removed from the window's gold before the rows are rebounded.
    gYardGold = Yard_ToInt(gYardGold - static_cast<double>(taken));
    Yard_RefreshArmsRows(panel);
    AfterArms(panel);
}

void Yard_SetWealthIcons(UiWindow* window, int32_t townIcon, int32_t goldIcon) {
    using namespace yard_trade;
    const int32_t place = gCampaign.currentTown;
    // A value of -1 skips an icon. A picture level of 255 leaves the town icon unchanged.
    if (townIcon != -1 && place >= 0 && place < kTownCount) {
        const uint8_t level = Town_GetPictureLevel(static_cast<uint8_t>(place));
        if (level != 255) {
            if (UiElement* icon = Service_Find(window, townIcon)) {
                Ui_SetSprite(icon, {gPortBank, kYardTownWealthEntry, level});
                Ui_SetImageKinds(icon, IMG_SPRITE);
            }
        }
    }
    if (goldIcon == -1) return;
    const uint32_t gold = Camp_TotalGold();
    uint16_t frame = 0;
    while (frame + 1u < kGoldSteps.size() && gold > kGoldSteps[frame]) ++frame;
    if (UiElement* icon = Service_Find(window, goldIcon)) {
        Ui_SetSprite(icon, {gPortBank, kYardGoldEntry, frame});
        Ui_SetImageKinds(icon, IMG_SPRITE);
    }
}

void Yard_DrawOfferedShip(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    using namespace yard_trade;
    if (gYardOfferSel < gYardOffers.size()) DrawShip(gYardOffers[gYardOfferSel].Object(), clip, rect);
}

void Yard_DrawListedShip(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    using namespace yard_trade;
    if (gYardFleetSel < gYardFleet.size()) DrawShip(gYardFleet[gYardFleetSel].Object(), clip, rect);
}

void Yard_DrawHoldGauge(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    using namespace yard_trade;
    // kFullClip plays once. MoveSlider clears gYardHoldFullWarned when the load drops.
    if (gYardLoad == gYardCapacity && gYardHoldFullWarned == 0) {
        Advisor_RequestClip(kFullClip, false, false, nullptr, 0);
        gYardHoldFullWarned = 1;
    }
    Port_DrawGauge(kYardGaugeEntry, gYardLoad, gYardCapacity, clip, rect);
}

int Yard_BuySellHandler(UiEvent* event) {
    using namespace yard_trade;
    UiWindow* window = event->window;
    switch (event->code) {
        case UIEV_OPENED: Open(window); break;
        case UIEV_ACTIVATED:
            if (event->element) Activate(event, window);
            break;
        case UIEV_RELEASED:
            if (event->element) Release(event);
            break;
        // Closing clears the shared fleet list and returns 1; every other event returns 0.
        case UIEV_CLOSE_REQUEST:
            Yard_ClearFleetList(true);
            Ui_CloseWindow(window);
            return 1;
        default: break;
    }
    return 0;
}
