// The market panel: the town's prices, stock and cash beside the player's holdings, six goods at
// a time, traded a ton per click or several tons by a row's slider.
#include "portservices/market.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "economy/market_prices.h"
#include "engine/core/flags.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_windows.h"
#include "portservices/service_elements.h"
#include "portservices/yard_trade_panel.h"
#include "runtime/campaign.h"
#include "runtime/port_kit.h"
#include "runtime/port_save_state.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/player_fleet.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

// The single visit's state; every function here reaches it through Visit(), and Market_EndVisit
// resets it to defaults.
MarketVisit gMarketVisit;

namespace {
// The side bar's item for the market, marked selected when the panel opens.
constexpr int32_t kTradeItem = PORT_ACT_MARKET;
constexpr uint32_t kBackdropColour = 207;
constexpr uint32_t kHighlightColour = 8;
constexpr int32_t kHighlightWiden = 6;
// Slider positions and values are capped at the largest int16, so p + t + 1 beyond 32767 becomes
// 32767.
constexpr int32_t kSliderMost = std::numeric_limits<int16_t>::max();
// The provision counter that RefuseOrHintRum sums across the fleet as days without rum.
constexpr size_t kNoRumCounter = 3;
// Weight sums below are done in double with this copy of the per-ton load.
constexpr double kLoadPerTonD = kLoadPerTon;

MarketVisit& Visit() { return gMarketVisit; }

// Null when the campaign's town index is out of range; callers then take no cash, no stock and no
// refusal.
TownRecord* MarketTown() {
    const int32_t place = gCampaign.currentTown;
    return place >= 0 && place < kTownCount ? &gTowns[static_cast<size_t>(place)] : nullptr;
}

// A non-finite wealth counts as zero, which closes trading through NoTownLeftToTrade.
double TownWealth() {
    const TownRecord* town = MarketTown();
    return town && std::isfinite(town->wealth) ? town->wealth : 0.0;
}

// Truncates toward zero and clamps into 0..UINT32_MAX, with NaN and infinities giving 0; so 5 -
// 7.5 = -2.5 gives 0 rather than wrapping.
uint32_t ToU32(double value) {
    const double whole = std::isfinite(value) ? std::trunc(value) : 0.0;
    return static_cast<uint32_t>(std::clamp(whole, 0.0, static_cast<double>(std::numeric_limits<uint32_t>::max())));
}

int32_t ToI32(double value) { return static_cast<int32_t>(Market_Whole(value)); }

// The factor is the float value of 0.01 widened to double, not the exact double 0.01, before
// Market_Whole makes the product whole.
int32_t TownCashFromWealth(double wealth, int32_t percent) {
    return ToI32(wealth * static_cast<double>(0.01f) * percent);
}

// Trading is closed when there is no town or its wealth is zero, negative or not finite.
bool NoTownLeftToTrade() { return TownWealth() <= 0; }

void SetMoneyText(UiWindow* window, int32_t id, uint32_t amount) {
    char text[24];
    std::snprintf(text, sizeof text, "$%d", static_cast<int32_t>(amount));
    Service_SetText(window, id, text);
}

// Goods past the last index are ignored, covering rows that fall beyond the table after scrolling.
void ShowGood(UiWindow* window, uint32_t good) {
    if (good >= static_cast<uint32_t>(kGoodCount)) return;
    if (UiElement* picture = Service_Find(window, MK_PICTURE))
        Ui_SetSprite(picture, {gPortBank, kMarketGoodsPictureEntry, static_cast<uint16_t>(good)});
    Service_SetText(window, MK_GOOD_NAME, gGoodNames[good]);
}

// The highlight over a row's slider, a little wider than it.
void HighlightRow(UiWindow* window, int32_t row) {
    // Does nothing when either the highlight or the row's slider is missing.
    UiElement* highlight = Service_Find(window, MK_HIGHLIGHT);
    const UiElement* target = Service_Find(window, MK_SLIDER + row);
    if (!highlight || !target) return;
    highlight->rect = target->rect;
    highlight->rect.left -= kHighlightWiden;
    highlight->rect.right += kHighlightWiden;
    Ui_SetImageKinds(highlight, IMG_RECT);
    Ui_SetColour(highlight, kHighlightColour);
}

void SelectMarketItem() {
    UiWindow* sideBar = Port_Window(PW_SIDE_BAR);
    if (!sideBar) return;
    // The selection is cleared first so that only the market item shows selected.
    Port_ClearMenuSelection(sideBar);
    Ui_SetState2(Service_Find(sideBar, kTradeItem));
}

void SetHeadings(UiWindow* window) {
    Service_SetText(window, MK_TOWN_NAME,
                    gTownNames[static_cast<size_t>(std::clamp<int32_t>(gCampaign.currentTown, 0, kTownCount))]);
    Service_SetText(window, MK_HEADING_BUY, "ACHAT");
    Service_SetText(window, MK_HEADING_TOWN, "VILLE");
    Service_SetText(window, MK_HEADING_FLEET, "FLOTTE");
    Service_SetText(window, MK_HEADING_SELL, "VENTE");
    // Blanks the four elements that follow the sell heading.
    for (int32_t id = MK_HEADING_SELL + 1; id <= MK_HEADING_SELL + 4; ++id) Service_SetText(window, id, "");
    if (UiElement* backdrop = Service_Find(window, MK_BACKDROP)) {
        Ui_SetImageKinds(backdrop, IMG_RECT);
        Ui_SetColour(backdrop, kBackdropColour);
    }
}

// Whole tons; what is left below a ton stays where it is, unseen.
void AddHeld(std::array<float, kGoodCount>& where, size_t good, float tons) {
    MarketVisit& v = Visit();
    // The negated test also rejects NaN; 0.7 tons add nothing while 2.4 tons add 2.4, floored
    // later in Market_CountHoldings.
    if (!(tons >= 1)) return;
    // The player's total gathers quay and fleet together, and startAmount records the same so
    // Market_HasChanges can compare against it.
    v.playerAmount[good] += tons;
    where[good] += tons;
    v.startAmount[good] += tons;
}

// Snapshots the quay's arms that GoodsWeight charges to the hold; counts above INT32_MAX are held
// at INT32_MAX.
void CopyQuayCounts() {
    MarketVisit& v = Visit();
    auto count = [](uint32_t n) { return static_cast<int32_t>(std::min<uint32_t>(n, INT32_MAX)); };
    v.quayBoats = gDockPool.boatCount;
    v.quayCannons = count(gDockPool.cannons);
    v.quayMuskets = count(gDockPool.muskets);
    v.quayPistols = count(gDockPool.pistols);
    v.quayGrenades = count(gDockPool.grenades);
    v.quayMunitions = ToI32(gDockPool.munitions);
}

void ComputeQuayLoad() {
    // Without a live flagship the quay's load is left as it was.
    if (WorldObject* flagship = Camp_LiveFlagship()) Spoils_ComputeLoad(gDockPool, Ship_From(flagship));
}

// Goods, by whole running sum, and what of the quay's arms the hold must carry too.
double GoodsWeight() {
    const MarketVisit& v = Visit();
    double weight = 0;
    for (size_t g = 0; g < kGoodCount; ++g)
        if (g != kGoodJewels) weight = Market_Whole(weight + static_cast<double>(v.playerAmount[g]) * kLoadPerTonD);
    weight += static_cast<double>(v.quayBoats) * gTuning.boatWeight +
              static_cast<double>(v.quayPistols) * gTuning.pistolWeight +
              static_cast<double>(v.quayGrenades) * gTuning.grenadeWeight +
              static_cast<double>(v.quayMuskets) * gTuning.musketWeight;
    // Munitions count directly as weight, without a tuning factor.
    return weight + v.quayMunitions + static_cast<double>(v.quayCannons) * gTuning.gunWeight;
}

// Clamps into 0..positions-1; with zero or one position the bound is 0.
int32_t SliderBound(double value, int32_t positions) {
    return static_cast<int32_t>(std::clamp(value, 0.0, static_cast<double>(std::max(positions - 1, 0))));
}

// A price at or below nothing closes that side of the row: its bound is the holding.
void SetRowLimits(UiElement* slider, size_t good, double goodsWeight) {
    MarketVisit& v = Visit();
    const double p = Market_Whole(v.playerAmount[good]);
    const double t = Market_Whole(v.townAmount[good]);
    // A good that neither side holds gets a dead slider with no positions.
    if (p == 0 && t == 0) {
        Ui_SetSlider(slider, 0, 0, 0, 0);
        return;
    }
    v.rowValue[good] = static_cast<int32_t>(p);
    const double buy = gMarketBuyPrices[good];
    const double sell = gMarketSellPrices[good];
    // The lowest value is the holding less what the town's cash can pay for at the sell price:
    // holding 10, cash 300, sell 50 gives 10 - 6 = 4.
    const double low = sell > 0 ? p - Market_Whole(v.townCash / sell) : p;
    double high = p;
    // Buying opens only when capacity covers the goods and quay arms and the buy price is
    // positive; money 200 at a price of 40 allows 5 more tons before room and stock cut it.
    if (v.capacity >= goodsWeight && buy > 0) {
        high = p + Market_Whole(v.money / buy);
        if (good != kGoodJewels) {
            // An overloaded fleet gets no room limit here, leaving the town's stock as the only
            // cap.
            const double free = v.load > v.capacity ? std::numeric_limits<double>::infinity()
                                                    : static_cast<double>((v.capacity - v.load) / kLoadPerTon);
            high = std::min(high, p + std::min(free, t));
        }
    }
    const int32_t positions = v.rowPositions[good];
    // The slider's value is the holding, with both bounds clamped into its positions.
    Ui_SetSlider(slider, positions, static_cast<int32_t>(p), SliderBound(low, positions), SliderBound(high, positions));
}

// A row's good is the scroll offset plus the row index.
uint32_t RowGood(int32_t row) { return Visit().scroll + static_cast<uint32_t>(row); }

void ShowPrice(UiWindow* window, int32_t id, uint32_t good, float price) {
    const MarketVisit& v = Visit();
    // A good with less than a whole ton on both sides shows a blank price.
    if (v.townAmount[good] < 1 && v.playerAmount[good] < 1) {
        Service_SetText(window, id, " ");
        return;
    }
    SetMoneyText(window, id, static_cast<uint32_t>(ToI32(price)));
}

void ShowAmount(UiWindow* window, int32_t id, float amount, float other) {
    // A negative amount prints 0, and a row where neither side has a whole ton stays blank.
    char text[24] = " ";
    if (amount < 0)
        std::snprintf(text, sizeof text, "0");
    else if (amount >= 1 || other >= 1)
        std::snprintf(text, sizeof text, "%d", ToI32(amount));
    Service_SetText(window, id, text);
}

// After any trade the row, both money fields and the wealth icons are redrawn; the good's picture
// only when asked.
void ShowAfterTrade(UiEvent* event, int32_t row, bool showGood) {
    UiWindow* window = event->window;
    if (showGood) ShowGood(window, RowGood(row));
    Market_ShowRow(window, row);
    Market_ShowMoney(window);
    Yard_SetWealthIcons(window, MK_WEALTH_ICON, MK_GOLD_ICON);
}

void BuyGoodUnit(UiEvent* event, int32_t row) {
    MarketVisit& v = Visit();
    const uint32_t good = RowGood(row);
    // Totals are refreshed before the checks so the limits and load reflect the current state.
    Market_RefreshTotals(event, row);
    const float price = gMarketBuyPrices[good];
    // The no-cash clip plays whenever money falls short of the price, whatever the other checks
    // give.
    if (static_cast<float>(v.money) < price) Port_RequestClip("gfx/ad/qm/nocash.smk");
    if (price > 0 && v.townAmount[good] >= 1 && static_cast<float>(v.money) >= price) {
        // The sum is widened to 64 bits so it cannot wrap; a ton that would pass capacity plays
        // the hold-full clip and nothing is bought.
        if (uint64_t{v.load} + kLoadPerTon > v.capacity) {
            Port_RequestClip("gfx/ad/qm/qmack7.smk");
        } else {
            v.playerAmount[good] += 1;
            // Jewels add no load.
            if (good != kGoodJewels) v.load += kLoadPerTon;
            v.townAmount[good] -= 1;
            v.money = ToU32(static_cast<float>(v.money) - price);
            v.townCash = ToU32(static_cast<double>(v.townCash) + price);
            Market_RefreshTotals(event, row);
            // Cleared so the gauge can announce a full hold again.
            v.fullReported = 0;
        }
    }
    ShowAfterTrade(event, row, true);
}

void SellGoodUnit(UiEvent* event, int32_t row) {
    MarketVisit& v = Visit();
    const uint32_t good = RowGood(row);
    Market_RefreshTotals(event, row);
    const float price = gMarketSellPrices[good];
    // A sale needs a positive sell price, a whole ton held, and town cash to pay for it.
    if (price > 0 && v.playerAmount[good] >= 1 && static_cast<float>(v.townCash) >= price) {
        v.playerAmount[good] -= 1;
        // Load drops by at most its current value, so it stays at or above zero.
        if (good != kGoodJewels) v.load -= std::min<uint32_t>(v.load, kLoadPerTon);
        v.townAmount[good] += 1;
        v.money = ToU32(static_cast<double>(v.money) + price);
        v.townCash = ToU32(static_cast<double>(v.townCash) - price);
        Market_RefreshTotals(event, row);
    }
    ShowAfterTrade(event, row, false);
}

// The slider's limits were the checks on money, cash, stock and room: the move is taken as it is.
void MoveGoodSlider(UiEvent* event, int32_t row) {
    MarketVisit& v = Visit();
    const uint32_t good = RowGood(row);
    const int32_t before = v.rowValue[good];
    const int32_t value = event->value;
    // d is the tons moved: a slider going from 3 to 7 gives d = 4, paid at the buy price below.
    const double d = value == before ? 1.0 : std::abs(static_cast<double>(value) - before);
    // The holding becomes the slider value and the town's stock takes the opposite change.
    v.playerAmount[good] = static_cast<float>(value);
    v.townAmount[good] -= static_cast<float>(value - before);
    const double weight = good == kGoodJewels ? 0.0 : d * kLoadPerTonD;
    if (value > before) {
        const double cost = d * gMarketBuyPrices[good];
        v.townCash = ToU32(static_cast<double>(v.townCash) + cost);
        v.money = ToU32(static_cast<double>(v.money) - cost);
        v.load = ToU32(static_cast<double>(v.load) + weight);
    } else if (value < before) {
        const double gain = d * gMarketSellPrices[good];
        v.townCash = ToU32(static_cast<double>(v.townCash) - gain);
        v.money = ToU32(static_cast<double>(v.money) + gain);
        v.load = ToU32(static_cast<double>(v.load) - weight);
        // Selling frees room, so the gauge may announce a full hold again.
        v.fullReported = 0;
    }
    Market_RefreshTotals(event, row);
    ShowAfterTrade(event, row, true);
    Port_Click(event);
}

void Scroll(UiEvent* event, bool down) {
    MarketVisit& v = Visit();
    // Scroll stays between 0 and kMarketLastScroll, and the picture shows the good now on the top
    // row.
    v.scroll = down ? std::min(v.scroll + 1, kMarketLastScroll) : (v.scroll > 0 ? v.scroll - 1 : 0);
    ShowGood(event->window, v.scroll);
    for (int32_t row = 0; row < kMarketRows; ++row) {
        Market_RefreshTotals(event, row);
        Market_ShowRow(event->window, row);
    }
}

// Every buy and sell button and both scroll arrows follow NoTownLeftToTrade; the sliders are
// switched in Market_RefreshTotals.
void EnableTrading(UiWindow* window) {
    const bool enabled = !NoTownLeftToTrade();
    auto set = [window, enabled](int32_t id) {
        UiElement* element = Service_Find(window, id);
        if (enabled)
            Ui_EnableElement(element);
        else
            Ui_DisableElement(element);
    };
    for (int32_t row = 0; row < kMarketRows; ++row) {
        set(MK_SELL + row);
        set(MK_BUY + row);
    }
    set(MK_SCROLL_DOWN);
    set(MK_SCROLL_UP);
}

bool RefusesTrade() {
    const int32_t place = gCampaign.currentTown;
    // Refusal needs a town, not being at a beach, and an attitude level of zero.
    return !Flags_Any(FLAG_AT_BEACH) && MarketTown() && Town_GetAttitudeLevel(static_cast<uint8_t>(place)) == 0;
}

void RefuseOrHintRum() {
    if (RefusesTrade()) {
        Port_OpenCentred(Port_Window(PW_NO_TRADE));
        return;
    }
    int32_t daysWithoutRum = 0;
    // Sums the counter over every fleet ship; any nonzero total, with rum in the town's stock,
    // plays the rum hint clip.
    PlayerFleet_ForEach(
        [&daysWithoutRum](ShipObject* ship) { daysWithoutRum += ship->provisionCounters[kNoRumCounter]; });
    if (daysWithoutRum != 0 && Visit().townAmount[kGoodRum] > 0) Port_RequestClip("gfx/ad/qm/qrum.smk");
}

void OpenMarket(UiEvent* event) {
    MarketVisit& v = Visit();
    UiWindow* window = event->window;
    v.window = window;
    TownRecord* town = MarketTown();
    if (town) {
        // Shipyard and market cash are set afresh from wealth on each opening, at 50 and 75
        // percent.
        town->shipyardCash = TownCashFromWealth(TownWealth(), 50);
        town->marketCash = TownCashFromWealth(TownWealth(), 75);
    }
    // Slider pointers from an earlier opening are dropped; Market_InitQuantities finds them again.
    v.rowSliders.fill(nullptr);
    v.scroll = 0;
    v.money = Camp_TotalGold();
    // Negative market cash leaves the town with none to spend.
    v.townCash = town ? static_cast<uint32_t>(std::max(town->marketCash, 0)) : 0;
    for (size_t g = 0; g < kGoodCount; ++g) {
        v.townAmount[g] = 0;
        if (!town) continue;
        // Town stock is rounded to whole tons by adding a half before Market_Whole, and the
        // rounded value is written back to the town.
        town->stock[g] = static_cast<float>(Market_Whole(static_cast<double>(town->stock[g]) + 0.5));
        v.townAmount[g] = town->stock[g];
    }
    SelectMarketItem();
    SetHeadings(window);
    Market_ShowMoney(window);
    // Holdings and prices must be counted before the rows are drawn from them.
    Market_CountHoldings();
    Market_ComputePrices();
    for (int32_t row = 0; row < kMarketRows; ++row) Market_ShowRow(window, row);
    HighlightRow(window, 0);
    // The quay's load is computed before its counts are copied and the fleet's capacity and load
    // totalled, since the slider limits read all of these.
    ComputeQuayLoad();
    RefuseOrHintRum();
    CopyQuayCounts();
    Market_CountCapacityAndLoad();
    Ui_InstallDrawFnById(window, MK_GAUGE, Market_DrawHoldGauge);
    Yard_SetWealthIcons(window, MK_WEALTH_ICON, MK_GOLD_ICON);
    // Comes last because slider positions need holdings and stock, and the limits it sets need
    // capacity and load.
    Market_InitQuantities(event);
    EnableTrading(window);
}

// Under the logbook the visit stands; only a town that refuses trade sends the player away.
void OpenUnderLogbook() {
    if (!RefusesTrade()) return;
    UiWindow* picture = Port_Window(PW_PICTURE);
    // gActivePanel takes the picture window even when that window is not found.
    if (picture) Ui_OpenWindow(picture, PLACE_LAYOUT);
    gActivePanel = picture;
    Port_ClearMenuSelection(Port_Window(PW_SIDE_BAR));
}

// True for the kMarketRows ids starting at first.
bool InRange(int32_t id, int32_t first) { return id >= first && id < first + kMarketRows; }

void ActivateMarket(UiEvent* event) {
    const int32_t id = event->element->id;
    Port_Click(event);
    if (InRange(id, MK_BUY)) BuyGoodUnit(event, id - MK_BUY);
    if (InRange(id, MK_SELL)) SellGoodUnit(event, id - MK_SELL);
    if (InRange(id, MK_SLIDER)) MoveGoodSlider(event, id - MK_SLIDER);
    if (id == MK_SCROLL_DOWN || id == MK_SCROLL_UP) Scroll(event, id == MK_SCROLL_DOWN);
}

void PointAtRow(UiEvent* event) {
    const int32_t id = event->element->id;
    // Only sliders respond to pointing: the highlight and the good's picture move to that row.
    if (!InRange(id, MK_SLIDER)) return;
    HighlightRow(event->window, id - MK_SLIDER);
    ShowGood(event->window, RowGood(id - MK_SLIDER));
}
}  // namespace

