/*
 * Turns move orders into walk behaviour for land units. An order is dropped when the unit is
 * already near the point or already walking a route. Otherwise the unit is routed over the street
 * network when Unit_PlanRoute stores a route, or walked straight by pushing a path-step node and a
 * type move to its destination. Order walks write their destination through SetWalkDestination, so
 * a surrendered unit nobody leads keeps its own position as its goal. The rest are small helpers
 * the walk ticks share: headings toward points, the building entered or targeted, freeing the
 * route array, releasing a post beacon, off-limits terrain, and turning one facing step toward a
 * target.
 */
#include "landbattle/unit_move.h"

#include <iterator>

#include "engine/gfx/math.h"
#include "landbattle/unit_looks.h"
#include "landbattle/unit_steer.h"
#include "runtime/behaviour.h"
#include "runtime/terrain_map.h"
#include "ships/land_objects.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace {
constexpr int32_t kMoveNearOutside = 448;
constexpr int32_t kMoveCannonNearOutside = 1120;
constexpr int32_t kMoveNearInside = 89;
constexpr int32_t kMoveCannonNearInside = 224;
// A unit inside a building obeys only orders to points nearer than this.
constexpr int32_t kInsideOrderReach = 3200;
constexpr int32_t kStraightWalkMinimum = 448;
constexpr int32_t kFaceSectors = 16;
constexpr int32_t kFaceSectorHeadings = 16;

// An order to a point within this radius is ignored: 448 for a person and 1120 for a cannon
// outside, 89 and 224 inside a building.
int32_t MoveNearLimit(const LandUnit* unit) {
    const bool cannon = unit->kind == kUnitCannon;
    if (unit->insideBuilding) return cannon ? kMoveCannonNearInside : kMoveNearInside;
    return cannon ? kMoveCannonNearOutside : kMoveNearOutside;
}

// The move target; a surrendered unit nobody leads stays where it is.
void SetWalkDestination(LandUnit* unit, int32_t x, int32_t y, int32_t height) {
    const WorldObject* at = Steer_Object(unit);
    // A prisoner being led still takes the ordered point, so only an unled surrendered unit is
    // pinned.
    const bool staysPut = unit->surrendered && !unit->ledAsPrisoner;
    unit->destination[0] = staysPut ? at->x : x;
    unit->destination[1] = staysPut ? at->y : y;
    unit->destination[2] = staysPut ? at->z : height;
}

void WalkOrderStraight(LandUnit* unit, int32_t x, int32_t y, int32_t height) {
    // The straight walk uses kWalkRouted nodes, unlike Unit_WalkStraight, which uses kWalkPlain.
    unit->arrivalTolerance = kWalkTolerance;
    unit->action = kWalkActionWalk;
    unit->walking = 1;
    SetWalkDestination(unit, x, y, height);
    Unit_PushMoveNodes(unit, kWalkRouted);
    const WorldObject* at = Steer_Object(unit);
    // The nodes stay pushed even when the destination is already within kWalkTolerance (for
    // example a pinned surrendered unit, at distance 0); only the walking flag is cleared.
    if (Math_Distance(at->x, at->y, unit->destination[0], unit->destination[1]) <= kWalkTolerance) unit->walking = 0;
}

// A move order: ignored while a route is walked (unless it sends the unit onto ground off limits)
// and near enough; otherwise along a planned route or straight.
void ObeyMoveOrder(LandUnit* unit, int32_t x, int32_t y, int32_t height, bool forItems, RouteEnd end) {
    // A unit on a route keeps it, unless the new point is off-limits ground, in which case it
    // falls through and is ordered again.
    if (unit->route && !Steer_IsOffLimits(x, y)) return;
    const WorldObject* at = Steer_Object(unit);
    const int32_t distance = Math_Distance(at->x, at->y, x, y);
    // For example, a person 300 from the point outside a building ignores the order. Only an item
    // order (forItems with an item target) still goes ahead inside the near radius.
    if (distance <= MoveNearLimit(unit) && !(forItems && Steer_TargetIsItem(unit))) return;
    const bool routed = Unit_PlanRoute(unit, x, y);
    // The route is planned before this check, so an inside unit ordered kInsideOrderReach or
    // farther returns after Unit_PlanRoute has already run.
    if (unit->insideBuilding && distance >= kInsideOrderReach) return;
    if (routed) {
        Steer_StartRouteList(unit, x, y, end);
        return;
    }
    WalkOrderStraight(unit, x, y, height);
}

