// The fleet panel's ship information windows on the demo layout: the contents list, the captain
// chosen by a click on an officer's row, the new flagship marked when a window closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "engine/gfx/mouse_state.h"
#include "engine/ui/ui_lists.h"
#include "port/fleet_panel.h"
#include "port/fleet_panels.h"
#include "port/port_panels.h"
#include "runtime/land_records.h"
#include "runtime/mission.h"
#include "ships/people_aboard.h"
#include "ships/ship_contents_list.h"
#include "ships/unit_kinds.h"
#include "tests/port/port_fixture.h"

namespace {
// Layout id of the list element whose first child holds the category rows; Category, CategoryIds
// and ClickRow all reach the rows through it.
constexpr int32_t kShipInfoList = 20000;
// Layout id of the flagship button; the tests read its EF_DISABLED and EF_STATE2 flags and send it
// UIEV_ACTIVATED.
constexpr int32_t kShipInfoFlagship = 11111;

class ShipInfoTest : public PortTest {
protected:
    // Every test starts with a one-ship panel holding the fixture's flagship, so slot 0 shows it;
    // tests that need more ships replace the list themselves.
    ShipInfoTest() { gFleetPanel.ships = {flagship}; }
    // Resets the gFleetPanel fields that the windows write (ship list, chosen flagship back to -1,
    // current ship back to 0), because gFleetPanel is global and would otherwise carry into the
    // next test.
    ~ShipInfoTest() override {
        gFleetPanel.ships.clear();
        gFleetPanel.newFlagship = -1;
        gFleetPanel.currentShip = 0;
    }

