// The fleet panel's three bulk buttons: everything or the selection onto the quay
// ("FleetToDock"), the quay or the selection onto the fleet ("DockToFleet"), and abandoning what
// lies on the quay ("DestroyDock").
#include <array>
#include <cmath>

#include "engine/core/random.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "port/fleet_moves.h"
#include "port/fleet_panel.h"
#include "port/fleet_panels.h"
#include "port/port_messages.h"
#include "port/port_panels.h"
#include "port/port_side_bar.h"
#include "port/port_windows.h"
#include "runtime/goods.h"
#include "runtime/tuning.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

namespace {
// Clip requested before every bulk unload, both from FleetMgr_UnloadAll and from the FleetToDock
// dialog.
constexpr const char* kUnloadClip = "gfx/ad/qm/qmack1.smk";
// AdviseWeight picks an entry with Rand_Next() % 4; the last clip is listed twice, so it plays on
// two draws out of four.
constexpr std::array<const char*, 4> kOverweightClips = {"gfx/ad/qm/qmack7.smk", "gfx/ad/qm/qnospace.smk",
                                                         "gfx/ad/qm/qladen.smk", "gfx/ad/qm/qladen.smk"};
constexpr const char* kAbandonQuestion =
    "Etes-vous s\xFBr de vouloir abandonner les hommes et/ou les marchandises rest\xE9s \xE0 quai ?";
enum BoxId : int32_t { BOX_FIRST = 1, BOX_SECOND = 2, BOX_THIRD = 3 };

// The give bits of the bulk share-out.
constexpr uint32_t kBitCannons = 14;
constexpr uint32_t kBitMunitions = 18;
// Crew items are added to this bit, so troops, gunners and sailors take bits 19 to 21.
constexpr uint32_t kBitTroops = 19;
constexpr uint32_t kBitPesos = 22;
constexpr uint32_t kBitBoats = 23;
// Officers, passengers, prisoners and mission persons take bits 24 to 27, in that order.
constexpr uint32_t kBitOfficers = 24;

// Only a release on an element with this id counts; an event without an element never matches.
bool QuayReleased(const UiEvent* event, int32_t id) {
    return event->code == UIEV_RELEASED && event->element && event->element->id == id;
}

bool AnyCellSelected(int32_t category) {
    for (const PanelCell& cell : FleetMgr_Cells(category))
        if (cell.selected) return true;
    return false;
}

bool AnyCellSelected() {
    for (int32_t category = QC_CARGO; category <= QC_BOATS; ++category)
        if (AnyCellSelected(category)) return true;
    return false;
}

ShipObject* FirstPanelShip() { return gFleetPanel.ships.empty() ? nullptr : gFleetPanel.ships.front(); }

// Runs after every transfer. The quay list is refreshed first so its rows match the pool; then the
// selection is cleared and the slots are rewritten from the ships' new amounts.
void AfterTransfer() {
    FleetMgr_RefreshQuay();
    FleetMgr_DeselectAll();
    FleetMgr_RefreshSlots();
}

// ---- Unloading ----

void UnloadSelection(ShipObject* ship, bool everything) {
    // Moves each quantity row ashore, every row or only the selected ones. The item is the row id
    // modulo 100, e.g. id 1203 gives item 3, and a cell without a row gives 0. HUGE_VAL is passed
    // as the amount, so no limit is set on this side.
    for (int32_t category : {QC_PESOS, QC_CARGO, QC_ARMS, QC_CREW}) {
        for (const PanelCell& cell : FleetMgr_Cells(category))
            if (everything || cell.selected)
                FleetMove_Ashore(ship, category, cell.row ? cell.row->id % 100 : 0, HUGE_VAL);
    }
    // Only unloading everything calls FleetMove_UnloadShip; a selection leaves the person
    // categories aboard, since the loop above does not cover them.
    if (!everything) return;
    FleetMove_UnloadShip(ship, false);
}

void UnloadEveryShip(bool everything, bool missionPersons) {
    for (ShipObject* ship : gFleetPanel.ships) {
        // With missionPersons set, each ship goes through FleetMove_UnloadShip(ship, true) and the
        // everything flag is not read.
        if (missionPersons) {
            FleetMove_UnloadShip(ship, true);
        } else {
            UnloadSelection(ship, everything);
        }
    }
    gFleetPanel.shownCategory = QC_CARGO;
    gFleetPanel.shownItem = kGoodRations;
    AfterTransfer();
}

// ---- Loading ----

using Give = int32_t (*)(SpoilsPool&, ShipObject*);
// Indexed by QuayArm and QuayCrew item, so the order of these arrays must match those enums.
constexpr std::array<Give, 5> kArmGives = {Spoils_GiveCannons, Spoils_GiveMuskets, Spoils_GivePistols,
                                           Spoils_GiveGrenades, Spoils_GiveMunitions};
constexpr std::array<Give, 3> kCrewGives = {Spoils_GiveTroops, Spoils_GiveGunners, Spoils_GiveSailors};

int32_t ItemOf(const PanelCell& cell) { return cell.row ? cell.row->id % 100 : 0; }

// The selected kinds as the share-out's bits.
uint32_t SelectedKinds() {
    uint32_t kinds = 0;
    // Goods use their own index as the bit, e.g. good 5 sets bit 5; arms start at kBitCannons, so
    // muskets (item 1) set bit 15 and munitions (item 4) set bit 18.
    for (const PanelCell& cell : FleetMgr_Cells(QC_CARGO))
        if (cell.selected) kinds |= 1u << ItemOf(cell);
    for (const PanelCell& cell : FleetMgr_Cells(QC_ARMS))
        if (cell.selected) kinds |= 1u << (kBitCannons + static_cast<uint32_t>(ItemOf(cell)));
    for (const PanelCell& cell : FleetMgr_Cells(QC_CREW))
        if (cell.selected) kinds |= 1u << (kBitTroops + static_cast<uint32_t>(ItemOf(cell)));
    if (AnyCellSelected(QC_PESOS)) kinds |= 1u << kBitPesos;
    if (AnyCellSelected(QC_BOATS)) kinds |= 1u << kBitBoats;
    for (int32_t category : {QC_OFFICERS, QC_PASSENGERS, QC_PRISONERS, QC_OBJECTS})
        if (AnyCellSelected(category))
            kinds |= 1u << (kBitOfficers + static_cast<uint32_t>(category == QC_OFFICERS     ? 0
                                                                 : category == QC_PASSENGERS ? 1
                                                                 : category == QC_PRISONERS  ? 2
                                                                                             : 3));
    return kinds & kSpoilsAllKinds;
}

bool WasGiven(int32_t result) { return result == kSpoilsGiven; }

// One step of every selected quantity kind for the ship; whether anything was given.
bool GiveRound(ShipObject* ship) {
    bool moved = false;
    // The item bound checks keep the index inside kArmGives and kCrewGives; each call offers every
    // selected kind one give.
    for (const PanelCell& cell : FleetMgr_Cells(QC_ARMS))
        if (cell.selected && ItemOf(cell) <= QA_MUNITIONS)
            moved |= WasGiven(kArmGives[static_cast<size_t>(ItemOf(cell))](gDockPool, ship));
    for (const PanelCell& cell : FleetMgr_Cells(QC_CREW))
        if (cell.selected && ItemOf(cell) <= QM_SAILORS)
            moved |= WasGiven(kCrewGives[static_cast<size_t>(ItemOf(cell))](gDockPool, ship));
    for (const PanelCell& cell : FleetMgr_Cells(QC_CARGO))
        if (cell.selected) moved |= WasGiven(Spoils_GiveGoods(gDockPool, ship, ItemOf(cell)));
    if (AnyCellSelected(QC_PESOS)) moved |= WasGiven(Spoils_GivePesos(gDockPool, ship));
    if (AnyCellSelected(QC_BOATS)) moved |= WasGiven(Spoils_GiveBoat(gDockPool, ship));
    return moved;
}

// The selected persons go aboard the panel's current ship while it has room for one more man.
bool BoardSelectedPersons() {
    // Persons board only the ship at gFleetPanel.currentShip, which the ship information windows
    // set; an index past the ships moves nobody.
    const size_t slot = gFleetPanel.currentShip;
    if (slot >= gFleetPanel.ships.size()) return false;
    ShipObject* ship = gFleetPanel.ships[slot];
    bool moved = false;
    for (int32_t category : {QC_OFFICERS, QC_PASSENGERS, QC_PRISONERS, QC_OBJECTS}) {
        for (const PanelCell& cell : FleetMgr_Cells(category)) {
            WorldObject* person = Obj_Resolve(cell.object);
            if (!cell.selected || !person) continue;
            // A person is skipped when one more man's weight would take the load past capacity:
            // with load 990, manWeight 20 and capacity 1000, 1010 > 1000, so nobody boards.
            if (ship->load + int64_t{gTuning.manWeight} > Ship_LoadCapacity(ship)) continue;
            FleetMove_PersonAboard(ship, person);
            moved = true;
        }
    }
    return moved;
}

// The kinds are read once, before the rounds rewrite the quay list. Each round offers every ship,
// in slot order, one step of each selected quantity, then boards the selected persons. The loop
// ends after a round in which nothing moved. What is left goes out through
// Spoils_DistributeRemainder, starting from the first ship.
void LoadSelection() {
    const uint32_t kinds = SelectedKinds();
    ShipObject* first = FirstPanelShip();
    gFleetPanel.roundResults.fill(0);
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t slot = 0; slot < gFleetPanel.ships.size(); ++slot) {
            const bool given = GiveRound(gFleetPanel.ships[slot]);
            // roundResults keeps each ship's result in the latest round: 1 if something was given,
            // -1 if not.
            gFleetPanel.roundResults[slot] = given ? 1 : -1;
            moved |= given;
        }
        moved |= BoardSelectedPersons();
        FleetMgr_RefreshQuay();
    }
    Spoils_DistributeRemainder(gDockPool, first, kinds);
}

