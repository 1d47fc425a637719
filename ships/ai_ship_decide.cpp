/*
 * Runs one AI group's decision for one update. The leader boards, heads for a formation point with
 * its broadside, or stands off, and then each member in the group ring either boards or follows
 * the ship ahead. Every ship fires with a shot type chosen from the action kind and the target's
 * troops, sailors and rigging; the shot type changes only when Combat_FireGuns reports a volley. A
 * member far behind can make the ship behind it split off, the leader included, whose next ship
 * then becomes heir. The ships from that heir are walked once more to break off struck ships and
 * some that are close to the player.
 */
#include "ships/ai_ship_decide.h"

#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "runtime/campaign.h"
#include "runtime/object_ref.h"
#include "ships/ai_codes.h"
#include "ships/ai_groups.h"
#include "ships/ai_moves.h"
#include "ships/combat_gunnery.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_ring.h"
#include "ships/ship_object.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"

namespace {
constexpr int32_t kBowZones = 8;
constexpr int32_t kAllZones = 7;
constexpr int32_t kBroadsideZones = 112;
constexpr uint8_t kRound = 0;
constexpr uint8_t kChain = 1;
constexpr uint8_t kGrape = 2;
constexpr uint8_t kDouble = 3;

constexpr int32_t kBoardingReach = 1'500;
constexpr int32_t kGunfightMunitions = 150;
constexpr int32_t kLeaderMunitions = 30;
constexpr int32_t kLeaderTroops = 8;
constexpr int32_t kTargetTroops = 5;
constexpr int32_t kLeaderRigging = 10;
constexpr int32_t kMemberRigging = 30;

constexpr int32_t kCloseBehind = 750;
constexpr int32_t kFarBehind = 2'200;
constexpr int32_t kLeaderInReach = 22'000;
constexpr int32_t kLeaderInSight = 40'000;
constexpr int32_t kBreakUpReach = 500;

// A ship cannot keep up a gunfight without gunners, without guns, or with less than the given
// munitions.
bool CannotFire(const ShipObject* ship, int32_t munitions) {
    return ship->gunners == 0 || ship->guns == 0 || ship->munitions < munitions;
}

bool Struck(const ShipObject* ship) { return ship->header.flags & OF_STRUCK; }

int32_t Distance(const ShipObject* a, const ShipObject* b) {
    return Math_ApproxDistance(a->header.x, a->header.y, b->header.x, b->header.y);
}

// The shot type is set only after a volley was fired, so that type is used for the next load.
void FireThenLoad(ShipObject* ship, int32_t zones, uint8_t shot) {
    if (Combat_FireGuns(Ship_Object(ship), nullptr, zones, 0, 0)) Ship_SetShotType(ship, shot);
}

// Lifts the speed limit and pushes a boarding order at the base depth aimed at the target; if the
// order cannot be pushed the ship stays at anchor.
void Board(ShipObject* ship, ShipObject* target) {
    ship->speedLimit = kNoSpeedLimit;
    BehaviourNode* node = Order_Push(ship, kOrderDeleteWhenDone, ship->header.root.baseDepth, Order_Board, ORDER_BOARD);
    if (!node) return;
    node->target = Obj_MakeRef(Ship_Object(target));
    node->flags |= BEHAV_DATA_IS_OBJECT;
    Ship_LeaveAnchor(ship);
}

// Boarding comes first for every kind, and a rowing-boat leader goes to board whatever the kind.
// Kinds 2 to 4 take a formation point at the group speed, and kinds 0 and 1 stand off.
void LeaderMoves(ShipObject* leader, ShipObject* target, int32_t kind, int32_t groupSpeed) {
    if (Ship_IsRowingBoat(leader)) {
        Board(leader, target);
        FireThenLoad(leader, kBowZones, kGrape);
    } else if (Ai_WantsToBoard(leader, target)) {
        Board(leader, target);
        // A target with more than 5 troops gets grape from the bow, or round shot for kinds 2 and
        // up; a weaker one gets chain from all zones.
        if (target->troops > kTargetTroops) {
            FireThenLoad(leader, kBowZones, kind <= 1 ? kGrape : kRound);
        } else {
            FireThenLoad(leader, kAllZones, kChain);
        }
    } else if (kind > 1) {
        MathPoint p = Ai_PickFormationPoint(leader, target);
        leader->speedLimit = groupSpeed;
        Ai_AvoidWindEye(leader, p);
        Ai_AvoidCrowding(leader, p);
        Ai_ClearOfLand(leader, p);
        FireThenLoad(leader, kBroadsideZones, kRound);
        Order_PushGoTo(leader, p.x, p.y, kOrderDeleteWhenDone, leader->header.root.baseDepth, ORDER_PLAIN, true);
    } else {
        leader->speedLimit = kNoSpeedLimit;
        Ai_StandOff(leader, target);
        // Chain shot is used while the target has sailors and rigging above 10; otherwise the
        // leader fires a double broadside.
        if (target->sailors > 0 && target->riggingCondition > kLeaderRigging) {
            FireThenLoad(leader, kAllZones, kChain);
        } else {
            FireThenLoad(leader, kBroadsideZones, kDouble);
        }
    }
    Ai_ConsiderSelfDestruct(leader, target);
}

// The walk's state: the group's leader (the heir when the leader left) and the ships still to
// visit.
struct MemberWalk {
    ShipObject* leader;
    int32_t remaining;
};

// A member far behind the ship ahead: the ship behind it leaves, unless that is the leader
// still within reach.
void FallenBehind(ShipObject* ship, MemberWalk& walk) {
    ShipObject* next = ship->nextInGroup;
    if (!next) return;
    const int32_t dN = Distance(ship, next);
    // Only the leader gets grace. Within 22000 this ship's limit is lifted so it can catch up, and
    // within 40000 nothing happens. Beyond that the leader leaves and its next ship becomes the
    // heir.
    if (next == walk.leader && dN <= kLeaderInReach) {
        ship->speedLimit = kNoSpeedLimit;
        return;
    }
    if (next == walk.leader && dN <= kLeaderInSight) return;
    if (next == walk.leader) walk.leader = next->nextInGroup;
    Ai_SplitOff(next);
    // The walk's count drops by one for the ship that left.
    --walk.remaining;
}

void FollowAhead(ShipObject* ship, int32_t groupSpeed, MemberWalk& walk) {
    ShipObject* ahead = ship->prevInGroup;
    if (!ahead) return;
    const MathPoint at{ahead->header.x, ahead->header.y};
    const int32_t dA = Distance(ship, ahead);
    // Within 750 of the ship ahead the limit drops to four tenths of the group speed, so 50 gives
    // 20; below 2200 it matches the group speed.
    if (dA < kCloseBehind) {
        ship->speedLimit = static_cast<int32_t>(int64_t{groupSpeed} * 4 / 10);
    } else if (dA < kFarBehind) {
        ship->speedLimit = groupSpeed;
    } else {
        FallenBehind(ship, walk);
    }
    // Aims at where the ship ahead stood, read before any split.
    Order_PushGoTo(ship, at.x, at.y, kOrderDeleteWhenDone, ship->header.root.baseDepth, ORDER_PLAIN, true);
}

void MemberMoves(ShipObject* ship, ShipObject* target, int32_t kind, int32_t groupSpeed, MemberWalk& walk) {
    if (Ai_WantsToBoard(ship, target)) {
        Board(ship, target);
        if (target->troops > kTargetTroops) {
            FireThenLoad(ship, kBowZones, kGrape);
        } else {
            FireThenLoad(ship, kAllZones, kChain);
        }
        return;
    }
    FollowAhead(ship, groupSpeed, walk);
    if (kind > 1) {
        FireThenLoad(ship, kBroadsideZones, kDouble);
    } else if (target->sailors > 0 && target->riggingCondition > kMemberRigging) {
        FireThenLoad(ship, kAllZones, kChain);
    } else {
        FireThenLoad(ship, kBroadsideZones, kRound);
    }
}

// Visits the members from the leader's next; each link is taken before its ship may leave.
ShipObject* WalkMembers(ShipObject* leader, ShipObject* target, int32_t kind, int32_t groupSpeed) {
    // The count starts from groupCount - 1 through Ai_RingWalkLimit; the loop also stops at a null
    // link or back at the leader.
    MemberWalk walk{leader, Ai_RingWalkLimit(leader->groupCount - 1)};
    ShipObject* ship = leader->nextInGroup;
    while (walk.remaining > 0 && ship && ship != leader) {
        --walk.remaining;
        // Struck members take no action here; BreakUp sends them off afterwards.
        if (Struck(ship)) {
            ship = ship->nextInGroup;
            continue;
        }
        MemberMoves(ship, target, kind, groupSpeed, walk);
        ShipObject* next = ship->nextInGroup;
        Ai_ConsiderSelfDestruct(ship, target);
        ship = next;
    }
    return walk.leader;
}

void BreakUp(ShipObject* start) {
    if (!start) return;  // a broken ring left no heir
    ShipObject* ship = start;
    for (int32_t i = Ai_RingWalkLimit(start->groupCount); i > 0 && ship; --i) {
        ShipObject* next = ship->nextInGroup;
        const ShipObject* player = Ai_NearestPlayerShip(ship);
        // A ship within 500 of the nearest player ship leaves with a percent chance of four times
        // its fleet type number; a struck ship leaves regardless.
        bool leaves = player && Distance(ship, player) < kBreakUpReach && Rand_Next() % 100 < 4 * ship->fleetType;
        leaves = leaves || Struck(ship);
        if (leaves) Ai_SplitOff(ship);
        ship = next;
    }
}
}  // namespace

