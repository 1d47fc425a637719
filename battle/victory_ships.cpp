// The victory screen's ship panel "SeaPillage" and the ship buttons of "RightSide": the mode, the
// selected ship and its picture, and the steal, kill and sink actions with their refusals.
#include "battle/victory_ships.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "battle/salvage_window.h"
#include "battle/victory_loot.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/tuning.h"
#include "ships/fleet_totals.h"
#include "ships/message_box.h"
#include "ships/ship_object.h"
#include "ships/ship_view_picture.h"
#include "ships/spoils_pool.h"

namespace {
namespace sea_panel {
// Element ids in "SeaPillage"; 17 to 21 are blanked when no ship is listed.
enum SeaPillageElement : int32_t {
    SP_NAME = 1,
    SP_PREVIOUS = 2,
    SP_NEXT = 3,
    SP_TURN_LEFT = 4,
    SP_TURN_RIGHT = 5,
    SP_PICTURE = 6,
    SP_FIRST_EMPTIED = 17,
    SP_LAST_EMPTIED = 21,
    SP_SINGLE_LABEL = 50,
    SP_ALL_LABEL = 51,
    SP_SINGLE = 52,
    SP_ALL = 53,
    SP_LOOT_LABEL = 54,
    SP_STEAL = 55,
    SP_KILL = 56,
    SP_SINK = 57,
    SP_ENEMY_HEADING = 160,
    SP_FLEET_HEADING = 161,
    SP_WRECK_LINE = 165,
    SP_WRECK_PESOS = 166,
    SP_WRECK_JEWELS = 167,
};
// Element ids in "RightSide". Panels 10 to 13 and the ship buttons 16 to 21 are shown in turn,
// never together.
enum RightSideElement : int32_t {
    RS_FIRST_PANEL = 10,
    RS_LAST_PANEL = 13,
    RS_SINGLE = 16,
    RS_ALL = 17,
    RS_STEAL = 18,
    RS_KILL = 19,
    RS_SINK = 20,
    RS_LAST_SHIP_BUTTON = 21,
};

// The mode buttons and the first of the three action buttons of a window.
struct ShipButtons {
    int32_t single;
    int32_t all;
    int32_t firstAction;
};
// The three actions follow firstAction in the order steal, kill, sink, and RunAction and SetMode
// depend on that order.
constexpr ShipButtons kRightSideButtons{RS_SINGLE, RS_ALL, RS_STEAL};
constexpr ShipButtons kSeaPillageButtons{SP_SINGLE, SP_ALL, SP_STEAL};
constexpr std::array<const char*, 3> kSingleActions = {"DEROBER NAVIRE", "TUER CET EQUIPAGE", "COULER LE NAVIRE"};
constexpr std::array<const char*, 3> kAllActions = {"DEROBER LES NAVIRES", "TUER TOUS LES EQUIPAGES",
                                                    "COULER TOUS LES NAVIRES"};
constexpr int32_t kFleetShipLimit = 12;
constexpr uint8_t kPictureStartAngle = 96;
constexpr uint8_t kQuarterTurn = 64;

UiWindow* SeaPillage() { return gVictoryWindows[VW_SEA_PILLAGE]; }
UiWindow* RightSide() { return gVictoryWindows[VW_RIGHT_SIDE]; }
ShipObject* Flagship() { return gPlayerFlagship ? Ship_From(gPlayerFlagship) : nullptr; }

UiElement* Element(UiWindow* window, int32_t id) { return window ? Ui_FindWindowElement(window, id) : nullptr; }

// Texts in the player's encoding (ship names are already).
void SetRawText(UiWindow* window, int32_t id, const std::string& text) {
    if (window) MessageBox_SetText(window, id, text);
}
void SetText(UiWindow* window, int32_t id, const std::string& utf8) {
    if (window) Salvage_SetText(window, id, utf8);
}

void ShowRange(UiWindow* window, int32_t first, int32_t last, bool shown) {
    for (int32_t id = first; id <= last; ++id) {
        UiElement* element = Element(window, id);
        shown ? Ui_ShowElement(element) : Ui_HideElement(element);
    }
}

void Enable(UiWindow* window, int32_t id, bool enabled) {
    UiElement* element = Element(window, id);
    enabled ? Ui_EnableElement(element) : Ui_DisableElement(element);
}

void ShowSelectedName(UiWindow* panel) {
    const ShipObject* ship = Pillage_SelectedShip();
    // The name is copied up to its first NUL, but never past the array, so a full unterminated
    // name still works.
    SetRawText(panel, SP_NAME,
               ship ? std::string(ship->name.data(), strnlen(ship->name.data(), ship->name.size())) : "");
}

// The picture follows the selection at once, so no frame draws a ship that left the list.
void PictureSelected() {
    ShipObject* ship = Pillage_SelectedShip();
    gShipViewShip = ship ? Obj_MakeRef(Ship_Object(ship)) : ObjRef{};
}

int32_t FirstRowShown() {
    for (int32_t r = 0; r < gVictory.rowCount; ++r) {
        const LootRow& row = gVictory.rows[static_cast<size_t>(r)];
        // Acting on all (bit 0 clear), the first row with stock counts. On a ship, the first row
        // with something in its column counts. No selection, or no such row, gives 0.
        if (!(gVictory.singleShip & 1)) {
            if (row.total != 0.0f) return r;
            continue;
        }
        if (gVictory.selected < 0) return 0;
        const auto at = static_cast<size_t>(gVictory.selected);
        if (row.amount[at] != 0.0f || row.taken[at] != 0.0f) return r;
    }
    return 0;
}

void RedrawTable() {
    // The scroll is reset before the arrows are counted, because Pillage_CountShownRows reads
    // firstShownRow.
    gVictory.firstShownRow = FirstRowShown();
    Pillage_CountShownRows();
    Pillage_RefreshLootRows();
}

void SetMode(UiWindow* window, const ShipButtons& buttons, bool single) {
    gVictory.singleShip = single ? 1 : 0;
    // The chosen mode button is set and the other cleared, then the three action labels are
    // rewritten for the mode.
    Ui_SetState2(Element(window, single ? buttons.single : buttons.all));
    Ui_ClearState2(Element(window, single ? buttons.all : buttons.single));
    const auto& texts = single ? kSingleActions : kAllActions;
    for (size_t i = 0; i < texts.size(); ++i) SetText(window, buttons.firstAction + static_cast<int32_t>(i), texts[i]);
    RedrawTable();
}

void RedrawLoot() {
    Pillage_RefreshLootRows();
    Pillage_UpdateLoadGauge();
}

// A refusal of a steal on the selection also tells it with a clip.
void RefuseSelected(const char* clip, VictoryWindow message) {
    if (clip) Advisor_RequestClip(clip, true, true, nullptr, 0);
    Pillage_OpenMessage(message);
}

enum class StealOutcome { Nothing, Refused, Stolen };

StealOutcome StealSelected() {
    ShipObject* ship = Pillage_SelectedShip();
    if (!ship) return StealOutcome::Nothing;
    ShipObject* flagship = Flagship();
    // Checks run in order: a free officer, then enough spare sailors, then fleet size. The first
    // that fails refuses. Example: class minimum 20, 5 sailors aboard and 10 spare gives a
    // refusal.
    if (Fleet_CountFreeOfficers(flagship) == 0) {
        RefuseSelected("gfx/ad/sm/smnooff.smk", VW_NO_OFFICER_MESSAGE);
        return StealOutcome::Refused;
    }
    if (Fleet_SumSpareSailors(flagship) < Pillage_ClassMinimum(ship) - ship->sailors) {
        RefuseSelected("gfx/ad/sm/smnocrew.smk", VW_NO_SAILORS_MESSAGE);
        return StealOutcome::Refused;
    }
    if (Fleet_CountShips(flagship) >= kFleetShipLimit) {
        RefuseSelected(nullptr, VW_FLEET_FULL_MESSAGE);
        return StealOutcome::Refused;
    }
    Pillage_StealCapturedShip(gVictory.selected);
    return StealOutcome::Stolen;
}

int64_t ListedShortfall() {
    // Each listed ship adds what it lacks of its class minimum, and ships at or above it add 0.
    int64_t shortfall = 0;
    for (int32_t i = 0; i < gVictory.captureCount; ++i) {
        if (const ShipObject* ship = Pillage_CapturedShip(i))
            shortfall += std::max(0, Pillage_ClassMinimum(ship) - ship->sailors);
    }
    return shortfall;
}

// Each pass takes the first listed ship; the count bounds the passes should one stay listed.
template <typename Fn>
void ForEachListedFromFront(Fn fn) {
    // The count taken at the start bounds the calls, and the loop stops early once the list is
    // empty.
    for (int32_t left = gVictory.captureCount; left > 0 && gVictory.captureCount > 0; --left) fn();
}

StealOutcome StealAll() {
    const int32_t count = gVictory.captureCount;
    if (count <= 0) return StealOutcome::Nothing;
    ShipObject* flagship = Flagship();
    // Every listed ship needs its own free officer.
    if (Fleet_CountFreeOfficers(flagship) < count) {
        Pillage_OpenMessage(VW_NO_OFFICER_MESSAGE);
        return StealOutcome::Refused;
    }
    if (Fleet_SumSpareSailors(flagship) < ListedShortfall()) {
        Pillage_OpenMessage(VW_NO_SAILORS_MESSAGE);
        return StealOutcome::Refused;
    }
    // Example: 9 ships and 3 listed gives 12 and a refusal; 8 and 3 is allowed.
    if (Fleet_CountShips(flagship) + count >= kFleetShipLimit) {
        Pillage_OpenMessage(VW_FLEET_FULL_MESSAGE);
        return StealOutcome::Refused;
    }
    ForEachListedFromFront([] { Pillage_StealCapturedShip(0); });
    return StealOutcome::Stolen;
}

void Steal(bool onPanel) {
    const bool single = Pillage_ActsOnSelection();
    const StealOutcome outcome = single ? StealSelected() : StealAll();
    // A success refreshes the selection and buttons before redrawing; a refused single steal from
    // the panel also redraws.
    if (outcome == StealOutcome::Stolen) {
        Pillage_EnableShipButtons();
        RedrawLoot();
    } else if (outcome == StealOutcome::Refused && single && onPanel) {
        RedrawLoot();
    }
}

void ShareOut(SpoilsPool& pool) { Salvage_ShareOut(pool, Flagship()); }

void KillCrews(bool onRightSide) {
    // Killed men go into the pool and are shared out to the fleet through Salvage_ShareOut.
    SpoilsPool pool;
    Spoils_Reset(pool, 0);
    const bool single = Pillage_ActsOnSelection();
    if (single) {
        if (Pillage_SelectedShip()) Pillage_KillCapturedCrew(pool, gVictory.selected);
    } else {
        for (int32_t i = 0; i < gVictory.captureCount; ++i) Pillage_KillCapturedCrew(pool, i);
    }
    // The clip plays only from "RightSide", acting on all, when the pool holds men.
    if (onRightSide && !single && pool.troops + pool.gunners + pool.sailors > 0)
        Advisor_RequestClip("gfx/ad/cm/mslaught.smk", false, true, nullptr, 0);
    ShareOut(pool);
    Pillage_EnableShipButtons();
    RedrawLoot();
}

void SinkShips() {
    SpoilsPool pool;
    Spoils_Reset(pool, 0);
    if (!Pillage_ActsOnSelection()) {
        ForEachListedFromFront([&pool] { Pillage_SinkCapturedShip(pool, 0); });
    } else if (Pillage_SelectedShip()) {
        Pillage_SinkCapturedShip(pool, gVictory.selected);
    }
    ShareOut(pool);
    Pillage_EnableShipButtons();
    // Recomputed before the redraw, since sinking changes the stock to be counted.
    Pillage_ComputeCapacity();
    RedrawLoot();
}

// The actions sit on both windows; true when the element was one of them.
bool RunAction(int32_t id, const ShipButtons& buttons, bool onPanel) {
    // The offset from firstAction picks steal, kill or sink; onPanel tells which window sent it.
    switch (id - buttons.firstAction) {
        case 0: Steal(onPanel); return true;
        case 1: KillCrews(!onPanel); return true;
        case 2: SinkShips(); return true;
        default: return false;
    }
}

bool RunMode(UiWindow* window, int32_t id, const ShipButtons& buttons) {
    if (id != buttons.single && id != buttons.all) return false;
    SetMode(window, buttons, id == buttons.single);
    return true;
}

void Select(UiWindow* panel, int32_t step) {
    const int32_t last = gVictory.captureCount - 1;
    if (step < 0) {
        // The selection stays within 0..captureCount-1. Previous is disabled on reaching 0 and
        // Next on reaching the last, and the opposite arrow is always enabled again.
        if (gVictory.selected > 0 && --gVictory.selected == 0) Enable(panel, SP_PREVIOUS, false);
        Enable(panel, SP_NEXT, true);
    } else {
        if (gVictory.selected < last && ++gVictory.selected == last) Enable(panel, SP_NEXT, false);
        Enable(panel, SP_PREVIOUS, true);
    }
    ShowSelectedName(panel);
    PictureSelected();
    RedrawTable();
}

bool IsShortHanded(const ShipObject* ship, int32_t kind) {
    // Troops and sailors are measured against the class minimum; every other kind compares gunners
    // with guns times gunnersPerGun.
    if (kind == LOOT_TROOPS) return ship->troops < Pillage_ClassMinimum(ship);
    if (kind == LOOT_SAILORS) return ship->sailors < Pillage_ClassMinimum(ship);
    return ship->gunners < ship->guns * gTuning.gunnersPerGun;
}

const char* ShortHandedClip(int32_t kind) {
    switch (kind) {
        case LOOT_TROOPS: return "gfx/ad/sm/smmarin.smk";
        case LOOT_SAILORS: return "gfx/ad/sm/smsail.smk";
        case LOOT_GUNNERS: return "gfx/ad/sm/smgun.smk";
        default: return nullptr;
    }
}

// The advisor points at the first row of men that a ship of the fleet lacks.
void ClipForShortHandedFleet() {
    // At most one clip plays: the first row of men with stock in the spoils that some fleet ship
    // lacks.
    for (int32_t r = 0; r < gVictory.rowCount; ++r) {
        const LootRow& row = gVictory.rows[static_cast<size_t>(r)];
        const char* clip = ShortHandedClip(row.kind);
        if (row.total == 0.0f || !clip) continue;
        bool found = false;
        Salvage_ForEachFleetShip(Flagship(),
                                 [&](const ShipObject* ship) { found = found || IsShortHanded(ship, row.kind); });
        if (!found) continue;
        Advisor_RequestClip(clip, false, false, nullptr, 0);
        return;
    }
}

void EnableSelectors(UiWindow* panel) {
    const int32_t count = gVictory.captureCount;
    const bool several = count > 1;
    Enable(panel, SP_PREVIOUS, several && gVictory.selected > 0);
    Enable(panel, SP_NEXT, several && gVictory.selected < count - 1);
}

void OpenWithShips(UiWindow* panel) {
    ShowSelectedName(panel);
    // Angle and target are set alike, so the picture opens without turning.
    gShipViewAngle = gShipViewTargetAngle = kPictureStartAngle;
    PictureSelected();
    EnableSelectors(panel);
    SetText(panel, SP_SINGLE_LABEL, "UN SEUL");
    SetText(panel, SP_ALL_LABEL, "TOUS");
    SetText(panel, SP_LOOT_LABEL, "PRISONNIERS ET OBJETS");
    SetText(panel, SP_ENEMY_HEADING, "ENNEMI");
    SetText(panel, SP_FLEET_HEADING, "FLOTTE");
    if (panel) Ui_InstallDrawFnById(panel, SP_PICTURE, Pillage_DrawShipDamage);
    // The ship buttons replace "RightSide"'s panels until the close request swaps them back.
    ShowRange(RightSide(), RS_SINGLE, RS_LAST_SHIP_BUTTON, true);
    ShowRange(RightSide(), RS_FIRST_PANEL, RS_LAST_PANEL, false);
    ClipForShortHandedFleet();
}

void OpenEmpty(UiWindow* panel) {
    SetRawText(panel, SP_NAME, "");
    for (int32_t id = SP_PREVIOUS; id <= SP_TURN_RIGHT; ++id) Enable(panel, id, false);
    for (int32_t id = SP_FIRST_EMPTIED; id <= SP_LAST_EMPTIED; ++id) SetRawText(panel, id, "");
    if (UiElement* picture = Element(panel, SP_PICTURE)) Ui_ClearImages(picture);
    gShipViewShip = {};
    ShowRange(RightSide(), RS_SINGLE, RS_LAST_SHIP_BUTTON, false);
}

void ShowWreckLine(UiWindow* panel) {
    // Nothing is written unless the wrecks yielded pesos or jewels.
    if (gVictory.wreckPesos == 0 && gVictory.wreckJewels == 0.0f) return;
    SetText(panel, SP_WRECK_LINE, "Les vaisseaux ennemis vaincus vous rapportent le butin suivant...");
    char text[32];
    std::snprintf(text, sizeof text, "%u Pesos", gVictory.wreckPesos);
    SetText(panel, SP_WRECK_PESOS, text);
    // Exactly one jewel gets the singular text; other amounts are cut to whole numbers.
    if (gVictory.wreckJewels == 1.0f) {
        SetText(panel, SP_WRECK_JEWELS, "1 joyau");
        return;
    }
    std::snprintf(text, sizeof text, "%d Bijoux", static_cast<int32_t>(gVictory.wreckJewels));
    SetText(panel, SP_WRECK_JEWELS, text);
}

void OpenPanel(UiWindow* panel) {
    gVictory.captureCount > 0 ? OpenWithShips(panel) : OpenEmpty(panel);
    ShowWreckLine(panel);
}

// Mode buttons act on activation; the arrows, turns and actions act on release.
int PanelActivated(UiWindow* panel, int32_t id) { return RunMode(panel, id, kSeaPillageButtons) ? 1 : 0; }

int PanelReleased(UiWindow* panel, int32_t id) {
    switch (id) {
        case SP_PREVIOUS: Select(panel, -1); return 1;
        case SP_NEXT: Select(panel, 1); return 1;
        // The target angle is a uint8_t, so each quarter turn wraps modulo 256.
        case SP_TURN_LEFT: gShipViewTargetAngle = static_cast<uint8_t>(gShipViewTargetAngle + kQuarterTurn); return 1;
        case SP_TURN_RIGHT: gShipViewTargetAngle = static_cast<uint8_t>(gShipViewTargetAngle - kQuarterTurn); return 1;
        default: return RunAction(id, kSeaPillageButtons, true) ? 1 : 0;
    }
}
}  // namespace sea_panel
}  // namespace

