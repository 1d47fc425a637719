// The fleet panel's window: opening (slots, markers, the quay list), the list's selection, the
// slots, the tool tips and closing; the load gauges, the undermanned markers and the small
// windows that belong to the panel.
#include "port/fleet_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/mouse_state.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "port/fleet_panel_text.h"
#include "port/fleet_panels.h"
#include "port/port_messages.h"
#include "port/port_panels.h"
#include "port/port_screen.h"
#include "port/port_side_bar.h"
#include "port/port_windows.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "ships/fleet_ring.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

// The one panel state shared by every routine here; PanelOpen fills it and PanelClose and
// FleetMgr_ForgetPanel empty it, and FleetMgr_FleetPanelHandler ignores events from any window but
// its `window`.
FleetPanelState gFleetPanel;

namespace {
constexpr int32_t kCategoryRowHeight = 28;
constexpr int32_t kDefaultItemHeight = 16;
constexpr uint32_t kCategoryFont = 3;
constexpr uint32_t kFullCategoryFont = 10;
constexpr uint32_t kQuantityFont = 4;
constexpr uint32_t kRowFont = 8;
constexpr uint32_t kToolTipFont = 9;
constexpr uint16_t kVictoryClassEntry = 5;
constexpr size_t kCannotSailBytes = 200;
constexpr const char* kCannotSailEnd = " ne peut appareiller.";
// One header element id per category, indexed by category - 1, the same offset FleetMgr_Cells
// uses; the size is kQuayCategories.
constexpr std::array<int32_t, kQuayCategories> kHeaderIds = {8001, 8002, 8003, 8004, 8004, 8006, 8004, 8008, 8004};
// What "Etendre la liste" and "Réduire la liste" open and close: all but the mission persons.
constexpr std::array<int32_t, 8> kListedCategories = {QC_CARGO, QC_ARMS,       QC_CREW,      QC_OFFICERS,
                                                      QC_PESOS, QC_PASSENGERS, QC_PRISONERS, QC_BOATS};

UiWindow* FleetWindow() { return gFleetPanel.window; }
UiElement* PanelOwn(int32_t id) { return Ui_FindLayoutElement(FleetWindow(), id); }
// Finds a slot part by the id FleetMgr_SlotId builds from slot and part, looked up in the panel's
// layout.
UiElement* SlotElement(int32_t slot, int32_t part) { return PanelOwn(FleetMgr_SlotId(slot, part)); }
int32_t PanelShipCount() { return static_cast<int32_t>(gFleetPanel.ships.size()); }
bool PanelOnVictoryScreen() { return gScreenId == SCREEN_PILLAGE; }

void SetPanelFont(UiElement* element, uint32_t font) {
    if (element) element->flags = (element->flags & ~EF_FONT) | (font << kElementFontShift);
}

void SetPanelText(UiElement* element, const std::string& text) {
    if (!element) return;
    element->flags &= ~EF_HEAP_TEXT;
    Ui_SetElementText(element, text.c_str(), false);
}

// Images 0, 1 and 3 show the `normal` frame and only image 2 shows `selected`, so a row or header
// shows its other frame only in that one state.
void SetSpriteImages(UiElement* element, uint16_t entry, uint16_t normal, uint16_t selected) {
    if (!element) return;
    element->kinds = {IMG_SPRITE, IMG_SPRITE, IMG_SPRITE, IMG_SPRITE};
    element->images[0].sprite = {gPortBank, entry, normal};
    element->images[1].sprite = {gPortBank, entry, normal};
    element->images[2].sprite = {gPortBank, entry, selected};
    element->images[3].sprite = {gPortBank, entry, normal};
}

UiElement* ListContainer() {
    UiElement* list = PanelOwn(FP_LIST);
    // The list element holds a child with id UIID_LIST, and the category rows are that child's
    // children.
    return list ? Ui_FindElement(list->firstChild, list->childCount, UIID_LIST, false) : nullptr;
}

UiElement* CategoryRow(int32_t category) {
    UiElement* container = ListContainer();
    return container ? Ui_FindElement(container->firstChild, container->childCount, category, false) : nullptr;
}

UiElement* CategoryHeader(int32_t category) {
    UiElement* row = CategoryRow(category);
    // A category row's first child is its header, which is not a list row; when the first child is
    // an item row (EF_LIST_ROW), the category has no header and null is returned.
    if (!row || !row->firstChild || (row->firstChild->flags & EF_LIST_ROW)) return nullptr;
    return row->firstChild;
}

bool CategoryExpanded(const UiElement* categoryRow) { return categoryRow && (categoryRow->flags & EF_AUTO_HEIGHT); }

// Drops a row from both pointer lists before it is destroyed, so neither list keeps a pointer to a
// freed element.
void ForgetRow(const UiElement* row) {
    std::erase(gFleetPanel.selectedRows, row);
    std::erase(gFleetPanel.expanded, row);
}

// Selecting only sets the cell and the row's state; ToggleItem adds the row to selectedRows
// itself. Deselecting also takes the row out of selectedRows.
void SelectCell(PanelCell& cell, bool on) {
    cell.selected = on ? 1 : 0;
    if (!cell.row) return;
    if (on) {
        Ui_SetState2(cell.row);
    } else {
        Ui_ClearState2(cell.row);
        std::erase(gFleetPanel.selectedRows, cell.row);
    }
}

// Empties every per-ship and per-row list but leaves `window` and the shown category alone.
void EmptyPanelLists() {
    gFleetPanel.ships.clear();
    gFleetPanel.loadTons.clear();
    gFleetPanel.cannotSail.clear();
    for (auto& cells : gFleetPanel.cells) cells.clear();
    for (auto& cells : gFleetPanel.shipInfoCells) cells.clear();
    gFleetPanel.expanded.clear();
    gFleetPanel.selectedRows.clear();
}

void EmptyQuayList() {
    if (UiElement* container = ListContainer()) {
        while (container->firstChild) Ui_DestroyElement(container->firstChild);
        Ui_RelayoutList(container);
    }
    // The FP_LIST element is made a list again after its rows are gone; AddCategory then adds
    // fresh rows to it.
    Ui_MakeList(PanelOwn(FP_LIST));
}

// ---- Opening ----

void ShowSlotParts(int32_t slot, bool show) {
    for (int32_t part : {FS_NAME, FS_LOAD, FS_UNLOAD, FS_TITLE, FS_PICTURE, FS_AMOUNT, FS_GAUGE}) {
        UiElement* element = SlotElement(slot, part);
        show ? Ui_ShowElement(element) : Ui_HideElement(element);
    }
    UiElement* frame = PanelOwn(slot);
    show ? Ui_ShowElement(frame) : Ui_HideElement(frame);
    // The person arrows start hidden even when the slot is shown; FleetMgr_ShowPersonArrows shows
    // them when a person category is chosen.
    Ui_HideElement(SlotElement(slot, FS_PREVIOUS));
    Ui_HideElement(SlotElement(slot, FS_NEXT));
}

void SetClassPicture(int32_t slot, const ShipObject* ship) {
    UiElement* picture = SlotElement(slot, FS_PICTURE);
    if (!picture) return;
    Ui_SetImageKinds(picture, IMG_SPRITE);
    // On the pillage screen the picture comes from that screen's own sprite bank at
    // kVictoryClassEntry; a missing confirmation or bank leaves the bank null.
    if (PanelOnVictoryScreen()) {
        const ScreenConfirmation* victory = Screen_Confirmation(SCREEN_PILLAGE);
        SpriteBank* bank = victory && victory->bank ? *victory->bank : nullptr;
        Ui_SetSprite(picture, {bank, kVictoryClassEntry, ship->shipClass});
        return;
    }
    // Condition above 128 picks the sound picture; 128 and below picks the worn one.
    const uint16_t entry = ship->condition > 128 ? FB_CLASS_SOUND : FB_CLASS_WORN;
    Ui_SetSprite(picture, {gPortBank, entry, ship->shipClass});
}

void OpenSlot(int32_t slot, ShipObject* ship) {
    // An empty slot hides its parts and flagship marker and adds nothing to the lists, so `ships`,
    // `cannotSail` and `loadTons` hold only the filled slots, in slot order.
    if (!ship) {
        ShowSlotParts(slot, false);
        Ui_HideElement(PanelOwn(FP_FLAGSHIP_MARKER + slot));
        return;
    }
    gFleetPanel.ships.push_back(ship);
    gFleetPanel.cannotSail.push_back(0);
    // The load is recounted before it is copied into loadTons, so the gauge and tons start from a
    // fresh count.
    Ship_RecomputeLoad(ship);
    gFleetPanel.loadTons.push_back(static_cast<float>(ship->load) / kLoadPerTon);
    // The slots start on rations of the cargo category, matching shownCategory QC_CARGO and
    // shownItem kGoodRations that PanelOpen sets.
    SetPanelText(SlotElement(slot, FS_TITLE), gGoodShortNames[kGoodRations]);
    SetClassPicture(slot, ship);
    UiElement* flagMarker = PanelOwn(FP_FLAGSHIP_MARKER + slot);
    (ship->header.flags & OF_FLEET_LEADER) ? Ui_ShowElement(flagMarker) : Ui_HideElement(flagMarker);
    // No gauge drawing function is installed on the pillage screen.
    if (!PanelOnVictoryScreen()) Ui_InstallDrawFn(SlotElement(slot, FS_GAUGE), FleetMgr_DrawLoadGauge);
    SetPanelText(SlotElement(slot, FS_NAME), FleetMgr_ShipName(ship));
    ShowSlotParts(slot, true);
    SetPanelText(SlotElement(slot, FS_AMOUNT), FleetMgr_ShipAmountText(slot, QC_CARGO, kGoodRations));
}

void SetMarkerImage(UiElement* marker, const ShipObject* ship) {
    // A ship that cannot sail gets the undermanned sprite; any other loses its images so the
    // marker draws nothing.
    if (Port_ShipCannotSail(ship)) {
        SetSpriteImages(marker, FB_UNDERMANNED, 0, 0);
    } else {
        Ui_ClearImages(marker);
        Ui_SetImageKinds(marker, IMG_NONE);
    }
}

void MakeMarkers() {
    UiElement* client = Ui_FindWindowElement(FleetWindow(), UIID_CLIENT);
    // Markers of an earlier opening are destroyed first, so opening the panel again never leaves
    // two markers with one id.
    for (int32_t slot = 0; slot < kFleetSlots; ++slot)
        if (UiElement* old = PanelOwn(FP_MARKER + slot)) Ui_DestroyElement(old);
    if (!client) return;
    for (int32_t slot = 0; slot < PanelShipCount(); ++slot) {
        const UiElement* gauge = SlotElement(slot, FS_GAUGE);
        // A marker is made only where the slot's gauge exists, and it takes over the gauge's
        // rectangle; its right clickability is what lets UIEV_RIGHT_PRESS open the ship info.
        UiElement* marker = gauge ? Ui_NewChild(client) : nullptr;
        if (!marker) continue;
        marker->rect = gauge->rect;
        marker->id = FP_MARKER + slot;
        marker->flags |= EF_CLICKABLE | EF_RIGHT_CLICKABLE;
        SetMarkerImage(marker, gFleetPanel.ships[static_cast<size_t>(slot)]);
    }
}

int32_t RowHeight() {
    const SpriteFrame* frame = Ui_ResolveSprite({gPortBank, FB_ROW, 0});
    // One pixel is added to the row sprite's height; without the sprite the height is
    // kDefaultItemHeight.
    return frame ? frame->height + 1 : kDefaultItemHeight;
}

// The item's quantity text child, over the whole row.
void AddQuantityText(UiElement* row, const std::string& text) {
    UiElement* quantity = Ui_NewChild(row);
    if (!quantity) return;
    quantity->rect = {0, 0, -1, -1};
    quantity->flags |= EF_RIGHT | EF_CENTRE_Y | EF_HIT_PARENT;
    SetPanelFont(quantity, kQuantityFont);
    SetPanelText(quantity, text);
}

// Row ids are category * 100 + index, so row->parent->id gives the category and row->id % 100 the
// item; category 3, item 5 gives id 305 and 305 % 100 = 5. Indexes stay below 100 for this to
// hold.
bool AddItem(int32_t category, int32_t index, const std::string& title, ObjRef object) {
    UiElement* parent = CategoryRow(category);
    UiElement* row = FleetMgr_AddRowItem(FleetWindow(), nullptr, parent, category * 100 + index, 0, title.c_str());
    if (!row) return false;
    // Person rows get an empty quantity text; quantity items show what the quay holds.
    AddQuantityText(row, FleetMgr_IsPersonCategory(category) ? "" : FleetMgr_QuayText(category, index));
    FleetMgr_Cells(category).push_back({0, row, object});
    return true;
}

bool AddCategory(int32_t category) {
    // Category rows are added straight to FP_LIST with no parent, and their id is the category
    // itself, which CategoryRow and CellOfRow rely on.
    UiElement* row = Ui_AddListRowById(FleetWindow(), FP_LIST, nullptr, kCategoryRowHeight, 0);
    if (!row) return false;
    row->id = category;
    row->flags |= EF_CENTRE_X | EF_CENTRE_Y;
    SetPanelFont(row, kCategoryFont);
    UiElement* header = Ui_NewChild(row);
    // A failure here or in any item stops PanelOpen from adding the remaining categories.
    if (!header) return false;
    header->id = kHeaderIds[static_cast<size_t>(category - 1)];
    // The header covers the row's width and its own height; the item rows below it add to the
    // row's height only when EF_AUTO_HEIGHT is set.
    header->rect = {0, 0, -1, kCategoryRowHeight - 1};
    header->flags |= EF_HIT_PARENT | EF_CENTRE_X | EF_CENTRE_Y;
    SetSpriteImages(header, FB_HEADER, 0, 1);
    SetPanelText(header, FleetMgr_CategoryTitle(category));
    for (int32_t index = 0; index < FleetMgr_QuantityItems(category); ++index)
        if (!AddItem(category, index, FleetMgr_ItemTitle(category, index), {})) return false;
    return true;
}

// ---- Person rows follow the quay ----

std::vector<WorldObject*> QuayPersons(int32_t category) {
    std::vector<WorldObject*> persons;
    // QC_OBJECTS lists the quay's mission persons; every other category lists the quay's people of
    // one role.
    if (category == QC_OBJECTS) {
        for (size_t i = 0; i < gDockPool.missionPersons.size(); ++i)
            if (WorldObject* person = Spoils_MissionPersonAt(gDockPool, i)) persons.push_back(person);
        return persons;
    }
    const SpoilsRole role = category == QC_OFFICERS     ? SpoilsRole::Officer
                            : category == QC_PASSENGERS ? SpoilsRole::Passenger
                                                        : SpoilsRole::Prisoner;
    for (size_t i = 0; i < gDockPool.people.size(); ++i) {
        WorldObject* person = Spoils_PersonAt(gDockPool, i);
        if (person && gDockPool.people[i].role == role) persons.push_back(person);
    }
    return persons;
}

void SyncPersonRows(int32_t category) {
    const std::vector<WorldObject*> persons = QuayPersons(category);
    std::vector<PanelCell>& cells = FleetMgr_Cells(category);
    // The walk goes backward so that erasing a cell never shifts a cell still to be visited.
    for (size_t i = cells.size(); i-- > 0;) {
        WorldObject* person = Obj_Resolve(cells[i].object);
        // A cell stays only if its person still resolves and is still on the quay; others lose
        // their row.
        if (person && std::ranges::find(persons, person) != persons.end()) continue;
        ForgetRow(cells[i].row);
        if (cells[i].row) Ui_DestroyElement(cells[i].row);
        cells.erase(cells.begin() + static_cast<ptrdiff_t>(i));
    }
    for (WorldObject* person : persons) {
        const auto listed = [person](const PanelCell& cell) { return Obj_Resolve(cell.object) == person; };
        if (std::ranges::any_of(cells, listed)) continue;
        // New persons take the next index; a failed row stops the adding, leaving the rest
        // unlisted until the next sync.
        if (!AddItem(category, static_cast<int32_t>(cells.size()), FleetMgr_PersonRowTitle(category, person),
                     Obj_MakeRef(person)))
            break;
    }
    // Ids are renumbered to the cells' positions, so % 100 matches again: with cells A, B, C and B
    // gone, C's row id becomes category * 100 + 1.
    for (size_t n = 0; n < cells.size(); ++n)
        if (cells[n].row) cells[n].row->id = category * 100 + static_cast<int32_t>(n);
    if (UiElement* container = ListContainer()) Ui_RelayoutList(container);
}

// ---- The list's clicks ----

PanelCell* CellOfRow(const UiElement* row) {
    if (!row || !row->parent) return nullptr;
    const int32_t category = row->parent->id;
    // Only rows whose parent is a category row in QC_CARGO..QC_BOATS have cells.
    if (category < QC_CARGO || category > QC_BOATS) return nullptr;
    for (PanelCell& cell : FleetMgr_Cells(category))
        if (cell.row == row) return &cell;
    return nullptr;
}

void DeselectCategory(int32_t category) {
    for (PanelCell& cell : FleetMgr_Cells(category)) SelectCell(cell, false);
}

void CollapseCategory(UiElement* categoryRow) {
    std::erase(gFleetPanel.expanded, categoryRow);
    categoryRow->flags &= ~EF_AUTO_HEIGHT;
    Ui_ClearState2(CategoryHeader(categoryRow->id));
    DeselectCategory(categoryRow->id);
    // Collapsing the officers also clears the officer shown for the current ship.
    if (categoryRow->id == QC_OFFICERS) FleetMgr_Shown(QC_OFFICERS).person[gFleetPanel.currentShip] = {};
}

void ExpandCategory(UiElement* categoryRow) {
    // The row is removed before it is added again, so `expanded` never holds it twice.
    std::erase(gFleetPanel.expanded, categoryRow);
    categoryRow->flags |= EF_AUTO_HEIGHT;
    Ui_SetState2(CategoryHeader(categoryRow->id));
    gFleetPanel.expanded.push_back(categoryRow);
}

void RelayoutQuayList() {
    if (UiElement* container = ListContainer()) Ui_RelayoutList(container);
}

void ToggleCategory(const UiEvent* event, UiElement* categoryRow) {
    const int32_t category = categoryRow->id;
    const bool person = FleetMgr_IsPersonCategory(category);
    // Person categories close one another: opening or closing one collapses any other open person
    // category first.
    if (person) {
        for (int32_t other : {QC_OFFICERS, QC_PASSENGERS, QC_PRISONERS, QC_OBJECTS})
            if (UiElement* row = CategoryRow(other); other != category && CategoryExpanded(row)) CollapseCategory(row);
    }
    if (CategoryExpanded(categoryRow)) {
        CollapseCategory(categoryRow);
        RelayoutQuayList();
        return;
    }
    ExpandCategory(categoryRow);
    Port_Click(event);
    RelayoutQuayList();
    Ui_ScrollToElement(categoryRow);
    FleetMgr_ShowPersonArrows(person);
    // For a person category the slots switch to that category at index 0 and each slot shows its
    // first person aboard.
    if (!person) return;
    gFleetPanel.shownCategory = category;
    gFleetPanel.shownItem = 0;
    FleetMgr_ShowFirstPersons(category);
}

void ToggleItem(const UiEvent* event, UiElement* row) {
    PanelCell* cell = CellOfRow(row);
    if (!cell) return;
    // Without Ctrl the other selections are cleared. The list is swapped out first so SelectCell's
    // erase never touches the vector being walked; the clicked row is left as it was.
    if (!(gHeldKeys & HELD_CTRL)) {
        std::vector<UiElement*> others;
        others.swap(gFleetPanel.selectedRows);
        for (UiElement* other : others) {
            if (other == row) continue;
            if (PanelCell* otherCell = CellOfRow(other)) SelectCell(*otherCell, false);
        }
    }
    // The row's EF_STATE2 flag decides the toggle, so a selected row clicked again without Ctrl is
    // deselected.
    const bool on = !(row->flags & EF_STATE2);
    SelectCell(*cell, on);
    if (on && std::ranges::find(gFleetPanel.selectedRows, row) == gFleetPanel.selectedRows.end())
        gFleetPanel.selectedRows.push_back(row);
    Port_Click(event);
    const int32_t category = row->parent->id;
    FleetMgr_ShowPersonArrows(FleetMgr_IsPersonCategory(category));
    // Deselecting leaves the slots as they were; selecting shows the item, or index 0 for a person
    // category.
    if (!on) return;
    gFleetPanel.shownCategory = category;
    gFleetPanel.shownItem = FleetMgr_IsPersonCategory(category) ? 0 : row->id % 100;
    FleetMgr_RefreshSlots();
}

// The row the click is on: an item row, a category row, or none.
void ClickList(const UiEvent* event) {
    UiWindow* window = FleetWindow();
    // The hit test starts from the window's last element.
    UiElement* hit =
        Ui_HitTestElements(window->firstElement->prev, window->elementCount, &window->rect, gMouseX, gMouseY, true);
    // Climbs from the hit element to the first list row other than the list container; a row whose
    // parent is the container is a category row, any other is an item row.
    for (UiElement* e = hit; e && e->parent; e = e->parent) {
        if (!(e->flags & EF_LIST_ROW) || e->id == UIID_LIST) continue;
        if (e->parent->id == UIID_LIST) return ToggleCategory(event, e);
        return ToggleItem(event, e);
    }
}

// Opens or closes every category but the mission persons, then clears all selections.
void ExpandAll(const UiEvent* event, bool expand) {
    Port_Click(event);
    for (int32_t category : kListedCategories) {
        UiElement* row = CategoryRow(category);
        if (!row) continue;
        expand ? ExpandCategory(row) : CollapseCategory(row);
    }
    FleetMgr_DeselectAll();
    RelayoutQuayList();
}

// ---- Slots ----

void OpenShipInfo(int32_t slot) {
    FleetMgr_SelectSlot(slot);
    UiWindow* info = Port_Window(static_cast<PortWindowId>(PW_SHIP_INFO_FIRST + slot));
    // The slot is selected even when its info window is missing or already open; the sound plays
    // only when the window opens.
    if (!info || (info->flags & WF_OPEN)) return;
    Ui_OpenWindow(info, PLACE_LAYOUT);
    Snd_PlayEffect(gUiSounds, 4, gMouseX, gMouseY, true, false, 255, false);
}

// The slot whose class picture, gauge or marker the element is; -1 for any other.
int32_t InfoSlotOf(int32_t id) {
    if (id >= FP_MARKER && id < FP_MARKER + kFleetSlots) return id - FP_MARKER;
    for (int32_t slot = 0; slot < kFleetSlots; ++slot)
        if (id == FleetMgr_SlotId(slot, FS_PICTURE) || id == FleetMgr_SlotId(slot, FS_GAUGE)) return slot;
    return -1;
}

// True only when looking up the element's id in this window's layout gives back the same element,
// so events from elements that are not the panel's own are ignored.
bool PanelOwnElement(const UiEvent* event) { return event->element && PanelOwn(event->element->id) == event->element; }

void PanelActivate(UiEvent* event) {
    const int32_t id = event->element->id;
    // Ids 0 to kFleetSlots - 1 are the slot frames themselves, the same ids ShowSlotParts shows
    // and hides.
    if (id >= 0 && id < kFleetSlots) return FleetMgr_SelectSlot(id);
    switch (id) {
        case FP_LIST: return ClickList(event);
        case FP_EXPAND: return ExpandAll(event, true);
        case FP_COLLAPSE: return ExpandAll(event, false);
        case FP_DESTROY:
            FleetMgr_CloseShipInfos();
            Port_OpenCentred(Port_Window(PW_DESTROY_DOCK));
            return;
        // Every other own element goes to FleetMgr_SlotArrow.
        default: FleetMgr_SlotArrow(event); return;
    }
}

void PanelRelease(UiEvent* event) {
    const int32_t id = event->element->id;
    if (id == FP_LOAD_ALL) return FleetMgr_LoadAll(event);
    if (id == FP_UNLOAD_ALL) return FleetMgr_UnloadAll(event);
    // Releasing a slot's load or unload button sets step back to 1 and repeat to 0, the values
    // PanelOpen starts them at.
    for (int32_t slot = 0; slot < kFleetSlots; ++slot) {
        if (id != FleetMgr_SlotId(slot, FS_LOAD) && id != FleetMgr_SlotId(slot, FS_UNLOAD)) continue;
        gFleetPanel.step = 1;
        gFleetPanel.repeat = 0;
    }
}

// Gives the text for the list buttons and each slot's load, unload and person arrows; null for
// anything else, which gets no tool tip.
const char* ToolTipOf(int32_t id) {
    switch (id) {
        case FP_EXPAND: return "Etendre la liste";
        case FP_COLLAPSE:
            return "R\xE9"
                   "duire la liste";
        default: break;
    }
    for (int32_t slot = 0; slot < kFleetSlots; ++slot) {
        if (id == FleetMgr_SlotId(slot, FS_LOAD)) return "Embarquer";
        if (id == FleetMgr_SlotId(slot, FS_UNLOAD))
            return "D\xE9"
                   "barquer";
        if (id == FleetMgr_SlotId(slot, FS_PREVIOUS))
            return "Personne pr\xE9"
                   "c\xE9"
                   "dente";
        if (id == FleetMgr_SlotId(slot, FS_NEXT)) return "Personne suivante";
    }
    return nullptr;
}

void PanelEnterElement(const UiEvent* event) {
    if (event->element->id == FP_LIST) {
        // While the mouse is over the list the window gets tick events, which PanelTick uses to
        // follow the officer rows.
        FleetWindow()->flags |= static_cast<uint32_t>(UIEV_TICK);
        return;
    }
    if (const char* tip = ToolTipOf(event->element->id)) Ui_SetTooltip(tip, 0, {}, kToolTipFont);
}

void PanelLeaveElement(const UiEvent* event) {
    if (event->element->id != FP_LIST) return;
    FleetWindow()->flags &= ~static_cast<uint32_t>(UIEV_TICK);
    // Leaving the list stops the ticks and closes the officer tool tip.
    Ui_CloseWindow(Port_Window(PW_OFFICER_TOOLTIP));
}

// The officer tool tip follows the officer row under the mouse.
void PanelTick() {
    UiWindow* window = FleetWindow();
    UiWindow* toolTip = Port_Window(PW_OFFICER_TOOLTIP);
    const UiElement* hit =
        Ui_HitTestElements(window->firstElement->prev, window->elementCount, &window->rect, gMouseX, gMouseY, true);
    // Climbs from the hit element to the nearest list row.
    for (; hit && !(hit->flags & EF_LIST_ROW); hit = hit->parent) {}
    for (const PanelCell& cell : FleetMgr_Cells(QC_OFFICERS)) {
        if (!hit || cell.row != hit || !Obj_Resolve(cell.object)) continue;
        // The tool tip is closed and opened again only when the officer under the mouse changes or
        // the tip is not open, so FleetMgr_OfficerToolTipHandler refills it on UIEV_OPENED with
        // the new officer.
        if (Obj_Resolve(gFleetPanel.toolTipOfficer) != Obj_Resolve(cell.object) ||
            !(toolTip && (toolTip->flags & WF_OPEN))) {
            gFleetPanel.toolTipOfficer = cell.object;
            if (toolTip) Ui_CloseWindow(toolTip);
            Ui_OpenWindow(toolTip, PLACE_TOOLTIP);
        }
        return;
    }
    // Anything other than a live officer's row closes the tool tip.
    if (toolTip) Ui_CloseWindow(toolTip);
}

void PanelOpen(UiWindow* window) {
    FleetPanelState& p = gFleetPanel;
    // Resets the shown persons, the current ship, the pending flagship choice and the load modes
    // before anything is drawn.
    p.shown = {};
    p.currentShip = 0;
    p.newFlagship = -1;
    p.repeat = 0;
    p.step = 1;
    p.window = window;
    p.unloadMode = p.loadMode = 0;
    p.shownCategory = QC_CARGO;
    p.shownItem = kGoodRations;
    if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) {
        Port_ClearMenuSelection(sideBar);
        Ui_SetState2(Ui_FindLayoutElement(sideBar, SB_FLEET));
    }
    EmptyPanelLists();
    // The quay picture is set only for places above kPortCaribbeanTowns.
    if (Port_Place() > kPortCaribbeanTowns) {
        UiElement* quay = PanelOwn(FP_QUAY_PICTURE);
        Ui_SetImageKinds(quay, IMG_SPRITE);
        Ui_SetSprite(quay, {gPortBank, FB_QUAY, 0});
    }
    const std::vector<ShipObject*> fleet = Port_FleetShips();
    // Slots past the fleet's size get null and are hidden.
    for (int32_t slot = 0; slot < kFleetSlots; ++slot)
        OpenSlot(slot, slot < static_cast<int32_t>(fleet.size()) ? fleet[static_cast<size_t>(slot)] : nullptr);
    FleetMgr_SelectSlot(0);
    EmptyQuayList();
    // Markers come after the slots because they copy the gauge rectangles and read `ships`.
    MakeMarkers();
    SetPanelText(PanelOwn(FP_LOAD_ALL), "Embarquer");
    SetPanelText(PanelOwn(FP_DESTROY), "D\xE9truire");
    SetPanelText(PanelOwn(FP_QUAY_LABEL), "QUAI");
    SetPanelText(PanelOwn(FP_UNLOAD_ALL),
                 "D\xE9"
                 "barquer sur le quai");
    // Categories go into a list that EmptyQuayList has just emptied; the first failure stops the
    // rest.
    for (int32_t category = QC_CARGO; category <= QC_BOATS; ++category)
        if (!AddCategory(category)) break;
    // Adds the quay's persons and sets the header fonts and quantity texts.
    FleetMgr_RefreshQuay();
}

