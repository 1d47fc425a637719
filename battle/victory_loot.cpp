/*
 * Runs the victory screen's transfer table, in which six slots each show one loot row with a
 * slider and buttons that move units between what is aboard the beaten ships (amount) and what is
 * marked to take (taken). Each slider's thumb carries its row index, which the event code reads
 * back to find the row. Every change updates the row's per-ship cells and totalTaken, then
 * recomputes the fleet's tonnage into gVictory and redraws the slots and the load gauge.
 * Pillage_ActsOnSelection is asked at each call whether a change touches only the selected ship's
 * column or spreads over all listed ships.
 */
#include "battle/victory_loot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "battle/salvage_window.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_slider.h"
#include "runtime/campaign.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
// Element ids in the loot window; the six slots' elements follow LOOT_FIRST_SLOT.
enum LootTableElement : int32_t {
    LOOT_SCROLL_UP = 58,
    LOOT_SCROLL_DOWN = 59,
    LOOT_GAUGE = 99,
    LOOT_FIRST_SLOT = 100,
};
// A slot's elements, from its first: name, left number, give back, slider, take, right number, name.
enum LootSlotPart : int32_t { SLOT_NAME, SLOT_LEFT, SLOT_GIVE, SLOT_SLIDER, SLOT_TAKE, SLOT_RIGHT, SLOT_NAME_AGAIN };
constexpr int32_t kSlotCount = 6;
// Slot s's part p has id 100 + 10*s + p, so slot 2's slider (part 3) is 123; parts 7 to 9 of each
// block of ten belong to no slot part.
constexpr int32_t kSlotStride = 10;
constexpr int32_t kSlotParts = 7;
constexpr int32_t kGaugeFull = 87;
constexpr int32_t kSliderLimit = 32767;  // sliders keep their limits in 16 bits

UiWindow* LootWindow() { return gVictoryWindows[VW_SEA_PILLAGE]; }

int32_t SlotId(int32_t slot, LootSlotPart part) { return LOOT_FIRST_SLOT + kSlotStride * slot + part; }

LootRow& LootRowAt(int32_t index) { return gVictory.rows[static_cast<size_t>(index)]; }

// The selected ship's column (the first while none is selected: callers test the selection).
size_t SelectedColumn() { return static_cast<size_t>(std::clamp<int32_t>(gVictory.selected, 0, kCaptureMax - 1)); }

int32_t ListedCount() { return std::clamp(gVictory.captureCount, 0, kCaptureMax); }

size_t ShipColumn(int32_t index) { return static_cast<size_t>(index); }

// Kinds up to LOOT_LAST_GOOD and munitions show their numbers as tons text; every other kind shows
// whole counts.
bool IsTons(int32_t kind) { return (kind >= 0 && kind <= LOOT_LAST_GOOD) || kind == LOOT_MUNITIONS; }

// Jewels and pesos add nothing to the marked tonnage in Pillage_ComputeCapacity.
bool Weighs(int32_t kind) { return kind != LOOT_JEWELS && kind != LOOT_PESOS; }

// The row's cell for the selected ship holds something, marked or not.
bool HoldsOnSelection(const LootRow& row) {
    return gVictory.selected >= 0 && (row.amount[SelectedColumn()] != 0 || row.taken[SelectedColumn()] != 0);
}

// Acting on all, a row whose whole stock is already marked (total 0, totalTaken nonzero) still
// counts as shown.
bool HoldsSomething(const LootRow& row) {
    if (Pillage_ActsOnSelection()) return HoldsOnSelection(row);
    return row.total != 0 || row.totalTaken != 0;
}

// The test the arrows step and count by: acting on all, the total alone.
bool HoldsForScroll(const LootRow& row) { return Pillage_ActsOnSelection() ? HoldsOnSelection(row) : row.total != 0; }

// A float count as a whole number, cut toward zero and kept within 64 bits (NaN: 0).
int64_t WholeCount(double value) {
    // 9e18 lies below the int64 maximum (about 9.22e18), so the cast cannot overflow; infinities
    // clamp to ±9e18.
    constexpr double kLimit = 9.0e18;
    if (std::isnan(value)) return 0;
    return static_cast<int64_t>(std::clamp(value, -kLimit, kLimit));
}

// A slider number within what the slider keeps; anything not above 0 (NaN too) is 0.
int32_t ClampSlider(double value) {
    // The negated test sends NaN to 0 along with negatives and zero.
    if (!(value > 0)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(value), 0.0, 1.0 * kSliderLimit));
}

