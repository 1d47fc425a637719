/*
 * Puts patrol fleets on their routes and runs the order routines they sail by.
 * Nav_StartPatrolRoute pushes a ring of go-to, leg and stop or wait orders for every point.
 * Order_PatrolLeg, Order_PatrolStop and Order_Wait then run as those orders, returning
 * kBehaviourDone to move on or a running code to be called again. The ship's patrolPoint,
 * countdown and stayInPort fields are shared: pushes set the countdown that a stop or wait waits
 * on to reach zero, and each finished leg advances patrolPoint around the route. A due leg may
 * instead push a detour to a hotspot and back.
 */
#include "economy/patrol_orders.h"

#include <array>

#include "economy/npc_behaviours.h"
#include "economy/patrol_routes.h"
#include "economy/world_seams.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/world_object.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_totals.h"
#include "ships/nav_network.h"
#include "ships/nav_search.h"
#include "ships/sea_nodes.h"
#include "ships/ship_object.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"
#include "ships/ship_speed.h"

namespace {
// Returned while a stop or wait must be called again.
constexpr int kPatrolRunning = 0;
// Returned by a leg that pushed a detour instead of finishing.
constexpr int kLegRunning = -3;
constexpr uint32_t kRingInsert = BEHAV_INSERT_BEFORE | BEHAV_KEEP_CURRENT;
constexpr uint32_t kDetourInsert = BEHAV_INSERT_BEFORE | BEHAV_DELETE_WHEN_DONE;
constexpr uint32_t kAiNear = 0x2000000;
// Low four bits compared in LegIsDue, so a given object's leg checks for a detour on one step in
// 16.
constexpr uint8_t kLegPhaseMask = 0xF;
// A hotspot farther than this approximate distance is not visited.
constexpr int32_t kHotspotReach = 6553600;
constexpr int32_t kDetourWaitHours = 3;
// Units per mile of a point's attackRange: a range of 5 gives 409600.
constexpr int32_t kMileUnits = 81920;
constexpr int32_t kAttackAllZones = 127;
constexpr uint32_t kLegBaseDepth = 2;
constexpr uint32_t kDetourBaseDepth = 3;
constexpr int32_t kSceneSeaMap = 1;
constexpr int32_t kSceneSailing = 2;
constexpr int32_t kSceneBattle = 3;

const PatrolRoute* RouteOf(const ShipObject* ship) { return Nav_ShipPatrolRoute(ship->homeTown, ship->patrolRoute); }

// The point at the ship's patrol point index; null when the route or the index is out of range.
const PatrolPoint* CurrentPoint(const ShipObject* ship) {
    const PatrolRoute* route = RouteOf(ship);
    if (!route || ship->patrolPoint >= route->points.size()) return nullptr;
    return &route->points[ship->patrolPoint];
}

// Rejects node 0 and negatives, so the 0 that Nav_PortCallNode gives for an unknown town pushes
// nothing.
bool NodePosition(int32_t node, int32_t* x, int32_t* y) {
    if (node <= 0 || static_cast<size_t>(node) >= gSeaChart.size()) return false;
    *x = gSeaChart[static_cast<size_t>(node)].x;
    *y = gSeaChart[static_cast<size_t>(node)].y;
    return true;
}

void PushNodeGoTo(ShipObject* ship, int32_t node) {
    int32_t x = 0;
    int32_t y = 0;
    if (NodePosition(node, &x, &y)) Order_PushGoTo(ship, x, y, kDetourInsert, 0, ORDER_COMPUTER_LEG, false);
}

bool LegIsDue(const WorldObject* object) {
    // Phase 0x23 matches every step counter whose low four bits are 3.
    return (object->phase & kLegPhaseMask) == (gStepCounter.load() & kLegPhaseMask);
}

// Out along the route to the hotspot, a three-hour wait, and back the same way to where the
// patrol was left; every node is deleted when done.
void PushHotspotDetour(ShipObject* ship, std::span<const int32_t> route) {
    Order_PushGoTo(ship, ship->header.x, ship->header.y, BEHAV_DELETE_WHEN_DONE, kBehavNoLimit, ORDER_PATROL_GOTO,
                   false);
    for (int32_t node : route) PushNodeGoTo(ship, node);
    ship->countdown = kDetourWaitHours;
    Order_Push(ship, kDetourInsert, 0, Order_Wait, 0);
    Order_Push(ship, kDetourInsert, 0, Order_Stop, 0);
    // The same nodes in reverse, so the ship comes back the way it went.
    for (size_t j = route.size(); j-- > 0;) PushNodeGoTo(ship, route[j]);
    ship->header.root.baseDepth = kDetourBaseDepth;
}

// Returns false only when there is no usable hotspot or it is out of reach, and the leg then
// finishes normally. When Nav_WalkRoute finds no nodes it returns true with nothing pushed, so the
// leg stays running and does not advance. A negative count gives an empty span.
bool TryHotspotDetour(ShipObject* ship) {
    const int32_t hotspot = Npc_FindHotspotNode();
    int32_t x = 0;
    int32_t y = 0;
    if (hotspot == -1 || !NodePosition(hotspot, &x, &y)) return false;
    if (Math_ApproxDistance(ship->header.x, ship->header.y, x, y) > kHotspotReach) return false;
    std::array<int32_t, kRouteListCapacity> list{};
    const int32_t start = Nav_FindNearestSeaNode(ship->header.x, ship->header.y);
    const int32_t count = Nav_WalkRoute(gSeaChart, start, hotspot, list);
    if (count == 0) return true;
    PushHotspotDetour(ship, std::span<const int32_t>(list.data(), count > 0 ? static_cast<size_t>(count) : 0));
    return true;
}

// Reads the point just passed, because the leg already advanced patrolPoint: with 4 points and
// patrolPoint 0 it reads point 3. On an empty route the wrapped index fails the size check and
// returns.
void AttackFlagshipInRange(ShipObject* ship, const PatrolRoute& route) {
    WorldObject* flagship = gPlayerFlagship;
    if (!flagship) return;
    const size_t passed = ship->patrolPoint == 0 ? route.points.size() - 1 : ship->patrolPoint - 1u;
    if (passed >= route.points.size()) return;
    const int64_t range = int64_t{route.points[passed].attackRange} * kMileUnits;
    if (Math_Distance(ship->header.x, ship->header.y, flagship->x, flagship->y) > range) return;
    Order_PushAttack(ship, Ship_From(flagship), kAttackAllZones, 0, ship->header.root.baseDepth, ORDER_ATTACK);
    Fleet_FormUp(ship, ORDER_KEEP_STATION, false);
}

// The stop flag picks Order_PatrolStop over Order_Wait, and the countdown comes from the point's
// wait.
void PushWaitAtPoint(ShipObject* ship, const PatrolPoint& point) {
    ship->countdown = point.wait;
    const bool stop = point.flags & kPatrolPointStop;
    const int32_t code = stop ? ORDER_PATROL_STOP : ORDER_PATROL_WAIT;
    Order_Push(ship, BEHAV_INSERT_BEFORE, 0, stop ? Order_PatrolStop : Order_Wait, code);
    Order_Push(ship, BEHAV_INSERT_BEFORE, 0, Order_Stop, code);
}

// Writes a wait of 1 into the route's point itself, which every ship sharing that route will see.
// The go-to the dock node is pushed only when the node is valid.
void PushPortCall(ShipObject* ship, PatrolPoint& point) {
    point.wait = 1;
    ship->stayInPort = 1;
    Order_Push(ship, BEHAV_DELETE_WHEN_DONE, 1, Npc_ArriveTownTick, ORDER_COMPUTER_ARRIVAL);
    int32_t x = 0;
    int32_t y = 0;
    if (NodePosition(Nav_PortCallNode(point.portTown), &x, &y)) {
        Order_PushGoTo(ship, x, y, BEHAV_INSERT_BEFORE, 0, ORDER_PLAYER_LEG, false);
    }
}
}  // namespace

