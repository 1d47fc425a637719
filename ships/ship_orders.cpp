/*
 * Ship orders run as behaviour-tree callbacks that return kBehaviourDone when finished and 0 to
 * keep running, and each branches on gSceneMode 1, 2 or 3. Every push goes through Order_Push,
 * which refuses a push while the current node holds a locked code other than the one pushed.
 * Order_PushGoTo may first lay a waypoint path over the town approach network, then falls back to
 * a single go-to node. A successful push usually ends with Ship_LeaveAnchor, which clears the
 * anchored and speed-override flags. Order_GoTo also serves Order_SailHeading, which writes a
 * fresh point into its own node before calling it.
 */
#include "ships/ship_orders.h"

#include <algorithm>
#include <array>

#include "engine/shell/app_shell.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/campaign_map.h"
#include "runtime/clock.h"
#include "runtime/object_update.h"
#include "runtime/tuning.h"
#include "ships/combat_seams.h"
#include "ships/land_objects.h"
#include "ships/nav_lines.h"
#include "ships/nav_search.h"
#include "ships/ship_contact.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_popup.h"
#include "ships/ship_speed.h"
#include "ships/unit_popup.h"

namespace {
constexpr int32_t kAvoidOffset = 4096;
constexpr int32_t kAvoidRange = 5120;
// Distance astern of the leader per station number, so station 2 lies 8192 units behind it.
constexpr int32_t kStationSpacing = 4096;

// The node the tree is running now; routines read their target point from its data[0] and data[1].
BehaviourNode* RunningNode(WorldObject* object) { return object->root.current; }

MathPoint NodePoint(const BehaviourNode* node) { return {node->data[0], node->data[1]}; }

// Only the low 8 bits index the table, so angles wrap every 256 steps and heading + 64 is a
// quarter turn on.
int64_t Sine(uint32_t angle) { return gSineTable[angle & 0xFF]; }

// A battle move toward the point, around a ship in the way when asked.
void SteerWithAvoidance(ShipObject* ship, MathPoint point, bool avoid, bool newTarget) {
    // Steering around a blocker comes before the ordinary battle steer, which still gets the
    // original point.
    if (avoid) {
        if (ShipObject* blocker = Ship_FindBlockingShip(ship, point)) {
            Ship_SteerAround(ship, blocker, point, kAvoidOffset, kAvoidRange);
        }
    }
    Ship_SteerInBattle(ship, point, newTarget);
}

// The battle screen's plan over the town approach: true when the path was pushed.
bool PushPlannedGoTo(ShipObject* ship, int32_t x, int32_t y, uint32_t insertFlags, uint32_t depthLimit, int32_t code) {
    WorldObject* object = Ship_Object(ship);
    // Only on the battle screen, for a ship flagged OF_NEAR, with a non-empty town approach
    // network; on false the caller pushes a plain go-to instead.
    if (gScreenId.load() != SCREEN_BATTLE || !(object->flags & OF_NEAR) || gTownApproach.empty()) return false;
    // h is the bearing from the ship to the goal on coordinates divided by 16; back searches from
    // the goal toward the ship.
    const uint8_t h = Math_HeadingTo(x / 16, y / 16, object->x / 16, object->y / 16);
    const auto back = static_cast<uint8_t>(h + 128);
    uint32_t ds = 0, dg = 0, as = 0, ag = 0;
    Nav_FindNodeInSector(gSeaChart, object->x, object->y, h, 64, &ds);
    Nav_FindNodeInSector(gSeaChart, x, y, back, 64, &dg);
    const int32_t a = Nav_FindNodeInSector(gTownApproach, object->x, object->y, h, 64, &as);
    const int32_t b = Nav_FindNodeInSector(gTownApproach, x, y, back, 64, &ag);
    // The approach network is used only when it is nearer than the sea chart at both ends: as=300,
    // ds=500 but ag=200, dg=100 fails because the goal end is nearer the chart.
    if (!(as < ds && ag < dg)) return false;
    std::array<int32_t, kRouteListCapacity> list{};
    const int32_t n = Nav_WalkRoute(gTownApproach, a, b, list);
    // A negative walk count is clamped to 0, so pruning gets an empty list.
    const int32_t m = Route_PrunePathInNetwork(gTownApproach, object->x, object->y, x, y, list, std::max(n, 0));
    if (!(insertFlags & BEHAV_INSERT_BEFORE)) Behav_TrimToDepth(&object->root, depthLimit);
    // The final goal goes in first; waypoints are then pushed from the last pruned entry back to
    // the first, each with BEHAV_INSERT_BEFORE added. It returns true even when Order_Push refuses
    // every node.
    if (BehaviourNode* node = Order_Push(ship, insertFlags, depthLimit, Order_GoTo, code)) {
        node->data[0] = x;
        node->data[1] = y;
    }
    for (int32_t i = m - 1; i >= 0; --i) {
        const auto index = static_cast<size_t>(list[i]);
        // Entry 0 and indices past the network are skipped.
        if (index == 0 || index >= gTownApproach.size()) continue;
        BehaviourNode* node = Order_Push(ship, insertFlags | BEHAV_INSERT_BEFORE, depthLimit, Order_GoTo, code);
        if (!node) continue;
        node->data[0] = gTownApproach[index].x;
        node->data[1] = gTownApproach[index].y;
    }
    Ship_LeaveAnchor(ship);
    return true;
}

// A treasure chest of the town within reach of the ship, for the landing pop-up.
bool ChestNear(const WorldObject* object) {
    // Only beacons of the treasure-chest kind count, measured by approximate distance.
    for (WorldObject* marker = gObjectTypes[OBJ_BEACON].first; marker; marker = marker->nextOfType) {
        if (Land_AsBeacon(marker)->kind != kBeaconTreasureChest) continue;
        if (Math_ApproxDistance(object->x, object->y, marker->x, marker->y) <= kLandingStopChestReach) return true;
    }
    return false;
}

// The coasting step of a stopping battle ship: one tick ahead on its own way.
void CoastInBattle(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    // A ship with a partner only keeps alongside it and does not coast.
    if (ship->partner) {
        Ship_KeepAlongside(ship, ship->partner);
        return;
    }
    Ship_ComputeBattleSpeed(ship);
    const int64_t speed = object->speed;
    // The position one tick ahead is the sine-table product with speed shifted right 15, x along
    // heading and y along the quarter-turn term.
    const MathPoint next{object->x + static_cast<int32_t>((Sine(object->heading) * speed) >> 15),
                         object->y - static_cast<int32_t>((Sine(object->heading + 64u) * speed) >> 15)};
    Ship_CheckGrounding(ship, true);
    // The ship moves only when Ship_ResolveContact accepts the next point.
    if (Ship_ResolveContact(ship, next, object->heading)) Obj_Move(object);
    Ship_UpdateHullOutline(ship);
}

// Returns 1 once stopped. A rowing boat halves its speed each tick, so speed 5 goes to 2, 1, then
// 0 and is done on the third tick. Other ships get two speed adjustments a tick, with the ordered
// speed held at 0 by OF_SPEED_OVERRIDE.
int StopInBattle(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    CoastInBattle(ship);
    if (Ship_IsRowingBoat(ship)) {
        object->speed /= 2;
        return object->speed != 0 ? 0 : 1;
    }
    Ship_AdjustSpeed(ship);
    Ship_AdjustSpeed(ship);
    ship->orderedSpeed = 0;
    object->flags |= OF_SPEED_OVERRIDE;
    return ship->currentSpeed != 0 ? 0 : 1;
}

// The ship's place in its fleet ring, 1 for the leader's next ship.
int32_t StationNumber(const ShipObject* ship, const ShipObject* leader) {
    int32_t i = 1;
    for (const ShipObject* s = leader->nextInFleet; s && s != leader && s != ship; s = s->nextInFleet) {
        if (++i > leader->memberCount) break;
    }
    return i;
}
}  // namespace