// The point a unit turns to face: a gun's ordered point, its target, or its nearest enemy.
bool FacedPointOf(const LandUnit* unit, int32_t* x, int32_t* y) {
    // A gun firing at a point faces that point before any target or enemy.
    if (unit->kind == kUnitCannon && unit->firingAtPoint) {
        *x = unit->orderedPoint[0];
        *y = unit->orderedPoint[1];
        return true;
    }
    // The target is tried first, then the nearest enemy; if neither resolves, the caller does not
    // turn.
    const WorldObject* faced = Obj_Resolve(unit->target);
    if (!faced) faced = Obj_Resolve(unit->nearestEnemy);
    if (!faced) return false;
    *x = faced->x;
    *y = faced->y;
    return true;
}

Building* WalkBuildingOf(WorldObject* object) {
    return object && object->type == OBJ_BUILDING ? Land_AsBuilding(object) : nullptr;
}
}  // namespace

uint8_t Steer_HeadingToward(const WorldObject* from, int32_t x, int32_t y) {
    // Both points are divided by 16 (truncating toward zero) before the heading is taken, and the
    // target point is passed first.
    return Math_HeadingTo(x / 16, y / 16, from->x / 16, from->y / 16);
}

int32_t Steer_Sector8(uint8_t heading) { return Math_AngleToSector(heading, 8); }

bool Steer_TargetIsItem(const LandUnit* unit) {
    const LandUnit* target = Unit_From(Obj_Resolve(unit->target));
    return target && target->kind == kUnitMissionItem;
}

Building* Steer_EnteredBuilding(const LandUnit* unit) {
    // The building being entered wins over the building the unit is standing in.
    if (Building* b = WalkBuildingOf(Obj_Resolve(unit->buildingToEnter))) return b;
    return WalkBuildingOf(Obj_Resolve(unit->buildingIn));
}

Building* Steer_TargetBuilding(const LandUnit* unit) { return WalkBuildingOf(Obj_Resolve(unit->target)); }

void Steer_FreeRoute(LandUnit* unit) {
    delete[] unit->route;
    // A null route with zero steps is what ObeyMoveOrder, Unit_PathStepTick and WalkArrived test
    // to treat the unit as off-route.
    unit->route = nullptr;
    unit->routeSteps = 0;
    unit->routeStep = 0;
}

void Steer_ReleasePost(LandUnit* unit) {
    WorldObject* post = Obj_Resolve(unit->postBeacon);
    // The beacon's count drops only when the post resolves to a beacon with a count above zero;
    // the reference is cleared in every case.
    if (post && post->type == OBJ_BEACON && Land_AsBeacon(post)->assigned > 0) --Land_AsBeacon(post)->assigned;
    unit->postBeacon = {};
}

bool Steer_IsOffLimits(int32_t x, int32_t y) {
    const uint8_t terrainClass = Terrain_ClassAt(x, y);
    return terrainClass == 4 || terrainClass == 9 || terrainClass == 10 || (terrainClass >= 12 && terrainClass <= 16);
}

bool Steer_PastEntranceWaypoint(const LandUnit* unit) {
    const int32_t index = unit->entranceSlot;
    // Entrance waypoints are walked downward by index. Slot 0 has no lower waypoint, so it, any
    // negative slot and any out-of-range slot answer false.
    if (index <= 0 || index >= static_cast<int32_t>(std::size(unit->entrance))) return false;
    const RoutePoint& current = unit->entrance[index];
    const RoutePoint& lower = unit->entrance[index - 1];
    const WorldObject* at = Steer_Object(unit);
    // The unit is past the current waypoint once it is no farther from the lower one than the
    // current is. Example: current at (1000,0), lower at (0,0), unit at (400,0): 400 <= 1000 gives
    // true.
    return Math_Distance(at->x, at->y, lower.x, lower.y) <= Math_Distance(current.x, current.y, lower.x, lower.y);
}

void Unit_MoveTo(WorldObject* unit, int32_t x, int32_t y, int32_t height) {
    if (LandUnit* walker = Unit_From(unit)) ObeyMoveOrder(walker, x, y, height, true, RouteEnd::Goal);
}