// Rebuilds every amount from the quay and the fleet: 1.6 tons on the quay and 2.5 in a ship give a
// player total of 4.1, floored to 4.
void Market_CountHoldings() {
    MarketVisit& v = Visit();
    v.playerAmount.fill(0);
    v.quayAmount.fill(0);
    v.startAmount.fill(0);
    v.fleetAmount.fill(0);
    for (size_t g = 0; g < kGoodCount; ++g) AddHeld(v.quayAmount, g, gDockPool.goods[g]);
    PlayerFleet_ForEach([&v](ShipObject* ship) {
        for (size_t g = 0; g < kGoodCount; ++g) AddHeld(v.fleetAmount, g, ship->cargo[g]);
    });
    for (size_t g = 0; g < kGoodCount; ++g) {
        v.playerAmount[g] = std::floor(v.playerAmount[g]);
        v.fleetAmount[g] = std::floor(v.fleetAmount[g]);
        v.startAmount[g] = std::floor(v.startAmount[g]);
    }
}

// Capacity sums each ship's hold by its class row; load adds arms, men, boats, munitions and
// non-jewel cargo for the ships and the quay, made whole at the marked steps.
void Market_CountCapacityAndLoad() {
    MarketVisit& v = Visit();
    const TuningBlock& t = gTuning;
    double capacity = 0;
    double load = 0;
    PlayerFleet_ForEach([&](ShipObject* ship) {
        capacity = Market_Whole(capacity + static_cast<double>(t.holdCapacity[Ship_ClassRow(ship)]) * kLoadPerTonD);
        const double men = static_cast<double>(ship->sailors) + ship->gunners + ship->troops + ship->officers +
                           ship->passengers + ship->prisoners;
        load += static_cast<double>(ship->guns) * t.gunWeight + static_cast<double>(ship->muskets) * t.musketWeight +
                static_cast<double>(ship->pistols) * t.pistolWeight +
                static_cast<double>(ship->grenades) * t.grenadeWeight + ship->munitions + men * t.manWeight +
                static_cast<double>(ship->boatCount) * t.boatWeight;
        for (size_t g = 0; g < kGoodCount; ++g)
            if (g != kGoodJewels) load = Market_Whole(load + static_cast<double>(ship->cargo[g]) * kLoadPerTonD);
    });
    const SpoilsPool& quay = gDockPool;
    const double men = static_cast<double>(quay.officers) + quay.prisoners + quay.passengers + quay.troops +
                       quay.sailors + quay.gunners;
    load += men * t.manWeight;
    load = Market_Whole(load + static_cast<double>(quay.munitions));
    load += static_cast<double>(quay.boatCount) * t.boatWeight + static_cast<double>(quay.grenades) * t.grenadeWeight +
            static_cast<double>(quay.pistols) * t.pistolWeight + static_cast<double>(quay.muskets) * t.musketWeight +
            static_cast<double>(quay.cannons) * t.gunWeight;
    for (size_t g = 0; g < kGoodCount; ++g)
        if (g != kGoodJewels) load = Market_Whole(load + static_cast<double>(quay.goods[g]) * kLoadPerTonD);
    // Both totals are truncated and clamped, so a negative sum becomes 0.
    v.capacity = ToU32(capacity);
    v.load = ToU32(load);
}

