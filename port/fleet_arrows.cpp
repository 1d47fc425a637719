// A slot's arrows move one step of every selected item between its ship and the quay, the step
// growing while the arrow is held; its browse buttons walk the persons of the open category.
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/video/advisor.h"
#include "port/fleet_moves.h"
#include "port/fleet_panel.h"
#include "port/port_messages.h"
#include "runtime/goods.h"
#include "runtime/tuning.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

namespace {
// kFullClip goes to the advisor whenever the hold refuses. kNoSpaceClip is the other half of a
// coin toss when a last fraction of cargo will not fit.
constexpr const char* kFullClip = "gfx/ad/qm/qmack7.smk";
constexpr const char* kNoSpaceClip = "gfx/ad/qm/qnospace.smk";

void RequestFull() { Advisor_RequestClip(kFullClip, false, false, nullptr, 0); }

// The load is widened to 64 bits before the weight is added, so the sum cannot wrap. A load that
// reaches the capacity exactly still fits.
bool HoldTakes(const ShipObject* ship, int64_t weight) {
    return int64_t{ship->load} + weight <= Ship_LoadCapacity(ship);
}

// One step of a quantity item from the quay to the ship; false when the quay has none of it.
bool StepAboard(ShipObject* ship, int32_t category, int32_t item, int32_t step) {
    const double held = FleetMove_QuayHolds(category, item);
    if (!(held > 0)) return false;
    // Munitions move kLoadPerTon units per click and boats move one, whatever the step.
    double amount = step;
    if (category == QC_ARMS && item == QA_MUNITIONS) amount = kLoadPerTon;
    if (category == QC_BOATS) amount = 1;
    // When the quay holds less than the amount, all that is left moves. The exception is cargo at
    // step 1: there the amount stays 1 and the fraction branch below decides. So 0.4 of a cargo at
    // step 1 reaches that branch, while at step 3 a quay holding 2.5 makes 2.5 the amount.
    if (held < amount && (step > 1 || category != QC_CARGO)) amount = held;
    // Pesos weigh nothing and skip the hold check.
    if (category == QC_PESOS) {
        FleetMove_Aboard(ship, category, item, amount);
        return true;
    }
    // A refusal still returns true, so the cell stays selected for the next click; only an empty
    // quay returns false.
    if (held >= amount) {
        if (HoldTakes(ship, FleetMove_Weight(category, item, amount))) {
            FleetMove_Aboard(ship, category, item, amount);
        } else {
            RequestFull();
        }
        return true;
    }
    // The last fraction of a ton goes whole or not at all.
    if (HoldTakes(ship, FleetMove_Weight(category, item, held))) {
        FleetMove_Aboard(ship, category, item, held);
    } else if (Rand_Next() % 2 == 0) {
        Port_RequestClip(kNoSpaceClip);
    } else {
        RequestFull();
    }
    return true;
}

// Munitions go ashore in step × kLoadPerTon units at a time. The result is FleetMove_Ashore's,
// which is false once the ship has none of the item, and MoveStep then unselects the cell.
bool StepAshore(ShipObject* ship, int32_t category, int32_t item, int32_t step) {
    double amount = category == QC_BOATS ? 1 : step;
    if (category == QC_ARMS && item == QA_MUNITIONS) amount = static_cast<double>(step) * kLoadPerTon;
    return FleetMove_Ashore(ship, category, item, amount);
}

// Each selected officer, passenger and prisoner needs room for gTuning.manWeight, while objects
// board without that check. A refused cell is unselected and unhighlighted, and one clip covers
// all the refusals.
void BoardPersons(int32_t slot, ShipObject* ship) {
    bool refused = false;
    for (int32_t category : {QC_OFFICERS, QC_PASSENGERS, QC_PRISONERS, QC_OBJECTS}) {
        for (PanelCell& cell : FleetMgr_Cells(category)) {
            WorldObject* person = Obj_Resolve(cell.object);
            if (!cell.selected || !person) continue;
            if (category != QC_OBJECTS && !HoldTakes(ship, gTuning.manWeight)) {
                cell.selected = 0;
                if (cell.row) cell.row->flags &= ~EF_STATE2;
                refused = true;
                continue;
            }
            FleetMove_PersonAboard(ship, person);
            // The slot then shows the person who boarded, and its index is his place in the ship's
            // list for that category.
            const auto aboard = FleetMgr_PersonsAboard(ship, category);
            const auto found = std::ranges::find(aboard, person);
            SlotPersons& shown = FleetMgr_Shown(category);
            shown.person[static_cast<size_t>(slot)] = Obj_MakeRef(person);
            shown.index[static_cast<size_t>(slot)] = static_cast<int32_t>(found - aboard.begin());
        }
    }
    if (refused) RequestFull();
}

// Only the person shown in this slot goes ashore. This happens only while the open person category
// is the one shown and the person is still aboard this ship; afterwards the slot shows the first
// person.
void UnloadShownPerson(int32_t slot, ShipObject* ship) {
    const int32_t category = FleetMgr_OpenPersonCategory();
    if (category == 0 || gFleetPanel.shownCategory != category) return;
    WorldObject* person = Obj_Resolve(FleetMgr_Shown(category).person[static_cast<size_t>(slot)]);
    const auto aboard = FleetMgr_PersonsAboard(ship, category);
    if (!person || std::ranges::find(aboard, person) == aboard.end()) return;
    FleetMove_PersonAshore(person);
    FleetMgr_ShowFirstPerson(slot, category);
}

// Every selected row of the quantity categories moves one step for this slot's ship. A row that
// cannot move is unselected and loses EF_STATE2.
void MoveStep(int32_t slot, bool aboard) {
    ShipObject* ship = gFleetPanel.ships[static_cast<size_t>(slot)];
    const int32_t step = gFleetPanel.step;
    for (int32_t category : {QC_CARGO, QC_ARMS, QC_CREW, QC_PESOS, QC_BOATS}) {
        for (PanelCell& cell : FleetMgr_Cells(category)) {
            if (!cell.selected || !cell.row) continue;
            // The item is the row id modulo 100, so row 307 moves item 7.
            const int32_t item = cell.row->id % 100;
            const bool moved = aboard ? StepAboard(ship, category, item, step) : StepAshore(ship, category, item, step);
            if (moved) continue;
            cell.selected = 0;
            cell.row->flags &= ~EF_STATE2;
        }
    }
    if (aboard) {
        BoardPersons(slot, ship);
    } else {
        UnloadShownPerson(slot, ship);
    }
    // Rows that lost EF_STATE2 above are dropped from selectedRows, so the list matches the
    // highlighted cells.
    std::erase_if(gFleetPanel.selectedRows, [](const UiElement* row) { return !(row->flags & EF_STATE2); });
    FleetMgr_RefreshQuay();
    FleetMgr_RefreshSlots();
}

// The step grows after each move of a held arrow: 1, 1, 3, 5, 7 ...
void GrowStep() {
    // Starting from repeat 0, the first call only sets repeat to 1. After that repeat is 1 on
    // every call, so each later call adds 2.
    if (gFleetPanel.repeat == 1) {
        gFleetPanel.step += 2;
        gFleetPanel.repeat = 0;
    }
    ++gFleetPanel.repeat;
}

void BrowsePersons(int32_t slot, int32_t by) {
    const int32_t category = FleetMgr_OpenPersonCategory();
    if (category == 0) return;
    SlotPersons& shown = FleetMgr_Shown(category);
    const auto current = FleetMgr_PersonsAboard(gFleetPanel.ships[static_cast<size_t>(slot)], category);
    int32_t& index = shown.index[static_cast<size_t>(slot)];
    // The index runs from -1, which means nothing is shown, up to the last person aboard. With
    // three persons aboard, next from index 2 stays at 2, and an empty ship holds the index at -1.
    index = std::clamp(index + by, -1, std::max(static_cast<int32_t>(current.size()) - 1, -1));
    // Every slot's shown person is read again from that slot's own index, so a slot whose index
    // falls outside its ship's list shows nobody.
    for (int32_t other = 0; other < static_cast<int32_t>(gFleetPanel.ships.size()); ++other) {
        const auto persons = FleetMgr_PersonsAboard(gFleetPanel.ships[static_cast<size_t>(other)], category);
        const int32_t at = shown.index[static_cast<size_t>(other)];
        shown.person[static_cast<size_t>(other)] = at >= 0 && at < static_cast<int32_t>(persons.size())
                                                       ? Obj_MakeRef(persons[static_cast<size_t>(at)])
                                                       : ObjRef{};
    }
    gFleetPanel.shownCategory = category;
    FleetMgr_RefreshSlots();
}
}  // namespace

void FleetMgr_SlotArrow(UiEvent* event) {
    // The element id counts from FS_LOAD with ten ids per slot, so offset 23 is slot 2 with part
    // FS_LOAD + 3. Offsets outside the slot range, and slots that have no ship, are ignored.
    const int32_t id = event->element->id - FS_LOAD;
    if (id < 0 || id >= 10 * kFleetSlots) return;
    const int32_t slot = id / 10;
    const int32_t part = id % 10 + FS_LOAD;
    if (slot >= static_cast<int32_t>(gFleetPanel.ships.size())) return;
    switch (part) {
        case FS_LOAD:
        case FS_UNLOAD:
            Port_Click(event);
            FleetMgr_SelectSlot(slot);
            FleetMgr_CloseShipInfos();
            // The step grows only after the move, so each click moves at the step that was current
            // before it.
            MoveStep(slot, part == FS_LOAD);
            GrowStep();
            break;
        case FS_PREVIOUS:
        case FS_NEXT:
            Port_Click(event);
            FleetMgr_SelectSlot(slot);
            BrowsePersons(slot, part == FS_NEXT ? 1 : -1);
            break;
        default: break;
    }
}
