// "RowingBoatDeploy" on a window built here with every element of the twelve rows, the kind
// buttons, what stays aboard and the officers list; the ship is a player's ship in open water.
#include "battle/rowing_boat_deploy.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/battle_dialogs.h"
#include "battle/battle_windows.h"
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/gfx/mouse_state.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_lists.h"
#include "frontend/logbook_names.h"
#include "runtime/clock.h"
#include "runtime/land_records.h"
#include "runtime/object_ref.h"
#include "runtime/screen_state.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "ships/people_aboard.h"
#include "ships/ship_boats.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
// Centre of the ship in world units; the launch test also works the boat's expected position out
// from these two values.
constexpr int32_t kShipX = 4'000'000;
constexpr int32_t kShipY = 3'000'000;
// Height of every frame in the bank; the officers test expects a list row to be this plus four, so
// 16 pixels.
constexpr int32_t kOfficerRowHeight = 12;

// Value the terrain hook hands back. It is a plain static because the hook is a lambda with no
// captures. A launched boat is expected to record 13, and the failed-launch test switches it to
// 255 and 3.
uint8_t sTerrainClass = 13;

// Builds a battle root window with its view element and a deploy window that runs the real
// handler, then drives that window with hand-made events.
class RowingBoatDeployTest : public GuiFixture {
protected:
    RowingBoatDeployTest() {
        // Objects left by an earlier test are destroyed first, so ship chains and boat counts
        // start empty.
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
        Rand_Seed(1);
        sTerrainClass = 13;
        gRuntimeHooks.terrainClassAt = [](int32_t, int32_t) { return sTerrainClass; };
        gRuntimeHooks.shortenName = Logbook_ShortenName;
        // The bank is loaded before any window exists, so the rows' icons and officer entries can
        // find their frames when the dialog fills them.
        gBattleScreenBank = Bank();
        root_ = RootWindow();
        gScreenRootWindow = root_;
        window_ = DeployWindow();
        // Puts this window in the deploy slot, so code that reaches the dialog through
        // gBattleWindows finds this one.
        gBattleWindows[BW_ROWING_BOAT_DEPLOY] = window_;
    }
    ~RowingBoatDeployTest() override {
        // The windows go before the globals that point at them are cleared. Objects, loads and the
        // command target are then reset, so nothing reaches the next test.
        Ui_DestroyWindow(window_);
        Ui_DestroyWindow(root_);
        gScreenRootWindow = nullptr;
        gBattleScreenBank = nullptr;
        gRuntimeHooks.terrainClassAt = nullptr;
        gRuntimeHooks.shortenName = nullptr;
        gCommandTarget = {};
        gRowingBoatLoads = {};
        Obj_DestroyAll();
        gSceneMode = 0;
    }

    // Entry 2 holds the officer rows' frames 13 and 14, entry 21 the boat icons 4 and 5.
    static SpriteBank* Bank() {
        std::vector<SpriteEntryImage> entries(22);
        for (size_t e = 0; e < entries.size(); ++e) {
            entries[e].name = "e" + std::to_string(e);
            // Entry 2 gets 15 frames and entry 21 gets six, so frames 13, 14 and 5 are valid
            // indices. Every other entry gets one frame.
            const size_t frames = e == 2 ? 15 : e == 21 ? 6 : 1;
            for (size_t f = 0; f < frames; ++f) {
                // Each frame is 8 pixels wide and kOfficerRowHeight high, filled with value 7.
                std::vector<uint8_t> pixels(8 * kOfficerRowHeight, 7);
                entries[e].rleFrames.push_back(
                    {8, kOfficerRowHeight, Sprite_EncodeRle(pixels, 8, kOfficerRowHeight, 0)});
            }
        }
        // Written to a file and read back through the loader, which takes a path.
        File_Write("data/boats.spb", Sprite_WriteBank01(entries));
        return Sprite_LoadBank("data/boats.spb", true);
    }

    // 100x100 root holding the battle view element. Its no-op draw function is what the officers
    // test expects back on the view after the dialog closes.
    static UiWindow* RootWindow() {
        WindowTemplate tmpl = MakeTemplate(0, {0, 0, 99, 99}, 100, 100);
        UiWindow* window = Ui_CreateWindow(&tmpl, nullptr);
        UiElement* view = Ui_NewChild(Ui_FindWindowElement(window, UIID_CLIENT));
        view->id = kBattleViewElement;
        Ui_InstallDrawFn(view, [](UiElement*, const ClipRect*, const ClipRect*) {});
        return window;
    }

