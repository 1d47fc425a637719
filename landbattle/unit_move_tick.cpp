// The two walk nodes of a land unit: the move node steps it toward its point, steering around
// walls, water and other units, and the path-step node below it sends it on to the next point.
#include <iterator>

#include "engine/gfx/math.h"
#include "landbattle/land_ground.h"
#include "landbattle/unit_move.h"
#include "landbattle/unit_steer.h"
#include "runtime/behaviour.h"
#include "runtime/building_types.h"
#include "runtime/object_update.h"
#include "ships/building_geometry.h"
#include "ships/land_objects.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace {
// Returning this keeps the behaviour node; kBehaviourDone ends it.
constexpr int kWalkNodeRunning = 0;
constexpr int32_t kRouteTolerance = 448;
// Used twice: the count of route entries left at which entrance waypoints take over, and the
// entrance slot used when the target is neither a beacon nor a building.
constexpr int32_t kEntrancesTakingOver = 3;
constexpr int32_t kNearWaypointInside = 224;
constexpr int32_t kNearWaypointOutside = 448;
constexpr int32_t kFriendRoomInside = 448;
constexpr uint8_t kMostStuck = 255;
constexpr uint8_t kStuckPause = 4;
constexpr int32_t kGroundTries = 7;
// Kinds from this one up to kUnitMissionItem hold position when a walk ends, and pass doors only
// near their building.
constexpr uint8_t kWalkFirstLandingKind = kUnitPirateGreen;
constexpr int32_t kEntryReachUnit = 448;
constexpr uint8_t kRearFeeler = 4;
constexpr uint8_t kAheadFeeler = 8;

// Arrival distances.
constexpr int32_t kArrivedInside = 150;
constexpr int32_t kArrivedAtRouteEntry = 1024;
constexpr int32_t kArrivedEntering = 232;
constexpr int32_t kArrivedNearEntrance = 896;
constexpr int32_t kArrivedAtItem = 208;
constexpr int32_t kArrivedOutside = 448;
constexpr int32_t kArrivedBehindLeader = 2048;
constexpr int32_t kProjectileArrived = 448;

// A building counts as down at half its strength (integer halving): with strength 101, damage 50
// is enough.
bool WalkTargetIsDown(const Building* building) { return building->damage >= building->strength / 2; }

// A musket or pistol man whose item target lies within his engage distance leaves his route.
bool ShootsAtItem(const LandUnit* unit) {
    if (unit->weapon != kWeaponMusket && unit->weapon != kWeaponPistol) return false;
    if (!Steer_TargetIsItem(unit) || unit->engageDistance <= 0) return false;
    const WorldObject* at = Steer_Object(unit);
    const WorldObject* item = Obj_Resolve(unit->target);
    return Math_Distance(at->x, at->y, item->x, item->y) <= unit->engageDistance;
}

// The entrance waypoint walked once a route into a building is near its end.
int8_t EntranceTakingOver(const LandUnit* unit) {
    const WorldObject* target = Obj_Resolve(unit->target);
    // A beacon target or a fallen building gives -1: no entrance waypoints follow.
    if (target && target->type == OBJ_BEACON) return -1;
    if (const Building* building = Steer_TargetBuilding(unit))
        return WalkTargetIsDown(building) ? -1 : unit->entranceSlot;
    return kEntrancesTakingOver;
}

// On to the next waypoint of the route; false once the route is over, for the entrance waypoints
// or the end of the walk to follow.
bool NextRouteEntry(LandUnit* unit) {
    // The route ends on its last entry: with 5 steps, reaching step 4 makes 4 + 1 >= 5, so the
    // route is freed and holdFire cleared.
    if (ShootsAtItem(unit) || unit->routeStep < 0 || unit->routeStep + 1 >= unit->routeSteps) {
        Steer_FreeRoute(unit);
        unit->holdFire = 0;
        return false;
    }
    ++unit->routeStep;
    unit->action = kWalkActionWalk;
    unit->holdPosition = 0;
    // When entering a building, a route of 8 steps is dropped at step 5 and its last 3 entries are
    // left to the entrance waypoints.
    if (unit->enteringBuilding && unit->routeSteps - unit->routeStep == kEntrancesTakingOver) {
        Steer_FreeRoute(unit);
        unit->entranceSlot = EntranceTakingOver(unit);
        return false;
    }
    const RoutePoint& next = unit->route[unit->routeStep];
    // An entry whose coordinate is zero or below pushes no move, so this path-step node stays and
    // advances again next tick.
    if (next.x > 0 && next.y > 0) {
        unit->destination[0] = next.x;
        unit->destination[1] = next.y;
        unit->destination[2] = next.z;
        unit->arrivalTolerance = kRouteTolerance;
        Unit_PushMoveNodes(unit, kWalkRouted);
    }
    return true;
}