// Moves the ship onto the first point, then pushes for every point a go-to and a leg, plus a stop
// and a routine for points flagged stop or wait. The countdown is set at each flagged point, so it
// ends with the last flagged point's wait.
void Nav_StartPatrolRoute(ShipObject* ship, const PatrolRoute* route) {
    if (!ship || !route || route->points.empty()) return;
    const PatrolPoint& first = route->points.front();
    ship->header.x = first.x;
    ship->header.y = first.y;
    ship->patrolRoute = route->number;
    ship->patrolPoint = 0;
    Order_PushGoTo(ship, first.x, first.y, 0, 1, ORDER_PATROL_GOTO, false);
    Fleet_ClearInPort(ship);
    ship->aiFlags &= ~kAiNear;
    for (const PatrolPoint& point : route->points) {
        Order_PushGoTo(ship, point.x, point.y, kRingInsert, 0, ORDER_PATROL_GOTO, false);
        Order_Push(ship, kRingInsert, 0, Order_PatrolLeg, ORDER_COMPUTER_ARRIVAL);
        if (!(point.flags & (kPatrolPointStop | kPatrolPointWait))) continue;
        const bool stop = point.flags & kPatrolPointStop;
        const int32_t code = stop ? ORDER_PATROL_STOP : ORDER_PATROL_WAIT;
        ship->countdown = point.wait;
        Order_Push(ship, kRingInsert, 0, Order_Stop, code);
        Order_Push(ship, kRingInsert, 0, stop ? Order_PatrolStop : Order_Wait, code);
    }
}