    static UiWindow* DeployWindow() {
        WindowTemplate tmpl = MakeTemplate(0, {100, 50, 699, 549}, 600, 500);
        // The production handler, so every Send runs the dialog's own logic.
        tmpl.handler = Battle_RowingBoatDeployHandler;
        UiWindow* window = Ui_CreateWindow(&tmpl, nullptr);
        UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
        // 198 cancels and 199 launches when released, as the tests send them.
        std::vector<int32_t> ids{198, 199};
        // Row r owns ids 10r+1 to 10r+9, so row 1 is 11..19. Part 2 loads, 3 unloads, 6 and 7 are
        // texts, 8 is the boat icon and 9 the boat's name.
        for (int32_t row = 0; row < 12; ++row)
            for (int32_t part = 1; part <= 9; ++part) ids.push_back(10 * row + part);
        // Skipping ids ending in 9 leaves 200..208 as the kind buttons, kind k at 199+k. It also
        // leaves 220..228 as the counts still aboard, 219+k for kind k: 221 sailors, 227
        // munitions, 228 officers.
        for (int32_t id = 200; id <= 228; ++id)
            if (id % 10 != 9) ids.push_back(id);
        for (const int32_t id : ids) {
            UiElement* element = Ui_NewChild(client);
            element->id = id;
            // A 4x4 rect at the origin. Only the officers list below needs a real place, because
            // it is picked by mouse position.
            element->rect = {0, 0, 3, 3};
        }
        UiElement* list = Ui_NewChild(client);
        list->id = 230;
        // A real rectangle, so PickOfficerRow can put the mouse inside one of its rows.
        list->rect = {300, 100, 499, 399};
        // Opened once here. Open() reopens it after cancel or launch has closed it.
        Ui_OpenWindow(window, PLACE_UNCHANGED);
        return window;
    }

    ShipObject* Ship(uint32_t shipClass, uint32_t boats) {
        ShipObject* ship = Ship_Create(shipClass, kSidePlayer);
        ship->header.x = kShipX;
        ship->header.y = kShipY;
        ship->header.side = kSidePlayer;
        for (uint32_t i = 0; i < boats; ++i) Ship_AddBoat(ship);
        // Makes this ship the command target, which the dialog is opened on in each test.
        gCommandTarget = Obj_MakeRef(Ship_Object(ship));
        return ship;
    }
    // Defaults to a pirate officer; the officers test passes kUnitPirateCaptain for the one it
    // makes captain.
    static WorldObject* Officer(ShipObject* ship, const char* name, uint8_t kind = kUnitPirateOfficer) {
        WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
        LandUnit* unit = Land_AsUnit(object);
        unit->kind = kind;
        // snprintf cuts a long name to the field and always ends it with a terminator.
        std::snprintf(unit->name, sizeof unit->name, "%s", name);
        object->side = ship->header.side;
        // The side is copied from the ship before the person is added, so the officer belongs to
        // the ship's side.
        Ship_AddPerson(ship, object);
        return object;
    }

    // Delivers one event straight to the window's handler and returns its result. Id 0 sends no
    // element, as UIEV_OPENED needs.
    int Send(int32_t code, int32_t id) {
        UiEvent event;
        event.code = code;
        event.window = window_;
        event.element = id ? Ui_FindWindowElement(window_, id) : nullptr;
        return window_->handler(&event);
    }
    void Open() {
        // Cancel and launch close the window, so loops reopen it before the opened event refills
        // the rows.
        if (!(window_->flags & WF_OPEN)) Ui_OpenWindow(window_, PLACE_UNCHANGED);
        Send(UIEV_OPENED, 0);
    }
    // Kind k is button 199+k, so Kind(2) presses 201 and Kind(9) presses 208.
    void Kind(int32_t kind) { Send(UIEV_ACTIVATED, 199 + kind); }
    void Load(int32_t row, int times = 1) {
        // Each press of part 2 moves one step of the current kind into that row's boat.
        for (int i = 0; i < times; ++i) Send(UIEV_ACTIVATED, 10 * row + 2);
    }
    void Unload(int32_t row) { Send(UIEV_ACTIVATED, 10 * row + 3); }
    std::string Text(int32_t id) const { return std::string(Ui_ElementText(Ui_FindWindowElement(window_, id))); }
    // Frame of the row's icon (part 8): 4 for an empty boat, 5 for a manned one, in the icon test.
    uint16_t Icon(int32_t row) const { return Ui_FindWindowElement(window_, 10 * row + 8)->images[0].sprite.frame; }
    UiElement* Element(int32_t id) const { return Ui_FindWindowElement(window_, id); }
    std::vector<UiElement*> OfficerRows() const {
        std::vector<UiElement*> rows;
        // The list holds one container whose children are the rows. The walk stops at childCount
        // or at a null next, whichever comes first.
        UiElement* container = Element(230)->firstChild;
        UiElement* row = container ? container->firstChild : nullptr;
        for (int32_t i = 0; row && i < container->childCount; ++i, row = row->next) rows.push_back(row);
        return rows;
    }
    // Clicks the officers list where its row lies.
    void PickOfficerRow(UiElement* row) {
        ClipRect rect;
        ASSERT_TRUE(Ui_ElementRect(row, &rect));
        // Two pixels inside the row's top-left corner, so an activation of the list lands on that
        // row.
        gMouseX = rect.left + 2;
        gMouseY = rect.top + 2;
        Send(UIEV_ACTIVATED, 230);
    }
    // Walks the ship type chain. The launch test calls it once exactly one rowing boat exists.
    static ShipObject* FirstRowingBoat() {
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType)
            if (Ship_IsRowingBoat(Ship_From(o))) return Ship_From(o);
        return nullptr;
    }
    static int32_t RowingBoats() {
        int32_t n = 0;
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType)
            if (Ship_IsRowingBoat(Ship_From(o))) ++n;
        return n;
    }

    UiWindow* root_ = nullptr;
    UiWindow* window_ = nullptr;
};