// An element counts as a slider only with exactly two children and a track first; the thumb is the
// second child. Pillage_RefreshLootRows relies on the null result to make sliders from plain
// elements.
UiElement* RowThumb(UiElement* slider) {
    if (!slider || slider->childCount != 2) return nullptr;
    const UiElement* track = slider->firstChild;
    if (track->id != UIID_SLIDER_HTRACK && track->id != UIID_SLIDER_VTRACK) return nullptr;
    return slider->firstChild->next;
}

// The row a slot's slider carries on its thumb; -1 when it carries none.
int32_t CarriedRow(UiElement* slider) {
    const UiElement* thumb = RowThumb(slider);
    // An index outside 0..rowCount-1 gives -1, so callers never index rows with a stale thumb
    // value.
    if (!thumb || thumb->value < 0 || thumb->value >= gVictory.rowCount) return -1;
    return thumb->value;
}

void ShowLootSlot(UiWindow* window, int32_t slot, bool shown) {
    for (int32_t part = 0; part < kSlotParts; ++part) {
        UiElement* element = Ui_FindWindowElement(window, SlotId(slot, static_cast<LootSlotPart>(part)));
        if (shown) {
            Ui_ShowElement(element);
        } else {
            Ui_HideElement(element);
        }
    }
}

// Nothing reads "0.0" rather than the rounding step's "0.1".
std::string TonsText(double tons) { return tons == 0 ? "0.0" : Salvage_FormatTons(tons); }

// The slider of positions for every whole unit and a last one for a fraction, the marks as its
// value and, for what weighs, no further than the holds' room allows.
void SetRowSlider(UiElement* slider, const LootRow& row) {
    // x is everything in play (aboard plus marked) and y is what is marked, both for the selected
    // cell or for the whole row.
    const bool onSelection = Pillage_ActsOnSelection();
    const double x = onSelection ? double{row.amount[SelectedColumn()]} + row.taken[SelectedColumn()] : row.total;
    const double y = onSelection ? row.taken[SelectedColumn()] : row.totalTaken;
    const double whole = std::trunc(x);
    // One position for each whole unit from 0, plus one for a fraction: x = 3.5 gives 0..3 and a
    // fifth position, so 5.
    const int32_t positions = ClampSlider(whole + (x != whole ? 2 : 1));
    // Marks round up, so y = 1.2 puts the thumb at 2.
    const double value = std::ceil(y);
    const double weight = Pillage_UnitWeight(row);
    const int32_t maximum =
        weight != 0 ? ClampSlider((double{gVictory.capacity} - gVictory.used) / weight + value) : positions;
    Ui_SetSlider(slider, positions, ClampSlider(value), 0, maximum);
}

void FillSlot(UiWindow* window, int32_t slot, int32_t index) {
    UiElement* slider = Ui_FindWindowElement(window, SlotId(slot, SLOT_SLIDER));
    const LootRow& row = LootRowAt(index);
    // The icon and the row index are set only when the slider already has a thumb.
    if (UiElement* thumb = RowThumb(slider)) {
        Ui_SetImageKinds(thumb, IMG_SPRITE);
        Ui_SetSprite(thumb, {gVictoryBank, kVictoryLootIconEntry, row.iconFrame});
        // CarriedRow reads this value back, both in events and in Pillage_ShowRowAmounts.
        thumb->value = index;
        SetRowSlider(slider, row);
    }
    Salvage_SetText(window, SlotId(slot, SLOT_NAME), row.name);
    Salvage_SetText(window, SlotId(slot, SLOT_NAME_AGAIN), row.name);
    // Runs after the thumb holds the index, because Pillage_ShowRowAmounts finds the row through
    // it.
    if (slider) Pillage_ShowRowAmounts(slider);
    ShowLootSlot(window, slot, true);
}

// Moves the first shown row one step up or down, then past the rows with nothing to show.
void StepFirstShownRow(int32_t step) {
    int32_t& first = gVictory.firstShownRow;
    first += step;
    while (first > 0 && first < gVictory.rowCount && !HoldsForScroll(LootRowAt(first))) first += step;
    first = std::clamp(first, 0, std::max(gVictory.rowCount - 1, 0));
}

void ShowLootArrow(int32_t id, bool shown) {
    UiElement* arrow = Ui_FindWindowElement(LootWindow(), id);
    if (shown) {
        Ui_ShowElement(arrow);
    } else {
        Ui_HideElement(arrow);
    }
}