// A current node with one of these codes refuses pushes of any other code. ORDER_STRUCK (34) and
// ORDER_GRAPPLED_BOAT (42) are among them.
bool Order_IsLockedCode(int32_t code) {
    switch (code) {
        case 19:
        case 21:
        case 34:
        case 36:
        case 37:
        case 41:
        case 42: return true;
        default: return false;
    }
}

// A null ship gets nullptr. An empty tree counts as code 0, which is not locked, and a push of the
// held code itself is allowed.
BehaviourNode* Order_Push(ShipObject* ship, uint32_t insertFlags, uint32_t depthLimit, BehaviourFn routine,
                          int32_t code) {
    if (!ship) return nullptr;
    const BehaviourNode* current = Ship_Object(ship)->root.current;
    const int32_t held = current ? current->orderCode : 0;
    if (Order_IsLockedCode(held) && code != held) return nullptr;
    return Behav_Push(Ship_Object(ship), insertFlags, depthLimit, routine, code);
}

void Order_PushGoTo(ShipObject* ship, int32_t x, int32_t y, uint32_t insertFlags, uint32_t depthLimit, int32_t code,
                    bool plan) {
    if (!ship) return;
    // The partner check applies only to the plain go-to, so a ship with a partner may still get a
    // planned path.
    if (plan && PushPlannedGoTo(ship, x, y, insertFlags, depthLimit, code)) return;
    if (ship->partner) return;
    BehaviourNode* node = Order_Push(ship, insertFlags, depthLimit, Order_GoTo, code);
    if (!node) return;
    node->data[0] = x;
    node->data[1] = y;
    Ship_LeaveAnchor(ship);
}