TEST_F(RowingBoatDeployTest, AGalleonOfSixtySailorsLetsTheBoatsTakeFortySix) {
    ShipObject* ship = Ship(CLASS_GALLEON, 2);
    // Tops sailors up to exactly 60, whatever the galleon's class starts with.
    Ship_AddSailors(ship, 60 - ship->sailors);
    Open();
    Kind(2);
    // Forty presses put 40 sailors in boat 0. Boat 1 then takes only 6 of its 10 presses, so 46
    // leave and 60 - 46 = 14 stay aboard, the figure shown at 221.
    Load(0, 40);
    Load(1, 10);
    EXPECT_EQ(gRowingBoatLoads[0].sailors, 40);
    EXPECT_EQ(gRowingBoatLoads[1].sailors, 6);
    // The load is kept as weight: 6 men times manWeight.
    EXPECT_EQ(gRowingBoatLoads[1].load, 6 * gTuning.manWeight);
    EXPECT_EQ(Text(221), "14");
    EXPECT_EQ(Text(17), "6");
    EXPECT_EQ(Text(16), "MARINS");
}

// A step of one ton only while the boats together leave more than a ton aboard; a boat's ton
// shows as 1.1, what stays aboard without the twentieth.
TEST_F(RowingBoatDeployTest, MunitionsGoByTheTonAndAlwaysLeaveOneAboard) {
    struct Case {
        int32_t munitions, loaded;
        const char* boat;
        const char* aboard;
    };
    // Case 3072: two presses on row 0 move 1024 each, leaving 1024, and row 1's press would leave
    // no more than that, so it moves nothing. Case 2048: a first step would already leave only
    // 1024, so no boat gets any.
    for (const Case c : {Case{3072, 2048, "1.1", "0.5"}, Case{2048, 0, "0.0", "1.0"}}) {
        ShipObject* ship = Ship(CLASS_BRIG, 2);
        ship->munitions = 0;
        Ship_AddMunitions(ship, c.munitions);
        Open();
        Kind(8);
        Load(0, 2);
        Load(1);
        EXPECT_EQ(gRowingBoatLoads[0].munitions + gRowingBoatLoads[1].munitions, c.loaded) << c.munitions;
        EXPECT_EQ(gRowingBoatLoads[0].munitions, c.loaded) << c.munitions;
        EXPECT_EQ(Text(7), c.boat) << c.munitions;
        EXPECT_EQ(Text(227), c.aboard) << c.munitions;
        // Cancel closes the dialog, so the next case starts from Open with a fresh ship.
        Send(UIEV_RELEASED, 198);
    }
}

TEST_F(RowingBoatDeployTest, TheIconShowsAMannedBoatAtTheMinimumCrewOfTheThreeKinds) {
    ShipObject* ship = Ship(CLASS_GALLEON, 1);
    Ship_AddTroops(ship, 10);
    Ship_AddGunners(ship, 10);
    Open();
    EXPECT_EQ(Icon(0), 4);
    // No Kind call: three presses of the kind selected when the dialog opens.
    Load(0, 3);
    Kind(3);
    Load(0);
    EXPECT_EQ(Icon(0), 4);
    // The fifth person across the kinds turns the icon to the manned frame 5.
    Load(0);
    EXPECT_EQ(Icon(0), 5);
    Kind(1);
    // Unloading one of kind 1 leaves four, back under the minimum and frame 4.
    Unload(0);
    EXPECT_EQ(Icon(0), 4);
}

