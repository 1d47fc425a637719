/*
 * Runs the behaviour routines for orders aimed at another ship, plus the abandon and struck
 * states. The target is resolved from the current behaviour node each tick. Following orders
 * return kBehaviourDone in scene modes they do not serve. Otherwise FollowTarget moves straight at
 * the target in mode 2, and in mode 3 it steers around a blocking ship first. Attack adds the
 * attack path and gunfire, and gives up by pushing a go-to order. Abandoning drifts with the wind
 * and launches crew boats until the ship is empty, then leaves it sideless.
 */
#include "ships/ship_order_targets.h"

#include <algorithm>

#include "engine/shell/app_shell.h"
#include "engine/video/advisor.h"
#include "runtime/behaviour.h"
#include "runtime/clock.h"
#include "runtime/object_update.h"
#include "ships/attack_paths.h"
#include "ships/combat_gunnery.h"
#include "ships/combat_seams.h"
#include "ships/fleet_ring.h"
#include "ships/lifeboats.h"
#include "ships/people_aboard.h"
#include "ships/ship_contact.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_speed.h"
#include "ships/ship_stores.h"
#include "ships/wind_field.h"

namespace {
constexpr int32_t kTargetAvoidOffset = 4096;
constexpr int32_t kTargetAvoidRange = 5120;
constexpr int32_t kAbandonDistance = 81920;
constexpr int32_t kBoatSeats = 9;
constexpr uint8_t kSideNobody = 7;

// With NeverTarget, a blocker that is the target itself is not steered around, so the ship keeps
// closing on it.
enum class Avoid { Always, NeverTarget };

ShipObject* TargetOf(WorldObject* object) {
    const BehaviourNode* node = object->root.current;
    // A missing node or an unresolvable reference gives null, and callers then leave the ship
    // where it is.
    WorldObject* target = node ? Obj_Resolve(node->target) : nullptr;
    return target ? Ship_From(target) : nullptr;
}

bool TargetPhaseDue(const WorldObject* object, uint32_t mask) {
    return ((object->phase ^ static_cast<uint32_t>(gStepCounter.load())) & mask) == 0;
}

int FollowTarget(WorldObject* object, Avoid avoid) {
    ShipObject* ship = Ship_From(object);
    ShipObject* target = TargetOf(object);
    if (!target) return 0;
    const MathPoint point{target->header.x, target->header.y};
    // Scene modes other than 2 and 3 move nothing here.
    if (gSceneMode == 2) {
        Ship_MoveOnSailing(ship, point, true);
    } else if (gSceneMode == 3) {
        ShipObject* blocker = Ship_FindBlockingShip(ship, point);
        if (avoid == Avoid::NeverTarget && blocker == target) {
            ship->blockingShip = nullptr;
        } else if (blocker) {
            Ship_SteerAround(ship, blocker, point, kTargetAvoidOffset, kTargetAvoidRange);
        }
        Ship_SteerInBattle(ship, point, true);
    }
    return 0;
}

// Whether a computer ship gives its attack up, by its attack mode.
bool ComputerGivesUp(const ShipObject* ship, const ShipObject* target) {
    // With no target, attack modes 12 to 15 give up at once and every other mode keeps going.
    if (!target) return ship->attackMode >= 12 && ship->attackMode <= 15;
    switch (ship->attackMode) {
        // For example, mode 13 gives up after 2700 ticks without firing, or as soon as the
        // target's hull condition falls below 52.
        case 12: return ship->ticksSinceFiring >= 1800 || target->header.side == ship->header.side;
        case 13: return ship->ticksSinceFiring >= 2700 || target->hullCondition < 52;
        case 14: return ship->ticksSinceFiring >= 3600;
        case 15: return ship->distanceToGo >= 20480;
        default: return false;
    }
}

void GiveUpAttack(ShipObject* ship, MathPoint point) {
    const WorldObject* object = Ship_Object(ship);
    // Fleet leaders push the go-to order at their root's base depth, and other ships push it at
    // depth 0.
    const uint32_t depth = (object->flags & OF_FLEET_LEADER) ? object->root.baseDepth : 0;
    Order_PushGoTo(ship, point.x, point.y, 0, depth, ORDER_HOLD_POSITION, false);
}

// One boat of at most nine: troops first, then half the rest in sailors, then gunners.
void LaunchCrewBoat(ShipObject* ship) {
    // For example, with 5 troops, 10 sailors and 10 gunners the boat takes 3 troops, min(10, 3) =
    // 3 sailors and 3 gunners. With 1 troop it takes 1, 4 and 4. With only troops aboard it takes
    // just 3.
    const int32_t c = std::min(ship->troops, 3);
    const int32_t d = std::min(ship->sailors, (kBoatSeats - c) / 2);
    const int32_t e = std::min(ship->gunners, kBoatSeats - c - d);
    Ship_RemoveTroops(ship, c);
    Ship_RemoveSailors(ship, d);
    Ship_RemoveGunners(ship, e);
    Ship_LaunchLifeboat(ship, c, d, e, 0, 0.0f);
}

void LeaveAbandoned(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    if (object->side == kSidePlayer) {
        Advisor_RequestClip("gfx/ad/sm/shipabandoned.smk", false, false, nullptr, 0);
    }
    // The ship leaves its fleet, leads a ring of its own and goes to the nobody side. OF_ABANDONED
    // then stops this from running again.
    Fleet_Leave(ship);
    Fleet_MakeLeader(ship);
    Ship_ChangeSide(ship, kSideNobody);
    object->flags |= OF_ABANDONED | OF_NO_CAPTAIN;
}
}  // namespace

