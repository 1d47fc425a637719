#pragma once
// The port screen's windows: one row per window made from "gfx/fp/fp.kxt", in creation order,
// each with its handler and its owner slot. The port's handlers reach one another's windows only
// through these slots; a slot is null while its window does not exist.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/port_kit.h"

struct SpriteBank;
struct UiWindow;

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
// Creates every window of the table from the layout file, in order; a window the layout lacks
// leaves its slot null. Under gUiLock.
void Port_CreateWindows(std::span<const uint8_t> layout, SpriteBank* bank);
// The activity that names a main panel; 0 for a window that is none of them.
int32_t Port_PanelActivity(const UiWindow* panel);