// A row's slider runs from 0 to holding plus stock: 3 held and 5 in town give 9 positions with the
// value at 3.
void Market_InitQuantities(UiEvent* event) {
    MarketVisit& v = Visit();
    for (size_t g = 0; g < kGoodCount; ++g) {
        const double p = Market_Whole(v.playerAmount[g]);
        // Negative town stock counts as zero tons.
        const double t = Market_Whole(std::max(v.townAmount[g], 0.0f));
        v.rowPositions[g] = static_cast<int32_t>(std::min<double>(p + t + 1, kSliderMost));
        v.rowValue[g] = static_cast<int32_t>(std::min<double>(p, kSliderMost));
    }
    for (int32_t row = 0; row < kMarketRows; ++row) {
        UiElement* slider = Service_Find(event->window, MK_SLIDER + row);
        v.rowSliders[static_cast<size_t>(row)] = slider;
        if (!slider) continue;
        while (slider->firstChild) Ui_DestroyElement(slider->firstChild);
        Ui_MakeSlider(slider);
    }
    Market_RefreshTotals(event, 0);
    for (int32_t row = 0; row < kMarketRows; ++row) Market_ShowRow(event->window, row);
}

// Both arguments are ignored and every row is refreshed: the quay load, then each slider's enabled
// state, strip picture and limits.
void Market_RefreshTotals(UiEvent*, int32_t) {
    MarketVisit& v = Visit();
    ComputeQuayLoad();
    const double goodsWeight = GoodsWeight();
    for (int32_t row = 0; row < kMarketRows; ++row) {
        UiElement* slider = v.rowSliders[static_cast<size_t>(row)];
        if (!slider) continue;
        // With no town left to trade every slider is disabled and its limits are left as they
        // were.
        if (NoTownLeftToTrade()) {
            Ui_DisableElement(slider);
            continue;
        }
        Ui_EnableElement(slider);
        const uint32_t good = RowGood(row);
        if (slider->firstChild)
            Ui_SetSprite(slider->firstChild, {gPortBank, kMarketGoodsStripEntry, static_cast<uint16_t>(good)});
        SetRowLimits(slider, good, goodsWeight);
    }
}

