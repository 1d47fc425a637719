/*
 * A fixture for the fleet panel tests, built on PortTest, which sets the advisor slots, held keys,
 * panel state and name shortener to a known state and resets them (and empties the quay pool) when
 * torn down. Advisor clips are caught through the clipQueued hook into one shared list, which
 * Asked searches. Input goes through the UI the way the mouse gives it: a row is scrolled into
 * view, the mouse is placed on it and the list gets an activation, which opens categories and
 * selects items, with Ctrl held for a single click when asked. Persons are created as land units
 * or mission persons and put on the quay or aboard a ship. LoadIsRecount checks a ship's stored
 * load without leaving the recount in place.
 */
#pragma once
// The fleet panel opened on the demo layout over a port fixture, with helpers that make persons,
// click the quay list's rows and record the advisor clips asked for.
#include <cstring>
#include <string>
#include <vector>

#include "engine/gfx/mouse_state.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_lists.h"
#include "engine/video/advisor.h"
#include "frontend/logbook_names.h"
#include "port/fleet_panel.h"
#include "port/port_messages.h"
#include "runtime/land_records.h"
#include "runtime/mission.h"
#include "runtime/world_hooks.h"
#include "ships/people_aboard.h"
#include "ships/ship_stores.h"
#include "ships/unit_kinds.h"
#include "tests/port/port_fixture.h"

class FleetPanelTest : public PortTest {
protected:
    FleetPanelTest() {
        // The hook and the name shortener are globals, so they are set here and cleared in the
        // destructor, leaving nothing behind for the next test.
        Advisor_ResetSlots(true);
        Clips().clear();
        gAdvisorHooks.clipQueued = [](const char* path) { Clips().emplace_back(path); };
        gHeldKeys = 0;
        gFleetPanel = FleetPanelState{};
        gRuntimeHooks.shortenName = Logbook_ShortenName;
    }
    ~FleetPanelTest() override {
        gAdvisorHooks.clipQueued = nullptr;
        Advisor_ResetSlots(true);
        // The quay pool is emptied so that persons placed in one test do not show up in the next.
        Spoils_Reset(gDockPool, 0);
        gHeldKeys = 0;
        gFleetPanel = FleetPanelState{};
        gRuntimeHooks.shortenName = nullptr;
    }

    static std::vector<std::string>& Clips() {
        // There is one list for the hook and all tests, and the constructor empties it.
        static std::vector<std::string> clips;
        return clips;
    }
    static bool Asked(const std::string& clip) {
        for (const std::string& c : Clips())
            if (c == clip) return true;
        return false;
    }

    static UiWindow* Panel() { return Port_Window(PW_FLEET); }
    static UiElement* Own(int32_t id) { return Ui_FindLayoutElement(Panel(), id); }
    static std::string OwnText(int32_t id) {
        const UiElement* e = Own(id);
        // A missing element gives an empty string, so a text check fails instead of dereferencing
        // null.
        return e ? std::string(Ui_ElementText(e)) : std::string();
    }
    static std::string SlotText(int32_t slot, int32_t part) { return OwnText(FleetMgr_SlotId(slot, part)); }
    static void OpenFleet() {
        Ui_CloseWindow(Port_Window(PW_PICTURE));
        Ui_CloseWindow(Panel());
        OpenPanel(PW_FLEET);
    }
    static void ActivateOwn(int32_t id) { Ui_SendEvent(Panel(), Own(id), UIEV_ACTIVATED); }
    static void ReleaseOwn(int32_t id) { Ui_SendEvent(Panel(), Own(id), UIEV_RELEASED); }
    // One activation of a slot's arrow, released at once (a single click).
    static void Tap(int32_t slot, int32_t part) {
        ActivateOwn(FleetMgr_SlotId(slot, part));
        ReleaseOwn(FleetMgr_SlotId(slot, part));
    }

