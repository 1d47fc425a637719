/*
 * Runs the window that loads the commanded ship's rowing boats before launch. On opening, it reads
 * the ship's boat chain into gRowingBoatLoads, one row per boat, and lists the ship's officers.
 * The chosen kind decides what each row's load and unload buttons move. For counted kinds and
 * munitions, a load is only a plan kept on the row; officers, though, leave the ship's people and
 * are chained into the load at once. Launching sends each row with enough crew through
 * Battle_LaunchRowingBoat, and every close returns any officers still in a load to the ship.
 */
#include "battle/rowing_boat_deploy.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_dialogs.h"
#include "battle/battle_save_state.h"
#include "battle/battle_windows.h"
#include "engine/gfx/mouse_state.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_windows.h"
#include "runtime/land_records.h"
#include "runtime/object_ref.h"
#include "runtime/screen_state.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"
#include "ships/people_aboard.h"
#include "ships/ship_boats.h"
#include "ships/ship_object.h"

// One entry per window row. FillRows resets them all, so unused rows hold zeros and sums over the
// whole array stay right.
std::array<RowingBoatLoad, kRowingBoatRows> gRowingBoatLoads;
int32_t gRowingBoatCount = 0;
// An alias into the battle save state, so the chosen kind is kept there.
uint32_t& gRowingBoatLoadKind = gBattleSaveState.boatDialogWord;