void Market_ShowRow(UiWindow* window, int32_t row) {
    const MarketVisit& v = Visit();
    const uint32_t good = RowGood(row);
    // Rows scrolled past the last good are left as they are.
    if (good >= static_cast<uint32_t>(kGoodCount)) return;
    ShowPrice(window, MK_BUY_PRICE + row, good, gMarketBuyPrices[good]);
    ShowPrice(window, MK_SELL_PRICE + row, good, gMarketSellPrices[good]);
    ShowAmount(window, MK_TOWN_AMOUNT + row, v.townAmount[good], v.playerAmount[good]);
    ShowAmount(window, MK_PLAYER_AMOUNT + row, v.playerAmount[good], v.townAmount[good]);
}

void Market_ShowMoney(UiWindow* window) {
    const MarketVisit& v = Visit();
    SetMoneyText(window, MK_MONEY, v.money);
    SetMoneyText(window, MK_TOWN_CASH, v.townCash);
}

void Market_GoldTaken(UiWindow* panel, uint32_t taken) {
    MarketVisit& v = Visit();
    // Taking more than the player holds leaves zero.
    v.money = ToU32(static_cast<double>(v.money) - taken);
    Market_ShowMoney(panel);
}

void Market_DrawHoldGauge(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    MarketVisit& v = Visit();
    if (!clip || !rect) return;
    // Announces a full hold once, when load equals capacity exactly; fullReported stays set until
    // a trade clears it.
    if (v.load == v.capacity && !v.fullReported) {
        Port_RequestClip("gfx/ad/qm/qmack7.smk");
        v.fullReported = 1;
    }
    Port_DrawGauge(kMarketGaugeEntry, v.load, v.capacity, clip, rect);
}