void PanelClose(UiWindow* window) {
    // newFlagship is an index into `ships`; any value outside it, such as the -1 set on opening,
    // changes no leader.
    const int32_t chosen = gFleetPanel.newFlagship;
    if (chosen >= 0 && chosen < PanelShipCount()) {
        ShipObject* ship = gFleetPanel.ships[static_cast<size_t>(chosen)];
        Fleet_MakeLeader(ship);
        gPlayerFlagship = Ship_Object(ship);
    }
    gFleetPanel.newFlagship = -1;
    FleetMgr_CloseShipInfos();
    if (UiWindow* toolTip = Port_Window(PW_OFFICER_TOOLTIP)) Ui_CloseWindow(toolTip);
    // The lists are emptied only after the flagship choice has read `ships`.
    EmptyPanelLists();
    EmptyQuayList();
    Ui_CloseWindow(window);
}

std::string CannotSailText() {
    std::string text;
    // Room is 200 - 1 - 1 - 21 = 177 bytes, so names plus the joining space and the 21-byte ending
    // come to at most 199 bytes.
    const size_t room = kCannotSailBytes - 1 - 1 - std::strlen(kCannotSailEnd);
    for (int32_t slot = 0; slot < PanelShipCount(); ++slot) {
        if (static_cast<size_t>(slot) >= gFleetPanel.cannotSail.size() || !gFleetPanel.cannotSail[slot]) continue;
        const std::string name = FleetMgr_ShipName(gFleetPanel.ships[static_cast<size_t>(slot)]) + ", ";
        // A name that would pass the room is left out, but a shorter name after it may still fit.
        if (text.size() + name.size() <= room) text += name;
    }
    return text + " " + kCannotSailEnd;
}
}  // namespace

