/*
 * Makes a ship strike its colours. Combat_Strike refuses null, already struck or sinking ships,
 * and computer ships that still hold out, then acts by the current screen. While sailing it flags
 * the ship, stops it and plays a clip. In battle it also pushes the struck behaviour, leaves its
 * fleet, takes side 7 and may open the post-battle screen. On every screen past those checks the
 * ship leaves its AI group.
 */
#include "ships/striking.h"

#include "engine/shell/app_shell.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/object_select.h"
#include "runtime/screen_table.h"
#include "runtime/tuning.h"
#include "ships/ai_groups.h"
#include "ships/fleet_ring.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"
#include "ships/unit_popup.h"

namespace {
constexpr uint8_t kSignalStruck = 7;
constexpr uint32_t kAiFlagStruck = 0x10;
constexpr uint8_t kNoSide = 7;
constexpr int32_t kStrikePostBattleReach = 81920;

bool HasMen(const ShipObject* ship) { return ship->sailors + ship->gunners + ship->troops > 0; }

// A computer ship with men aboard holds out until the player's fame passes the threshold.
bool MayStrike(const ShipObject* ship) {
    if (ship->header.side == kSidePlayer || !HasMen(ship)) return true;
    return static_cast<int64_t>(gCampaign.fame) > gTuning.shipStrikeFameThreshold;
}

void PushStop(ShipObject* ship) { Order_Push(ship, kOrderDeleteWhenDone, kBehavNoLimit, Order_Stop, ORDER_STRUCK); }

void StrikeWhenSailing(ShipObject* ship) {
    ship->header.flags |= OF_STRUCK;
    ship->signal = kSignalStruck;
    PushStop(ship);
    const bool player = ship->header.side == kSidePlayer;
    Advisor_RequestClip(player ? "gfx/ad/sm/smsurflag.smk" : "gfx/ad/cnk/cnsurr2.smk", false, false, nullptr, 0);
}

void CountStruck(ShipObject* ship) {
    ShipObject* leader = Fleet_LeaderOf(ship);
    // Counts on the fleet leader, or on the ship itself when it has none.
    ++(leader ? leader : ship)->fleetCounters[1];
}

void OpenPostBattleWhenOver() {
    ShipObject* flagship = Ship_PlayerFlagship();
    // Waits until no enemy lies within kStrikePostBattleReach of the flagship and no landing party
    // is ashore.
    if (!flagship || Ship_CountEnemiesNear(flagship, kStrikePostBattleReach) != 0 || Land_HasLandingParty()) return;
    gScreenSeams.openPostSeaBattle();
}

void StrikeInBattle(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    Behav_Push(object, 0, 1, Order_Struck, ORDER_STRUCK);
    PushStop(ship);
    object->flags |= OF_STRUCK;
    ship->aiFlags |= kAiFlagStruck;
    ship->signal = kSignalStruck;
    Battle_CloseUnitPopup(&ship->popup);
    Obj_RemoveFromSelection(object);
    CountStruck(ship);
    if (object->side == kSidePlayer) {
        // For a player ship, the lost clip plays only when no men remain aboard.
        if (!HasMen(ship)) Advisor_RequestClip("gfx/ad/sm/lost.smk", true, false, nullptr, 0);
    } else {
        Advisor_RequestClip("gfx/ad/cm/msurr1.smk", true, false, nullptr, 0);
    }
    // The ship leaves its fleet before its side changes, then is made a leader and its sprite is
    // chosen again for the new side.
    Fleet_Leave(ship);
    Ship_ChangeSide(ship, kNoSide);
    Fleet_MakeLeader(ship);
    Ship_SelectSprite(ship);
    OpenPostBattleWhenOver();
}
}  // namespace

void Combat_Strike(ShipObject* ship) {
    if (!ship || (ship->header.flags & OF_STRUCK) || ship->header.update == Combat_SinkingMode) return;
    if (!MayStrike(ship)) return;
    switch (gScreenId.load()) {
        case SCREEN_SAILING: StrikeWhenSailing(ship); break;
        case SCREEN_BATTLE: StrikeInBattle(ship); break;
        default: break;
    }
    // Runs on every screen, including those where no strike steps were taken above.
    Ai_LeaveGroup(ship);
}
