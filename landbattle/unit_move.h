#pragma once
// How the land units walk: move orders, the route planner over the town's street network, the
// path-step and move nodes, the feelers and side-steps, the stuck check and turning.
#include <cstdint>

#include "runtime/land_records.h"

// Order codes of the pushed walk nodes.
constexpr int32_t kWalkPlain = 5;
constexpr int32_t kWalkRouted = 6;
constexpr int32_t kWalkCloseIn = 7;
constexpr int32_t kWalkStop = 8;
constexpr int32_t kWalkToTarget = 11;
constexpr int32_t kWalkSideStep = 100;

// Loads the town's street network of the latest year from the campaign year down to 1624;
// false when none loads. Frees the network loaded before.
bool Land_LoadRouteNetwork();
void Land_FreeRouteNetwork();

// As Unit_MoveTo, without entrance waypoints, appending the goal point only when asked.
void Unit_MoveToOpenGround(LandUnit* unit, int32_t x, int32_t y, int32_t height, bool appendGoal);
// A straight walk to the point; false when refused (inside a building, nearer than 448, or onto
// water). A forced walk is never refused and pushes no path-step node.
bool Unit_WalkStraight(LandUnit* unit, int32_t x, int32_t y, bool force = false);
// Plans a route over the street network to the point; true when one was stored.
bool Unit_PlanRoute(LandUnit* unit, int32_t x, int32_t y);
// Builds the waypoint list from the planned route (entrance waypoints in place of the goal with
// keepEntrance) and starts walking it.
void Unit_StartRoute(LandUnit* unit, int32_t x, int32_t y, bool keepEntrance);
// Pushes the path-step node and the type move to the unit's destination with the order code.
void Unit_PushMoveNodes(LandUnit* unit, int32_t orderCode);
// Stops where it stands: destination and home its own position, route and entrance dropped.
void Unit_Halt(LandUnit* unit);
// Turns the facing one step toward the ordered point, the target or the nearest enemy; true when
// it faces it.
bool Unit_FaceTarget(LandUnit* unit);
// Probes the nine feeler points (when walking, or forced).
void Unit_ProbeFeelers(LandUnit* unit, bool force);
// The stuck check of each scan: forced steps, setting a unit down, walking back to its post.
void Unit_CheckStuck(LandUnit* unit);