// Officers, passengers, prisoners and mission persons are the person categories; all others hold
// quantities.
bool FleetMgr_IsPersonCategory(int32_t category) {
    return category == QC_OFFICERS || category == QC_PASSENGERS || category == QC_PRISONERS || category == QC_OBJECTS;
}

std::vector<PanelCell>& FleetMgr_Cells(int32_t category) {
    // The category is clamped into QC_CARGO..QC_BOATS, so an out-of-range value gives the first or
    // last category's cells instead of an index outside the array.
    return gFleetPanel.cells[static_cast<size_t>(std::clamp<int32_t>(category, QC_CARGO, QC_BOATS) - 1)];
}

UiElement* FleetMgr_AddRowItem(UiWindow* window, void*, UiElement* parent, int32_t id, int32_t, const char* text) {
    if (!window || !parent) return nullptr;
    const int32_t height = RowHeight();
    // The row is added under `parent`; the second and fifth arguments are not used.
    UiElement* row = Ui_AddListRowById(window, FP_LIST, parent, height, 0);
    if (!row) return nullptr;
    row->id = id;
    SetPanelFont(row, kRowFont);
    // The caption is the text with one leading space, cut to fit the row's name buffer.
    char caption[sizeof row->name];
    std::snprintf(caption, sizeof caption, " %s", text ? text : "");
    SetPanelText(row, caption);
    SetSpriteImages(row, FB_ROW, 0, 1);
    row->flags |= EF_CENTRE_Y;
    return row;
}

