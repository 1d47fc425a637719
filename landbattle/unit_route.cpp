// The town's street network and the routes the land units plan over it.
#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <vector>

#include "engine/gfx/math.h"
#include "landbattle/unit_move.h"
#include "landbattle/unit_steer.h"
#include "runtime/clock.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/nav_search.h"

// The loaded town's route nodes and their next-hop matrix, filled by Land_LoadRouteNetwork and
// emptied by Land_FreeRouteNetwork; an empty node list turns route planning off.
std::vector<NavNode> gTownRoutes;
std::vector<uint16_t> gTownRouteMatrix;

namespace {
constexpr int32_t kFirstRouteYear = 1624;
// Goals this near are walked straight, whatever lies between.
constexpr int32_t kStraightWalkReach = 4800;
constexpr size_t kPlannedNodesCapacity = 100;

// The route planned last: its nodes from the one nearest the unit to the one nearest the goal.
struct PlannedRoute {
    std::array<int32_t, kPlannedNodesCapacity> nodes{};
    int32_t length = 0;
};
// Shared between Unit_PlanRoute and Steer_StartRouteList, so a route is planned before its list is
// started; the early returns of Unit_PlanRoute leave the previous plan in place.
PlannedRoute sPlanned;

void AddRouteNode(std::vector<RoutePoint>& points, int32_t node) {
    const NavNode& at = gTownRoutes[static_cast<size_t>(node)];
    points.push_back({at.x, at.y, 0});
}

// The route's nodes after the first, then how the list ends.
std::vector<RoutePoint> RouteWaypoints(LandUnit* unit, int32_t x, int32_t y, RouteEnd end) {
    std::vector<RoutePoint> points;
    // Node 0 of the plan lies nearest the unit, so the walk starts at node 1.
    for (int32_t i = 1; i < sPlanned.length; ++i) AddRouteNode(points, sPlanned.nodes[static_cast<size_t>(i)]);
    // A negative slot fails the check below, so no entrance points are used.
    const int32_t entrance = std::min<int32_t>(unit->entranceSlot, static_cast<int32_t>(std::size(unit->entrance)));
    if (end == RouteEnd::EntranceOrGoal && entrance > 0) {
        // The entrance points go in from the last stored to the first; the slot then becomes -1 so
        // they are used only once.
        for (int32_t k = entrance - 1; k >= 0; --k) points.push_back(unit->entrance[k]);
        unit->entranceSlot = -1;
    } else if (end != RouteEnd::Nothing) {
        points.push_back({x, y, 0});
    }
    return points;
}

void DropShotInFlight(LandUnit* unit) {
    if (WorldObject* shot = Obj_Resolve(unit->projectile)) Obj_Destroy(shot);
    unit->projectile = {};
}
}  // namespace

bool Land_LoadRouteNetwork() {
    Land_FreeRouteNetwork();
    if (gLoadedTown < 0 || gLoadedTown >= kTownCount) return false;
    // Falls back a year at a time. For example, in 1630 it tries the file for 1630, then 1629, and
    // so on down to 1624, and the first one that loads wins.
    for (int32_t year = gDate.year; year >= kFirstRouteYear; --year) {
        char path[128];
        std::snprintf(path, sizeof path, "Data/NR/%s_%d.nf", gTownFileNames[static_cast<size_t>(gLoadedTown)], year);
        if (Nav_LoadNetwork(path, gTownRoutes, &gTownRouteMatrix)) return true;
    }
    return false;
}

void Land_FreeRouteNetwork() { Nav_FreeNetwork(gTownRoutes, &gTownRouteMatrix); }

bool Unit_PlanRoute(LandUnit* unit, int32_t x, int32_t y) {
    const WorldObject* at = Steer_Object(unit);
    // A false result means no planned route; a goal within 4800 of the unit is walked straight.
    if (gTownRoutes.empty() || Math_Distance(at->x, at->y, x, y) <= kStraightWalkReach) return false;
    const int32_t start = Nav_FindNearestNode(gTownRoutes, at->x, at->y, nullptr);
    int32_t goal = Nav_FindNearestNode(gTownRoutes, x, y, nullptr);
    // Node 0 counts as no node, and start equal to goal needs no route.
    if (start == 0 || goal == 0 || start == goal) return false;
    if (!Nav_IsReachable(gTownRouteMatrix, static_cast<uint32_t>(gTownRoutes.size()), start, goal)) {
        // An unreachable goal becomes the node reachable from the start that lies nearest the
        // goal.
        goal = Nav_FindNearestReachableNode(gTownRoutes, gTownRouteMatrix, x, y, start, nullptr);
        if (goal == start) return false;
    }
    const int32_t length = Nav_WalkNextHopMatrix(gTownRoutes, gTownRouteMatrix, start, goal, sPlanned.nodes);
    sPlanned.length = std::max(length, 0);
    return length > 0;
}

void Steer_StartRouteList(LandUnit* unit, int32_t x, int32_t y, RouteEnd end) {
    const std::vector<RoutePoint> points = RouteWaypoints(unit, x, y, end);
    // The old route is freed even when the new list is empty; the rest of the unit is then left as
    // it was.
    Steer_FreeRoute(unit);
    if (points.empty()) return;
    unit->route = new RoutePoint[points.size()];
    std::copy(points.begin(), points.end(), unit->route);
    unit->routeSteps = static_cast<int16_t>(points.size());
    unit->routeStep = 0;
    unit->action = kWalkActionWalk;
    unit->walking = 1;
    unit->holdPosition = 0;
    const RoutePoint& first = points.front();
    // Both destination and home become the first waypoint.
    for (int32_t* point : {unit->destination, unit->home}) {
        point[0] = first.x;
        point[1] = first.y;
        point[2] = first.z;
    }
    Unit_PushMoveNodes(unit, kWalkRouted);
    unit->arrivalTolerance = kWalkTolerance;
    unit->sideStepTicks = 0;
    unit->reloadCountdown = 0;
    unit->attacking = 0;
    unit->stepMark = 0;
    DropShotInFlight(unit);
}