TEST_F(RowingBoatDeployTest, APistolCountStopsAt255) {
    ShipObject* ship = Ship(CLASS_GALLEON, 1);
    Ship_AddPistols(ship, 1000);
    Open();
    Kind(6);
    // 300 presses with 1000 pistols aboard stop at 255, and the weight follows as 255 times
    // pistolWeight.
    Load(0, 300);
    EXPECT_EQ(gRowingBoatLoads[0].pistols, 255);
    EXPECT_EQ(gRowingBoatLoads[0].load, 255 * gTuning.pistolWeight);
    EXPECT_EQ(Text(7), "255");
}

// The first boats of the chain fill the rows from the last in use up; rows past the count hide.
TEST_F(RowingBoatDeployTest, BoatsBeyondTwelveGetNoRow) {
    for (const uint32_t boats : {14u, 3u}) {
        ShipObject* ship = Ship(CLASS_FRIGATE, boats);
        std::vector<std::string> chain;
        for (BoatRecord* b = ship->boats; b; b = b->next) chain.emplace_back(b->name.data());
        Open();
        // 14 boats give 12 rows; 3 boats give 3.
        const int32_t rows = boats > 12 ? 12 : static_cast<int32_t>(boats);
        EXPECT_EQ(gRowingBoatCount, rows);
        for (int32_t row = 0; row < rows; ++row) {
            // Row r shows chain position rows-1-r: with 3 boats, row 0 shows the third boat and
            // row 2 the first.
            const size_t position = static_cast<size_t>(rows - 1 - row);
            EXPECT_EQ(gRowingBoatLoads[static_cast<size_t>(row)].boatNumber, position) << boats;
            EXPECT_EQ(Text(10 * row + 9), chain[position]) << boats;
        }
        // 10*rows-1 is the last part of the last row in use, e.g. 29 for 3 rows. 10*rows+1 is the
        // first part of the first unused row, 31.
        EXPECT_EQ(Element(10 * rows - 1)->flags & EF_HIDDEN, 0u) << boats;
        if (rows < 12) {
            EXPECT_TRUE(Element(10 * rows + 1)->flags & EF_HIDDEN);
        }
        Send(UIEV_RELEASED, 198);
    }
}

TEST_F(RowingBoatDeployTest, TheBoatGoesAQuarterTurnAndOneStepOffTheHeadingAtTheHullRadius) {
    ShipObject* ship = Ship(CLASS_GALLEON, 2);
    ship->header.heading = 10;
    std::snprintf(ship->name.data(), ship->name.size(), "Fortune");
    Ship_AddTroops(ship, 8);
    // With two boats, row 0 holds position 1, the second and last of the chain.
    const std::string boatName = ship->boats->next->name.data();  // the last boat fills row 0
    Open();
    // No Kind call: the five loaded here are expected to be troops, taken from the 8 aboard.
    Load(0, 5);
    Send(UIEV_RELEASED, 199);
    ASSERT_EQ(RowingBoats(), 1);
    ShipObject* boat = FirstRowingBoat();
    // 75 is the heading 10 plus 65, the quarter turn and one step of the test's name, at radius
    // 880. Adding 64 reads the table a quarter turn further on for the y part, which is
    // subtracted.
    const int32_t x = kShipX + ((880 * gSineTable[75]) >> 15);
    const int32_t y = kShipY - ((880 * gSineTable[75 + 64]) >> 15);
    EXPECT_EQ(boat->header.x, x);
    EXPECT_EQ(boat->header.y, y);
    // The boat faces back toward the ship's centre.
    EXPECT_EQ(boat->header.heading, Math_HeadingTo(x, y, kShipX, kShipY));
    EXPECT_EQ(boat->header.terrainCode, 13);
    EXPECT_EQ(std::string(boat->name.data()), "Fortune " + boatName);
    EXPECT_EQ(boat->troops, 5);
    EXPECT_EQ(ship->troops, 3);
    EXPECT_EQ(ship->boatCount, 1u);
    // The boat left aboard is the chain's first, named "II".
    EXPECT_EQ(std::string(ship->boats->name.data()), "II");
    EXPECT_FALSE(window_->flags & WF_OPEN);
    EXPECT_EQ(gSceneMode, 3);
}