void FleetMgr_RefreshQuay() {
    for (int32_t category : {QC_OFFICERS, QC_PASSENGERS, QC_PRISONERS, QC_OBJECTS}) SyncPersonRows(category);
    for (int32_t category = QC_CARGO; category <= QC_BOATS; ++category) {
        // A header gets kFullCategoryFont when FleetMgr_QuayHolds(category) is nonzero, else
        // kCategoryFont.
        SetPanelFont(CategoryHeader(category), FleetMgr_QuayHolds(category) ? kFullCategoryFont : kCategoryFont);
        if (FleetMgr_IsPersonCategory(category)) continue;
        for (PanelCell& cell : FleetMgr_Cells(category)) {
            // The quantity text is the row's first child, made by AddQuantityText; its item index
            // comes from the row id.
            if (cell.row && cell.row->firstChild)
                SetPanelText(cell.row->firstChild, FleetMgr_QuayText(category, cell.row->id % 100));
        }
    }
}

void FleetMgr_RefreshSlots() {
    const int32_t category = gFleetPanel.shownCategory;
    // Person categories show the category title, quantity categories the chosen item's title.
    const std::string title = FleetMgr_IsPersonCategory(category) ? FleetMgr_CategoryTitle(category)
                                                                  : FleetMgr_ItemTitle(category, gFleetPanel.shownItem);
    for (int32_t slot = 0; slot < PanelShipCount(); ++slot) {
        SetPanelText(SlotElement(slot, FS_TITLE), title);
        SetPanelText(SlotElement(slot, FS_AMOUNT), FleetMgr_ShipAmountText(slot, category, gFleetPanel.shownItem));
        // The tons are taken from the ship's stored load without recounting it.
        gFleetPanel.loadTons[static_cast<size_t>(slot)] =
            static_cast<float>(gFleetPanel.ships[static_cast<size_t>(slot)]->load) / kLoadPerTon;
    }
}

