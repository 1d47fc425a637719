#pragma once
// The side bar ("SideBar"): the town's indicators, the service items, waiting, the logbook and
// leaving, with the two leaving warnings ("DockMessageBox", "DockMessageBox1").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/port_kit.h"

struct ShipObject;
struct UiEvent;
struct UiWindow;

enum PortSideBarId : int32_t {
    SB_FAME_CAPTION = 1,
    SB_INFAMY_CAPTION = 2,
    SB_LOOT_CAPTION = 3,
    SB_SHIPYARD = 10,
    SB_RECRUIT = 11,
    SB_GOVERNOR = 12,
    SB_FLEET = 13,
    SB_MARKET = 14,
    SB_PLUNDER = 15,
    SB_TREASURE = 16,
    SB_MAP_ALT = 17,
    SB_PICTURE = 18,
    SB_GOVERNOR_NAME = 40,
    SB_SIZE = 41,
    SB_GARRISON = 42,
    SB_IMPORT = 43,
    SB_WEALTH = 44,
    SB_ATTITUDE = 45,
    SB_EXPORT = 46,
    SB_ADVISOR = 47,
    SB_FAME = 101,
    SB_INFAMY = 102,
    SB_GOLD = 103,
    SB_WAIT = 200,
    SB_LEAVE_BATTLE = 400,
    SB_LEAVE_MAP = 401,
    SB_LEAVE_SAILING = 402,
    SB_LOGBOOK = 500,
    SB_FRAMED_TEXT = 6666,
};

int Port_DockWarningHandler(UiEvent* event);
int Port_NoCrewWarningHandler(UiEvent* event);
// Leave at once, unless an advisor clip plays or waits.
void Port_LeaveToSailing();
void Port_LeaveToBattle();
void Port_LeaveToMap();

// The ships of the player's fleet, flagship first.
std::vector<ShipObject*> Port_FleetShips();
// Fewer sailors than the class needs, or no officer aboard.
bool Port_ShipCannotSail(const ShipObject* ship);
// The framed text of "data/towndata/texts/havana.txt": the file's bytes less its last one (the
// place of the end mark) and up to the first NUL; an empty file gives an empty text, a missing
// one none.
std::optional<std::string> Port_ReadFramedText();
// The side bar's refreshed indicators: attitude, wealth, goods and the governor's name.
void Port_RefreshIndicators(UiWindow* sideBar);