void ScrollUp() {
    if (gVictory.firstShownRow <= 0) return;
    // When exactly one shown row lies above, stepping past it leaves none, so the up arrow hides.
    const uint32_t above = Pillage_CountRowsBeside(true);
    if (above != 0) {
        StepFirstShownRow(-1);
        Pillage_RefreshLootRows();
        if (above == 1) ShowLootArrow(LOOT_SCROLL_UP, false);
    }
    ShowLootArrow(LOOT_SCROLL_DOWN, true);
}

void ScrollDown() {
    // The guard compares against shownRowCount minus the six visible slots.
    if (gVictory.firstShownRow > gVictory.shownRowCount - kSlotCount) return;
    const uint32_t below = Pillage_CountRowsBeside(false);
    // below counts from the first shown row onward, so more than six means a row is hidden
    // beneath; with exactly seven, one step leaves none beneath and the down arrow hides.
    if (below > kSlotCount) {
        StepFirstShownRow(1);
        Pillage_RefreshLootRows();
        if (below == kSlotCount + 1) ShowLootArrow(LOOT_SCROLL_DOWN, false);
    }
    ShowLootArrow(LOOT_SCROLL_UP, true);
}

// Moves up to `amount` of the row from one side to the other over the listed ships in list order:
// from what is aboard into the marks (take), or back.
void MoveOverShips(LootRow& row, float amount, bool take) {
    // Ships give in list order, each up to its own cell, until amount is used up; less than amount
    // moves if the cells run dry. Example: cells [0.5, 3] and take 2 give 0.5 from ship 0 and 1.5
    // from ship 1, and totalTaken rises by 2.
    for (int32_t i = 0; i < ListedCount() && amount > 0; ++i) {
        float& from = take ? row.amount[ShipColumn(i)] : row.taken[ShipColumn(i)];
        float& to = take ? row.taken[ShipColumn(i)] : row.amount[ShipColumn(i)];
        if (from <= 0) continue;
        const float moved = std::min(from, amount);
        from -= moved;
        to += moved;
        row.totalTaken += take ? moved : -moved;
        amount -= moved;
    }
}

// At most one unit goes back, or only the fraction left (0.3 marked gives back 0.3).
void GiveOneBack(LootRow& row) {
    if (Pillage_ActsOnSelection()) {
        float& taken = row.taken[SelectedColumn()];
        if (taken <= 0) return;
        const float d = std::min(taken, 1.0f);
        row.amount[SelectedColumn()] += d;
        taken -= d;
        row.totalTaken -= d;
    } else if (row.totalTaken != 0) {
        MoveOverShips(row, std::min(row.totalTaken, 1.0f), false);
    }
}

// used already counts the marks; the sum is done in double. A weightless row fits only while used
// is within capacity.
bool FitsInHolds(const LootRow& row, float more) {
    return double{gVictory.used} + double{Pillage_UnitWeight(row)} * more <= gVictory.capacity;
}

void TakeOne(LootRow& row) {
    // Recomputes first so FitsInHolds compares against current tonnage.
    Pillage_ComputeCapacity();
    if (Pillage_ActsOnSelection()) {
        float& amount = row.amount[SelectedColumn()];
        const float d = std::min(amount, 1.0f);
        // Nothing aboard, or no room for the unit: no change.
        if (d <= 0 || !FitsInHolds(row, d)) return;
        row.taken[SelectedColumn()] += d;
        row.totalTaken += d;
        amount -= d;
    } else if (row.total > row.totalTaken) {
        const float d = std::min(row.total - row.totalTaken, 1.0f);
        if (FitsInHolds(row, d)) MoveOverShips(row, d, true);
    }
}

// The slider's value becomes the mark count, with negatives taken as 0. On the selection the
// cell's sum is kept: amount 2, taken 1, value 5 gives taken 3, amount 0, totalTaken +2. Acting on
// all, the target is capped at row.total and the difference moves over the ships in list order.
void SetMarks(LootRow& row, int32_t value) {
    const auto v = static_cast<float>(std::max(value, 0));
    if (Pillage_ActsOnSelection()) {
        float& taken = row.taken[SelectedColumn()];
        const float all = row.amount[SelectedColumn()] + taken;
        row.totalTaken -= taken;
        taken = std::min(v, all);
        row.amount[SelectedColumn()] = all - taken;
        row.totalTaken += taken;
        return;
    }
    const float target = std::min(v, row.total);
    if (target > row.totalTaken) MoveOverShips(row, target - row.totalTaken, true);
    if (target < row.totalTaken) MoveOverShips(row, row.totalTaken - target, false);
}