void FleetMgr_DeselectAll() {
    for (auto& cells : gFleetPanel.cells)
        for (PanelCell& cell : cells) SelectCell(cell, false);
    gFleetPanel.selectedRows.clear();
}

// Any category other than officers, passengers or prisoners, mission persons included, uses the
// fourth entry.
SlotPersons& FleetMgr_Shown(int32_t category) {
    switch (category) {
        case QC_OFFICERS: return gFleetPanel.shown[0];
        case QC_PASSENGERS: return gFleetPanel.shown[1];
        case QC_PRISONERS: return gFleetPanel.shown[2];
        default: return gFleetPanel.shown[3];
    }
}

void FleetMgr_ShowFirstPerson(int32_t slot, int32_t category) {
    if (!FleetMgr_IsPersonCategory(category) || slot < 0 || slot >= PanelShipCount()) return;
    SlotPersons& shown = FleetMgr_Shown(category);
    const auto persons = FleetMgr_PersonsAboard(gFleetPanel.ships[static_cast<size_t>(slot)], category);
    // With nobody of the category aboard, the slot shows an empty reference.
    shown.person[static_cast<size_t>(slot)] = persons.empty() ? ObjRef{} : Obj_MakeRef(persons.front());
    shown.index[static_cast<size_t>(slot)] = 0;
}

