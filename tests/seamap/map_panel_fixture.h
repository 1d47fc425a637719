/*
 * Sets up each sea-map panel test from one known state. The constructor clears objects, tuning,
 * campaign, flags, filters and towns, installs recorders as the map's actions and makes a brig
 * flagship. It then builds the windows from the demo layout and opens the panel. Recorded orders
 * and clips land in two function-local vectors that tests read afterwards. Small static helpers
 * find panel elements by id to read their flags or text and to send them events. The destructor
 * puts the default actions back and destroys the windows before clearing the globals that point
 * into them.
 */
#pragma once
// The sea map's windows made from the demo layout over a display without threads, a player fleet
// and recorders in place of the fleet's orders and the advisor's clips.
#include <string>
#include <vector>

#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/port_texts.h"
#include "runtime/render_list.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/map_panel.h"
#include "seamap/map_state.h"
#include "seamap/map_window_setup.h"
#include "seamap/map_windows.h"
#include "ships/fleet_ring.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/map_towns.h"
#include "tools/demo_seamap.h"

// One call the panel made to the fleet's order actions: its kind and up to two numbers, either a
// town id in a or a point's x and y. Defaulted equality lets tests compare whole lists.
struct MapOrder {
    std::string kind;
    int32_t a = 0;
    int32_t b = 0;
    bool operator==(const MapOrder&) const = default;
};

// Function-local statics give the capture-less lambdas in the constructor a place to record into;
// the constructor clears both vectors before each test.
inline std::vector<MapOrder>& MapOrders() {
    static std::vector<MapOrder> orders;
    return orders;
}
inline std::vector<std::string>& MapClips() {
    static std::vector<std::string> clips;
    return clips;
}

class MapPanelTest : public GuiFixture {
protected:
    MapPanelTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        Map_ResetState();
        gMapFilterValues.fill(-1);
        TestTowns_Clear();
        gCampaign = CampaignState{};
        gCampaign.nation = 7;
        gFlags = 0;
        gScreenId = SCREEN_SEA_MAP;
        gSceneMode = 0;
        gNextScreenInit = nullptr;
        gPickedObject = nullptr;
        Spoils_Reset(gDockPool, 0);
        Rand_Seed(1);
        Port_InitTexts();
        MapOrders().clear();
        MapClips().clear();
        // The first entry records clip paths. The other four record orders tagged town, point,
        // port point and embark, with their arguments, instead of acting on the ship.
        gMapActions = {[](const char* path) { MapClips().push_back(path); },
                       [](ShipObject*, uint8_t town) {
                           MapOrders().push_back({"town", town, 0});
                       },
                       [](ShipObject*, int32_t x, int32_t y) {
                           MapOrders().push_back({"point", x, y});
                       },
                       [](ShipObject*, int32_t x, int32_t y) {
                           MapOrders().push_back({"port point", x, y});
                       },
                       [](ShipObject*) {
                           MapOrders().push_back({"embark", 0, 0});
                       }};
        // flagship is still nullptr during this call, so AddShip does not join the first ship to a
        // fleet; every later AddShip does join.
        flagship = AddShip(CLASS_BRIG);
        gPlayerFlagship = Ship_Object(flagship);
        // The windows are built only after the flagship and the globals are in place, and opening
        // the panel window sets the state the first panel test checks.
        Map_CreateWindows(DemoSeamap_Layout(), nullptr);
        Ui_OpenWindow(gPanelWindow, PLACE_LAYOUT);
    }
    ~MapPanelTest() override {
        // Putting back Map_DefaultActions keeps the recorder lambdas from staying in the global
        // table after this fixture ends.
        gMapActions = Map_DefaultActions();
        Ui_DestroyAllWindows();
        // gMapWindows is cleared only after the windows it points to have been destroyed.
        gMapWindows = {};
        Map_ResetState();
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gPickedObject = nullptr;
        gCampaign = CampaignState{};
        gNextScreenInit = nullptr;
        gScreenRootWindow = nullptr;
        Spoils_Reset(gDockPool, 0);
        TestTowns_Clear();
        gFlags = 0;
    }

    // A ship of the player's side with the class's minimum crew, joined to the flagship's fleet.
    ShipObject* AddShip(uint32_t shipClass) {
        ShipObject* ship = Ship_Create(shipClass, kSidePlayer);
        ship->sailors = gTuning.crewTable[shipClass][1];
        // Every ship starts at the same spot, 100,000,000 by 80,000,000 map units, so positions
        // differ only where a test moves them.
        ship->header.x = 100'000'000;
        ship->header.y = 80'000'000;
        if (flagship) Fleet_Join(ship, flagship);
        return ship;
    }

    static UiElement* Element(UiWindow* window, int32_t id) { return Ui_FindWindowElement(window, id); }
    // These helpers return false, or an empty string for Text, when the id is not found in the
    // window, so an absent element reads as unselected, enabled and shown.
    static bool Selected(UiWindow* window, int32_t id) {
        const UiElement* e = Element(window, id);
        // EF_STATE2 is the flag read here as a button being selected.
        return e && (e->flags & EF_STATE2);
    }
    static bool Disabled(UiWindow* window, int32_t id) {
        const UiElement* e = Element(window, id);
        return e && (e->flags & EF_DISABLED);
    }
    static bool Hidden(UiWindow* window, int32_t id) {
        const UiElement* e = Element(window, id);
        return e && (e->flags & EF_HIDDEN);
    }
    static bool IsOpen(const UiWindow* window) { return window && (window->flags & WF_OPEN); }
    static std::string Text(UiWindow* window, int32_t id) {
        const UiElement* e = Element(window, id);
        return e ? std::string(Ui_ElementText(e)) : std::string();
    }
    // Events default to UIEV_ACTIVATED; tests pass UIEV_RIGHT_PRESS or UIEV_RELEASED for the other
    // gestures.
    static void Send(UiWindow* window, int32_t id, int32_t code = UIEV_ACTIVATED) {
        Ui_SendEvent(window, Element(window, id), code);
    }
    static void Panel(int32_t id, int32_t code = UIEV_ACTIVATED) { Send(gPanelWindow, id, code); }

    // Set by the constructor's first AddShip, and used by tests to change the flagship's crew,
    // flags and position.
    ShipObject* flagship = nullptr;
};
