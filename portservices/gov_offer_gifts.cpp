// The offers weighed on a slider: a bribe in pesos, a present of goods or of cannons. Each window
// moves an amount from the fleet's side to the offer's, and the governor reacts to what is given.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "economy/year_records.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_windows.h"
#include "portservices/gov_audience.h"
#include "portservices/gov_offers.h"
#include "portservices/gov_talk_state.h"
#include "portservices/service_elements.h"
#include "runtime/campaign.h"
#include "runtime/goods.h"
#include "runtime/port_kit.h"
#include "ships/player_fleet.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

namespace {
// Indexes both kGiftWindows and gGiftAmounts, so its order must match theirs.
enum GiftKind : size_t { GIFT_BRIBE, GIFT_GOODS, GIFT_CANNONS };
enum : int32_t {
    GIFT_BACK = 2,
    GIFT_FLEET_AMOUNT = 3,
    GIFT_FORWARD = 4,
    GIFT_OFFER_AMOUNT = 5,
    GIFT_SLIDER = 6,
    GIFT_CONFIRM = 7,
    GIFT_CANCEL = 8,
    GIFT_FLEET_LABEL = 9,
    GIFT_OFFER_LABEL = 10,
};
// Top of the slider range, and for bribes the most that stepping forward can offer.
constexpr int32_t kGiftSliderMost = std::numeric_limits<int16_t>::max();
// The audience state in which a confirmed gift is acted on.
constexpr uint8_t kGiftAdmitted = 1;
// The goods that can be given run from two past rations up to the last good, inclusive.
constexpr size_t kFirstGiftGood = kGoodRations + 2;
constexpr size_t kLastGiftGood = kGoodCount - 1;
// Goods gifts read one table row per 50 tons and cannon gifts one row per 12 cannons: 120 tons
// reads row 2 and 30 cannons reads row 2.
constexpr int64_t kTonsPerGoodsRow = 50;
constexpr int64_t kCannonsPerGiftRow = 12;

struct GiftWindow {
    PortWindowId id;
    const char* caption;
    uint16_t trackEntry;
    uint16_t trackFrame;
};
// One entry per GiftKind, in the same order: the window, its offer caption, and the bank entry and
// frame of the slider track sprite.
constexpr std::array<GiftWindow, 3> kGiftWindows = {{
    {PW_GOV_BRIBE, "Soudoyer", 84, 8},
    {PW_GOV_GOODS_GIFT, "Pr\xe9sent", 36, 1},
    {PW_GOV_CANNON_GIFT, "Pr\xe9sent", 17, 0},
}};

// What stays on the fleet's side, what is offered, and what was confirmed, while a window is open.
struct GiftAmounts {
    int32_t fleet = 0;
    int32_t offer = 0;
    int32_t confirmed = 0;
};
// One set of amounts per gift kind, reset each time its window opens.
std::array<GiftAmounts, 3> gGiftAmounts{};

// Clamps to 0..INT32_MAX so that large fleet totals fit the window's amounts.
int32_t ToAmount(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX)); }

// Adds the stock to the running total and truncates, and ignores a non-finite stock. Fractions are
// dropped at each step: stocks of 2.6 then 1.5 give 2, then trunc(3.5) = 3.
int64_t WholeTons(int64_t total, float stock) {
    if (!std::isfinite(stock)) return total;
    return static_cast<int64_t>(std::trunc(static_cast<double>(total) + static_cast<double>(stock)));
}

int32_t FleetPesos() {
    int64_t pesos = gDockPool.pesos;
    PlayerFleet_ForEach([&pesos](ShipObject* ship) { pesos += std::max(ship->pesos, 0); });
    return ToAmount(pesos);
}

int32_t FleetTons() {
    int64_t tons = 0;
    // Counts the quay's giftable goods first, then each ship's cargo of the same goods.
    for (size_t g = kFirstGiftGood; g <= kLastGiftGood; ++g) tons = WholeTons(tons, gDockPool.goods[g]);
    PlayerFleet_ForEach([&tons](ShipObject* ship) {
        for (size_t g = kFirstGiftGood; g <= kLastGiftGood; ++g) tons = WholeTons(tons, ship->cargo[g]);
    });
    return ToAmount(tons);
}

int32_t FleetAmount(GiftKind kind) {
    switch (kind) {
        case GIFT_BRIBE: return FleetPesos();
        case GIFT_GOODS: return FleetTons();
        // Any kind other than bribe or goods counts cannons.
        default: return GovOffer_FleetCannons();
    }
}

