// The quay's questions on setting sail: men or goods left ashore ("DockWarning") and ships too
// short of sailors to leave ("ShipsInDock").
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/sound_loops.h"
#include "engine/core/flags.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/port_texts.h"
#include "runtime/screen_table.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/map_panel.h"
#include "seamap/map_state.h"
#include "seamap/map_windows.h"
#include "ships/quay_room.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

namespace {
// Element ids inside the DockWarning and ShipsInDock windows.
enum QuayId : int32_t { QUAY_TEXT = 0, QUAY_EMBARK = 1, QUAY_ABANDON = 2, QUAY_FLEET_SCREEN = 3 };
enum DockId : int32_t { DOCK_TEXT = 0, DOCK_LEAVE = 1, DOCK_FLEET_SCREEN = 2 };

void OpenDockWarning(UiWindow* window) {
    Snd_StopAllLoops();
    // The fleet's room for the quay decides both the message and whether Embark can be pressed.
    const bool fits = FleetCanTakeQuay(Map_PlayerFleet());
    Map_SetRawText(window, QUAY_TEXT, Port_Text(fits ? PORT_TEXT_QUAY_LEFT_BEHIND : PORT_TEXT_QUAY_TOO_MUCH));
    Map_SetRawText(window, QUAY_EMBARK, Port_Text(PORT_TEXT_EMBARK));
    Map_SetRawText(window, QUAY_ABANDON, Port_Text(PORT_TEXT_ABANDON));
    Map_SetRawText(window, QUAY_FLEET_SCREEN, Port_Text(PORT_TEXT_OPEN_FLEET_SCREEN));
    UiElement* embark = Ui_FindWindowElement(window, QUAY_EMBARK);
    if (!embark) return;
    if (fits) {
        // The remap flag is set together with the disabled state and cleared when Embark is
        // enabled again.
        embark->flags &= ~static_cast<uint32_t>(EF_REMAP);
        Ui_EnableElement(embark);
    } else {
        embark->flags |= EF_REMAP;
        Ui_DisableElement(embark);
    }
}

// The men left on the quay cost the crew's goodwill: a tenth of them off the provisions bonus.
void EmptyQuay() {
    // Officers are clamped at zero and the sum is taken in 64 bits. For example, 25 men take 2
    // points off the standing adjustment, and 9 men take none.
    const uint64_t men = static_cast<uint64_t>(std::max(0, gDockPool.officers)) + gDockPool.troops + gDockPool.gunners +
                         gDockPool.sailors;
    gCampaign.standingAdjustment -= static_cast<int32_t>(men / 10);
    Spoils_Reset(gDockPool, 0);
}

void OpenFleetScreen() {
    // Flag set for the port screen; the beach flag is cleared and the panel's handler restored
    // before the fade, since this screen is being left.
    gCourseFlags |= COURSE_OPEN_FLEET_WINDOW;
    Flags_Clear(FLAG_AT_BEACH);
    Map_RestorePanelHandler();
    Map_FadeToScreen(Screen_InitRoutine(SCREEN_PORT));
}

void ReleaseDockWarning(UiWindow* window, int32_t id) {
    Map_Click(4);
    switch (id) {
        case QUAY_EMBARK:
            // Nothing is shared out when the pool is empty or there is no flagship, but the pool
            // is emptied and charged either way.
            if (Spoils_CountAll(gDockPool) != 0) {
                if (ShipObject* flagship = Map_Flagship()) gMapActions.embarkQuay(flagship);
            }
            EmptyQuay();
            // Recomputed only on embarking, since only that changes the fleet's crew.
            Map_ComputeGaugeScales();
            Map_CancelLookout();
            Ui_CloseWindow(window);
            return;
        case QUAY_ABANDON:
            EmptyQuay();
            Map_CancelLookout();
            Ui_CloseWindow(window);
            return;
        case QUAY_FLEET_SCREEN: return OpenFleetScreen();
        default: return;
    }
}

void OpenShipsInDock(UiWindow* window) {
    // The panel stops taking clicks while this window is open. Leaving, or opening the fleet
    // screen, restores the panel's handler.
    Map_RemovePanelHandler();
    Snd_StopAllLoops();
    gDockStranded = 0;
    // Counts every short ship, flagship included. The count is kept for LeaveStrandedShips.
    for (ShipObject* ship : Map_PlayerFleet()) gDockStranded += Map_IsShortOfCrew(ship) ? 1 : 0;
    const std::string text = std::string(Port_Text(PORT_TEXT_YOU_HAVE)) + " " + std::to_string(gDockStranded) + " " +
                             Port_Text(PORT_TEXT_SHIPS_CANNOT_SAIL);
    Map_SetRawText(window, DOCK_TEXT, text);
    Map_SetRawText(window, DOCK_LEAVE, Port_Text(PORT_TEXT_LEAVE));
    Map_SetRawText(window, DOCK_FLEET_SCREEN, Port_Text(PORT_TEXT_OPEN_FLEET_SCREEN));
    // The no-crew clip plays only when at least one ship is short.
    if (gDockStranded > 0) gMapActions.clip("gfx/ad/qm/qnocrew.smk");
}

// The ships short of crew stay behind; the flagship never does: it sails undermanned.
void LeaveStrandedShips() {
    // Nothing to do when the last count was zero; otherwise the count is cleared before ships go.
    if (gDockStranded == 0) return;
    gDockStranded = 0;
    std::vector<ShipObject*> stranded;
    const ShipObject* flagship = Map_Flagship();
    for (ShipObject* ship : Map_PlayerFleet())
        if (ship != flagship && Map_IsShortOfCrew(ship)) stranded.push_back(ship);
    // Ships are gathered first and destroyed afterwards, so the fleet list is not walked while its
    // ships are destroyed.
    for (ShipObject* ship : stranded) Obj_Destroy(Ship_Object(ship));
}

void ReleaseShipsInDock(UiWindow* window, int32_t id) {
    Map_Click(4);
    if (id == DOCK_FLEET_SCREEN) return OpenFleetScreen();
    if (id != DOCK_LEAVE) return;
    LeaveStrandedShips();
    // Sets the DockWarning window's handler back before the panel is given control again.
    if (gMapWindows.dockWarning) gMapWindows.dockWarning->handler = Map_DockWarningHandler;
    Map_RestorePanelHandler();
    Ui_CloseWindow(window);
    // Resuming the route comes last, after the window is closed.
    Map_CancelLookout();
}
}  // namespace

// Returns 1 for the open and release events it handles, and 0 otherwise. A release with no element
// is still consumed.
int Map_DockWarningHandler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: OpenDockWarning(event->window); return 1;
        case UIEV_RELEASED:
            if (event->element) ReleaseDockWarning(event->window, event->element->id);
            return 1;
        default: return 0;
    }
}

int Map_ShipsInDockHandler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: OpenShipsInDock(event->window); return 1;
        case UIEV_RELEASED:
            if (event->element) ReleaseShipsInDock(event->window, event->element->id);
            return 1;
        default: return 0;
    }
}