// Sums men, arms, boats and goods by their tuning weights; widening to int64_t before multiplying
// keeps large counts from overflowing 32 bits.
int64_t QuayWeight() {
    const SpoilsPool& quay = gDockPool;
    const int64_t men =
        int64_t{quay.officers} + quay.passengers + quay.prisoners + quay.sailors + quay.gunners + quay.troops;
    int64_t weight = men * gTuning.manWeight + int64_t{quay.grenades} * gTuning.grenadeWeight +
                     int64_t{quay.muskets} * gTuning.musketWeight + int64_t{quay.pistols} * gTuning.pistolWeight +
                     int64_t{quay.cannons} * gTuning.gunWeight + int64_t{quay.boatCount} * gTuning.boatWeight;
    for (int32_t good = 0; good < kGoodCount; ++good)
        weight += FleetMove_Weight(QC_CARGO, good, gDockPool.goods[static_cast<size_t>(good)]);
    return weight;
}

// Writes cannotSail by slot, so cannotSail needs at least as many entries as there are ships; the
// window opens once, however many ships fail.
void CheckDeparture() {
    bool any = false;
    for (size_t slot = 0; slot < gFleetPanel.ships.size(); ++slot) {
        if (!Port_ShipCannotSail(gFleetPanel.ships[slot])) continue;
        gFleetPanel.cannotSail[slot] = 1;
        any = true;
    }
    if (any) Port_OpenCentred(Port_Window(PW_CANNOT_SAIL));
}