void FleetMgr_ShowFirstPersons(int32_t category) {
    for (int32_t slot = 0; slot < PanelShipCount(); ++slot) FleetMgr_ShowFirstPerson(slot, category);
    FleetMgr_RefreshSlots();
}

void FleetMgr_ShowPersonArrows(bool show) {
    for (int32_t slot = 0; slot < PanelShipCount(); ++slot) {
        for (int32_t part : {FS_PREVIOUS, FS_NEXT}) {
            UiElement* arrow = SlotElement(slot, part);
            show ? Ui_ShowElement(arrow) : Ui_HideElement(arrow);
        }
    }
}

void FleetMgr_SelectSlot(int32_t slot) {
    if (slot < 0 || slot >= kFleetSlots) return;
    // Only the chosen slot's frame is highlighted; the others are cleared.
    gFleetPanel.currentShip = static_cast<uint8_t>(slot);
    for (int32_t other = 0; other < kFleetSlots; ++other)
        other == slot ? Ui_SetState2(PanelOwn(other)) : Ui_ClearState2(PanelOwn(other));
}

void FleetMgr_CloseShipInfos() {
    for (int32_t slot = 0; slot < kFleetSlots; ++slot)
        if (UiWindow* info = Port_Window(static_cast<PortWindowId>(PW_SHIP_INFO_FIRST + slot))) Ui_CloseWindow(info);
}