ShipObject* Market_MostHoldingShip(ShipObject*, uint8_t good) {
    ShipObject* most = nullptr;
    if (good >= kGoodCount) return nullptr;
    PlayerFleet_ForEach([&most, good](ShipObject* ship) {
        // A ship replaces the current best only with strictly more, so the first ship wins ties.
        if (!most || ship->cargo[good] > most->cargo[good]) most = ship;
    });
    // Null when no ship holds any of the good.
    return most && most->cargo[good] > 0 ? most : nullptr;
}

bool Market_HasChanges() {
    const MarketVisit& v = Visit();
    // Compares the whole-ton player totals with those counted at the start; any trade that changes
    // a total counts.
    return v.playerAmount != v.startAmount;
}

// Returns every visit field to its default, including the window and slider pointers.
void Market_EndVisit() { Visit() = MarketVisit{}; }

int Market_TradeHandler(UiEvent* event) {
    // Opening under the logbook skips setting up the panel; activations and pointing need an
    // element. Always returns 0.
    switch (event->code) {
        case UIEV_OPENED:
            if (Flags_Any(FLAG_LOGBOOK_OPEN))
                OpenUnderLogbook();
            else
                OpenMarket(event);
            break;
        case UIEV_ACTIVATED:
            if (event->element) ActivateMarket(event);
            break;
        case UIEV_ELEMENT_ENTER:
            if (event->element) PointAtRow(event);
            break;
        default: break;
    }
    return 0;
}