// Plays an overweight clip only when the quay outweighs the summed load of the fleet, e.g. a quay
// of 600 against a fleet load of 500.
void AdviseWeight() {
    int64_t fleet = 0;
    for (const ShipObject* ship : gFleetPanel.ships) fleet += ship->load;
    if (QuayWeight() <= fleet) return;
    Advisor_RequestClip(kOverweightClips[static_cast<size_t>(Rand_Next() % 4)], false, false, nullptr, 0);
}

void LoadEverything() {
    Spoils_Distribute(gDockPool, FirstPanelShip(), kSpoilsAllKinds);
    AfterTransfer();
}

// Restores the handlers that the DestroyDock dialog cleared when it opened; a window Port_Window
// does not return is skipped.
void GiveHandlersBack() {
    if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = Port_SideBarHandler;
    if (UiWindow* panel = Port_Window(PW_FLEET)) panel->handler = FleetMgr_FleetPanelHandler;
}
}  // namespace

// With any selection, the player chooses between everything and the selection in the FleetToDock
// window. Without one, the clip plays and every ship unloads at once through the mission-person
// path.
void FleetMgr_UnloadAll(UiEvent* event) {
    Port_Click(event);
    gFleetPanel.ladenWarned = 0;
    gFleetPanel.unloadMode = AnyCellSelected() ? 1 : 0;
    FleetMgr_CloseShipInfos();
    if (gFleetPanel.unloadMode) {
        FleetMgr_RefreshSlots();
        Port_OpenCentred(Port_Window(PW_FLEET_TO_DOCK));
        return;
    }
    Port_RequestClip(kUnloadClip);
    UnloadEveryShip(true, true);
}