void RedrawTable() {
    Pillage_RefreshLootRows();
    Pillage_UpdateLoadGauge();
}

// The slot of a row element's id and its part; false for any other id.
bool SlotPartOf(int32_t id, int32_t* slot, int32_t* part) {
    const int32_t offset = id - LOOT_FIRST_SLOT;
    // Offsets 0 to 59 belong to slots; parts 7 to 9 pass here, and RowEvent then ignores them.
    if (offset < 0 || offset >= kSlotStride * kSlotCount) return false;
    *slot = offset / kSlotStride;
    *part = offset % kSlotStride;
    return true;
}

bool RowEvent(UiEvent* event) {
    int32_t slot = 0;
    int32_t part = 0;
    if (!event->element || !SlotPartOf(event->element->id, &slot, &part)) return false;
    // Releasing the give-back button only redraws; the change itself happens on activation.
    if (part == SLOT_GIVE && event->code == UIEV_RELEASED) {
        Pillage_RefreshLootRows();
        return true;
    }
    if (event->code != UIEV_ACTIVATED || (part != SLOT_GIVE && part != SLOT_SLIDER && part != SLOT_TAKE)) return false;
    const int32_t index = CarriedRow(Ui_FindWindowElement(event->window, SlotId(slot, SLOT_SLIDER)));
    // Slot events with no selected ship or no carried row are still consumed (true) but change
    // nothing.
    if (gVictory.selected < 0 || index < 0) return true;
    LootRow& row = LootRowAt(index);
    switch (part) {
        case SLOT_GIVE: GiveOneBack(row); break;
        case SLOT_TAKE: TakeOne(row); break;
        default:
            SetMarks(row, event->element->value);
            // SetMarks does not recompute the tonnage, unlike TakeOne.
            Pillage_ComputeCapacity();
            break;
    }
    RedrawTable();
    return true;
}
}  // namespace

void Pillage_ComputeCapacity() {
    double capacity = 0;
    double used = 0;
    WorldObject* flagship = Camp_LiveFlagship();
    // The fleet is walked from the flagship only when the live flagship object is a ship;
    // otherwise null is passed.
    Salvage_ForEachFleetShip(flagship && flagship->type == OBJ_SHIP ? Ship_From(flagship) : nullptr,
                             [&capacity, &used](ShipObject* ship) {
                                 // Capacity and load are kept in load units and become tons
                                 // through kLoadPerTon.
                                 capacity += static_cast<double>(Ship_LoadCapacity(ship)) / kLoadPerTon;
                                 used += static_cast<double>(ship->load) / kLoadPerTon;
                             });
    for (int32_t r = 0; r < gVictory.rowCount; ++r) {
        const LootRow& row = LootRowAt(r);
        if (Weighs(row.kind)) used += double{Pillage_UnitWeight(row)} * row.totalTaken;
    }
    gVictory.capacity = static_cast<float>(capacity);
    gVictory.used = static_cast<float>(used);
    // freeTons never goes below 0, even when marks exceed the holds.
    gVictory.freeTons = static_cast<float>(std::max(capacity - used, 0.0));
}

float Pillage_UnitWeight(const LootRow& row) {
    auto tons = [](int32_t weight) { return static_cast<float>(weight) / kLoadPerTon; };
    switch (row.kind) {
        case LOOT_JEWELS:
        case LOOT_PESOS: return 0;
        case LOOT_SAILORS:
        case LOOT_TROOPS:
        case LOOT_GUNNERS: return tons(gTuning.manWeight);
        case LOOT_CANNONS: return tons(gTuning.gunWeight);
        case LOOT_MUSKETS: return tons(gTuning.musketWeight);
        case LOOT_PISTOLS: return tons(gTuning.pistolWeight);
        case LOOT_GRENADES: return tons(gTuning.grenadeWeight);
        // Every kind not listed weighs one ton per unit.
        default: return 1;
    }
}