int32_t FleetMgr_OpenPersonCategory() {
    // Returns the first expanded category in the order officers, passengers, prisoners, mission
    // persons, or 0 when none is open.
    for (int32_t category : {QC_OFFICERS, QC_PASSENGERS, QC_PRISONERS, QC_OBJECTS})
        if (CategoryExpanded(CategoryRow(category))) return category;
    return 0;
}

int FleetMgr_FleetPanelHandler(UiEvent* event) {
    UiWindow* window = event->window;
    if (event->code == UIEV_OPENED) {
        // The panel opens for UIEV_OPENED only while FLAG_LOGBOOK_OPEN is clear; this is the one
        // event taken from any window.
        if (!Flags_Any(FLAG_LOGBOOK_OPEN)) PanelOpen(window);
        return 0;
    }
    // Every other event must come from the panel's own window, which FleetMgr_ForgetPanel clears.
    if (!window || window != gFleetPanel.window) return 0;
    // A person that died since leaves its row before anything else looks at the list.
    for (int32_t category : {QC_OFFICERS, QC_PASSENGERS, QC_PRISONERS, QC_OBJECTS}) SyncPersonRows(category);
    switch (event->code) {
        case UIEV_CLOSE_REQUEST: PanelClose(window); break;
        case UIEV_TICK: PanelTick(); break;
        case UIEV_ACTIVATED:
            if (PanelOwnElement(event)) PanelActivate(event);
            break;
        case UIEV_RELEASED:
            if (PanelOwnElement(event)) PanelRelease(event);
            break;
        case UIEV_RIGHT_PRESS:
            if (PanelOwnElement(event) && InfoSlotOf(event->element->id) >= 0)
                OpenShipInfo(InfoSlotOf(event->element->id));
            break;
        case UIEV_ELEMENT_ENTER:
            if (PanelOwnElement(event)) PanelEnterElement(event);
            break;
        case UIEV_ELEMENT_LEAVE:
            if (PanelOwnElement(event)) PanelLeaveElement(event);
            break;
        default: break;
    }
    return 0;
}