int Order_Ram(WorldObject* object) {
    if (gSceneMode == 1) return kBehaviourDone;
    return FollowTarget(object, Avoid::NeverTarget);
}

int Order_Board(WorldObject* object) {
    if (gSceneMode == 1) return kBehaviourDone;
    return FollowTarget(object, Avoid::Always);
}

int Order_RejoinShip(WorldObject* object) {
    if (gSceneMode == 1 || gSceneMode == 2) return kBehaviourDone;
    return FollowTarget(object, Avoid::NeverTarget);
}

int Order_MeetShip(WorldObject* object) {
    if (gSceneMode == 1) return kBehaviourDone;
    return FollowTarget(object, Avoid::Always);
}

int Order_Attack(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    BehaviourNode* node = object->root.current;
    ShipObject* target = TargetOf(object);
    if (target) {
        // The last position, for the player's ships that go there once the target is gone.
        node->data[0] = target->header.x;
        node->data[1] = target->header.y;
    }
    if (gSceneMode == 2 && target) Ship_MoveOnSailing(ship, {target->header.x, target->header.y}, true);
    // The sailing screen only moves the ship, and the give-up checks run only in battle.
    if (gSceneMode != 3) return 0;
    if (target) {
        Combat_RunAttackPath(ship, target);
        MathPoint aim{target->header.x, target->header.y};
        Combat_AttackStepPoint(ship, target, &aim);
        Ship_SteerInBattle(ship, aim, true);
        Combat_FireGuns(&ship->header, &target->header, node->value, 0, 0);
    }
    // Player ships give up only once the target is gone, and they head for its last position.
    // Computer ships that give up hold where they are.
    if (object->side == kSidePlayer) {
        if (!target) GiveUpAttack(ship, {node->data[0], node->data[1]});
    } else if (ComputerGivesUp(ship, target)) {
        GiveUpAttack(ship, {object->x, object->y});
    }
    return 0;
}

int Order_AbandonShip(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    // Outside battle, or when the ship is far, it is destroyed at once and the order fails.
    if (gSceneMode != 3 || !(object->flags & OF_NEAR)) {
        Obj_Destroy(object);
        return kBehaviourFailed;
    }
    if (TargetPhaseDue(object, 15)) Wind_Sample(object->x, object->y, &ship->windDirection, &ship->windStrength);
    ship->distanceToGo = kAbandonDistance;
    Ship_ComputeBattleSpeed(ship);
    Obj_Move(object);
    Ship_CheckGrounding(ship, true);
    Ship_UpdateHullOutline(ship);
    // The ship turns toward the wind direction one tick in 16, and only while it has speed.
    if (TargetPhaseDue(object, 15) && object->speed != 0) Ship_TurnToward(ship, ship->windDirection);
    // Crew leave only one tick in 8, in boats of up to nine. For example, 15 sailors and 15
    // gunners leave in four boats: 9, 9, 9 and 3.
    if (!TargetPhaseDue(object, 7)) return 0;
    if (ship->troops + ship->sailors + ship->gunners > 0) {
        LaunchCrewBoat(ship);
    } else if (!(object->flags & OF_ABANDONED)) {
        LeaveAbandoned(ship);
    }
    return 0;
}

int Order_Struck(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    // A struck ship samples the wind only one tick in 128.
    if (TargetPhaseDue(object, 127)) Wind_Sample(object->x, object->y, &ship->windDirection, &ship->windStrength);
    if (ship->partner) {
        // A destroyed partner is dropped. Otherwise the ship is kept alongside it every tick.
        if (ship->partner->header.flags & OF_DESTROYED) {
            ship->partner = nullptr;
        } else {
            Ship_KeepAlongside(ship, ship->partner);
        }
    }
    Ship_UpdateHullOutline(ship);
    return 0;
}