// Counts the selected cells of every category into selectedCount. Any selection opens the
// DockToFleet choice; otherwise the whole quay loads, then ships that cannot sail are reported and
// the weight advice runs.
void FleetMgr_LoadAll(UiEvent* event) {
    Port_Click(event);
    gFleetPanel.loadMode = 0;
    gFleetPanel.selectedCount = 0;
    for (const auto& cells : gFleetPanel.cells) {
        for (const PanelCell& cell : cells) {
            if (!cell.selected) continue;
            gFleetPanel.loadMode = 1;
            ++gFleetPanel.selectedCount;
        }
    }
    FleetMgr_CloseShipInfos();
    if (gFleetPanel.loadMode) {
        Port_OpenCentred(Port_Window(PW_DOCK_TO_FLEET));
        return;
    }
    LoadEverything();
    CheckDeparture();
    AdviseWeight();
}

// The first box unloads everything and the second the selection. A close request with no button
// keeps the unloadMode FleetMgr_UnloadAll set, which is 1 because this window only opens with a
// selection, and still unloads.
int FleetMgr_FleetToDockHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        Port_SetText(event->window, BOX_FIRST, "Tout sur le quai");
        Port_SetText(event->window, BOX_SECOND, "S\xE9lection vers le quai");
        return 0;
    }
    if (QuayReleased(event, BOX_FIRST) || QuayReleased(event, BOX_SECOND)) {
        gFleetPanel.unloadMode = QuayReleased(event, BOX_FIRST) ? 0 : 1;
        Port_Click(event);
    } else if (event->code != UIEV_CLOSE_REQUEST) {
        return 0;
    }
    Port_RequestClip(kUnloadClip);
    UnloadEveryShip(gFleetPanel.unloadMode == 0, false);
    Ui_CloseWindow(event->window);
    return 1;
}

// The buttons only set loadMode and send a close request; the transfer runs on that request, so
// closing the window any way loads with the current mode. Only the selection path calls
// AfterTransfer, because LoadEverything calls it itself.
int FleetMgr_DockToFleetHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        Port_SetText(event->window, BOX_FIRST, "Tout vers la flotte");
        Port_SetText(event->window, BOX_SECOND, "SELECTION VERS FLOTTE");
        return 0;
    }
    if (QuayReleased(event, BOX_FIRST) || QuayReleased(event, BOX_SECOND)) {
        gFleetPanel.loadMode = QuayReleased(event, BOX_FIRST) ? 0 : 1;
        Port_Click(event);
        Ui_SendEvent(event->window, nullptr, UIEV_CLOSE_REQUEST);
        return 1;
    }
    if (event->code != UIEV_CLOSE_REQUEST) return 0;
    if (gFleetPanel.loadMode == 0) {
        LoadEverything();
    } else {
        LoadSelection();
        AfterTransfer();
    }
    Ui_CloseWindow(event->window);
    return 1;
}

// While the question is open, the side bar and the fleet panel have no handler, and both answers
// give the handlers back. Yes resets the quay pool with kSpoilsKeepMen and refreshes the panel.
// Every event returns 0.
int FleetMgr_DestroyDockHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        Port_SetText(event->window, BOX_FIRST, kAbandonQuestion);
        Port_SetText(event->window, BOX_SECOND, "Oui");
        Port_SetText(event->window, BOX_THIRD, "Non");
        if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = nullptr;
        if (UiWindow* panel = Port_Window(PW_FLEET)) panel->handler = nullptr;
    } else if (QuayReleased(event, BOX_THIRD)) {
        GiveHandlersBack();
        Ui_CloseWindow(event->window);
    } else if (QuayReleased(event, BOX_SECOND)) {
        Spoils_Reset(gDockPool, kSpoilsKeepMen);
        Ui_CloseWindow(event->window);
        GiveHandlersBack();
        AfterTransfer();
    }
    return 0;
}