void FleetMgr_DrawLoadGauge(UiElement* element, const ClipRect* clip, const ClipRect* rect) {
    if (WorldObject* flagship = Camp_LiveFlagship()) Spoils_ComputeLoad(gDockPool, Ship_From(flagship));
    // Gauge ids are read as FS_GAUGE plus ten per slot: an id of FS_GAUGE + 20 gives slot 2.
    const int32_t slot = (element->id - FS_GAUGE) / 10;
    if (slot < 0 || slot >= PanelShipCount() || !clip || !rect) return;
    const ShipObject* ship = gFleetPanel.ships[static_cast<size_t>(slot)];
    const int64_t load = std::max(ship->load, 0);
    const int64_t capacity = Ship_LoadCapacity(ship);
    if (capacity <= 0) return;
    // The half-full clip is requested the first time a drawn ship's load reaches half its
    // capacity; PanelOpen does not clear ladenWarned, so it is requested once while the flag stays
    // set.
    if (!gFleetPanel.ladenWarned && load >= capacity / 2) {
        Port_RequestClip("gfx/ad/qm/qladen.smk");
        gFleetPanel.ladenWarned = 1;
    }
    Port_DrawGauge(FB_GAUGE, load, capacity, clip, rect);
}

void Port_DrawGauge(uint16_t entry, int64_t load, int64_t capacity, const ClipRect* clip, const ClipRect* rect) {
    if (!clip || !rect) return;
    const int64_t height = rect->bottom - rect->top + 1;
    // The fill is the share of the gauge's height: height 50, load 300, capacity 1000 gives 15.
    // With no capacity the product is not divided and is cut back to the full height.
    int64_t fill = height * std::max<int64_t>(load, 0);
    if (capacity > 0) fill /= capacity;
    fill = std::min(fill, height);
    const SpriteFrame* frame = Ui_ResolveSprite({gPortBank, entry, 0});
    if (fill <= 0 || !frame || !gBackBuffer) return;
    ClipRect shown = *clip;
    // Raising the clip's top draws only the bottom `fill` rows of the sprite, so the gauge fills
    // from the bottom up.
    shown.top = std::max<int32_t>(shown.top, rect->bottom + 1 - static_cast<int32_t>(fill));
    if (shown.top > shown.bottom) return;
    // The display lock is held for the blit into the back buffer.
    LockGuard lock(gDisplayLock);
    Sprite_Draw(gBackBuffer, &shown, frame, rect->left, rect->top);
}

void FleetMgr_MarkUndermannedRows() {
    UiWindow* window = gFleetPanel.window;
    // Markers are updated only before kPortFirstBeachPlace, and from the live fleet rather than
    // the panel's `ships`.
    if (!window || Port_Place() >= kPortFirstBeachPlace) return;
    const std::vector<ShipObject*> fleet = Port_FleetShips();
    for (int32_t slot = 0; slot < kFleetSlots && slot < static_cast<int32_t>(fleet.size()); ++slot)
        if (UiElement* marker = Ui_FindLayoutElement(window, FP_MARKER + slot))
            SetMarkerImage(marker, fleet[static_cast<size_t>(slot)]);
}

int FleetMgr_OfficerToolTipHandler(UiEvent* event) {
    if (event->code != UIEV_OPENED) return 0;
    const WorldObject* officer = Obj_Resolve(gFleetPanel.toolTipOfficer);
    // Only officers that resolve to land units fill the tool tip; otherwise its texts are left as
    // they were.
    if (!officer || officer->type != OBJ_LAND_UNIT) return 0;
    const LandUnit* unit = Land_AsUnit(officer);
    // Elements 1 to 5 receive the skills at indexes 3, 0, 1, 2 and 4, in that order.
    constexpr std::array<size_t, 5> kShown = {3, 0, 1, 2, 4};
    for (size_t n = 0; n < kShown.size(); ++n) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", unit->skills[kShown[n]]);
        Ui_SetElementTextById(event->window, static_cast<int32_t>(n + 1), text, false);
    }
    return 0;
}

int FleetMgr_CannotSailHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        // The window's text is the list of ships marked in cannotSail; element 1 is the OK button
        // that closes it.
        Port_SetText(event->window, 0, CannotSailText().c_str());
        Port_SetText(event->window, 1, "OK");
        Advisor_RequestClip("gfx/ad/sm/smpoor.smk", false, false, nullptr, 0);
    } else if (event->code == UIEV_RELEASED && event->element && event->element->id == 1) {
        Port_Click(event);
        Ui_CloseWindow(event->window);
    }
    return 0;
}

// Clearing the window pointer makes FleetMgr_FleetPanelHandler ignore later events from the old
// window.
void FleetMgr_ForgetPanel() {
    EmptyPanelLists();
    gFleetPanel.window = nullptr;
}

int FleetMgr_EmptyHandler(UiEvent*) { return 0; }

int Port_EmptyHandler(UiEvent*) { return 0; }
