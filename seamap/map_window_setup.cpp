/*
 * Builds the sea map's windows from one layout: first the panel, which becomes gPanelWindow and
 * the screen's root window, then eight named windows, each stored through its slot in gMapWindows.
 * Every window that was created then gets the event bits its handler acts on, and the town list
 * also receives keys.
 */
#include "seamap/map_window_setup.h"

#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "seamap/map_panel.h"
#include "seamap/map_state.h"
#include "seamap/map_windows.h"
#include "ships/leaving_confirm.h"

namespace {
constexpr uint32_t kMapEvents =
    UIEV_OPENED | UIEV_CLOSE_REQUEST | UIEV_ACTIVATED | UIEV_RELEASED | UIEV_RIGHT_PRESS | UIEV_ELEMENT_ENTER;
}  // namespace

void Map_CreateWindows(std::span<const uint8_t> layout, SpriteBank* bank) {
    // Every slot starts empty before the layout fills it.
    gMapWindows = {};
    gPanelWindow = Ui_CreateWindowFromLayout(layout, "MainBackDrop", Map_PanelHandler, bank, &gPanelWindow);
    gScreenRootWindow = gPanelWindow;
    struct Made {
        const char* name;
        UiHandler handler;
        UiWindow** slot;
    };
    const Made windows[] = {
        {"FindTown", Map_FindTownHandler, &gMapWindows.findTown},
        {"TownInfo", Map_TownInfoHandler, &gMapWindows.townInfo},
        {"TownName", Map_TownNameHandler, &gMapWindows.townName},
        {"OnArrival", Map_ArrivalHandler, &gMapWindows.arrival},
        {"OnArrival2", Map_Arrival2Handler, &gMapWindows.arrival2},
        {"DockWarning", Map_DockWarningHandler, &gMapWindows.dockWarning},
        {"ShipsInDock", Map_ShipsInDockHandler, &gMapWindows.shipsInDock},
        {"LeavingConfirm", Battle_LeavingConfirmHandler, &gMapWindows.leavingConfirm},
    };
    // A window the layout lacks comes back null, and the null check in the loop below skips it.
    for (const Made& made : windows)
        *made.slot = Ui_CreateWindowFromLayout(layout, made.name, made.handler, bank, made.slot);
    // The handlers hear every event they act on, whatever mask the layout gives.
    for (UiWindow* window :
         {gPanelWindow, gMapWindows.findTown, gMapWindows.townInfo, gMapWindows.townName, gMapWindows.arrival,
          gMapWindows.arrival2, gMapWindows.dockWarning, gMapWindows.shipsInDock, gMapWindows.leavingConfirm})
        if (window) window->flags |= kMapEvents;
    // Only the town list takes keys; its handler answers them with 1 and does nothing with them.
    if (gMapWindows.findTown) gMapWindows.findTown->flags |= UIEV_KEY;
}