void Unit_MoveToEx(WorldObject* unit, int32_t x, int32_t y, int32_t height, bool keepEntranceSlot) {
    LandUnit* walker = Unit_From(unit);
    if (walker) ObeyMoveOrder(walker, x, y, height, true, keepEntranceSlot ? RouteEnd::EntranceOrGoal : RouteEnd::Goal);
}

void Unit_MoveToOpenGround(LandUnit* unit, int32_t x, int32_t y, int32_t height, bool appendGoal) {
    ObeyMoveOrder(unit, x, y, height, false, appendGoal ? RouteEnd::Goal : RouteEnd::Nothing);
}

bool Unit_WalkStraight(LandUnit* unit, int32_t x, int32_t y, bool force) {
    WorldObject* at = Steer_Object(unit);
    // Refusals apply only to an unforced walk; force skips the inside, distance and terrain
    // checks.
    if (!force &&
        (unit->insideBuilding || Math_Distance(at->x, at->y, x, y) < kStraightWalkMinimum || Steer_IsOffLimits(x, y)))
        return false;
    unit->target = {};
    unit->walking = 1;
    SetWalkDestination(unit, x, y, 0);
    // The heading is set toward the ordered point at once, not toward the pinned destination.
    at->heading = Steer_HeadingToward(at, x, y);
    if (force) {
        // A forced walk inserts only the type move, so no path-step node follows it to end the
        // walk.
        Behav_PushTypeMove(at, unit->destination[0], unit->destination[1], BEHAV_INSERT_BEFORE | BEHAV_DELETE_WHEN_DONE,
                           1, kWalkPlain);
    } else {
        Unit_PushMoveNodes(unit, kWalkPlain);
    }
    unit->arrivalTolerance = kWalkTolerance;
    unit->sideStepTicks = 0;
    unit->reloadCountdown = 0;
    Steer_ReleasePost(unit);
    return true;
}

void Unit_StartRoute(LandUnit* unit, int32_t x, int32_t y, bool keepEntrance) {
    Steer_StartRouteList(unit, x, y, keepEntrance ? RouteEnd::EntranceOrGoal : RouteEnd::Goal);
}

void Unit_PushMoveNodes(LandUnit* unit, int32_t orderCode) {
    WorldObject* at = Steer_Object(unit);
    // The path-step node is pushed first and the type move is inserted before it, so the move runs
    // first and the path-step node takes over when the unit arrives.
    Behav_Push(at, BEHAV_DELETE_WHEN_DONE, 1, Unit_PathStepTick, orderCode);
    Behav_PushTypeMove(at, unit->destination[0], unit->destination[1], BEHAV_INSERT_BEFORE | BEHAV_DELETE_WHEN_DONE, 1,
                       orderCode);
}

void Unit_Halt(LandUnit* unit) {
    WorldObject* at = Steer_Object(unit);
    for (int32_t* point : {unit->destination, unit->home}) {
        point[0] = at->x;
        point[1] = at->y;
        point[2] = at->z;
    }
    // With the route freed and entranceSlot at -1, the next Unit_PathStepTick goes straight to
    // EndWalk.
    unit->entranceSlot = -1;
    Steer_FreeRoute(unit);
    Behav_Push(at, BEHAV_DELETE_WHEN_DONE, 1, Unit_PathStepTick, kWalkPlain);
}

bool Unit_FaceTarget(LandUnit* unit) {
    int32_t x = 0;
    int32_t y = 0;
    if (!FacedPointOf(unit, &x, &y)) return false;
    // The heading of 0..255 is divided by 16 into 16 facing sectors; for example, heading 200
    // becomes sector 12.
    const int32_t wanted = Steer_HeadingToward(Steer_Object(unit), x, y) / kFaceSectorHeadings;
    // An unmanned cannon never turns, but facingTarget is still updated from its current facing.
    const bool turns = unit->kind != kUnitCannon || Unit_CannonManned(unit);
    // Only one sector is stepped per turn, then turnDelay ticks must pass before the next step.
    if (unit->facing != wanted && turns && unit->turnCountdown == 0) {
        unit->facing = static_cast<uint8_t>(Unit_TurnStep(wanted, unit->facing, kFaceSectors));
        unit->turnCountdown = unit->turnDelay;
        Unit_RefreshFacing(unit);
    }
    unit->facingTarget = unit->facing == wanted;
    return unit->facingTarget;
}
