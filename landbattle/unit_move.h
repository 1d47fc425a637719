#pragma once
// How the land units walk: move orders, the route planner over the town's street network, the
// path-step and move nodes, the feelers and side-steps, the stuck check, turning and the lines the
// units look and walk along.
#include <cstdint>
#include <vector>

#include "runtime/land_records.h"
#include "ships/nav_network.h"

// Order codes of the pushed walk nodes.
constexpr int32_t kWalkPlain = 5;
constexpr int32_t kWalkRouted = 6;
constexpr int32_t kWalkCloseIn = 7;
constexpr int32_t kWalkStop = 8;
constexpr int32_t kWalkToTarget = 11;
constexpr int32_t kWalkSideStep = 100;

// The loaded town's street network and its next-hop matrix; empty while none is loaded.
extern std::vector<NavNode> gTownRoutes;
extern std::vector<uint16_t> gTownRouteMatrix;

// Loads the loaded town's street network ("Data/NR/<town>_<year>.nf") of the latest year from the
// campaign year down to 1624; false when none loads. Frees the network loaded before.
bool Land_LoadRouteNetwork();
void Land_FreeRouteNetwork();

// As Unit_MoveTo, without entrance waypoints and without going for an item, appending the goal
// point to a route only when asked.
void Unit_MoveToOpenGround(LandUnit* unit, int32_t x, int32_t y, int32_t height, bool appendGoal);
// A straight walk to the point; false when refused (inside a building, nearer than 448, or onto
// water or impassable ground). A forced walk is never refused and pushes no path-step node.
bool Unit_WalkStraight(LandUnit* unit, int32_t x, int32_t y, bool force = false);
// Plans a route over the street network to the point; true when one was stored. Goals within
// 4,800 units get none: they are walked straight.
bool Unit_PlanRoute(LandUnit* unit, int32_t x, int32_t y);
// Builds the waypoint list from the route planned last (entrance waypoints in place of the goal
// with keepEntrance) and starts walking it.
void Unit_StartRoute(LandUnit* unit, int32_t x, int32_t y, bool keepEntrance);
// Pushes the path-step node and the type move to the unit's destination with the order code.
void Unit_PushMoveNodes(LandUnit* unit, int32_t orderCode);
// Stops where it stands: destination and home its own position, route and entrance dropped; the
// heading stays.
void Unit_Halt(LandUnit* unit);
// Turns the facing one step toward the ordered point, the target or the nearest enemy; true when
// it faces it.
bool Unit_FaceTarget(LandUnit* unit);
// Probes the nine feeler points (when walking, or forced).
void Unit_ProbeFeelers(LandUnit* unit, bool force);
// The stuck check of each scan: forced steps, setting a unit down, walking back to its post.
void Unit_CheckStuck(LandUnit* unit);

// Whether no door or wall ('?', 'W') of the ground map lies on the line from the unit toward the
// point, read from 448 units out in steps of 224 up to length: the sight line to an enemy.
bool Unit_ClearLine(const LandUnit* from, int32_t x, int32_t y, int32_t length);
// The same along a heading, read from 112 units out in steps of 112 up to length: a wander step.
bool Unit_ClearPath(const LandUnit* from, uint8_t heading, int32_t length);