BehaviourNode* Order_PushAttack(ShipObject* ship, ShipObject* target, int32_t mask, uint32_t insertFlags,
                                uint32_t depthLimit, int32_t code) {
    BehaviourNode* node = Order_Push(ship, insertFlags, depthLimit, Order_Attack, code);
    if (!node) return nullptr;
    // A null target is stored as a null reference; the mask goes in value, and
    // BEHAV_DATA_IS_OBJECT marks the node's data as an object.
    node->target = Obj_MakeRef(target ? Ship_Object(target) : nullptr);
    node->value = mask;
    node->flags |= BEHAV_DATA_IS_OBJECT;
    Ship_LeaveAnchor(ship);
    return node;
}

void Order_PushStopPair(ShipObject* ship, uint32_t standByDepth, int32_t code) {
    // Each push passes the lock check on its own, so under a locked code either one may be
    // refused.
    Order_Push(ship, kOrderDeleteWhenDone, standByDepth, Order_StandBy, code);
    Order_Push(ship, kOrderDeleteWhenDone, kBehavNoLimit, Order_Stop, code);
}

void Ship_LeaveAnchor(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    // Sets moving and clears both anchored and speed override in one assignment.
    object->flags = (object->flags | OF_MOVING) & ~(OF_ANCHORED | OF_SPEED_OVERRIDE);
    // Only a stopped-ship pop-up is closed; other kinds stay open.
    if (gScreenId.load() == SCREEN_BATTLE && Battle_UnitPopupKind(&ship->popup) == kPopupStopped) {
        Battle_CloseUnitPopup(&ship->popup);
    }
}

int Order_StandBy(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    // Stand-by never finishes. It only keeps adjusting speed in modes 2 and 3, skipping rowing
    // boats in mode 3, until something replaces it.
    if (gSceneMode == 2) Ship_AdjustSpeed(ship);
    if (gSceneMode == 3) {
        if (!Ship_IsRowingBoat(ship)) Ship_AdjustSpeed(ship);
        Ship_UpdateHullOutline(ship);
    }
    return 0;
}

int Order_Stop(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    // Modes 1 and 2 stop at once. When this ship is a fleet leader its whole ring stops, otherwise
    // only itself.
    if (gSceneMode == 1 || gSceneMode == 2) {
        ShipObject* s = ship;
        do {
            s->header.speed = 0;
            s->header.flags &= ~OF_MOVING;
            s = (object->flags & OF_FLEET_LEADER) ? s->nextInFleet : nullptr;
        } while (s && s != ship);
        return kBehaviourDone;
    }
    // In mode 3 it waits until StopInBattle reports stopped; outside modes 1 to 3 it never
    // finishes.
    if (gSceneMode != 3 || StopInBattle(ship) == 0) return 0;
    // A player ship stopping within reach of a chest opens the landing pop-up and anchors.
    if (object->side == kSidePlayer && ChestNear(object)) {
        Ship_OpenPopup(ship, kPopupStopped, 0);
        object->flags |= OF_ANCHORED;
    }
    object->flags &= ~OF_MOVING;
    return kBehaviourDone;
}

// These hold orders never finish and do nothing each tick.
int Order_Grappled(WorldObject*) { return 0; }
int Order_Hold(WorldObject*) { return 0; }
int Order_HoldInPort(WorldObject*) { return 0; }
int Order_HoldOnMap(WorldObject*) { return 0; }