namespace {
// Window-level ids. The kind buttons, their labels and the aboard counts each take kKindCount
// consecutive ids from their base, in kind order; for example, munitions (kind 8) uses 207, 217
// and 227.
enum DeployElement : int32_t {
    DEPLOY_CANCEL = 198,
    DEPLOY_LAUNCH = 199,
    DEPLOY_KIND = 200,
    DEPLOY_KIND_LABEL = 210,
    DEPLOY_ABOARD = 220,
    DEPLOY_OFFICERS = 230,
};
// Parts of a row. A row's element id is 10 × row + part, so row 2's unload button is 23.
enum DeployRowElement : int32_t {
    ROW_BACKGROUND = 1,
    ROW_LOAD = 2,
    ROW_UNLOAD = 3,
    ROW_PREVIOUS_OFFICER = 4,
    ROW_NEXT_OFFICER = 5,
    ROW_LABEL = 6,
    ROW_AMOUNT = 7,
    ROW_ICON = 8,
    ROW_NAME = 9,
};
// Kinds 4 to 7 are the weapon counts and have no names here; kinds 1 to 7 index kCountedKinds at
// kind − 1.
enum LoadKind : uint32_t { KIND_TROOPS = 1, KIND_SAILORS = 2, KIND_GUNNERS = 3, KIND_MUNITIONS = 8, KIND_OFFICERS = 9 };
constexpr uint32_t kKindCount = 9;
// Row 11, part 9.
constexpr int32_t kLastRowElement = 119;
constexpr uint16_t kBoatIconEntry = 21;
constexpr uint16_t kBoatIconShort = 4;
constexpr uint16_t kBoatIconManned = 5;
constexpr uint16_t kOfficerRowEntry = 2;
constexpr uint16_t kOfficerRowFrame = 13;
constexpr uint32_t kOfficerRowFont = 1;
constexpr int32_t kOfficerRowSpacing = 4;
constexpr size_t kSelectedImage = 2;  // the image shown in EF_STATE2
// Munition units per ton: each load or unload step moves this much, and the amounts shown are
// divided by it.
constexpr int32_t kTon = 2048;
// A boat's counts are bytes.
constexpr int32_t kMostOfAKind = 255;
// A bit in a person's flags that keeps that person off the officers list.
constexpr uint32_t kPersonIsCaptain = 0x1;

constexpr std::array<const char*, kKindCount> kKindLabels{
    "TROUPES", "MARINS", "CANONNIERS", "MOUSQUETS", "GRENADES", "PISTOLETS", "CANONS", "POUDRE NOIRE", "OFFICIERS"};

// The kinds loaded by count: the boat's count, the ship's and the weight of one.
struct CountedKind {
    uint8_t RowingBoatLoad::*count;
    int32_t ShipObject::*aboard;
    int32_t TuningBlock::*weight;
};
// Indexed by kind − 1. The order must match LoadKind and kKindLabels, and the aboard counts at
// DEPLOY_ABOARD follow it too.
constexpr std::array<CountedKind, 7> kCountedKinds{{
    {&RowingBoatLoad::troops, &ShipObject::troops, &TuningBlock::manWeight},
    {&RowingBoatLoad::sailors, &ShipObject::sailors, &TuningBlock::manWeight},
    {&RowingBoatLoad::gunners, &ShipObject::gunners, &TuningBlock::manWeight},
    {&RowingBoatLoad::muskets, &ShipObject::muskets, &TuningBlock::musketWeight},
    {&RowingBoatLoad::grenades, &ShipObject::grenades, &TuningBlock::grenadeWeight},
    {&RowingBoatLoad::pistols, &ShipObject::pistols, &TuningBlock::pistolWeight},
    {&RowingBoatLoad::cannons, &ShipObject::guns, &TuningBlock::gunWeight},
}};

// The officers list's rows and the person each one stands for, in the list's order.
std::vector<std::pair<UiElement*, WorldObject*>> sOfficerRows;

int32_t RowElement(int32_t row, int32_t part) { return 10 * row + part; }

ShipObject* DeployShip() {
    WorldObject* object = Obj_Resolve(gCommandTarget);
    return object && object->type == OBJ_SHIP ? Ship_From(object) : nullptr;
}

int32_t Crew(const RowingBoatLoad& load) { return load.troops + load.sailors + load.gunners; }

// Totals one counted kind over every row, so a ship's stock is shared between its boats rather
// than offered to each one.
int32_t BoatsHold(uint8_t RowingBoatLoad::*count) {
    int32_t sum = 0;
    for (const RowingBoatLoad& load : gRowingBoatLoads) sum += load.*count;
    return sum;
}

int32_t BoatsMunitions() {
    int32_t sum = 0;
    for (const RowingBoatLoad& load : gRowingBoatLoads) sum += load.munitions;
    return sum;
}

// Sums in 64 bits; a load may reach boatRescueLimit exactly.
bool Fits(const RowingBoatLoad& load, int32_t weight) {
    return int64_t{load.load} + weight <= int64_t{gTuning.boatRescueLimit};
}

// The manned frame appears at the same crew count Launch requires, so the icon shows whether the
// boat will go.
void SetBoatIcon(UiWindow* window, int32_t row) {
    const uint16_t frame = Crew(gRowingBoatLoads[row]) >= gTuning.rowingValueB ? kBoatIconManned : kBoatIconShort;
    Ui_SetSpriteById(window, RowElement(row, ROW_ICON), {gBattleScreenBank, kBoatIconEntry, frame});
}

// Null for a person with no carriable links, which ends any chain walk that uses it.
WorldObject** NextOfficerLink(WorldObject* person) {
    CarriableObject* links = Obj_CarriableLinks(person);
    return links ? &links->nextInCarrier : nullptr;
}

// Follows index links from the head; the result is null when the chain is shorter than that.
WorldObject* OfficerAt(const RowingBoatLoad& load, int32_t index) {
    WorldObject* person = load.officers;
    for (int32_t i = 0; i < index && person; ++i) {
        WorldObject** next = NextOfficerLink(person);
        person = next ? *next : nullptr;
    }
    return person;
}

// Unlinks the officer at the index (the last one past the end) from the load's chain.
WorldObject* TakeOfficer(RowingBoatLoad& load, int32_t index) {
    // For example, with the chain A→B→C, index 1 rewires A's link to C and clears B's; index 5
    // stops the walk on C, the last. The taken officer's count and weight leave the load. An empty
    // chain returns null and changes nothing.
    WorldObject** link = &load.officers;
    for (int32_t i = 0; i < index && *link; ++i) {
        WorldObject** next = NextOfficerLink(*link);
        if (!next || !*next) break;
        link = next;
    }
    WorldObject* person = *link;
    if (!person) return nullptr;
    WorldObject** next = NextOfficerLink(person);
    *link = next ? *next : nullptr;
    if (next) *next = nullptr;
    --load.officerCount;
    load.load -= gTuning.manWeight;
    return person;
}

void ShortName(WorldObject* person, std::span<char> out) { Hook_ShortenName(Land_AsUnit(person)->name, out); }

// Row height is the officer sprite's height plus spacing, or the spacing alone when the sprite
// does not resolve. The selected image shows the next frame, so a highlighted row looks different.
// The row and its person are recorded as a pair so presses and loads can find the person.
void AddOfficerRow(UiWindow* window, WorldObject* person) {
    const SpriteRef normal{gBattleScreenBank, kOfficerRowEntry, kOfficerRowFrame};
    const SpriteFrame* frame = Ui_ResolveSprite(normal);
    const int32_t height = (frame ? frame->height : 0) + kOfficerRowSpacing;
    UiElement* row = Ui_AddListRowById(window, DEPLOY_OFFICERS, nullptr, height, 0);
    if (!row) return;
    std::array<char, kLandUnitNameBytes + 2> name{};
    ShortName(person, name);
    Ui_SetElementText(row, name.data(), false);
    row->flags = (row->flags & ~EF_FONT) | (kOfficerRowFont << kElementFontShift);
    Ui_SetImageKinds(row, IMG_SPRITE);
    Ui_SetSprite(row, normal);
    row->images[kSelectedImage].sprite.frame = kOfficerRowFrame + 1;
    sOfficerRows.emplace_back(row, person);
}

// Erasing keeps the remaining rows in list order, so a caller looping by index must not advance
// after this.
void RemoveOfficerRow(size_t index) {
    UiElement* row = sOfficerRows[index].first;
    UiElement* container = row->parent;
    Ui_DestroyElement(row);
    if (container) Ui_RelayoutList(container);
    sOfficerRows.erase(sOfficerRows.begin() + static_cast<std::ptrdiff_t>(index));
}

// Each call starts from an empty list: old row elements are destroyed and the pairs cleared. Only
// land units of the officer or captain kind without kPersonIsCaptain get a row. The guard allows
// at most carriedCount + 1 steps, so a chain that loops back on itself cannot hold the walk.
void FillOfficerList(UiWindow* window, ShipObject* ship) {
    UiElement* list = Ui_FindWindowElement(window, DEPLOY_OFFICERS);
    sOfficerRows.clear();
    if (!list) return;
    if (UiElement* container = list->firstChild) {
        while (container->firstChild) Ui_DestroyElement(container->firstChild);
        Ui_RelayoutList(container);
    }
    Ui_MakeList(list);
    if (!ship) return;
    int32_t guard = 0;
    for (WorldObject* p = ship->people; p && guard <= ship->header.carriedCount; ++guard) {
        const uint8_t kind = Land_AsUnit(p)->kind;
        const bool officer = kind == kUnitPirateOfficer || kind == kUnitPirateCaptain;
        if (p->type == OBJ_LAND_UNIT && officer && !(p->flags & kPersonIsCaptain)) AddOfficerRow(window, p);
        WorldObject** next = NextOfficerLink(p);
        p = next ? *next : nullptr;
    }
}

void ReturnOfficers(ShipObject* ship, RowingBoatLoad& load) {
    // Takes from the head until the chain is empty, moving each officer back among the active
    // objects and onto the ship when there is one.
    while (WorldObject* person = TakeOfficer(load, 0)) {
        Obj_MoveToActiveList(person);
        if (ship) Ship_AddPerson(ship, person);
    }
    load.officerCount = 0;
    load.selectedOfficer = 0;
}

void ChooseKind(UiWindow* window, uint32_t kind) {
    // Shows the officer step buttons only in officers mode and only on rows in use, and shows the
    // list only in officers mode. Every id from the first kind button to the last label loses its
    // highlight before the chosen kind's button takes it.
    gRowingBoatLoadKind = kind;
    const bool officers = kind == KIND_OFFICERS;
    for (int32_t row = 0; row < kRowingBoatRows; ++row) {
        for (const int32_t part : {ROW_PREVIOUS_OFFICER, ROW_NEXT_OFFICER}) {
            UiElement* button = Ui_FindWindowElement(window, RowElement(row, part));
            if (!button) continue;
            if (officers && row < gRowingBoatCount) {
                Ui_ShowElement(button);
            } else {
                Ui_HideElement(button);
            }
        }
    }
    if (UiElement* list = Ui_FindWindowElement(window, DEPLOY_OFFICERS)) {
        if (officers) {
            Ui_ShowElement(list);
        } else {
            Ui_HideElement(list);
        }
    }
    for (int32_t id = DEPLOY_KIND; id < DEPLOY_KIND_LABEL + static_cast<int32_t>(kKindCount); ++id)
        Ui_ClearState2(Ui_FindWindowElement(window, id));
    Ui_SetState2(Ui_FindWindowElement(window, DEPLOY_KIND + static_cast<int32_t>(kind) - 1));
    Battle_RefreshRowingBoatDeploy(window);
}

// The number of rows in use is the least of the chain's length, the ship's boatCount and
// kRowingBoatRows. Element ids below 10 × count are shown, which covers parts 1 to 9 of each row
// in use. Boats fill the rows from the bottom: with three boats, the first in the chain lands in
// row 2 with boatNumber 0 and the third in row 0.
void FillRows(UiWindow* window, ShipObject* ship) {
    int32_t chained = 0;
    for (const BoatRecord* boat = ship ? ship->boats : nullptr; boat && chained < kRowingBoatRows; boat = boat->next)
        ++chained;
    gRowingBoatCount =
        ship ? std::min<int32_t>(chained, static_cast<int32_t>(std::min<uint32_t>(ship->boatCount, kRowingBoatRows)))
             : 0;
    for (int32_t id = 1; id <= kLastRowElement; ++id) {
        UiElement* element = Ui_FindWindowElement(window, id);
        if (!element) continue;
        if (id < 10 * gRowingBoatCount) {
            Ui_ClearState2(Ui_ShowElement(element));
        } else {
            Ui_HideElement(element);
        }
    }
    gRowingBoatLoads = {};
    const BoatRecord* boat = ship ? ship->boats : nullptr;
    for (int32_t position = 0; position < gRowingBoatCount && boat; ++position, boat = boat->next) {
        const int32_t row = gRowingBoatCount - 1 - position;
        RowingBoatLoad& load = gRowingBoatLoads[row];
        // Copies up to the NUL, or one byte short of the load's buffer, so the zeroed last byte
        // stays a terminator.
        const auto end = std::find(boat->name.begin(), boat->name.begin() + load.name.size() - 1, '\0');
        std::copy(boat->name.begin(), end, load.name.begin());
        load.hull = boat->hullCondition;
        load.boatNumber = static_cast<uint8_t>(position);
        Ui_SetElementTextById(window, RowElement(row, ROW_NAME), load.name.data(), false);
        SetBoatIcon(window, row);
    }
}

// The battle view's image is turned off while the window is up, and CloseDeploy restores its draw
// function. The window always opens on troops.
void OpenDeploy(UiWindow* window) {
    Ui_SetImageKindsById(gScreenRootWindow, kBattleViewElement, IMG_NONE);
    Battle_PauseForDialog();
    ShipObject* ship = DeployShip();
    FillRows(window, ship);
    for (uint32_t i = 0; i < kKindCount; ++i)
        Ui_SetElementTextById(window, DEPLOY_KIND_LABEL + static_cast<int32_t>(i), kKindLabels[i], false);
    FillOfficerList(window, ship);
    ChooseKind(window, 1);
}

// Cancel, a close request, launching and Battle_CancelRowingBoatDeploy all end here, so officers
// left in a load go back to the ship.
void CloseDeploy(UiWindow* window) {
    ShipObject* ship = DeployShip();
    for (RowingBoatLoad& load : gRowingBoatLoads) ReturnOfficers(ship, load);
    sOfficerRows.clear();
    Ui_SetImageKindsById(gScreenRootWindow, kBattleViewElement, IMG_DRAW_FN);
    Ui_CloseWindow(window);
    Battle_ResumeFromDialog();
}

// Loads the highlighted officers one at a time and stops for good once another man would reach
// boatRescueLimit. A person still on a ship after Ship_RemovePerson, or one without links, is
// skipped and keeps the row. A loaded officer goes to the head of the chain, so the reset
// selection shows the newest. His row is removed, which is why the index does not advance.
void LoadOfficers(RowingBoatLoad& load) {
    for (size_t i = 0; i < sOfficerRows.size();) {
        const auto [row, person] = sOfficerRows[i];
        if (!(row->flags & EF_STATE2)) {
            ++i;
            continue;
        }
        if (int64_t{load.load} + gTuning.manWeight >= int64_t{gTuning.boatRescueLimit}) return;
        Ship_RemovePerson(person);
        WorldObject** next = NextOfficerLink(person);
        if (Ship_OfPerson(person) || !next) {
            ++i;
            continue;
        }
        *next = load.officers;
        load.officers = person;
        ++load.officerCount;
        load.selectedOfficer = 0;
        load.load += gTuning.manWeight;
        Obj_MoveToCarriedList(person);
        RemoveOfficerRow(i);
    }
}

void LoadStep(UiWindow* window, int32_t row) {
    // Nothing moves without a ship. Sailors always leave the class's first crew table value
    // aboard: with 40 sailors and 30 in the table, all boats together can take 10. A counted step
    // also needs room under the boat's weight limit and under 255 in the byte.
    ShipObject* ship = DeployShip();
    if (!ship) return;
    RowingBoatLoad& load = gRowingBoatLoads[row];
    const uint32_t kind = gRowingBoatLoadKind;
    if (kind >= KIND_TROOPS && kind <= kCountedKinds.size()) {
        const CountedKind& counted = kCountedKinds[kind - 1];
        int32_t available = ship->*counted.aboard;
        if (kind == KIND_SAILORS) available -= gTuning.crewTable[Ship_ClassRow(ship)][0];
        const int32_t weight = gTuning.*counted.weight;
        if (BoatsHold(counted.count) < available && Fits(load, weight) && load.*counted.count < kMostOfAKind) {
            ++(load.*counted.count);
            load.load += weight;
        }
        if (kind <= KIND_GUNNERS) SetBoatIcon(window, row);
    } else if (kind == KIND_MUNITIONS) {
        // Munitions move in whole tons and only while all boats together hold less than the ship's
        // stock minus one ton. The stock is never reduced by a load, so both tests compare against
        // the ship's full amount.
        if (BoatsMunitions() < ship->munitions - kTon && ship->munitions - load.munitions >= kTon && Fits(load, kTon)) {
            load.munitions += kTon;
            load.load += kTon;
        }
    } else if (kind == KIND_OFFICERS) {
        LoadOfficers(load);
    }
    Battle_RefreshRowingBoatDeploy(window);
}

// Counted kinds and munitions step back by one unit or one ton while there is some. An officer
// leaves from the selected index, and the selection is clamped to the new last one; with 3
// officers and 2 selected, it becomes 1. He then returns to the ship and gets a new row at the end
// of the list.
void UnloadStep(UiWindow* window, int32_t row) {
    ShipObject* ship = DeployShip();
    RowingBoatLoad& load = gRowingBoatLoads[row];
    const uint32_t kind = gRowingBoatLoadKind;
    if (kind >= KIND_TROOPS && kind <= kCountedKinds.size()) {
        const CountedKind& counted = kCountedKinds[kind - 1];
        if (load.*counted.count > 0) {
            --(load.*counted.count);
            load.load -= gTuning.*counted.weight;
        }
        if (kind <= KIND_GUNNERS) SetBoatIcon(window, row);
    } else if (kind == KIND_MUNITIONS) {
        if (load.munitions >= kTon) {
            load.munitions -= kTon;
            load.load -= kTon;
        }
    } else if (kind == KIND_OFFICERS && ship && load.officers) {
        WorldObject* person = TakeOfficer(load, load.selectedOfficer);
        if (load.selectedOfficer >= load.officerCount)
            load.selectedOfficer = static_cast<uint8_t>(std::max(0, load.officerCount - 1));
        Obj_MoveToActiveList(person);
        Ship_AddPerson(ship, person);
        AddOfficerRow(window, person);
    }
    Battle_RefreshRowingBoatDeploy(window);
}

// Wraps at both ends: with three officers, forward from 2 gives 0 and back from 0 gives 2.
void StepOfficer(UiWindow* window, int32_t row, bool forward) {
    RowingBoatLoad& load = gRowingBoatLoads[row];
    if (load.officerCount <= 0) return;
    const int32_t last = load.officerCount - 1;
    const int32_t at = load.selectedOfficer;
    load.selectedOfficer = static_cast<uint8_t>(forward ? (at >= last ? 0 : at + 1) : (at == 0 ? last : at - 1));
    Battle_RefreshRowingBoatDeploy(window);
}

// A row launches only with a ship and at least rowingValueB crew. The officers of a row that is
// short of crew or fails to launch are returned before the window closes.
void Launch(UiWindow* window) {
    ShipObject* ship = DeployShip();
    for (RowingBoatLoad& load : gRowingBoatLoads) {
        if (ship && Crew(load) >= gTuning.rowingValueB && Battle_LaunchRowingBoat(ship, load)) continue;
        ReturnOfficers(ship, load);
    }
    CloseDeploy(window);
}

// Splits the id into row and part; for example, 23 is row 2's unload. Rows past the boats in use
// are ignored.
void RowActivated(UiWindow* window, int32_t id) {
    const int32_t row = id / 10;
    if (row >= gRowingBoatCount) return;
    switch (id % 10) {
        case ROW_LOAD: return LoadStep(window, row);
        case ROW_UNLOAD: return UnloadStep(window, row);
        case ROW_PREVIOUS_OFFICER: return StepOfficer(window, row, false);
        case ROW_NEXT_OFFICER: return StepOfficer(window, row, true);
        default: return;
    }
}

// A press on a kind's button, its label or its aboard count all choose that kind. A press on the
// officers list hit-tests at the mouse and toggles the highlight of the row found, which marks
// that officer for LoadOfficers.
void Activated(UiEvent* event) {
    const int32_t id = event->element->id;
    const int32_t kinds = static_cast<int32_t>(kKindCount);
    if (id >= 1 && id <= kLastRowElement) return RowActivated(event->window, id);
    for (const int32_t first : {DEPLOY_KIND, DEPLOY_KIND_LABEL, DEPLOY_ABOARD}) {
        if (id >= first && id < first + kinds) return ChooseKind(event->window, static_cast<uint32_t>(id - first + 1));
    }
    if (id != DEPLOY_OFFICERS) return;
    UiWindow* window = event->window;
    UiElement* hit =
        Ui_HitTestElements(window->firstElement->prev, window->elementCount, &window->rect, gMouseX, gMouseY, true);
    for (const auto& [row, person] : sOfficerRows) {
        if (row != hit) continue;
        if (row->flags & EF_STATE2) {
            Ui_ClearState2(row);
        } else {
            Ui_SetState2(row);
        }
    }
}

// Entering any part of a row lights that row's background. Leaving clears every row's background,
// since the element left may belong to any row.
void Hover(UiEvent* event, bool enter) {
    const int32_t id = event->element ? event->element->id : 0;
    if (id < 1 || id > kLastRowElement) return;
    if (enter) {
        Ui_SetState2(Ui_FindWindowElement(event->window, RowElement(id / 10, ROW_BACKGROUND)));
        return;
    }
    for (int32_t row = 0; row < kRowingBoatRows; ++row)
        Ui_ClearState2(Ui_FindWindowElement(event->window, RowElement(row, ROW_BACKGROUND)));
}

// In officers mode the amount is the selected officer's short name, or empty when the load has
// none.
std::string AmountText(const RowingBoatLoad& load, uint32_t kind) {
    char text[kLandUnitNameBytes + 2] = {};
    if (kind >= KIND_TROOPS && kind <= kCountedKinds.size()) {
        std::snprintf(text, sizeof text, "%d", load.*kCountedKinds[kind - 1].count);
    } else if (kind == KIND_MUNITIONS) {
        // Rounded up by the twentieth shown; double, as "1.1" for one ton needs.
        if (load.munitions > 0)
            std::snprintf(text, sizeof text, "%.1f", load.munitions / double{kTon} + 0.05);
        else
            std::snprintf(text, sizeof text, "0.0");
    } else if (kind == KIND_OFFICERS) {
        if (WorldObject* person = OfficerAt(load, load.selectedOfficer)) ShortName(person, text);
    }
    return text;
}

void SetNumber(UiWindow* window, int32_t id, const char* format, auto value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    Ui_SetElementTextById(window, id, text, false);
}
}  // namespace

