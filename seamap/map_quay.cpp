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
enum QuayId : int32_t { QUAY_TEXT = 0, QUAY_EMBARK = 1, QUAY_ABANDON = 2, QUAY_FLEET_SCREEN = 3 };
enum DockId : int32_t { DOCK_TEXT = 0, DOCK_LEAVE = 1, DOCK_FLEET_SCREEN = 2 };

constexpr const char* kTooMuch =
    "Il y a trop d'hommes et/ou marchandises sur le quai. Votre flotte ne peut tout embarquer. Que "
    "souhaitez-vous faire ?";
constexpr const char* kLeftBehind =
    "Vous avez abandonné des hommes et/ou des marchandises sur le quai. Si vous quittez le port, ils "
    "seront perdus. Il vous faut ouvrir l'écran Flotte pour les charger à bord de vos vaisseaux. Que "
    "souhaitez-vous faire ?";

void OpenDockWarning(UiWindow* window) {
    Snd_StopAllLoops();
    const bool fits = FleetCanTakeQuay(Map_PlayerFleet());
    Map_SetText(window, QUAY_TEXT, fits ? kLeftBehind : kTooMuch);
    Map_SetText(window, QUAY_EMBARK, "Embarquer");
    Map_SetText(window, QUAY_ABANDON, "Les abandonner");
    Map_SetText(window, QUAY_FLEET_SCREEN, "Ouvrir l'écran Flotte");
    UiElement* embark = Ui_FindWindowElement(window, QUAY_EMBARK);
    if (!embark) return;
    if (fits) {
        embark->flags &= ~static_cast<uint32_t>(EF_REMAP);
        Ui_EnableElement(embark);
    } else {
        embark->flags |= EF_REMAP;
        Ui_DisableElement(embark);
    }
}

// The men left on the quay cost the crew's goodwill: a tenth of them off the provisions bonus.
void EmptyQuay() {
    const uint64_t men = static_cast<uint64_t>(std::max(0, gDockPool.officers)) + gDockPool.troops + gDockPool.gunners +
                         gDockPool.sailors;
    gCampaign.standingAdjustment -= static_cast<int32_t>(men / 10);
    Spoils_Reset(gDockPool, 0);
}

void OpenFleetScreen() {
    gCourseFlags |= COURSE_OPEN_FLEET_WINDOW;
    Flags_Clear(FLAG_AT_BEACH);
    Map_RestorePanelHandler();
    Map_FadeToScreen(Screen_InitRoutine(SCREEN_PORT));
}

void ReleaseDockWarning(UiWindow* window, int32_t id) {
    Map_Click(4);
    switch (id) {
        case QUAY_EMBARK:
            if (Spoils_CountAll(gDockPool) != 0) {
                if (ShipObject* flagship = Map_Flagship()) gMapActions.embarkQuay(flagship);
            }
            EmptyQuay();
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
    Map_RemovePanelHandler();
    Snd_StopAllLoops();
    gDockStranded = 0;
    for (ShipObject* ship : Map_PlayerFleet()) gDockStranded += Map_IsShortOfCrew(ship) ? 1 : 0;
    const std::string text =
        "Vous avez " + std::to_string(gDockStranded) + " navire(s) au port qui ne peut(peuvent) appareiller.";
    Map_SetText(window, DOCK_TEXT, text.c_str());
    Map_SetText(window, DOCK_LEAVE, "Laisser");
    Map_SetText(window, DOCK_FLEET_SCREEN, "Ouvrir l'écran Flotte");
    if (gDockStranded > 0) gMapActions.clip("gfx/ad/qm/qnocrew.smk");
}

// The ships short of crew stay behind; the flagship never does: it sails undermanned.
void LeaveStrandedShips() {
    if (gDockStranded == 0) return;
    gDockStranded = 0;
    std::vector<ShipObject*> stranded;
    const ShipObject* flagship = Map_Flagship();
    for (ShipObject* ship : Map_PlayerFleet())
        if (ship != flagship && Map_IsShortOfCrew(ship)) stranded.push_back(ship);
    for (ShipObject* ship : stranded) Obj_Destroy(Ship_Object(ship));
}

void ReleaseShipsInDock(UiWindow* window, int32_t id) {
    Map_Click(4);
    if (id == DOCK_FLEET_SCREEN) return OpenFleetScreen();
    if (id != DOCK_LEAVE) return;
    LeaveStrandedShips();
    if (gMapWindows.dockWarning) gMapWindows.dockWarning->handler = Map_DockWarningHandler;
    Map_RestorePanelHandler();
    Ui_CloseWindow(window);
    Map_CancelLookout();
}
}  // namespace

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