int Order_SailHeading(WorldObject* object) {
    if (gSceneMode == 1) return kBehaviourDone;
    if (gSceneMode != 2 && gSceneMode != 3) return 0;
    BehaviourNode* node = RunningNode(object);
    // Each tick writes a point 4 * gotoDistanceA ahead along wantedHeading into the node, then
    // runs the go-to on that node. Outside mode 1 it never finishes.
    Math_PolarOffset(object->x, object->y, Ship_From(object)->wantedHeading, 4 * gTuning.gotoDistanceA, &node->data[0],
                     &node->data[1]);
    Order_GoTo(object);
    return 0;
}

int Order_KeepStation(WorldObject* object) {
    // A leader has no station and finishes at once; a ship without a leader waits.
    if (object->flags & OF_FLEET_LEADER) return kBehaviourDone;
    ShipObject* ship = Ship_From(object);
    ShipObject* leader = ship->leader;
    if (!leader) return 0;
    const WorldObject* lead = Ship_Object(leader);
    const int64_t offset = static_cast<int64_t>(StationNumber(ship, leader)) * kStationSpacing;
    // heading + 128 and heading - 64 give the opposite of the motion terms, so the station lies
    // straight astern of the leader.
    const MathPoint station{lead->x + static_cast<int32_t>((Sine(lead->heading + 128u) * offset) >> 15),
                            lead->y - static_cast<int32_t>((Sine(lead->heading - 64u) * offset) >> 15)};
    // In mode 1 the ship shares the leader's position; in mode 2 it is placed exactly on station
    // with the leader's heading; in mode 3 it steers there. It never finishes.
    if (gSceneMode == 1) {
        object->x = lead->x;
        object->y = lead->y;
    } else if (gSceneMode == 2) {
        object->x = station.x;
        object->y = station.y;
        object->heading = lead->heading;
    } else if (gSceneMode == 3) {
        SteerWithAvoidance(ship, station, (object->flags & OF_NEAR) != 0, true);
    }
    return 0;
}

int Order_ResumeFullSpeed(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    object->flags &= ~OF_SPEED_OVERRIDE;
    ship->orderedSpeed = 255;
    // Computer-side ships also get full cruise speed.
    if (object->side != kSidePlayer) ship->cruiseSpeed = 255;
    return kBehaviourDone;
}

int Order_SlowSpeed(WorldObject* object) {
    Ship_From(object)->orderedSpeed = 32;
    // The override flag holds speed 32 until Ship_LeaveAnchor or Order_ResumeFullSpeed clears it.
    object->flags |= OF_SPEED_OVERRIDE;
    return kBehaviourDone;
}

int Order_GoTo(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    const BehaviourNode* node = RunningNode(object);
    const MathPoint point = NodePoint(node);
    // False when it is called from Order_SailHeading. It is passed as the new-target flag and
    // decides avoidance for the focus object.
    const bool itself = node->routine == Order_GoTo;
    switch (gSceneMode) {
        case 1:
            object->heading = Math_HeadingTo(point.x / 16, point.y / 16, object->x / 16, object->y / 16);
            Ship_MoveOnMap(ship, point);
            // On the map it snaps to the point once distanceToGo is within gotoDistanceB; the
            // player flagship then drops a track marker.
            if (ship->distanceToGo > gTuning.gotoDistanceB) return 0;
            object->x = point.x;
            object->y = point.y;
            if (object == gPlayerFlagship) Camp_DropTrackMarker();
            return kBehaviourDone;
        case 2:
            Ship_MoveOnSailing(ship, point, itself);
            // The unsigned compare makes a negative distance count as huge, so it does not finish.
            return static_cast<uint32_t>(ship->distanceToGo) < static_cast<uint32_t>(gTuning.gotoDistanceA)
                       ? kBehaviourDone
                       : 0;
        case 3: {
            // Avoidance only for OF_NEAR ships, and for the focus object only while it runs its
            // own go-to node.
            const bool avoid = (object->flags & OF_NEAR) && (itself || object != gFocusObject);
            SteerWithAvoidance(ship, point, avoid, itself);
            // Done once within four ticks' travel at the current speed.
            return ship->distanceToGo < 4 * object->speed ? kBehaviourDone : 0;
        }
        default: return 0;
    }
}