void ClearBuildingExit(LandUnit* unit) {
    unit->exitChosen = 0;
    unit->buildingIn = {};
}

// Down the entrance waypoints, past those the unit has already come by.
void NextEntranceWaypoint(LandUnit* unit) {
    int32_t index = unit->entranceSlot;
    // The slot can fall by two in one tick: once when already past the waypoint and once more when
    // within the near distance of the destination.
    if (Steer_PastEntranceWaypoint(unit)) --index;
    const WorldObject* at = Steer_Object(unit);
    const int32_t near = unit->insideBuilding ? kNearWaypointInside : kNearWaypointOutside;
    if (index > 0 && Math_Distance(at->x, at->y, unit->destination[0], unit->destination[1]) <= near) --index;
    unit->entranceSlot = static_cast<int8_t>(index);
    const RoutePoint& waypoint = unit->entrance[index];
    if (waypoint.x > 0 && waypoint.y > 0) {
        unit->destination[0] = waypoint.x;
        unit->destination[1] = waypoint.y;
        unit->destination[2] = waypoint.z;
        Unit_PushMoveNodes(unit, kWalkRouted);
    }
    // Reaching slot 0 outside a building makes that waypoint the unit's new home and forgets the
    // building it came out of.
    if (unit->insideBuilding || index != 0) return;
    unit->home[0] = waypoint.x;
    unit->home[1] = waypoint.y;
    unit->home[2] = waypoint.z;
    ClearBuildingExit(unit);
}

void EndWalk(LandUnit* unit) {
    // Slot 0 means the last entrance waypoint was reached, so entering is over.
    if (unit->entranceSlot == 0) unit->enteringBuilding = 0;
    if (!unit->insideBuilding) ClearBuildingExit(unit);
    unit->entranceSlot = -1;
    unit->walking = 0;
    if (unit->kind >= kWalkFirstLandingKind && unit->kind <= kUnitMissionItem) {
        unit->holdPosition = 1;
        unit->action = kWalkActionIdle;
    }
    if (unit->surrendered) unit->action = kWalkActionIdle;
    Steer_ReleasePost(unit);
}

// No way round: the unit stops, pauses and, stuck twice, halts. True when it halted.
bool GiveWay(LandUnit* unit) {
    WorldObject* at = Steer_Object(unit);
    // Inside a building with a friend at least 448 away while walking, the unit does not give way
    // and nothing changes.
    if (unit->insideBuilding && unit->friendDistance >= kFriendRoomInside && unit->walking) return false;
    at->speed = 0;
    // stuckCount stops rising at 255. The 4-tick countdown blocks StepPerson from moving until it
    // runs out.
    if (unit->stuckCount < kMostStuck) {
        unit->countdown = kStuckPause;
        ++unit->stuckCount;
        unit->action = kWalkActionIdle;
    }
    unit->holdPosition = 0;
    // The count is reset only by a successful move in StepPerson, so a second block in a row halts
    // the unit.
    if (unit->stuckCount < 2) return false;
    Unit_Halt(unit);
    return true;
}

void TurnToCurrentNode(WorldObject* at) {
    const BehaviourNode* node = at->root.current;
    if (node) at->heading = Steer_HeadingToward(at, node->data[0], node->data[1]);
}

void KeepAway(LandUnit* unit) {
    if (!unit->avoiding) return;
    WorldObject* at = Steer_Object(unit);
    // The signed difference wraps the 256-step heading. Within a quarter turn of the avoided
    // heading, the unit is pushed out to 64 from it: avoiding 100 with heading 120 gives off 20
    // and heading 164.
    const auto off = static_cast<int8_t>(at->heading - unit->avoiding);
    if (off > -64 && off < 64) at->heading = static_cast<uint8_t>(unit->avoiding + (off >= 0 ? 64 : -64));
}

