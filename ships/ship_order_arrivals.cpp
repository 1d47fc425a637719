/*
 * Handles the closing orders of a player route. Each one receives the ship's world object.
 * Entering port and arriving at a town both reset the dock spoils pool. They also replace the
 * current behaviour node's routine, so later updates run a standing or holding order instead.
 * Arriving on the map acts only on the sea map inside the arrival window. Windows are opened by
 * name through Ship_OpenScreenWindow, which searches the UI ring under its lock.
 */
#include "ships/ship_order_arrivals.h"

#include <cstring>

#include "engine/core/locks.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "ships/fleet_totals.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/shipyard_stock.h"
#include "ships/spoils_pool.h"

namespace {
// Only destination towns below this index get shipyard stock generated on arrival.
constexpr uint8_t kArrivalCaribbeanTowns = 80;

void FadeToPort() {
    // The port screen's init routine is stored before the fade starts.
    gNextScreenInit = Screen_InitRoutine(SCREEN_PORT);
    Screen_FadeToBlack();
}
}  // namespace

int Order_EnterPort(WorldObject* object) {
    gCampaign.currentTown = gRouteLandingPlace;
    Flags_Set(FLAG_AT_BEACH);
    FadeToPort();
    Spoils_Reset(gDockPool, 0);
    // The routine is swapped so the next update of this node runs Order_StandBy rather than
    // entering port again.
    object->root.current->routine = Order_StandBy;
    return -3;
}

int Order_ArriveOnMap(WorldObject*) {
    // Outside the arrival window, or on any other screen, this order does nothing and returns 0
    // every tick.
    if ((gCourseFlags & COURSE_ARRIVAL_WINDOW) && gScreenId.load() == SCREEN_SEA_MAP) {
        gCourseFlags |= COURSE_ARRIVED;
        gSceneMode = 0;
        Ship_OpenScreenWindow("OnArrival2", PLACE_SCREEN_CENTRE);
        Spoils_Reset(gDockPool, 0);
    }
    return 0;
}

int Order_ArriveAtTown(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    Fleet_SetInPort(ship);
    gCampaign.currentTown = ship->destinationTown;
    Spoils_Reset(gDockPool, 0);
    if (ship->destinationTown < kArrivalCaribbeanTowns) Yard_GenerateTownStock(ship->destinationTown);
    // The sea map plays an advisor clip and opens the arrival window at its layout position. The
    // sailing screen opens it centred, and battle fades straight to port.
    switch (gScreenId.load()) {
        case SCREEN_SEA_MAP:
            Advisor_RequestClip("gfx/ad/cnk/cnahoy2.smk", false, false, nullptr, 0);
            Ship_OpenScreenWindow("OnArrival", PLACE_LAYOUT);
            gSceneMode = 0;
            break;
        case SCREEN_SAILING: Ship_OpenScreenWindow("OnArrival", PLACE_SCREEN_CENTRE); break;
        case SCREEN_BATTLE: FadeToPort(); break;
        default: break;
    }
    object->root.current->routine = Order_HoldInPort;
    return 0;
}

void Ship_OpenScreenWindow(const char* name, int placement) {
    LockGuard lock(gUiLock);
    UiWindow* window = gUiWindowRing;
    // The walk stops after gUiWindowCount links or at a null link, opens the first window whose
    // name matches, and does nothing when none match.
    for (int32_t i = 0; window && i < gUiWindowCount; ++i, window = window->next) {
        if (std::strcmp(window->name, name) == 0) {
            Ui_OpenWindow(window, placement);
            return;
        }
    }
}