// The quay gives first, then each ship of the fleet in turn; takeFromShip (ship, owed) gives what
// that ship took, at most what is owed.
template <typename TakeFromShip>
void TakeFromQuayThenFleet(int64_t amount, uint32_t& quay, TakeFromShip takeFromShip) {
    // The quay covers as much of the amount as it holds; the rest goes ship by ship, and each
    // callback lowers owed by what it took.
    const int64_t fromQuay = std::min<int64_t>(amount, quay);
    quay -= static_cast<uint32_t>(fromQuay);
    int64_t owed = amount - fromQuay;
    PlayerFleet_ForEach([&owed, &takeFromShip](ShipObject* ship) { owed -= takeFromShip(ship, owed); });
}

void TakePesos(int64_t pesos) {
    TakeFromQuayThenFleet(pesos, gDockPool.pesos, [](ShipObject* ship, int64_t owed) {
        // A ship with negative pesos gives nothing. After the pesos change, the cached campaign
        // gold total is refreshed.
        const int64_t taken = std::clamp<int64_t>(ship->pesos, 0, owed);
        ship->pesos -= static_cast<int32_t>(taken);
        return taken;
    });
    Camp_CacheTotalGold();
}

// Whole tons out of a stock while it holds any; a last fraction counts as a ton.
float TakenTons(float stock, int64_t& owed) {
    // Nothing comes from an empty, negative or NaN stock, or once nothing is owed. A stock of 2.3
    // with 5 owed counts ceil = 3 tons against owed, leaving 2, but removes only 2.3 from the
    // stock.
    if (!(stock > 0) || owed <= 0) return 0;
    const int64_t tons = std::min<int64_t>(owed, static_cast<int64_t>(std::ceil(static_cast<double>(stock))));
    owed -= tons;
    return std::min(stock, static_cast<float>(tons));
}

void TakeGoods(int64_t tons) {
    // The quay gives first here as well, one good at a time; ship cargo goes through
    // Ship_RemoveCargo rather than by direct subtraction.
    for (size_t g = kFirstGiftGood; g <= kLastGiftGood; ++g) gDockPool.goods[g] -= TakenTons(gDockPool.goods[g], tons);
    PlayerFleet_ForEach([&tons](ShipObject* ship) {
        for (size_t g = kFirstGiftGood; g <= kLastGiftGood; ++g)
            Ship_RemoveCargo(ship, static_cast<uint32_t>(g), TakenTons(ship->cargo[g], tons));
    });
}

void TakeCannons(int64_t cannons) {
    TakeFromQuayThenFleet(cannons, gDockPool.cannons, [](ShipObject* ship, int64_t owed) {
        // Guns leave ships through Ship_RemoveGuns, and a negative gun count gives nothing.
        const int64_t taken = std::clamp<int64_t>(ship->guns, 0, owed);
        Ship_RemoveGuns(ship, static_cast<int32_t>(taken));
        return taken;
    });
}

int GiftGovernorKind() {
    const GovernorYearRecord* governor = GovOffer_Governor();
    // The governor kind picks the table column; without a governor, column 0 is used.
    return governor ? governor->kind : 0;
}

void GiveBribe(int32_t pesos) {
    const int8_t entry = GovTable_Term(GovBribeTable, GovOffer_BribeLevel(pesos), GiftGovernorKind());
    // A negative bribe-table entry means the bribe is accepted, and its magnitude is the term
    // passed on. The pesos are taken only on acceptance. For 600 pesos, GovOffer_BribeLevel gives
    // 3.
    const bool accepted = entry < 0;
    GovTalk_React(std::abs(entry), 0,
                  accepted ? "Le gouverneur accepte votre pot de vin." : " Le gouverneur refuse votre pot de vin ");
    if (accepted) TakePesos(pesos);
}

void GiveGoods(int32_t tons) {
    // Goods and cannon gifts are taken whatever the reaction turns out to be.
    GovTalk_React(GovTable_Term(GovGoodsGiftTable, tons / kTonsPerGoodsRow, GiftGovernorKind()));
    TakeGoods(tons);
}

void GiveCannons(int32_t cannons) {
    GovTalk_React(GovTable_Term(GovCannonGiftTable, cannons / kCannonsPerGiftRow, GiftGovernorKind()));
    TakeCannons(cannons);
}