    // Ship info windows are consecutive window ids counted from PW_SHIP_INFO_FIRST, and the slot
    // matches the index into gFleetPanel.ships: opening slot 2 leaves currentShip at 2.
    static PortWindowId Slot(int32_t slot) { return static_cast<PortWindowId>(PW_SHIP_INFO_FIRST + slot); }
    // The window is built when it opens, so its rows reflect the ship as it stands now; change the
    // ship before calling this.
    static UiWindow* Open(int32_t slot) {
        UiWindow* window = Port_Window(Slot(slot));
        Ui_OpenWindow(window, PLACE_LAYOUT);
        return window;
    }
    // Creates a land unit, copies the name with snprintf (cut to the unit's buffer), sets its side
    // (the player's by default) and adds it to the ship's people; a secondKind of kRolePrisoner
    // makes it a prisoner.
    static WorldObject* Person(ShipObject* ship, uint8_t kind, uint8_t secondKind, const char* name,
                               uint8_t side = kSidePlayer) {
        WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
        LandUnit* person = Land_AsUnit(object);
        person->kind = kind;
        person->secondKind = secondKind;
        std::snprintf(person->name, sizeof person->name, "%s", name);
        object->side = side;
        Ship_AddPerson(ship, object);
        return object;
    }
    static UiElement* Category(UiWindow* window, int32_t id) {
        // The list's first child is the container, and the categories are the container's
        // children.
        UiElement* container = Ui_FindLayoutElement(window, kShipInfoList)->firstChild;
        UiElement* row = container->firstChild;
        // Walks exactly childCount siblings through next rather than stopping on null; callers
        // dereference the result, so a missing category ends the test in a crash, not a failed
        // expectation.
        for (int32_t i = 0; i < container->childCount; ++i, row = row->next)
            if (row->id == id) return row;
        return nullptr;
    }
    static std::vector<std::string> Rows(UiElement* category) {
        std::vector<std::string> rows;
        UiElement* row = category->firstChild;
        for (int32_t i = 0; i < category->childCount; ++i, row = row->next)
            if (row->flags & EF_LIST_ROW) rows.emplace_back(Ui_ElementText(row));
        return rows;
    }
    static std::vector<int32_t> CategoryIds(UiWindow* window) {
        std::vector<int32_t> ids;
        UiElement* container = Ui_FindLayoutElement(window, kShipInfoList)->firstChild;
        UiElement* row = container->firstChild;
        // The ids come back in display order, which is what the category-order expectation
        // compares.
        for (int32_t i = 0; i < container->childCount; ++i, row = row->next) ids.push_back(row->id);
        return ids;
    }
    // A click of the list with the mouse in the middle of the row.
    static void ClickRow(UiWindow* window, UiElement* row) {
        ClipRect rect;
        // An ASSERT inside a void helper only leaves the helper; the calling test carries on after
        // a failure.
        ASSERT_TRUE(Ui_ElementRect(row, &rect));
        gMouseX = (rect.left + rect.right) / 2;
        // The x is the row's centre and the y is two pixels below its top, so the point falls on
        // the row's first line even when a category's children extend below it.
        gMouseY = rect.top + 2;
        // The event goes to the list element, not to the row, so the list must work out the
        // clicked row from gMouseX and gMouseY.
        Ui_SendEvent(window, Ui_FindLayoutElement(window, kShipInfoList), UIEV_ACTIVATED);
    }
    static UiElement* RowNamed(UiElement* category, std::string_view name) {
        UiElement* row = category->firstChild;
        for (int32_t i = 0; i < category->childCount; ++i, row = row->next)
            if (Ui_ElementText(row) == name) return row;
        return nullptr;
    }
    static bool Marked(const UiElement* officerRow) {
        // An officer row is marked when its first child's first image kind is IMG_SPRITE; a row
        // with no child counts as unmarked.
        return officerRow->firstChild && officerRow->firstChild->kinds[0] == IMG_SPRITE;
    }
    static std::string Title(UiWindow* window) {
        return std::string(Ui_ElementText(Ui_FindWindowElement(window, UIID_TITLE)));
    }
};

TEST_F(ShipInfoTest, ListsTheShipsContentsWithPrisonersUnderTheirOwnRow) {
    flagship->pesos = 1234;
    flagship->boatCount = 2;
    flagship->guns = 12;
    // 3 * 1024 = 3072 munition units, which the arms category shows as 1.50 tons, so that display
    // divides by 2048.
    flagship->munitions = 3 * 1024;
    Person(flagship, kUnitPirateOfficer, 0, "Jean Dupont");
    Person(flagship, kUnitPassenger, 0, "Marie Curie");
    // The secondKind kRolePrisoner puts this person under the prisoners, and the next person shows
    // that this also holds for an officer's kind.
    Person(flagship, 3, kRolePrisoner, "Don Pedro");
    Person(flagship, kUnitPirateOfficer, kRolePrisoner, "Captif Officier");
    // Created as a mission person, its name written through the MissionPerson layout and attached
    // to the flagship's header, so it lists under SC_OBJECTS.
    WorldObject* item = Obj_Create(OBJ_MISSION_PERSON);
    std::snprintf(reinterpret_cast<MissionPerson*>(item)->name, 34, "%s", "Lettre du roi");
    Obj_AttachToCarrier(item, &flagship->header);
    UiWindow* window = Open(0);
    // The display order is not numeric: category 8 sits between 4 and 5.
    EXPECT_EQ(CategoryIds(window), (std::vector<int32_t>{1, 2, 3, 4, 8, 5, 6, 7, 9}));
    EXPECT_EQ(Rows(Category(window, SC_OFFICERS)), std::vector<std::string>{"Jean Dupont"})
        << "a held officer is no officer of the ship";
    EXPECT_EQ(Rows(Category(window, SC_OBJECTS)), std::vector<std::string>{"Lettre du roi"});
    EXPECT_EQ(Rows(Category(window, SC_PASSENGERS)), std::vector<std::string>{"Marie Curie"});
    EXPECT_EQ(Rows(Category(window, SC_PRISONERS)), (std::vector<std::string>{"Captif Officier", "Don Pedro"}))
        << "in the chain's order, the newest first";
    UiElement* arms = Category(window, SC_ARMS);
    // The arms category's first row carries the gun count in its first child; the row reached
    // through firstChild->prev carries the munitions.
    EXPECT_EQ(Ui_ElementText(arms->firstChild->firstChild), "12");
    EXPECT_EQ(Ui_ElementText(arms->firstChild->prev->firstChild), "1.50") << "munitions in tons";
    EXPECT_EQ(Ui_ElementText(Category(window, SC_LOOT)->firstChild->firstChild), "1234");
    EXPECT_EQ(Ui_ElementText(Category(window, SC_BOATS)->firstChild->firstChild), "2");
    // The cargo rows exist even though this test put no goods aboard.
    EXPECT_EQ(Rows(Category(window, SC_CARGO)).front(), "Rations");
}

TEST_F(ShipInfoTest, AShipThatCannotSailSaysSoAndNamesWhatItLacks) {
    // One row per case: the sailor count, whether an officer is aboard, and whether the title
    // should name the ship (it can sail) or show the cannot-sail message.
    struct Case {
        int32_t sailors;
        bool officer;
        bool sails;
    };
    // The minimum crew is read from the tuning table for the brig, so the cases follow the tuning:
    // exactly the minimum, one short, and the minimum with no officer.
    const int32_t minimum = gTuning.crewTable[CLASS_BRIG][1];
    for (const Case c : {Case{minimum, true, true}, Case{minimum - 1, true, false}, Case{minimum, false, false}}) {
        // Each case rebuilds the world; flagship is set to null before AddShip so no pointer to a
        // destroyed object survives, and the player flagship and the panel list are pointed at the
        // new ship.
        Obj_DestroyAll();
        flagship = nullptr;
        flagship = AddShip(CLASS_BRIG);
        gPlayerFlagship = &flagship->header;
        gFleetPanel.ships = {flagship};
        std::snprintf(flagship->name.data(), flagship->name.size(), "%s", "Belle Poule");
        // The officer count starts at zero, so whether an officer is aboard depends only on the
        // Person call below.
        flagship->officers = 0;
        if (c.officer) Person(flagship, kUnitPirateOfficer, 0, "Jean Dupont");
        flagship->sailors = c.sailors;
        UiWindow* window = Open(0);
        EXPECT_EQ(Title(window), c.sails ? "Belle Poule" : " ne peut appareiller.") << c.sailors << c.officer;
        // The sailors row always shows the minimum, whether it is met or not; only the officers
        // title gains "(Min: 1)", and only when no officer is aboard.
        EXPECT_EQ(Rows(Category(window, SC_CREW)).back(), "Marins (Min: " + std::to_string(minimum) + ")");
        EXPECT_EQ(Ui_ElementText(Category(window, SC_OFFICERS)), c.officer ? "Officiers" : "Officiers (Min: 1)");
        // Closed so that the next case's Open builds the window again from the rebuilt ship.
        Ui_CloseWindow(window);
    }
}

TEST_F(ShipInfoTest, ClickingAnOfficerMakesHimCaptainAndATitleOnlyFolds) {
    WorldObject* first = Person(flagship, kUnitPirateOfficer, 0, "Jean Dupont");
    WorldObject* second = Person(flagship, kKindSoldierOfficer, 0, "Louis Morel");
    // The captain is chosen before the window opens, so the first row is built with the marker.
    Ship_MakeCaptain(first);
    UiWindow* window = Open(0);
    UiElement* officers = Category(window, SC_OFFICERS);
    ASSERT_EQ(Rows(officers).size(), 2u);
    UiElement* firstRow = RowNamed(officers, "Jean Dupont");
    UiElement* secondRow = RowNamed(officers, "Louis Morel");
    EXPECT_TRUE(Marked(firstRow));
    EXPECT_FALSE(Marked(secondRow));

    UiElement* cargo = Category(window, SC_CARGO);
    // A click on a category title toggles its EF_AUTO_HEIGHT (fold and unfold) and leaves
    // PF_CAPTAIN where it was.
    ClickRow(window, cargo);
    EXPECT_FALSE(cargo->flags & EF_AUTO_HEIGHT) << "the cargo folds";
    EXPECT_TRUE(first->flags & PF_CAPTAIN) << "a title changes no captain";

    // The same row pointers are checked after the click, so a captain change updates the markers
    // in place without a rebuild.
    ClickRow(window, secondRow);
    EXPECT_TRUE(second->flags & PF_CAPTAIN);
    EXPECT_FALSE(first->flags & PF_CAPTAIN);
    EXPECT_FALSE(Marked(firstRow));
    EXPECT_TRUE(Marked(secondRow));
    ClickRow(window, cargo);
    EXPECT_TRUE(cargo->flags & EF_AUTO_HEIGHT) << "and unfolds";
}

TEST_F(ShipInfoTest, TheLastFlagshipChosenIsMarkedOnThePanelWhenAWindowCloses) {
    ShipObject* second = AddShip(CLASS_SLOOP);
    ShipObject* third = AddShip(CLASS_SLOOP);
    gFleetPanel.ships = {flagship, second, third};
    // Twelve children are added to the fleet panel with ids 25001 to 25012, one per ship slot;
    // after the close only the one at the index of the new flagship (2) stays visible.
    for (int32_t slot = 0; slot < 12; ++slot) Ui_NewChildById(gPortFleetPanel, 0)->id = 25001 + slot;
    UiWindow* one = Open(1);
    UiWindow* two = Open(2);
    // The window opened last sets currentShip.
    EXPECT_EQ(gFleetPanel.currentShip, 2);
    EXPECT_FALSE(Flag(Slot(1), kShipInfoFlagship, EF_DISABLED));
    EXPECT_FALSE(Flag(Slot(1), kShipInfoFlagship, EF_STATE2)) << "not the fleet's leader";
    // Both windows' buttons are pressed; the later press (slot 2) overwrites the earlier one in
    // newFlagship, and only that window's button takes EF_STATE2.
    Ui_SendEvent(one, Ui_FindLayoutElement(one, kShipInfoFlagship), UIEV_ACTIVATED);
    Ui_SendEvent(two, Ui_FindLayoutElement(two, kShipInfoFlagship), UIEV_ACTIVATED);
    EXPECT_EQ(gFleetPanel.newFlagship, 2);
    EXPECT_TRUE(Flag(Slot(2), kShipInfoFlagship, EF_STATE2));
    // Closing window one, not the window that chose the flagship, is enough to mark the panel.
    Ui_SendEvent(one, nullptr, UIEV_CLOSE_REQUEST);
    EXPECT_FALSE(IsOpen(Slot(1)));
    for (int32_t slot = 0; slot < 12; ++slot) EXPECT_EQ(Flag(PW_FLEET, 25001 + slot, EF_HIDDEN), slot != 2) << slot;
    EXPECT_TRUE(flagship->header.flags & OF_FLEET_LEADER) << "the fleet changes leader only when the panel closes";
}

TEST_F(ShipInfoTest, AFleetOfOneCannotChooseAnotherFlagship) {
    UiWindow* window = Open(0);
    EXPECT_TRUE(Flag(Slot(0), kShipInfoFlagship, EF_DISABLED));
    // With a single ship the button is disabled but still carries its label.
    EXPECT_EQ(Text(Slot(0), kShipInfoFlagship), "Vaisseau amiral");
    Ui_SendEvent(window, nullptr, UIEV_CLOSE_REQUEST);
    // No choice was made, so newFlagship keeps the -1 the fixture resets it to.
    EXPECT_EQ(gFleetPanel.newFlagship, -1);
}

TEST_F(ShipInfoTest, HostileRecordsOpenEveryWindowWithoutHarm) {
    for (int32_t n = 0; n < 12; ++n) AddShip(CLASS_SLOOP);
    gFleetPanel.ships.clear();
    // Twelve sloops plus the fixture's ship; only the first twelve fleet ships fill the panel, one
    // per window slot.
    for (ShipObject* ship : Port_FleetShips()) {
        if (gFleetPanel.ships.size() < 12) gFleetPanel.ships.push_back(ship);
    }
    // Each slot gets a value outside the normal range: class 9, the largest int32 load, NaN and
    // 1e30 cargo, a person of kind 200 with secondKind 99 plus an officer of side 2, and a name
    // filled with 'x' with no terminator.
    gFleetPanel.ships[1]->shipClass = 9;
    gFleetPanel.ships[2]->load = 0x7fffffff;
    gFleetPanel.ships[3]->cargo[0] = std::numeric_limits<float>::quiet_NaN();
    gFleetPanel.ships[3]->cargo[1] = 1e30f;
    Person(gFleetPanel.ships[4], 200, 99, "Etrange");
    Person(gFleetPanel.ships[4], kUnitPirateOfficer, 0, "Autre Camp", 2);
    std::fill(gFleetPanel.ships[5]->name.begin(), gFleetPanel.ships[5]->name.end(), 'x');
    for (int32_t slot = 0; slot < 12; ++slot) {
        UiWindow* window = Open(slot);
        ASSERT_TRUE(window->flags & WF_OPEN) << slot;
        // Clicks on the officers category even where it has no officer rows, so every window's
        // click path runs as well.
        ClickRow(window, Category(window, SC_OFFICERS));
    }
    EXPECT_EQ(Rows(Category(Port_Window(Slot(4)), SC_OFFICERS)).size(), 0u) << "an officer of another side";
    // The unterminated name gives a 64-character title, so the title read stops at a bound and not
    // at a terminator.
    EXPECT_EQ(Title(Port_Window(Slot(5))).size(), 64u);
    // Drawing every open window runs the rendering over all these values.
    Ui_DrawAllWindows();
}
}  // namespace
