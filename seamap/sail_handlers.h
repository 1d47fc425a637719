#pragma once
// The sailing screen's window handlers and its modal pause.
#include <cstdint>

struct UiEvent;
struct ShipObject;

int Sail_ScreenHandler(UiEvent* event);
int Sail_ArrivalHandler(UiEvent* event);
int Sail_SurrenderHandler(UiEvent* event);
// Enables the screen-change buttons (every 32nd step).
void Sail_UpdateButtons();
// Pause the running screen under a modal window, and run it again.
void Sail_BeginModal();
void Sail_EndModal();

// Element ids of "SailingScreen" the handlers use.
enum SailElementId : int32_t {
    SAIL_FLAG_OTHER_NATION = 9,
    SAIL_FLAG_OTHER_SIGNAL = 10,
    SAIL_FLAG_OWN_NATION = 11,
    SAIL_FLAG_OWN_SIGNAL = 12,
    SAIL_FLAG_STRIP = 13,
    SAIL_ADVISOR = 14,
    SAIL_LOGBOOK = 15,
    SAIL_OWN_SIGNAL_CAPTION = 22,
    SAIL_COLOUR_FIRST = 30,
    SAIL_COLOUR_LAST = 34,
    SAIL_VIEW = 50,
    SAIL_WIND_MARKER = 76,
    SAIL_BATTLE_BUTTON = 82,
    SAIL_PORT_BUTTON = 83,
    SAIL_MAP_BUTTON = 84,
    SAIL_MORE_SAIL = 92,
    SAIL_LESS_SAIL = 93,
    SAIL_DIAL_FIRST = 200,
    SAIL_DIAL_FLEET = 204,
    SAIL_DIAL_COURSE = 205,
    SAIL_DIAL_HEADING = 206,
};

// What the handlers ask of the fleet AI, the routing and the advisor, through routine pointers
// that tests replace with recorders.
struct SailActions {
    void (*clip)(const char* path);
    void (*sendToTown)(ShipObject* flagship, uint8_t town);
    void (*sendToPortPoint)(ShipObject* flagship, int32_t x, int32_t y);
    void (*routeToPoint)(ShipObject* flagship, int32_t x, int32_t y);
    void (*adjustMood)(ShipObject* ship, int32_t deltaA, int32_t deltaB);
    void (*strikeAll)(ShipObject* flagship);
};
extern SailActions gSailActions;
SailActions Sail_DefaultActions();