void ShowAmounts(UiWindow* window, GiftKind kind) {
    const GiftAmounts& amounts = gGiftAmounts[kind];
    Service_SetText(window, GIFT_FLEET_AMOUNT, std::to_string(amounts.fleet).c_str());
    Service_SetText(window, GIFT_OFFER_AMOUNT, std::to_string(amounts.offer).c_str());
}

void OpenGift(UiWindow* window, GiftKind kind) {
    const GiftWindow& gift = kGiftWindows[kind];
    Service_SetText(window, GIFT_FLEET_LABEL, "Flotte");
    Service_SetText(window, GIFT_OFFER_LABEL, gift.caption);
    // The whole fleet total starts on the fleet side with nothing offered.
    gGiftAmounts[kind] = {FleetAmount(kind), 0, 0};
    if (UiElement* slider = Service_Find(window, GIFT_SLIDER)) {
        while (slider->firstChild) Ui_DestroyElement(slider->firstChild);
        Ui_MakeSlider(slider);
        if (slider->firstChild) Ui_SetSprite(slider->firstChild, {gPortBank, gift.trackEntry, gift.trackFrame});
        Ui_SetSlider(slider, gGiftAmounts[kind].fleet, 0, 0, kGiftSliderMost);
    }
    ShowAmounts(window, kind);
}

void Confirm(UiWindow* window, GiftKind kind) {
    GiftAmounts& amounts = gGiftAmounts[kind];
    amounts.confirmed = amounts.offer;
    // The window closes before anything is given, and goods and cannon windows also close the
    // present window. Nothing is given for an amount below 1, or once the audience has left the
    // admitted state after an earlier answer.
    Ui_CloseWindow(window);
    if (kind != GIFT_BRIBE) Ui_CloseWindow(Port_Window(PW_GOV_PRESENT));
    if (amounts.confirmed < 1 || gGovTalk.state != kGiftAdmitted) return;
    switch (kind) {
        case GIFT_BRIBE: GiveBribe(amounts.confirmed); break;
        case GIFT_GOODS: GiveGoods(amounts.confirmed); break;
        default: GiveCannons(amounts.confirmed); break;
    }
}

// Moves amounts between the fleet's side and the offer's; true when something moved.
bool Move(const UiEvent* event, GiftKind kind) {
    GiftAmounts& a = gGiftAmounts[kind];
    const int32_t id = event->element ? event->element->id : 0;
    // Back and forward move one unit at a time, and forward on a bribe stops at kGiftSliderMost.
    if (id == GIFT_BACK && a.offer > 0) {
        --a.offer;
        ++a.fleet;
        return true;
    }
    if (id == GIFT_FORWARD && a.fleet > 0 && (kind != GIFT_BRIBE || a.offer < kGiftSliderMost)) {
        --a.fleet;
        ++a.offer;
        return true;
    }
    // A slider value is accepted only within 0..fleet+offer, and the fleet side takes the rest, so
    // the sum never changes. The sum is computed in 64 bits.
    const int64_t whole = int64_t{a.fleet} + a.offer;
    if (id == GIFT_SLIDER && event->value >= 0 && event->value <= whole) {
        a.offer = event->value;
        a.fleet = static_cast<int32_t>(whole - a.offer);
        return true;
    }
    return false;
}

// Returns 0 for every event. Confirm and cancel are checked first, so only the other ids reach
// Move, and the amounts are redrawn only when something moved.
int GiftHandler(UiEvent* event, GiftKind kind) {
    switch (event->code) {
        case UIEV_OPENED: OpenGift(event->window, kind); break;
        case UIEV_ACTIVATED: {
            const int32_t id = event->element ? event->element->id : 0;
            if (id == GIFT_CONFIRM)
                Confirm(event->window, kind);
            else if (id == GIFT_CANCEL)
                Ui_CloseWindow(event->window);
            else if (Move(event, kind))
                ShowAmounts(event->window, kind);
            break;
        }
        case UIEV_CLOSE_REQUEST: Ui_CloseWindow(event->window); break;
        default: break;
    }
    return 0;
}
}  // namespace

// Each public handler binds one gift kind to the shared handler.
int GovTalk_BribeHandler(UiEvent* event) { return GiftHandler(event, GIFT_BRIBE); }
int GovTalk_GoodsGiftHandler(UiEvent* event) { return GiftHandler(event, GIFT_GOODS); }
int GovTalk_CannonGiftHandler(UiEvent* event) { return GiftHandler(event, GIFT_CANNONS); }