void Pillage_RefreshLootRows() {
    Pillage_ComputeCapacity();
    UiWindow* window = LootWindow();
    if (!window) return;
    int32_t slot = 0;
    if (gVictory.selected >= 0) {
        const bool onSelection = Pillage_ActsOnSelection();
        // Slots fill from firstShownRow. On the selection, rows empty on that ship are skipped;
        // acting on all, rows are filled in order without skipping. Remaining slots are hidden,
        // and with no selected ship all six are hidden.
        int32_t r = std::max(gVictory.firstShownRow, 0);
        for (; slot < kSlotCount && r < gVictory.rowCount; ++slot, ++r) {
            UiElement* slider = Ui_FindWindowElement(window, SlotId(slot, SLOT_SLIDER));
            // Plain slot elements are made into sliders here before their first fill.
            if (slider && !RowThumb(slider)) Ui_MakeSlider(slider);
            while (onSelection && r < gVictory.rowCount && !HoldsOnSelection(LootRowAt(r))) ++r;
            if (r >= gVictory.rowCount) break;
            FillSlot(window, slot, r);
        }
    }
    for (; slot < kSlotCount; ++slot) ShowLootSlot(window, slot, false);
}

void Pillage_ShowRowAmounts(UiElement* slider) {
    const int32_t index = CarriedRow(slider);
    UiWindow* window = Ui_OwnerWindow(slider);
    if (index < 0 || !window) return;
    const LootRow& row = LootRowAt(index);
    const bool onSelection = Pillage_ActsOnSelection();
    std::string left;
    std::string right;
    if (IsTons(row.kind)) {
        // Left is what is still aboard, either the selected cell or total minus marked. Right is
        // the fleet's stock plus all marks, even on the selection.
        left = TonsText(onSelection ? double{row.amount[SelectedColumn()]} : double{row.total} - row.totalTaken);
        right = TonsText(double{row.inFleet} + row.totalTaken);
    } else {
        const int64_t aboard =
            onSelection ? WholeCount(row.amount[SelectedColumn()]) : WholeCount(row.total) - WholeCount(row.totalTaken);
        left = std::to_string(aboard);
        right = std::to_string(WholeCount(row.inFleet) + WholeCount(row.totalTaken));
    }
    // SLOT_LEFT and SLOT_RIGHT sit two ids either side of SLOT_SLIDER.
    Salvage_SetText(window, slider->id - 2, left);
    Salvage_SetText(window, slider->id + 2, right);
}

void Pillage_CountShownRows() {
    int32_t shown = 0;
    for (int32_t r = 0; r < gVictory.rowCount; ++r) shown += HoldsSomething(LootRowAt(r)) ? 1 : 0;
    gVictory.shownRowCount = shown;
    // With six rows or fewer, everything fits, so both arrows hide.
    if (shown <= kSlotCount) {
        ShowLootArrow(LOOT_SCROLL_UP, false);
        ShowLootArrow(LOOT_SCROLL_DOWN, false);
        return;
    }
    ShowLootArrow(LOOT_SCROLL_UP, Pillage_CountRowsBeside(true) != 0);
    ShowLootArrow(LOOT_SCROLL_DOWN, Pillage_CountRowsBeside(false) >= kSlotCount + 1);
}

uint32_t Pillage_CountRowsBeside(bool above) {
    // Clamping keeps both loops within the row array.
    const int32_t first = std::clamp(gVictory.firstShownRow, 0, gVictory.rowCount);
    const int32_t begin = above ? 0 : first;
    const int32_t end = above ? first : gVictory.rowCount;
    uint32_t count = 0;
    for (int32_t r = begin; r < end; ++r) count += HoldsForScroll(LootRowAt(r)) ? 1 : 0;
    return count;
}

void Pillage_UpdateLoadGauge() {
    UiElement* gauge = Ui_FindWindowElement(LootWindow(), LOOT_GAUGE);
    if (!gauge) return;
    const double used = gVictory.used;
    const double capacity = gVictory.capacity;
    double height = 0;
    if (capacity > 0) {
        // Example: used 30, capacity 60 gives 43 of the 87. With no capacity, any load fills the
        // gauge.
        height = std::trunc(used * kGaugeFull / capacity);
    } else if (used > 0) {
        height = kGaugeFull;
    }
    const double top = gauge->rect.bottom - height;
    // An overfull load whose top would fall below 0 is drawn at full height instead.
    gauge->rect.top = top < 0 ? gauge->rect.bottom - kGaugeFull : static_cast<int32_t>(top);
}

bool Pillage_LootTableEvent(UiEvent* event) {
    // The scroll arrows act on activation; every other event goes to the slot handling.
    if (event->code == UIEV_ACTIVATED && event->element) {
        if (event->element->id == LOOT_SCROLL_UP) {
            ScrollUp();
            return true;
        }
        if (event->element->id == LOOT_SCROLL_DOWN) {
            ScrollDown();
            return true;
        }
    }
    return RowEvent(event);
}
