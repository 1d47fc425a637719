#pragma once
// The port screen's windows: one row per window made from "gfx/fp/fp.kxt", in creation order,
// each with its handler and its owner slot. The port's handlers reach one another's windows only
// through these slots; a slot is null while its window does not exist.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct SpriteBank;
struct UiWindow;
using UiHandler = int (*)(struct UiEvent* event);

enum PortWindowId : int32_t {
    PW_SIDE_BAR,
    PW_BUY_SHIP,
    PW_REPAIR_SHIP,
    PW_REPAIRS_PENDING,
    PW_REPAIRS_DONE,
    PW_RECRUIT,
    PW_LEAVING_CONFIRM,
    PW_GOVERNOR,
    PW_GOV_MESSAGE,
    PW_GOV_TONE,
    PW_GOV_THREAT,
    PW_GOV_BRIBE,
    PW_GOV_PRESENT,
    PW_GOV_SHARE_OFFER,
    PW_GOV_GOODS_GIFT,
    PW_GOV_CANNON_GIFT,
    PW_GOV_SHIP_GIFT,
    PW_GOV_DOCUMENT,
    PW_NO_TRADE,
    PW_DOCK_WARNING,
    PW_NO_CREW_WARNING,
    PW_FLEET_FULL,
    PW_MISSION_MESSAGE,
    PW_LETTER_REVOKED,
    PW_TREASURE,
    PW_BURY,
    PW_DIG,
    PW_SELL_MAPS,
    PW_PRIZE_FRONT,
    PW_PRIZE_GOODS,
    PW_PRIZE_SHIPS,
    PW_TRADE_BILL,
    PW_SHIPWRIGHT_BILL,
    PW_CAPTURED_STORY,
    PW_DEAD_STORY,
    PW_FLEET,
    PW_OFFICER_TOOLTIP,
    PW_FLEET_TO_DOCK,
    PW_DOCK_TO_FLEET,
    PW_DESTROY_DOCK,
    PW_CONFIRM_BUY,
    PW_CONFIRM_SELL,
    PW_NOT_REPAIRED,
    PW_SHIP_INFO_FIRST,
    PW_SHIP_INFO_LAST = PW_SHIP_INFO_FIRST + 11,
    PW_MESSAGE_WINDOW,
    PW_TRADE,
    PW_PLUNDER,
    PW_PLUNDER_SURE,
    PW_PLUNDER_NOT,
    PW_MESSAGE_BOX,
    PW_FLEET_MESSAGE,
    PW_PICTURE,
    PW_TIME_SKIP,
    PW_YARD_EMPTY,
    PW_CANNOT_SAIL,
    PW_SHIP_NO_CREW,
    PW_PLUNDER_MESSAGE,
    PW_COUNT,
};
static_assert(PW_COUNT == 68);

// The owner slots of the rows that have no slot of their own elsewhere (see Port_WindowSlot).
extern std::array<UiWindow*, PW_COUNT> gPortWindows;

struct PortWindowRow {
    const char* layoutName;
    UiHandler handler;
    bool closeRequests;  // close requests reach the handler instead of closing the window
};

// The rows in creation order.
std::span<const PortWindowRow, PW_COUNT> Port_WindowRows();
// The owner slot of a row: the side bar is gScreenRootWindow, the fleet panel and the message
// window the slots the victory screen shares, the port picture gPortWindow.
UiWindow** Port_WindowSlot(PortWindowId id);
UiWindow* Port_Window(PortWindowId id);
// Creates every window of the table from the layout file, in order; a window the layout lacks
// leaves its slot null. Under gUiLock.
void Port_CreateWindows(std::span<const uint8_t> layout, SpriteBank* bank);
// The handler a panel window answers with when nothing blocks it.
UiHandler Port_PanelHandler(const UiWindow* panel);
// The activity that names a main panel; 0 for a window that is none of them.
int32_t Port_PanelActivity(const UiWindow* panel);