// Off the map is no water: with nothing but land and the map's edge round the ship, the launch
// gives up and the ship gets back its men, stores, officer and boat.
TEST_F(RowingBoatDeployTest, AFailedLaunchPutsEverythingBack) {
    // 255 stands for off the map and 3 for land; in both cases the ship finds no water to launch
    // into.
    for (const uint8_t terrain : {uint8_t{255}, uint8_t{3}}) {
        sTerrainClass = terrain;
        ShipObject* ship = Ship(CLASS_SLOOP, 1);
        Ship_AddSailors(ship, 20);
        Ship_AddMuskets(ship, 4);
        WorldObject* officer = Officer(ship, "Anne Bonny");
        const int32_t sailors = ship->sailors;
        const int32_t load = ship->load;
        Open();
        Kind(2);
        // Six sailors (kind 2), then four muskets (kind 4), then the officer (kind 9) by picking
        // row 0 and pressing load.
        Load(0, 6);
        Kind(4);
        Load(0, 4);
        Kind(9);
        PickOfficerRow(OfficerRows().at(0));
        Load(0);
        EXPECT_EQ(gRowingBoatLoads[0].officerCount, 1);
        Send(UIEV_RELEASED, 199);
        EXPECT_EQ(RowingBoats(), 0) << int{terrain};
        EXPECT_EQ(ship->sailors, sailors) << int{terrain};
        EXPECT_EQ(ship->muskets, 4) << int{terrain};
        EXPECT_EQ(ship->boatCount, 1u) << int{terrain};
        EXPECT_EQ(Ship_OfPerson(officer), ship) << int{terrain};
        // The ship's load comes back exactly to what it was before anything was loaded.
        EXPECT_EQ(ship->load, load) << int{terrain};
        // Clears the ship and officer so the second terrain starts with a fresh sloop.
        Obj_DestroyAll();
    }
}

// Officers leave the ship for a load and come back whenever the load does not sail: on cancel,
// when the logbook is opened over the dialog, and for a crew below the minimum.
TEST_F(RowingBoatDeployTest, OfficersComeBackAboardUnlessTheirBoatSails) {
    // Four ways the dialog can close; only LAUNCH lets the boat sail.
    enum Way { CANCEL, LOGBOOK, SHORT_CREW, LAUNCH };
    for (const Way way : {CANCEL, LOGBOOK, SHORT_CREW, LAUNCH}) {
        ShipObject* ship = Ship(CLASS_GALLEON, 1);
        Ship_AddTroops(ship, 10);
        WorldObject* captain = Officer(ship, "Edward Teach", kUnitPirateCaptain);
        Ship_MakeCaptain(captain);
        Officer(ship, "Jean Baptiste Morgan");
        const int32_t officers = ship->officers;
        Open();
        // Two officers are aboard, but the captain is left out of the list.
        ASSERT_EQ(OfficerRows().size(), 1u) << "the captain is not offered";
        // The aboard count for officers excludes the captain as well.
        EXPECT_EQ(Text(228), std::to_string(officers - 1));
        Kind(1);
        // SHORT_CREW loads four troops, one short of the five that turn the icon to manned in the
        // icon test.
        Load(0, way == SHORT_CREW ? 4 : 5);
        Kind(9);
        UiElement* row = OfficerRows().at(0);
        EXPECT_EQ(std::string(Ui_ElementText(row)), "J. Morgan");
        // Row height is the frame height plus 4: 12 + 4 = 16.
        EXPECT_EQ(row->value, kOfficerRowHeight + 4);
        PickOfficerRow(row);
        EXPECT_TRUE(row->flags & EF_STATE2);
        // With kind 9 and a picked row, the press moves that officer. The list empties, the ship's
        // count drops by one, and the boat shows the shortened name.
        Load(0);
        EXPECT_TRUE(OfficerRows().empty());
        EXPECT_EQ(ship->officers, officers - 1);
        EXPECT_EQ(Text(7), "J. Morgan");
        EXPECT_EQ(Text(228), std::to_string(officers - 2));
        if (way == CANCEL) Send(UIEV_RELEASED, 198);
        // The logbook path calls the cancel function directly instead of sending an event.
        if (way == LOGBOOK) Battle_CancelRowingBoatDeploy();
        if (way == SHORT_CREW || way == LAUNCH) Send(UIEV_RELEASED, 199);
        EXPECT_FALSE(window_->flags & WF_OPEN) << way;
        EXPECT_EQ(ship->officers, way == LAUNCH ? officers - 1 : officers) << way;
        EXPECT_EQ(RowingBoats(), way == LAUNCH ? 1 : 0) << way;
        // Whichever way the dialog closes, the battle view's first image is its draw function
        // again.
        EXPECT_EQ(Ui_FindWindowElement(root_, kBattleViewElement)->kinds[0], IMG_DRAW_FN) << way;
        Obj_DestroyAll();
    }
}

}  // namespace