int Pillage_SeaPillageHandler(UiEvent* event) {
    // The loot table's arrows and rows are handled before the panel's own elements.
    if (Pillage_LootTableEvent(event)) return 1;
    UiWindow* panel = event->window;
    const int32_t id = event->element ? event->element->id : -1;
    switch (event->code) {
        case UIEV_OPENED: sea_panel::OpenPanel(panel); return 1;
        case UIEV_CLOSE_REQUEST:
            // Closing restores "RightSide": the ship buttons hide and panels 10 to 13 show again.
            sea_panel::ShowRange(sea_panel::RightSide(), sea_panel::RS_SINGLE, sea_panel::RS_LAST_SHIP_BUTTON, false);
            sea_panel::ShowRange(sea_panel::RightSide(), sea_panel::RS_FIRST_PANEL, sea_panel::RS_LAST_PANEL, true);
            return 0;
        case UIEV_ACTIVATED: return sea_panel::PanelActivated(panel, id);
        case UIEV_RELEASED: return sea_panel::PanelReleased(panel, id);
        default: return 0;
    }
}

bool Pillage_RightSideShipEvent(UiEvent* event) {
    if (!event->element) return false;
    const int32_t id = event->element->id;
    // "RightSide" changes the mode on activation and runs actions on release.
    if (event->code == UIEV_ACTIVATED) return sea_panel::RunMode(event->window, id, sea_panel::kRightSideButtons);
    if (event->code == UIEV_RELEASED) return sea_panel::RunAction(id, sea_panel::kRightSideButtons, false);
    return false;
}

