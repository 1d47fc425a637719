/*
 * Keeps fleets as rings of ships, linked by nextInFleet and prevInFleet and closed through the
 * leader. The leader holds memberCount and the shared AI state, and every other member points back
 * to it. Joining inserts a ship just before the leader; a leader that leaves with members hands
 * the lead to the first member that is not a rowing boat; making a leader either takes over from
 * the old leader or gathers a loose ring. The player's flagship pointer moves with leadership, and
 * a flagship that leaves as a lone leader ends the career.
 */
#include "ships/fleet_ring.h"

#include "engine/core/flags.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "runtime/clock.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "ships/ai_groups.h"
#include "ships/fleet_type.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/town_fleets.h"

namespace {
constexpr int32_t kCaptureDistance = 81'920;
constexpr uint8_t kRingEndCaptured = 1;
constexpr uint8_t kEndNoShips = 3;

bool IsLeader(const ShipObject* ship) { return ship->header.flags & OF_FLEET_LEADER; }

void MarkPanelForRebuild(const ShipObject* ship) {
    if (ship->header.side == kSidePlayer) Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
}

void UnlinkFromRing(ShipObject* ship) {
    // A ship with either link missing is not spliced out, and its neighbours are left unchanged.
    // The ship's own links are not cleared here.
    if (ship->nextInFleet && ship->prevInFleet) {
        ship->prevInFleet->nextInFleet = ship->nextInFleet;
        ship->nextInFleet->prevInFleet = ship->prevInFleet;
    }
}

void EndCareer() {
    // The routine returns at once when the end screen is already queued or the screen is not the
    // battle screen.
    if (gNextScreenInit.load() == Screen_InitRoutine(SCREEN_END_GAME) || gScreenId.load() != SCREEN_BATTLE) return;
    ShipObject* flagship = Ship_From(gPlayerFlagship);
    // The career ends as captured when an enemy is within kCaptureDistance of the flagship or a
    // landing party is ashore; otherwise it ends for want of ships.
    const bool captured = Ship_CountEnemiesNear(flagship, kCaptureDistance) > 0 || Land_HasLandingParty();
    gEndReason = captured ? kRingEndCaptured : kEndNoShips;
    gScreenSeams.blockBattleWindows();
    gNextScreenInit = Screen_InitRoutine(SCREEN_END_GAME);
    // The fade starts only while input is not suspended.
    if (!Flags_Any(FLAG_INPUT_SUSPENDED)) Screen_StartFade(15);
}

void LeaveRingAsLeader(ShipObject* ship) {
    ShipObject* heir = nullptr;
    ShipObject* member = ship->nextInFleet;
    const int32_t limit = Ai_RingWalkLimit(ship->memberCount);
    // Looks at up to limit - 1 members after the leader and takes the first that is not a rowing
    // boat. If every one is a boat, the next ship inherits.
    for (int32_t i = 1; i < limit && member && member != ship; ++i, member = member->nextInFleet) {
        if (!Ship_IsRowingBoat(member)) {
            heir = member;
            break;
        }
    }
    if (!heir) heir = ship->nextInFleet;
    // The heir takes over the full memberCount, so the decrement below removes the departing ship:
    // a fleet of 4 leaves the heir with 3.
    Fleet_MakeLeader(heir);
    UnlinkFromRing(ship);
    --heir->memberCount;
}

void LeaveAlone(ShipObject* ship) {
    ship->memberCount = 0;
    // This is a leader with no members. When it is the flagship, the career ends; when it is a
    // pirate hunter, its home town's hunter count is lowered.
    if (Ship_Object(ship) == gPlayerFlagship) {
        EndCareer();
    } else if (ship->fleetType == FLEET_PIRATEHUNTER) {
        Town_LowerHunterCount(ship->homeTown);
    }
}

void TakeOverFrom(ShipObject* ship, ShipObject* old) {
    old->header.flags &= ~OF_FLEET_LEADER;
    // From now on the old leader is shown only on the battle screen.
    old->header.screenMask = OBJ_SCREEN_BATTLE;
    ship->memberCount = old->memberCount;
    ship->aiBytes = old->aiBytes;
    ship->aiFlags = old->aiFlags;
    ship->groupWord = old->groupWord;
    ship->fleetCounters = old->fleetCounters;
    ShipObject* member = old;
    const int32_t limit = Ai_RingWalkLimit(ship->memberCount);
    // Walks from the old leader over memberCount ships and points each one, the old leader
    // included, at the new leader.
    for (int32_t i = 0; i < limit && member; ++i, member = member->nextInFleet) {
        if (member != ship) member->leader = ship;
    }
    old->memberCount = 0;
    ship->leader = nullptr;
    // The flagship pointer moves before Fleet_MakeLeader sets the screen mask, so a leader that
    // has just become the flagship also gets the map screen.
    if (Ship_Object(old) == gPlayerFlagship) gPlayerFlagship = Ship_Object(ship);
}

void GatherRing(ShipObject* ship) {
    // No next link, or a link to itself, makes a one-ship ring closed on the ship.
    if (!ship->nextInFleet || ship->nextInFleet == ship) {
        ship->memberCount = 1;
        ship->nextInFleet = ship->prevInFleet = ship;
    } else {
        // A ring from a saved game may never come back to the ship: the walk ends at the ships there are.
        const int32_t limit = Ai_RingWalkLimit(gObjectTypes[OBJ_SHIP].liveCount);
        int32_t count = 1;
        for (ShipObject* member = ship->nextInFleet; member && member != ship && count <= limit;
             member = member->nextInFleet) {
            member->leader = ship;
            ++count;
        }
        // The count includes the ship itself, and each member walked is pointed at it.
        ship->memberCount = count;
    }
    ship->leader = nullptr;
    // A player ship becomes the flagship only when there is none yet.
    if (ship->header.side == kSidePlayer && !gPlayerFlagship) gPlayerFlagship = Ship_Object(ship);
}
}  // namespace