    static UiElement* CategoryRow(int32_t category) {
        UiElement* list = Own(FP_LIST);
        // The category rows are children of the list's UIID_LIST container and use their category
        // as their id. A missing level gives nullptr.
        UiElement* container = list ? Ui_FindElement(list->firstChild, list->childCount, UIID_LIST, false) : nullptr;
        return container ? Ui_FindElement(container->firstChild, container->childCount, category, false) : nullptr;
    }
    static bool Expanded(int32_t category) {
        const UiElement* row = CategoryRow(category);
        // An open category is marked by EF_AUTO_HEIGHT on its row.
        return row && (row->flags & EF_AUTO_HEIGHT);
    }
    // A click at the middle of a list row, as the mouse gives it.
    static void ClickAt(UiElement* row) {
        ASSERT_NE(row, nullptr);
        Ui_ScrollToElement(row);
        PointAt(row);
        ActivateOwn(FP_LIST);
    }
    // The mouse over a row, where the list's scroll puts it.
    static void PointAt(const UiElement* row) {
        ClipRect rect;
        ASSERT_TRUE(Ui_ElementRect(row, &rect));
        const UiElement* bar = Ui_ListBar(Ui_ListOf(row->parent));
        // The list's scroll offset is subtracted from the row's top, and 2 is added to land just
        // inside the row where the list shows it.
        const int32_t scrolled = bar ? bar->control[SCROLL_FIRST] : 0;
        gMouseX = (rect.left + rect.right) / 2;
        gMouseY = rect.top - scrolled + 2;
    }
    static void ToggleCategory(int32_t category) { ClickAt(CategoryRow(category)); }
    static void ExpandCategory(int32_t category) {
        if (!Expanded(category)) ToggleCategory(category);
    }
    // Selects the item row (opening its category first); with Ctrl held the others stay.
    static void ClickItem(int32_t category, size_t index, bool ctrl = false) {
        ExpandCategory(category);
        ASSERT_LT(index, FleetMgr_Cells(category).size());
        // Ctrl is held only for this click, so later clicks act as plain ones.
        gHeldKeys = ctrl ? uint64_t{HELD_CTRL} : uint64_t{0};
        ClickAt(FleetMgr_Cells(category)[index].row);
        gHeldKeys = 0;
    }
    static bool Selected(int32_t category, size_t index) {
        const auto& cells = FleetMgr_Cells(category);
        // Both the cell's flag and the row's EF_STATE2 must agree for an item to count as
        // selected.
        return index < cells.size() && cells[index].selected && (cells[index].row->flags & EF_STATE2);
    }
    static std::string QuantityOf(int32_t category, size_t index) {
        const auto& cells = FleetMgr_Cells(category);
        // "?" marks an index out of range or a row with no child to read.
        if (index >= cells.size() || !cells[index].row->firstChild) return "?";
        return std::string(Ui_ElementText(cells[index].row->firstChild));
    }
    static uint32_t HeaderFont(int32_t category) {
        const UiElement* row = CategoryRow(category);
        // The header font is the font field of the category row's first child; 0 means there is no
        // row or no child.
        return row && row->firstChild ? (row->firstChild->flags & EF_FONT) >> kElementFontShift : 0;
    }

    // A bare ship of the fleet: no men, no stores.
    ShipObject* AddEmptyShip(uint32_t shipClass) {
        ShipObject* ship = AddShip(shipClass);
        // All sailors and officers are removed, then the load is recounted so that it matches an
        // empty ship.
        Ship_RemoveSailors(ship, ship->sailors);
        ship->officers = 0;
        Ship_RecomputeLoad(ship);
        return ship;
    }
    static WorldObject* MakePerson(uint8_t kind, const char* name, uint8_t secondKind = 0) {
        WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
        // Returns nullptr when the object cannot be created.
        if (!object) return nullptr;
        LandUnit* unit = Land_AsUnit(object);
        unit->kind = kind;
        unit->secondKind = secondKind;
        // At most sizeof name - 1 bytes are copied, so a longer name is cut short.
        std::strncpy(unit->name, name, sizeof unit->name - 1);
        object->side = kSidePlayer;
        return object;
    }
    static WorldObject* MakeMissionPerson(const char* name) {
        WorldObject* object = Obj_Create(OBJ_MISSION_PERSON);
        if (!object) return nullptr;
        // At most 33 bytes of the name are copied.
        std::strncpy(reinterpret_cast<MissionPerson*>(object)->name, name, 33);
        return object;
    }
    static WorldObject* QuayPerson(uint8_t kind, const char* name, uint8_t secondKind = 0) {
        WorldObject* person = MakePerson(kind, name, secondKind);
        Spoils_AddPerson(gDockPool, person);
        return person;
    }
    static WorldObject* OfficerAboard(ShipObject* ship, const char* name) {
        WorldObject* person = MakePerson(kUnitPirateOfficer, name);
        Ship_AddPerson(ship, person);
        // The captain is chosen after the officer is aboard, so he is one of the candidates.
        Ship_ChooseCaptain(ship);
        return person;
    }
    // The ship's load equals a fresh recount.
    static bool LoadIsRecount(ShipObject* ship) {
        const int32_t load = ship->load;
        Ship_RecomputeLoad(ship);
        const bool same = ship->load == load;
        // The stored load is put back, so the check leaves the ship as it found it.
        ship->load = load;
        return same;
    }
};