// Pirates pass doors and inner walls only near the building they go into.
bool WithinEntryReach(const LandUnit* unit) {
    const Building* building = Steer_EnteredBuilding(unit);
    if (!building) building = Steer_TargetBuilding(unit);
    if (!building) return false;
    const BuildingTypeRow& row = Land_BuildingTypeRow(static_cast<int>(building->buildingType));
    // Example: a destructible building of type class 2 gives 2 * 448 + 448 = 1344.
    const int32_t reach = row.typeClass * kEntryReachUnit + (row.destructible ? kEntryReachUnit : 0);
    const WorldObject* at = Steer_Object(unit);
    return Math_Distance(at->x, at->y, building->header.x, building->header.y) <= reach;
}

bool GroundLetsPass(const LandUnit* unit, uint8_t groundClass) {
    const bool door = groundClass == kGroundDoor || groundClass == kGroundInner;
    if (unit->insideBuilding) return groundClass == kGroundOpen || groundClass == kGroundPassage || door;
    if (unit->enteringBuilding) {
        if (groundClass == kGroundOpen || groundClass == kGroundPassage) return true;
        return door && (unit->kind < kWalkFirstLandingKind || WithinEntryReach(unit));
    }
    // Outside, and not entering, a unit passes every ground class except doors, inner walls and
    // walls.
    return !door && groundClass != kGroundWall;
}

uint8_t GroundAhead(const WorldObject* at) {
    int32_t x = 0;
    int32_t y = 0;
    // The point two steps ahead is read first. Only when it is open is the point one step ahead
    // returned instead, so a blocked cell within two steps stops the step.
    Math_PolarOffset(at->x, at->y, at->heading, 2 * at->speed, &x, &y);
    const uint8_t twoAhead = Land_GroundClassAt(x, y);
    if (twoAhead != kGroundOpen) return twoAhead;
    Math_PolarOffset(at->x, at->y, at->heading, at->speed, &x, &y);
    return Land_GroundClassAt(x, y);
}

// Whether the ground ahead lets the unit step, choosing new side-steps while it does not; sets
// *pushed when a side-step was pushed.
bool FindGroundStep(LandUnit* unit, uint8_t probeHeading, bool* pushed) {
    WorldObject* at = Steer_Object(unit);
    // A stuck unit, or one with no buildings near, skips the ground check and always steps.
    if (unit->stuck || unit->nearBuildingCount == 0) return true;
    for (int32_t tries = 0; !GroundLetsPass(unit, GroundAhead(at)); ++tries) {
        if (tries == kGroundTries) return false;
        // The blocked feeler is found from the side-step direction relative to the 8-sector probe
        // heading, wrapped to 0..7.
        const int32_t feeler = (unit->sideStepDirection - Steer_Sector8(probeHeading)) & 7;
        unit->feelerBlocked[feeler] = 1;
        if (Steer_ChooseSideStep(unit, probeHeading) < 0) return false;
        *pushed = true;
        TurnToCurrentNode(at);
    }
    return true;
}

bool BehindLeader(const LandUnit* unit) {
    const LandUnit* leader = Unit_From(Obj_Resolve(unit->leader));
    if (!unit->ledAsPrisoner || !leader) return false;
    const WorldObject* at = Steer_Object(unit);
    // A led prisoner counts as arrived anywhere within 2048 of its leader's rear feeler point.
    return Math_Distance(at->x, at->y, leader->feelerX[kRearFeeler], leader->feelerY[kRearFeeler]) <=
           kArrivedBehindLeader;
}

bool WalkArrived(const LandUnit* unit, int32_t x, int32_t y) {
    const WorldObject* at = Steer_Object(unit);
    const int32_t distance = Math_Distance(at->x, at->y, x, y);
    const auto tolerance = static_cast<int64_t>(unit->arrivalTolerance);
    // Checks come in priority order: inside, behind a leader, mid-route, entrance waypoints,
    // cutlass at an item, then the open-ground distances.
    if (unit->insideBuilding) return distance < kArrivedInside;
    if (BehindLeader(unit)) return true;
    if (unit->route && unit->routeStep < unit->routeSteps - 1) return distance <= kArrivedAtRouteEntry;
    if (unit->entranceSlot >= 0) {
        if (Steer_PastEntranceWaypoint(unit)) return true;
        if (unit->enteringBuilding) return distance <= kArrivedEntering;
        // Near entrances the tolerance only widens the 896 limit.
        return distance < kArrivedNearEntrance || distance <= tolerance;
    }
    if (unit->weapon == kWeaponCutlass && Steer_TargetIsItem(unit)) return distance <= kArrivedAtItem;
    return distance < kArrivedOutside || distance < tolerance ||
           Math_ApproxDistance(at->x, at->y, unit->destination[0], unit->destination[1]) < tolerance;
}

