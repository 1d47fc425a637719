// The salvage pop-up "CashPopup": the wreckage's pesos and jewels go to the fleet, and the player
// picks which survivors to press into his crews; the others are executed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/salvage_window.h"
#include "battle/victory_loot.h"
#include "battle/victory_ships.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/goods.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

namespace {
// Id of the OK button.
constexpr int32_t kCashOk = 20;
constexpr uint16_t kFirstThumbFrame = 27;
// The crew advice plays when more than 10 men per fleet ship are offered, e.g. 31 men with 3
// ships.
constexpr int32_t kMenPerShipBeforeAdvice = 10;
constexpr double kNoSpaceTons = 0.5;
constexpr double kPoorLootValue = 40;

// Points at the offered counts, so the salvage helpers read and trim them in place.
const SalvageCounts kOffered = {&gVictory.offeredSailors, &gVictory.offeredTroops, &gVictory.offeredGunners};

void AdvisorClip(const char* path) { Advisor_RequestClip(path, false, true, nullptr, 0); }

ShipObject* PopupFlagship() {
    WorldObject* object = Camp_LiveFlagship();
    // Null when there is no live flagship or it is not a ship.
    return object && object->type == OBJ_SHIP ? Ship_From(object) : nullptr;
}

int32_t FleetShipCount() {
    int32_t count = 0;
    Salvage_ForEachFleetShip(PopupFlagship(), [&count](ShipObject*) { ++count; });
    return count;
}

// Caps an unsigned count at INT32_MAX.
int32_t OfferOf(uint32_t men) {
    return static_cast<int32_t>(std::min<uint32_t>(men, std::numeric_limits<int32_t>::max()));
}

// Both totals are widened first, so the sum of three counts cannot overflow.
int64_t OfferedTotal() { return int64_t{gVictory.offeredSailors} + gVictory.offeredTroops + gVictory.offeredGunners; }

uint64_t WreckMen() { return uint64_t{gVictory.wreckSailors} + gVictory.wreckTroops + gVictory.wreckGunners; }

// The men the fleet's free tons hold.
int64_t RoomForMen() {
    // Tons per man is the man weight (at least 1) over kLoadPerTon; free tons divided by it and
    // truncated give the men, so with a quarter ton per man, 10.9 free tons hold 43. No free tons
    // gives 0.
    const double manTons = static_cast<double>(std::max(gTuning.manWeight, 1)) / kLoadPerTon;
    if (!(gVictory.freeTons > 0)) return 0;
    return static_cast<int64_t>(std::clamp(std::trunc(gVictory.freeTons / manTons), 0.0, 1.0e15));
}

void DressThumb(UiElement* slider, size_t kind) {
    // The thumb is taken as the second of exactly two children; frame 27 + kind tells the kinds
    // apart.
    UiElement* thumb = slider->childCount == 2 ? slider->firstChild->next : nullptr;
    if (!thumb) return;
    Ui_SetImageKinds(thumb, IMG_SPRITE);
    Ui_SetSprite(thumb, {gVictoryBank, kVictoryThumbEntry, static_cast<uint16_t>(kFirstThumbFrame + kind)});
}

void AddWreckTreasure(SpoilsPool& pool) {
    pool.pesos += gVictory.wreckPesos;
    pool.goods[kGoodJewels] += gVictory.wreckJewels;
}

// No one to press or no room for a man: only the pesos and jewels are shared out.
void ShareTreasureOnly(UiWindow* window) {
    // The pool is filled and shared out only when there is treasure; the wreck treasure is then
    // zeroed, so it is not paid twice.
    if (gVictory.wreckPesos != 0 || gVictory.wreckJewels != 0) {
        SpoilsPool pool;
        Spoils_Reset(pool, 0);
        AddWreckTreasure(pool);
        Salvage_ShareOut(pool, PopupFlagship());
        gVictory.wreckPesos = 0;
        gVictory.wreckJewels = 0;
    }
    Ui_CloseWindow(window);
    // No listed ships remain, so the no-more-ships message follows.
    if (gVictory.captureCount == 0) Pillage_OpenCentred(VW_NO_MORE_SHIPS_MESSAGE);
}

void OpenPopup(UiWindow* window) {
    // Each offer starts at all the wreck's men of that kind, capped to int32.
    gVictory.offeredSailors = OfferOf(gVictory.wreckSailors);
    gVictory.offeredTroops = OfferOf(gVictory.wreckTroops);
    gVictory.offeredGunners = OfferOf(gVictory.wreckGunners);
    const int64_t room = RoomForMen();
    if (OfferedTotal() == 0 || room == 0) {
        ShareTreasureOnly(window);
        return;
    }
    // Trimmed to the men the holds have room for before anything is shown.
    Salvage_TrimCounts(kOffered, room);
    if (OfferedTotal() > int64_t{kMenPerShipBeforeAdvice} * FleetShipCount()) AdvisorClip("gfx/ad/cm/mcrew.smk");
    Salvage_ShowTakings(window, gVictory.wreckPesos, gVictory.wreckJewels, OfferedTotal());
    Salvage_ShowCaptiveRows(window, kOffered, DressThumb);
    Salvage_SetText(window, kCashOk, "OK");
    // The pillage screen is marked busy until SettlePopup clears it.
    Pillage_MarkBusy();
}

// Capture and pressing grow infamy by the flagship's flag; the men the holds had no room for
// count as executed.
void AddPopupInfamy(uint64_t pressed) {
    auto men = [](uint64_t count) {
        return static_cast<int32_t>(std::min<uint64_t>(count, std::numeric_limits<int32_t>::max()));
    };
    // The unpressed men are wreck men less pressed; the min keeps the subtraction from wrapping.
    // Each count is capped at INT32_MAX.
    Salvage_AddInfamy(Salvage_CaptureRate(), men(WreckMen() - std::min(pressed, WreckMen())));
    Salvage_AddInfamy(Salvage_PressingRate(), men(pressed));
}

// Only goods rows (kinds 0..LOOT_LAST_GOOD) count, at base value × total.
double LootGoodsValue() {
    double value = 0;
    for (int32_t r = 0; r < gVictory.rowCount; ++r) {
        const LootRow& row = gVictory.rows[static_cast<size_t>(r)];
        if (row.kind >= 0 && row.kind <= LOOT_LAST_GOOD)
            value += double{gGoodBaseValue[static_cast<size_t>(row.kind)]} * row.total;
    }
    return value;
}

double LootWeightAboard() {
    double tons = 0;
    for (int32_t r = 0; r < gVictory.rowCount; ++r) {
        const LootRow& row = gVictory.rows[static_cast<size_t>(r)];
        // Every row's weight counts, stores and men included.
        tons += double{Pillage_UnitWeight(row)} * row.total;
    }
    return tons;
}

// The quartermaster's word on what is left to take from the listed ships.
void AdviseOnLoot() {
    // First match wins: no space (under half a ton), then a poor or empty table (value under 40),
    // then more weight than room; otherwise no clip plays.
    if (gVictory.freeTons < kNoSpaceTons) {
        AdvisorClip("gfx/ad/qm/qnospace.smk");
    } else if (gVictory.rowCount == 0 || LootGoodsValue() < kPoorLootValue) {
        AdvisorClip("gfx/ad/cm/mnoloot.smk");
    } else if (LootWeightAboard() > gVictory.freeTons) {
        AdvisorClip("gfx/ad/qm/qmack7.smk");
    }
}

void SettlePopup(UiWindow* window) {
    SpoilsPool pool;
    Spoils_Reset(pool, 0);
    // The pressed men and the wreck treasure go into one pool that is shared out through the
    // flagship.
    const int32_t pressed = Salvage_AddPressedOf(window, kOffered, pool);
    AddWreckTreasure(pool);
    AddPopupInfamy(static_cast<uint64_t>(pressed));
    Salvage_ShareOut(pool, PopupFlagship());
    Ui_CloseWindow(window);
    Pillage_ClearBusy();
    // The pressed men fill the holds: the table's room and gauge follow.
    Pillage_RefreshLootRows();
    Pillage_UpdateLoadGauge();
    if (gVictory.captureCount > 0) {
        AdviseOnLoot();
    } else {
        Pillage_OpenCentred(VW_NO_MORE_SHIPS_MESSAGE);
    }
    // The wreck counts are zeroed last, so opening the pop-up again offers nothing.
    gVictory.wreckPesos = 0;
    gVictory.wreckJewels = 0;
    gVictory.wreckSailors = gVictory.wreckTroops = gVictory.wreckGunners = 0;
}
}  // namespace

int Pillage_CashPopupHandler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: OpenPopup(event->window); return 1;
        case UIEV_ELEMENT_ENTER: Salvage_PointerCursor(); return 1;
        case UIEV_RELEASED:
            if (event->element && event->element->id == kCashOk) {
                SettlePopup(event->window);
                return 1;
            }
            break;
        default: break;
    }
    // Other releases, and every event this switch doesn't end, fall through to the captive rows'
    // handler.
    return Salvage_HandleCaptiveRows(event, kOffered, UIEV_ACTIVATED);
}
