#include "seamap/map_lookout.h"

#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/clock.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/map_places.h"
#include "seamap/map_screen.h"
#include "seamap/map_state.h"
#include "ships/combat_seams.h"
#include "ships/fleet_totals.h"
#include "ships/ship_object.h"

namespace {
constexpr int32_t kAlertClipReach = 0;
// The chart's scene mode while the fleet sails.
constexpr int32_t kChartSailing = 1;

// No departure town, or the flagship still close to it: the lookout keeps quiet.
bool NearDepartureTown() {
    const int16_t town = gCampaign.homeTown;
    if (town < 0) return true;
    const WorldObject* flagship = Camp_LiveFlagship();
    int32_t x = 0;
    int32_t y = 0;
    if (!flagship || !Map_PlacePosition(town, &x, &y)) return false;
    return Math_ApproxDistance(flagship->x, flagship->y, x, y) <= kDepartureQuietDistance;
}

int32_t ShipsOfPlayer() {
    WorldObject* flagship = Camp_LiveFlagship();
    return flagship ? Fleet_CountShips(Ship_From(flagship)) : 0;
}

int32_t ReportByMode(ShipObject* leader) {
    const int32_t distance = leader->distanceToPlayer;
    switch (gLookoutMode) {
        case LOOKOUT_10_MILES:
        case LOOKOUT_CRUISING: return distance < gTuning.lookoutDistanceA ? 1 : 0;
        case LOOKOUT_5_MILES: return distance < gTuning.lookoutDistanceB ? 1 : 0;
        case LOOKOUT_STRONGER: return Fleet_CountShips(leader) > ShipsOfPlayer() ? 1 : 0;
        case LOOKOUT_WEAKER: return Fleet_CountShips(leader) < ShipsOfPlayer() ? 1 : 0;
        default: return 0;  // hostile fleets only: step 2 answered them
    }
}
}  // namespace

int32_t Map_TestLookoutAlert(ShipObject* leader) {
    if (!leader || (leader->header.flags & OF_IN_PORT) || gScreenId.load() != SCREEN_SEA_MAP) return 0;
    if (Ai_DecideAttitude(leader)) return 2;
    if ((leader->aiFlags & AI_LOOKOUT_REPORTED) || NearDepartureTown()) return 0;
    return ReportByMode(leader);
}

void Map_LookoutStep(ShipObject* leader) {
    const int32_t alert = Map_TestLookoutAlert(leader);
    if (alert != 1 && alert != 2) return;
    const uint32_t screen = gScreenId.load();
    if (screen == SCREEN_PILLAGE && gNextScreenInit.load() == Screen_InitRoutine(SCREEN_SEA_MAP)) {
        gNextScreenInit = Screen_InitRoutine(SCREEN_SAILING);
        return;
    }
    // One report stops the chart; a second fleet sighted in the same step waits for the answer,
    // as a second question would make the first one's "Non" leave the chart stopped.
    if (screen != SCREEN_SEA_MAP || gSceneMode != kChartSailing) return;
    Advisor_RequestClip("gfx/ad/cnk/cnahoy1.smk", true, false, nullptr, kAlertClipReach);
    if (alert == 1) {
        Screen_OpenLeavingConfirm(2, 3, 1);
        gCommandTarget = Obj_MakeRef(Ship_Object(leader));
        return;
    }
    gScreenStep = Map_StepUntilClipsDone;
    gSceneMode = 0;
    // The chart takes no clicks while the clips play; the waiting step gives its handler back.
    if (gScreenRootWindow) gScreenRootWindow->handler = nullptr;
}

void Map_PauseForDialog() {
    if (gScreenRootWindow) gScreenRootWindow->flags |= WF_NO_HIT;
}

void Map_ResumeFromDialog() {
    if (gScreenRootWindow) gScreenRootWindow->flags &= ~WF_NO_HIT;
    const bool sailing = gSceneMode == 1;
    for (WorldObject* o = gActiveObjects; o; o = o->next == gActiveObjects ? nullptr : o->next) {
        if (o->type != OBJ_SHIP) continue;
        ShipObject* ship = Ship_From(o);
        const int32_t distance = ship->distanceToPlayer;
        if (o->side != kSidePlayer && distance > 0 && distance < kDeclinedReportReach && !Ai_DecideAttitude(ship))
            ship->aiFlags |= AI_LOOKOUT_REPORTED;
        if (sailing) o->flags |= OF_NEW;
    }
}
