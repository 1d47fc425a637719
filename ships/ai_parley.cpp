/*
 * Runs the exchange of signals between a computer fleet and the player's flagship, plus the text
 * and goods bookkeeping the parley windows use. Ai_EnterParley picks the offer the leader signals.
 * Ai_UpdateParley, on each step, either answers an offer the flagship made by hailing and sailing
 * to it, or slows to the flagship's hail. Once within kParleyReach it opens the matching window.
 * Ai_ExitParley clears the signal and restores full cruise. gParley holds the window partner and a
 * text buffer that Parley_BeginText resets and the append functions fill.
 */
#include "ships/ai_parley.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/ui/ui_windows.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/goods.h"
#include "runtime/screen_state.h"
#include "runtime/world_object.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_ring.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_stores.h"

ParleyState gParley{};

namespace {
constexpr uint8_t kFirstForeignTown = 80;
constexpr uint8_t kPlaceLimit = 85;
constexpr uint32_t kFullCruise = 255;
constexpr uint32_t kHoveTo = 0;
constexpr uint32_t kDrawingNear = 20;
constexpr uint8_t kTextFiller = 1;

// Calls fn on each ship of the fleet from start on, as many as its leader counts (never more
// than there are ships); stops at a broken link or back at the start.
template <typename Fn>
void ForEachFrom(ShipObject* start, Fn fn) {
    const ShipObject* leader = Fleet_LeaderOf(start);
    const int32_t ships = gObjectTypes[OBJ_SHIP].liveCount;
    // The leader's count is capped at the ships alive and is never below 1. A ship with no leader
    // visits only itself, and a memberCount of 0 still visits one ship.
    const int32_t count = leader ? std::max(std::min(leader->memberCount, ships), 1) : 1;
    ShipObject* ship = start;
    for (int32_t i = 0; i < count && ship; ++i) {
        fn(ship);
        ship = ship->nextInFleet;
        if (ship == start) break;
    }
}

int32_t WholeTons(double tons) {
    // NaN gives 0, and the clamp keeps the truncating cast in range.
    if (std::isnan(tons)) return 0;
    return static_cast<int32_t>(std::clamp(tons, -1e9, 1e9));
}

ShipObject* ParleyLeaderOrSelf(ShipObject* ship) {
    ShipObject* leader = Fleet_LeaderOf(ship);
    return leader ? leader : ship;
}

bool InReach(const ShipObject* leader) {
    return leader->distanceToPlayer < kParleyReach && !(leader->aiFlags & AIF_PARLEY_HELD);
}

// The window of the signal opens with the flagship's partner set to the leader, unless the
// leader's town bytes name no place.
void OpenWindow(ShipObject* flagship, ShipObject* leader, uint8_t signal) {
    UiWindow* window = Parley_WindowFor(signal);
    // When there is no window for the signal, or a town byte is 85 or higher, nothing opens and no
    // partner is set.
    if (!window || leader->destinationTown >= kPlaceLimit || leader->lastTown >= kPlaceLimit) return;
    flagship->partner = leader;
    gParley.partner = Obj_MakeRef(Ship_Object(leader));
    Ui_OpenWindow(window, PLACE_SCREEN_CENTRE);
}
}  // namespace

int32_t Ai_EnterParley(ShipObject* leader) {
    if (!leader || leader->aiBytes[kAiByteState] != AI_PARLEY_OFFER) return 0;
    uint8_t signal = SIGNAL_NEWS;
    // Each later draw can override the one before it. A food offer with fewer than 3 tons falls to
    // escort, and an escort bound for town 80 or beyond falls to news, so food can end as news.
    // The result is always 0.
    if (Rand_Next() % 4 == 1) signal = SIGNAL_FOOD;
    if (Rand_Next() % 8 == 1) signal = SIGNAL_ESCORT;
    if (signal == SIGNAL_FOOD && Parley_FleetRations(leader) < 3) signal = SIGNAL_ESCORT;
    if (signal == SIGNAL_ESCORT && leader->destinationTown >= kFirstForeignTown) signal = SIGNAL_NEWS;
    leader->signal = signal;
    return 0;
}