ShipObject* Fleet_LeaderOf(ShipObject* ship) {
    if (!ship) return nullptr;
    return IsLeader(ship) ? ship : ship->leader;
}

void Fleet_Join(ShipObject* ship, ShipObject* other) {
    // Joining a member means joining its leader; a ship that leads, or is loose, is the target
    // itself.
    ShipObject* target = (other && !IsLeader(other) && other->leader) ? other->leader : other;
    // Joining oneself, or the fleet one already follows, does nothing.
    if (!target || target == ship || target == ship->leader) return;
    // Leaving first keeps the ship from sitting in two rings.
    Fleet_Leave(ship);
    // A ship between fleets has no ring to join yet: it becomes a one-ship fleet first.
    if (!IsLeader(target) && !target->leader) Fleet_MakeLeader(target);
    ++target->memberCount;
    Ship_ChangeSide(ship, target->header.side);
    ship->leader = target;
    ship->nextInFleet = target;
    // Splices the ship in just before the leader, at the end of the ring.
    ship->prevInFleet = target->prevInFleet;
    target->prevInFleet->nextInFleet = ship;
    target->prevInFleet = ship;
    ship->speedLimit = kNoSpeedLimit;
    // A rowing boat never keeps the lead over a real ship. The newcomer takes over, with the count
    // that was just raised.
    if (Ship_IsRowingBoat(target) && !Ship_IsRowingBoat(ship)) Fleet_MakeLeader(ship);
    MarkPanelForRebuild(ship);
}

void Fleet_Leave(ShipObject* ship) {
    // There are four cases. A leader with members passes the lead on; a lone leader leaves alone;
    // a member lowers its leader's count; a loose ship is only spliced out.
    if (IsLeader(ship) && ship->memberCount > 1) {
        LeaveRingAsLeader(ship);
    } else if (IsLeader(ship)) {
        LeaveAlone(ship);
    } else if (ship->leader) {
        --ship->leader->memberCount;
        UnlinkFromRing(ship);
    } else {
        UnlinkFromRing(ship);
    }
    // In every case the ship ends with no links, no leader, a zero count and no AI group.
    ship->header.flags &= ~OF_FLEET_LEADER;
    Ai_LeaveGroup(ship);
    ship->nextInFleet = ship->prevInFleet = nullptr;
    ship->leader = nullptr;
    ship->memberCount = 0;
    MarkPanelForRebuild(ship);
}

ShipObject* Fleet_MakeLeader(ShipObject* ship) {
    if (IsLeader(ship)) return ship;
    if (ship->leader) {
        TakeOverFrom(ship, ship->leader);
    } else {
        GatherRing(ship);
    }
    ship->header.flags |= OF_FLEET_LEADER;
    // A flagship leader is also shown on the map screen; other leaders are shown only while
    // sailing and in battle.
    ship->header.screenMask = (Ship_Object(ship) == gPlayerFlagship)
                                  ? (OBJ_SCREEN_MAP | OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE)
                                  : (OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE);
    return ship;
}
