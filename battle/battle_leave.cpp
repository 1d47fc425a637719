/*
 * Handles the battle screen's way out. Battle_LeaveToMap checks the flagship and the next-screen
 * slot. It then opens the leaving confirmation towards the sailing screen when the lookout hook
 * still reports a computer fleet, and towards the sea map otherwise. The two Go functions set
 * gNextScreenInit before starting the fade to black.
 */
#include "battle/battle_leave.h"

#include "battle/pillage_screen.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "runtime/world_object.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"

namespace {
constexpr int32_t kEngagedReach = 81920;
constexpr int32_t kReasonBackToMap = 6;
constexpr int32_t kReasonBackToSailing = 7;

// A computer fleet the lookout would still report.
bool LookoutReportsFleet() {
    if (!gScreenSeams.lookoutAlert) return false;
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        // Destroyed ships, ships that lead no fleet and the player's own ships are skipped; a
        // single nonzero lookout answer is enough.
        if ((o->flags & OF_DESTROYED) || !(o->flags & OF_FLEET_LEADER) || o->side == kSidePlayer) continue;
        if (gScreenSeams.lookoutAlert(Ship_From(o)) != 0) return true;
    }
    return false;
}
}  // namespace

void Battle_LeaveToMap(int32_t target) {
    WorldObject* object = Camp_LiveFlagship();
    if (target != SCREEN_SEA_MAP || !object || object->type != OBJ_SHIP) return;
    // Any enemy within kEngagedReach of the flagship, or a next screen already chosen, means
    // nothing is asked.
    if (Ship_CountEnemiesNear(Ship_From(object), kEngagedReach) > 0 || gNextScreenInit.load()) return;
    if (LookoutReportsFleet())
        Screen_OpenLeavingConfirm(SCREEN_SAILING, kReasonBackToSailing, 0);
    else
        Screen_OpenLeavingConfirm(SCREEN_SEA_MAP, kReasonBackToMap, 0);
}

void Battle_GoToSeaMap() {
    gNextScreenInit = Screen_InitRoutine(SCREEN_SEA_MAP);
    Screen_FadeToBlack();
}

void Battle_GoToVictoryScreen() {
    gNextScreenInit = Pillage_ScreenInit;
    Screen_FadeToBlack();
}