// Each row shows the chosen kind's label and its amount. The ship's column shows, for the seven
// counts, the stock minus what all boats hold; munitions in tons at 227; and one less than the
// ship's officers at 228. Without a ship, only the rows are updated.
void Battle_RefreshRowingBoatDeploy(UiWindow* window) {
    const uint32_t kind = gRowingBoatLoadKind;
    const char* label = kind >= 1 && kind <= kKindCount ? kKindLabels[kind - 1] : "";
    for (int32_t row = 0; row < kRowingBoatRows; ++row) {
        Ui_SetElementTextById(window, RowElement(row, ROW_LABEL), label, false);
        Ui_SetElementTextById(window, RowElement(row, ROW_AMOUNT), AmountText(gRowingBoatLoads[row], kind).c_str(),
                              false);
    }
    const ShipObject* ship = DeployShip();
    if (!ship) return;
    for (size_t i = 0; i < kCountedKinds.size(); ++i) {
        const int32_t left = ship->*kCountedKinds[i].aboard - BoatsHold(kCountedKinds[i].count);
        SetNumber(window, DEPLOY_ABOARD + static_cast<int32_t>(i), "%d", left);
    }
    SetNumber(window, DEPLOY_ABOARD + 7, "%.1f", (ship->munitions - BoatsMunitions()) / double{kTon});
    SetNumber(window, DEPLOY_ABOARD + 8, "%d", ship->officers - 1);
}

// Hover events return 0 and are not consumed; a release counts as handled only for launch or
// cancel.
int Battle_RowingBoatDeployHandler(UiEvent* event) {
    const int32_t id = event->element ? event->element->id : 0;
    switch (event->code) {
        case UIEV_OPENED: OpenDeploy(event->window); return 1;
        case UIEV_ELEMENT_ENTER: Hover(event, true); return 0;
        case UIEV_ELEMENT_LEAVE: Hover(event, false); return 0;
        case UIEV_ACTIVATED:
            if (event->element) Activated(event);
            return 1;
        case UIEV_RELEASED:
            if (id == DEPLOY_LAUNCH) Launch(event->window);
            if (id == DEPLOY_CANCEL) CloseDeploy(event->window);
            return id == DEPLOY_LAUNCH || id == DEPLOY_CANCEL;
        case UIEV_CLOSE_REQUEST: CloseDeploy(event->window); return 1;
        default: return 0;
    }
}

// Closes the window only when it is open, so it may be called either way.
void Battle_CancelRowingBoatDeploy() {
    UiWindow* window = gBattleWindows[BW_ROWING_BOAT_DEPLOY];
    if (window && (window->flags & WF_OPEN)) CloseDeploy(window);
}