void Pillage_EnableShipButtons() {
    UiWindow* panel = sea_panel::SeaPillage();
    // An empty list clears the selection, disables the selectors and turns, blanks the name and
    // picture, and opens the no-more-ships message.
    if (gVictory.captureCount <= 0) {
        gVictory.selected = -1;
        for (int32_t id = sea_panel::SP_PREVIOUS; id <= sea_panel::SP_TURN_RIGHT; ++id)
            sea_panel::Enable(panel, id, false);
        sea_panel::SetRawText(panel, sea_panel::SP_NAME, "");
        gShipViewShip = {};
        Pillage_OpenMessage(VW_NO_MORE_SHIPS_MESSAGE);
        return;
    }
    // A selection past the shortened list moves to the last ship, and Next is disabled.
    if (gVictory.selected >= gVictory.captureCount) {
        gVictory.selected = static_cast<int8_t>(gVictory.captureCount - 1);
        sea_panel::Enable(panel, sea_panel::SP_NEXT, false);
    }
    if (gVictory.selected == 0) sea_panel::Enable(panel, sea_panel::SP_PREVIOUS, false);
    sea_panel::ShowSelectedName(panel);
    sea_panel::PictureSelected();
}

void Pillage_OpenMessage(VictoryWindow message) {
    UiWindow* window = gVictoryWindows[message];
    // A message that is already open is not opened again.
    if (window && !(window->flags & WF_OPEN)) Pillage_OpenCentred(message);
}
