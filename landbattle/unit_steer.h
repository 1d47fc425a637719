#pragma once
// What the walking routines share among their files: the unit's own object, headings and sectors,
// the route and post a unit lets go, the ground a walk refuses, the waypoint list of a planned
// route and the side-step choice.
#include <cstdint>

#include "runtime/land_records.h"
#include "runtime/world_object.h"

constexpr uint8_t kWalkActionIdle = 0;
constexpr uint8_t kWalkActionWalk = 1;
constexpr int32_t kWalkTolerance = 192;

inline WorldObject* Steer_Object(LandUnit* unit) { return &unit->carried.header; }
inline const WorldObject* Steer_Object(const LandUnit* unit) { return &unit->carried.header; }

// The byte heading from the object toward the point, taken on coordinates divided by 16.
uint8_t Steer_HeadingToward(const WorldObject* from, int32_t x, int32_t y);
// Which of the eight directions (sector 0 centred on heading 0) holds the heading.
int32_t Steer_Sector8(uint8_t heading);
// Whether the unit's target is an item lying on the ground.
bool Steer_TargetIsItem(const LandUnit* unit);
// The building the unit is entering or in; null when none.
Building* Steer_EnteredBuilding(const LandUnit* unit);
// The unit's target when it is a building; null otherwise.
Building* Steer_TargetBuilding(const LandUnit* unit);

// Frees the unit's waypoint list.
void Steer_FreeRoute(LandUnit* unit);
// Leaves the post the unit was assigned to, one defender fewer there.
void Steer_ReleasePost(LandUnit* unit);
// Whether the terrain under the point is one a walk is not sent onto (classes 4, 9, 10, 12..16).
bool Steer_IsOffLimits(int32_t x, int32_t y);
// With an entrance waypoint below the current one: whether the unit stands no farther from that
// lower waypoint than the current waypoint does.
bool Steer_PastEntranceWaypoint(const LandUnit* unit);

// How a waypoint list ends after the route's nodes.
enum class RouteEnd : uint8_t {
    Goal,            // the goal point
    EntranceOrGoal,  // the entrance waypoints below the current one, else the goal point
    Nothing,         // no point of its own
};
// Builds the waypoint list of the route planned last and starts walking it.
void Steer_StartRouteList(LandUnit* unit, int32_t x, int32_t y, RouteEnd end);

// Chooses and pushes a side-step around what blocks the unit, the feelers having been probed at
// probeHeading; the direction 0..7 taken, or -1 when every way is blocked.
int32_t Steer_ChooseSideStep(LandUnit* unit, uint8_t probeHeading);