// A stop or wait flag takes precedence, so a flagged last point waits instead of calling at port.
// The town's rotation counter is raised afterwards.
void Nav_AdvancePatrolRoute(ShipObject* ship) {
    PatrolRoute* route = ship ? Nav_ShipPatrolRoute(ship->homeTown, ship->patrolRoute) : nullptr;
    if (!route || ship->patrolPoint >= route->points.size()) return;
    PatrolPoint& point = route->points[ship->patrolPoint];
    if (point.flags & (kPatrolPointStop | kPatrolPointWait)) {
        PushWaitAtPoint(ship, point);
    } else if (ship->patrolPoint + 1u == route->points.size()) {
        PushPortCall(ship, point);
    }
    Order_Push(ship, BEHAV_INSERT_BEFORE, 0, Npc_DoneStep, ORDER_COMPUTER_ARRIVAL);
    Order_PushGoTo(ship, point.x, point.y, BEHAV_INSERT_BEFORE, 1, ORDER_COMPUTER_LEG, false);
    Nav_RaisePatrolCounter(ship->homeTown);
}

// With 5 points, patrolPoint 4 advances to 0.
int Order_PatrolLeg(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    if (LegIsDue(object) && TryHotspotDetour(ship)) return kLegRunning;
    const PatrolRoute* route = RouteOf(ship);
    if (route) ship->patrolPoint = static_cast<uint8_t>((ship->patrolPoint + 1u) % route->points.size());
    object->root.baseDepth = kLegBaseDepth;
    return kBehaviourDone;
}

// Outside the sea map, sailing and battle scenes it only reports running. When the countdown
// reaches 0, it loads the wait of the current point, the next one since the leg already advanced,
// and weighs anchor.
int Order_PatrolStop(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    const PatrolRoute* route = RouteOf(ship);
    if (!route) return kPatrolRunning;
    if (gSceneMode == kSceneSailing || gSceneMode == kSceneBattle) Ship_AdjustSpeed(ship);
    if (gSceneMode != kSceneSeaMap && gSceneMode != kSceneSailing && gSceneMode != kSceneBattle) return kPatrolRunning;
    if (ship->countdown != 0) {
        if (gSceneMode == kSceneBattle) AttackFlagshipInRange(ship, *route);
        return kPatrolRunning;
    }
    ship->idleHours = 0;
    const PatrolPoint* next = CurrentPoint(ship);
    ship->countdown = next ? next->wait : 0;
    Ship_LeaveAnchor(ship);
    return kBehaviourDone;
}

// Like Order_PatrolStop, but it makes no attack and leaves the countdown at 0 when done.
int Order_Wait(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    if (gSceneMode == kSceneSailing || gSceneMode == kSceneBattle) Ship_AdjustSpeed(ship);
    if (gSceneMode != kSceneSeaMap && gSceneMode != kSceneSailing && gSceneMode != kSceneBattle) return kPatrolRunning;
    if (ship->countdown != 0) return kPatrolRunning;
    ship->idleHours = 0;
    Ship_LeaveAnchor(ship);
    return kBehaviourDone;
}