int32_t Ai_ActionKind(const ShipObject* ship) {
    switch (ship->aiBytes[kAiByteState]) {
        case AI_APPROACH_CLOSE: return 0;
        case AI_ATTACK: return 4;
        case AI_ENGAGE_BOARD:
        case AI_ENGAGE_C: return 2;
        case AI_ENGAGE_A:
        case AI_ENGAGE_B:
        case AI_ENGAGE_D:
        case AI_CAPTURE_SURRENDERED: return 3;
        default: return 1;
    }
}

// Walks the player's fleet from the flagship, and the first ship met wins a tie.
ShipObject* Ai_NearestPlayerShip(const ShipObject* ship) {
    if (!gPlayerFlagship) return nullptr;
    ShipObject* flagship = Ship_From(gPlayerFlagship);
    ShipObject* best = nullptr;
    int32_t bestDistance = 0;
    ShipObject* s = flagship;
    for (int32_t i = Ai_FleetWalkCount(flagship); i > 0 && s; --i, s = s->nextInFleet) {
        const int32_t d = Distance(ship, s);
        if (!best || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

bool Ai_WantsToBoard(const ShipObject* ship, const ShipObject* target) {
    if (target->partner) return false;
    if (Distance(ship, target) < kBoardingReach) {
        const int32_t a = Rand_Next();
        const int32_t b = Rand_Next();
        // Within 1500 the ship boards when its troops exceed the target's plus a margin of b % 20
        // less a % 12; 10 troops against 8 board when that margin is at most 1. Otherwise a ship
        // unable to keep up a gunfight (150 munitions) boards anyway. A target with a partner is
        // never boarded.
        if (int64_t{ship->troops} > int64_t{target->troops} + b % 20 - a % 12) return true;
    }
    return CannotFire(ship, kGunfightMunitions);
}

void Ai_DecideShip(ShipObject* groupLeader, ShipObject* target) {
    if (!groupLeader) return;
    const int32_t groupSpeed = Ai_GroupSpeed(groupLeader);
    int32_t kind = Ai_ActionKind(groupLeader);
    if (!target) target = Ai_NearestPlayerShip(groupLeader);
    if (!target) return;
    // A leader short of both munitions and troops drops to kind 0, so it does not press a
    // formation attack.
    if (CannotFire(groupLeader, kLeaderMunitions) && groupLeader->troops < kLeaderTroops && kind > 1) kind = 0;
    // A struck leader makes no move, but its members still act and the group can still break up.
    if (!Struck(groupLeader)) LeaderMoves(groupLeader, target, kind, groupSpeed);
    // BreakUp starts from the leader that WalkMembers returns, which is the heir when the leader
    // split off.
    BreakUp(WalkMembers(groupLeader, target, kind, groupSpeed));
}