int StepProjectile(LandUnit* unit, int32_t x, int32_t y) {
    WorldObject* at = Steer_Object(unit);
    // An inactive projectile does not move but can still be finished once within 448 of its point.
    if (unit->active) Obj_Move(at);
    return Math_Distance(at->x, at->y, x, y) <= kProjectileArrived ? kBehaviourDone : kWalkNodeRunning;
}

int StepPerson(LandUnit* unit, int32_t x, int32_t y) {
    WorldObject* at = Steer_Object(unit);
    if (unit->attacking || unit->deadMark) return kBehaviourDone;
    Unit_ProbeFeelers(unit, unit->stuckCount != 0);
    const uint8_t probeHeading = at->heading;
    const bool aheadFree = !unit->feelerBlocked[0] && !unit->feelerBlocked[kAheadFeeler];
    // A side-step already running keeps its heading while both ahead feelers are free, the unit is
    // outside, and it has waited no more than 10 idle rounds.
    const bool keepHeading = unit->sideStepTicks > 0 && aheadFree && !unit->insideBuilding && unit->idleRounds <= 10;
    bool pushed = false;
    if (!keepHeading && !aheadFree) {
        pushed = Steer_ChooseSideStep(unit, probeHeading) >= 0;
        // With no side-step found, GiveWay may halt the unit; otherwise the step goes on.
        if (!pushed && GiveWay(unit)) return kWalkNodeRunning;
    }
    // The heading is re-aimed at the node only when no pause runs and no side-step is in force,
    // unless the unit is inside or a side-step was just pushed; the bias is used once and then
    // cleared.
    if (unit->countdown == 0 && (unit->sideStepTicks <= 0 || unit->insideBuilding || pushed)) {
        TurnToCurrentNode(at);
        at->heading = static_cast<uint8_t>(at->heading + unit->headingBias);
        unit->headingBias = 0;
    }
    KeepAway(unit);
    if (unit->countdown == 0 && FindGroundStep(unit, probeHeading, &pushed)) {
        Obj_Move(at);
        unit->stuckCount = 0;
    }
    // A pushed side-step keeps this node running without any arrival check.
    if (pushed) return kWalkNodeRunning;
    return WalkArrived(unit, x, y) ? kBehaviourDone : kWalkNodeRunning;
}
}  // namespace

int Unit_PathStepTick(WorldObject* object) {
    LandUnit* unit = Land_AsUnit(object);
    // Attacking and dying units drop the whole walk at once.
    if (unit->attacking || unit->deadMark) {
        unit->action = kWalkActionIdle;
        unit->walking = 0;
        return kBehaviourDone;
    }
    // Route entries come first, then entrance waypoints down to slot 1. Slot 0, -1 or an
    // out-of-range slot ends the walk.
    if (unit->route && NextRouteEntry(unit)) return kWalkNodeRunning;
    if (unit->entranceSlot > 0 && unit->entranceSlot < static_cast<int8_t>(std::size(unit->entrance))) {
        NextEntranceWaypoint(unit);
        return kWalkNodeRunning;
    }
    EndWalk(unit);
    return kBehaviourDone;
}

int Unit_MoveTick(WorldObject* object) {
    LandUnit* unit = Land_AsUnit(object);
    const BehaviourNode* node = object->root.current;
    // With no current node, the unit's own position is the goal, so it counts as arrived at once.
    const int32_t x = node ? node->data[0] : object->x;
    const int32_t y = node ? node->data[1] : object->y;
    // Kinds above the mission item are projectiles and only fly.
    if (unit->kind > kUnitMissionItem) return StepProjectile(unit, x, y);
    return StepPerson(unit, x, y);
}
