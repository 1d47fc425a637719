#pragma once
// The sea map's panel ("MainBackDrop"): filters, lookout, flags, zoom, chart orders, setting sail
// and stopping, the hold buttons; and the small services the map's windows share with it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/ui_element.h"

struct UiEvent;
struct UiWindow;
struct ShipObject;

// Element ids of the panel.
enum MapPanelId : int32_t {
    PANEL_VIEW = 999,
    PANEL_CHART = 1000,
    PANEL_DATE = 1001,
    PANEL_ZOOM_IN = 1002,
    PANEL_ZOOM_OUT = 1003,
    PANEL_CROWS_NEST = 1004,
    PANEL_BATTLE = 1005,
    PANEL_SAFE_PORT = 1006,
    PANEL_FIND_TOWN = 1007,
    PANEL_LEGEND = 1008,
    PANEL_WEATHER = 1009,
    PANEL_TREASURE = 1010,
    PANEL_ADVISOR = 86,
    PANEL_SET_SAIL = 87,
    PANEL_STOP = 88,
    PANEL_LOGBOOK = 2003,
    PANEL_LOOKOUT_FIRST = 3000,
    PANEL_LOOKOUT_LAST = 3005,
    PANEL_FLAG_FIRST = 4000,
    PANEL_GAUGE_FIRST = 90,
    PANEL_GAUGE_LAST = 94,
};

// The sea map's windows, made from the layout when the screen opens; null when it lacks one.
struct MapWindows {
    UiWindow* findTown = nullptr;
    UiWindow* townInfo = nullptr;
    UiWindow* townName = nullptr;
    UiWindow* arrival = nullptr;
    UiWindow* arrival2 = nullptr;
    UiWindow* dockWarning = nullptr;
    UiWindow* shipsInDock = nullptr;
    UiWindow* leavingConfirm = nullptr;
};
extern MapWindows gMapWindows;

// What the panel and the windows ask of the fleet and the advisor, through routine pointers that
// tests replace with recorders.
struct MapActions {
    void (*clip)(const char* path);
    void (*sendToTown)(ShipObject* flagship, uint8_t town);
    void (*routeToPoint)(ShipObject* flagship, int32_t x, int32_t y);
    void (*sendToPortPoint)(ShipObject* flagship, int32_t x, int32_t y);
    // Shares the quay out over the fleet.
    void (*embarkQuay)(ShipObject* flagship);
};
extern MapActions gMapActions;
MapActions Map_DefaultActions();

int Map_PanelHandler(UiEvent* event);
int Map_DragMap(UiEvent* event);
// Puts the fleet back on its route and lets the world run.
void Map_CancelLookout();
// The gauges' full scales from the fleet's crew as it stands.
void Map_ComputeGaugeScales();

// Shared by the panel and the windows.
UiElement* Map_PanelElement(int32_t id);
void Map_EnableLookoutButtons();
// Unselects and disables the lookout buttons.
void Map_DisableLookoutButtons();
// Shows only that lookout button selected and remembers it.
void Map_SelectLookout(int32_t id);
// The player's fleet, flagship first; empty without a flagship.
std::vector<ShipObject*> Map_PlayerFleet();
ShipObject* Map_Flagship();
// Every ship of the fleet goes ashore at the place's landing point (left where it is when the
// place has none), stops, anchors and stands by there.
void Map_LandFleetAt(int32_t place);
bool Map_IsShortOfCrew(const ShipObject* ship);
// Opens the window centred on the screen (nothing for a null window).
void Map_OpenCentred(UiWindow* window);
void Map_CloseWindow(UiWindow* window);
// Writes a player text (UTF-8 source, shown as Windows-1252) into the window's element; a text
// longer than an element's name gets a heap buffer. Nothing for a missing element.
void Map_SetText(UiWindow* window, int32_t id, const char* utf8);
// The same for a text already in Windows-1252 (town names).
void Map_SetRawText(UiWindow* window, int32_t id, const std::string& text);
// Click sound of the interface: 3 for panel elements, 4 for the windows' buttons.
void Map_Click(int32_t group);