void Ai_UpdateParley(ShipObject* leader) {
    WorldObject* flagshipObject = Camp_LiveFlagship();
    if (!leader || !flagshipObject) return;
    ShipObject* flagship = Ship_From(flagshipObject);
    const uint8_t offered = flagship->signal;
    // Runs on each step while the flagship shows an offer: the leader hails, heads for the
    // flagship, stops the flagship again, and opens the window for the flagship's offer once in
    // reach.
    if (offered == SIGNAL_FOOD || offered == SIGNAL_NEWS || offered == SIGNAL_ESCORT) {
        leader->signal = SIGNAL_HAIL;
        Order_PushGoTo(leader, flagshipObject->x, flagshipObject->y, kOrderDeleteWhenDone,
                       leader->header.root.baseDepth, ORDER_PLAIN, false);
        Parley_StopFlagship(flagship);
        if (InReach(leader)) OpenWindow(flagship, leader, offered);
        return;
    }
    if (leader->aiBytes[kAiByteState] != AI_PARLEY_OFFER) return;
    // Only a leader in the offer state reaches here. It is hove to while the flagship hails and at
    // full cruise otherwise. Once in reach under a hail it creeps at 20 and opens the window for
    // its own offer.
    Fleet_CruiseSpeedLimit(leader, offered == SIGNAL_HAIL ? kHoveTo : kFullCruise);
    if (offered != SIGNAL_HAIL || !InReach(leader)) return;
    Fleet_CruiseSpeedLimit(leader, kDrawingNear);
    OpenWindow(flagship, leader, leader->signal);
}

void Ai_ExitParley(ShipObject* leader) {
    if (!leader) return;
    leader->signal = SIGNAL_NONE;
    Fleet_CruiseSpeedLimit(leader, kFullCruise);
}

UiWindow* Parley_WindowFor(uint8_t signal) {
    switch (signal) {
        case SIGNAL_FOOD: return gSailFoodPopup;
        case SIGNAL_NEWS: return gSailInfoPopup;
        case SIGNAL_ESCORT: return gSailEscortPopup;
        default: return nullptr;
    }
}

void Parley_BeginText() {
    gParley.text.fill(static_cast<char>(kTextFiller));
    gParley.text[0] = '\0';
    gParley.length = 0;
}

void Parley_AppendBytes(std::string_view cp1252) {
    // One byte is kept for the terminator, and excess bytes are cut off, so length stays below
    // kParleyTextSize. For example, a size of 256 holding 250 bytes takes only 5 more.
    const size_t room = kParleyTextSize - 1 - gParley.length;
    const size_t n = std::min(room, cp1252.size());
    std::memcpy(gParley.text.data() + gParley.length, cp1252.data(), n);
    gParley.length += n;
    gParley.text[gParley.length] = '\0';
}

void Parley_Append(std::string_view utf8) { Parley_AppendBytes(Text_ToCp1252(utf8)); }

void Parley_AppendNumber(int64_t value) { Parley_AppendBytes(std::to_string(value)); }

int32_t Parley_FleetRations(ShipObject* ship) {
    int32_t tons = 0;
    if (!ship) return tons;
    ForEachFrom(ParleyLeaderOrSelf(ship),
                [&tons](ShipObject* s) { tons = WholeTons(static_cast<double>(tons) + s->cargo[kGoodRations]); });
    return tons;
}

void Parley_TakeRations(ShipObject* ship, float tons) {
    if (!ship) return;
    float owed = tons;
    // Ships give in ring order from the leader until the amount is covered. A shortfall is left
    // untaken, and a NaN amount takes nothing.
    ForEachFrom(ParleyLeaderOrSelf(ship), [&owed](ShipObject* s) {
        const float held = s->cargo[kGoodRations];
        if (!(owed > 0.0f) || !(held > 0.0f)) return;
        const float given = std::min(held, owed);
        Ship_RemoveCargo(s, kGoodRations, given);
        owed -= given;
    });
}

int64_t Parley_FleetPesos(ShipObject* ship) {
    int64_t pesos = 0;
    // Unlike the rations helpers, this walks from the given ship itself rather than from its
    // leader.
    if (ship) ForEachFrom(ship, [&pesos](ShipObject* s) { pesos += s->pesos; });
    return pesos;
}

void Parley_PayPesos(ShipObject* ship, int64_t amount) {
    if (!ship) return;
    ForEachFrom(ship, [&amount](ShipObject* s) {
        // Ships pay in ring order. Any amount the fleet cannot cover is left unpaid.
        if (amount <= 0 || s->pesos <= 0) return;
        const int64_t given = std::min<int64_t>(s->pesos, amount);
        s->pesos -= static_cast<int32_t>(given);
        amount -= given;
    });
}

void Parley_AddPesos(ShipObject* ship, int64_t amount) {
    if (!ship) return;
    // The 64-bit sum is clamped to the int32 range instead of wrapping.
    const int64_t sum = static_cast<int64_t>(ship->pesos) + amount;
    ship->pesos = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Parley_StopFlagship(ShipObject* flagship) {
    if (!flagship) return;
    // Trimming first drops whatever the flagship was doing above base depth before the two halt
    // orders are pushed.
    Behav_TrimToDepth(&flagship->header.root, flagship->header.root.baseDepth);
    Order_Push(flagship, kOrderDeleteWhenDone, kBehavNoLimit, Order_StandBy, ORDER_HALT);
    Order_Push(flagship, kOrderDeleteWhenDone, kBehavNoLimit, Order_Stop, ORDER_HALT);
}
