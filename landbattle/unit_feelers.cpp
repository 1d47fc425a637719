// The feelers a walking land unit puts out around itself, the side-steps around what they touch,
// the stuck check and the lines the units look and walk along.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "landbattle/ground_map.h"
#include "landbattle/land_ground.h"
#include "landbattle/unit_move.h"
#include "landbattle/unit_spawn.h"
#include "landbattle/unit_steer.h"
#include "runtime/behaviour.h"
#include "runtime/object_update.h"
#include "ships/building_geometry.h"
#include "ships/land_objects.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace {
// Feelers 0 to 7 fan out around the heading in kFeelerTurn steps, and 8 × 32 = 256 wraps the byte
// heading through a full turn; feeler 8 points straight ahead like feeler 0, but farther out.
constexpr int32_t kFeelerDirections = 8;
constexpr int32_t kFeelerCount = 9;
constexpr uint8_t kFeelerTurn = 32;
constexpr int32_t kFeelerPersonLength = 448;
constexpr int32_t kFeelerCannonLength = 1120;
constexpr int32_t kToleranceGrowth = 16;
constexpr int32_t kWalkingProbeExtra = 16;
constexpr int32_t kKeepAwayDistance = 448;
constexpr int32_t kSideStepRun = 8;
constexpr int32_t kTowardTargetStep = 672;
constexpr int32_t kStuckFriendDistance = 896;
// The stuck check counts only the eight ring feelers: 7 or more blocked means boxed in, and 4 or
// fewer clears the stuck count.
constexpr int32_t kBoxedIn = 7;
constexpr int32_t kFeelersFreeEnough = 4;
constexpr int32_t kSightLineFirst = 448;
constexpr int32_t kSightLineStep = 224;
constexpr int32_t kWanderLineFirst = 112;
constexpr int32_t kWanderLineStep = 112;

// Doors, walls and inner ground all count as wall for an outside feeler.
bool FeelerWallClass(uint8_t groundClass) {
    return groundClass == kGroundDoor || groundClass == kGroundWall || groundClass == kGroundInner;
}

// The length the feelers are measured in; a gun is always taken as standing outside.
int32_t FeelerLength(const LandUnit* unit) {
    return unit->kind == kUnitCannon ? kFeelerCannonLength : kFeelerPersonLength;
}
// A gun inside a building still probes with the outside ring and rules.
bool FeelsInside(const LandUnit* unit) { return unit->insideBuilding && unit->kind != kUnitCannon; }

void PlaceFeelers(LandUnit* unit) {
    const WorldObject* at = Steer_Object(unit);
    const bool inside = FeelsInside(unit);
    const int32_t length = FeelerLength(unit);
    // The step grows by kWalkingProbeExtra while walking. For example, a person outside and
    // standing has step 448/6 = 74, ring 222 and ahead 370; walking gives step 90, ring 270 and
    // ahead 450; inside and standing gives step 89, ring 89 and ahead 178.
    const int32_t step = (inside ? length / 5 : length / 6) + (unit->walking ? kWalkingProbeExtra : 0);
    const int32_t around = inside ? step : 3 * step;
    const int32_t ahead = inside ? 2 * step : 5 * step;
    for (int32_t k = 0; k < kFeelerCount; ++k) {
        // Feeler k sits at heading + k·32 on the ring; feeler 8 adds no turn and uses the farther
        // ahead distance.
        const uint8_t direction = static_cast<uint8_t>(at->heading + (k < kFeelerDirections ? k * kFeelerTurn : 0));
        Math_PolarOffset(at->x, at->y, direction, k < kFeelerDirections ? around : ahead, &unit->feelerX[k],
                         &unit->feelerY[k]);
    }
}

// Outside: doors and walls block; other ground than painted water is tested for water or
// impassable terrain, which blocks and is counted.
bool OutsideGroundBlocks(int32_t x, int32_t y, int8_t* impassable) {
    const uint8_t groundClass = Land_GroundClassAt(x, y);
    if (FeelerWallClass(groundClass)) return true;
    if (groundClass == kGroundWater || !Land_IsWaterAt(x, y)) return false;
    ++*impassable;
    return true;
}

// Inside or entering: walls and water block, and so does the door of another building.
bool InsideGroundBlocks(const LandUnit* unit, int32_t x, int32_t y) {
    const uint8_t groundClass = Land_GroundClassAt(x, y);
    if (groundClass == kGroundWall) return true;
    if (groundClass == kGroundDoor) {
        const Building* owner = Bldg_FindAtPoint(x, y, nullptr, nullptr);
        if (owner && owner != Steer_EnteredBuilding(unit) && owner != Steer_TargetBuilding(unit)) return true;
    }
    return Land_IsWaterAt(x, y);
}

void ProbeFeelerGround(LandUnit* unit) {
    // A gun always probes as outside, and a unit that is entering a building already uses the
    // inside rules.
    const bool outside = unit->kind == kUnitCannon || (!unit->insideBuilding && !unit->enteringBuilding);
    int8_t impassable = 0;
    for (int32_t k = 0; k < kFeelerCount; ++k) {
        const int32_t x = unit->feelerX[k];
        const int32_t y = unit->feelerY[k];
        unit->feelerBlocked[k] = outside ? OutsideGroundBlocks(x, y, &impassable) : InsideGroundBlocks(unit, x, y);
    }
    // Only an outside probe stores the impassable count; an inside probe leaves blockedFeelers as
    // it was.
    if (outside) unit->blockedFeelers = impassable;
}

void GrowTolerance(LandUnit* unit) {
    const WorldObject* at = Steer_Object(unit);
    const int32_t distance = Math_Distance(at->x, at->y, unit->destination[0], unit->destination[1]);
    // The tolerance widens only within four feeler lengths of the destination (1792 for a person)
    // and while it is still below the distance. Since this runs on every probe, it creeps up while
    // the unit lingers nearby.
    if (distance > 4 * FeelerLength(unit) || static_cast<int64_t>(unit->arrivalTolerance) >= distance) return;
    // The new tolerance is capped at the distance: tolerance 90 at distance 100 becomes 100, not
    // 106.
    unit->arrivalTolerance = static_cast<uint32_t>(
        std::min<int64_t>(static_cast<int64_t>(unit->arrivalTolerance) + kToleranceGrowth, distance));
}

// Whether the intervals of the half widths around a and b meet.
bool FeelerTouches(int32_t a, int32_t halfA, int32_t b, int32_t halfB) {
    // The difference and the sum are taken in 64 bits so extreme coordinates cannot overflow.
    return std::llabs(int64_t{a} - b) <= int64_t{halfA} + halfB;
}

void BlockFeelersTouching(LandUnit* unit, const WorldObject* other, int32_t probeHalf, int32_t otherHalf,
                          bool spareFirst) {
    // spareFirst leaves feeler 0 open, so an item that is the unit's own target does not block the
    // feeler pointing at it.
    for (int32_t k = spareFirst ? 1 : 0; k < kFeelerCount; ++k) {
        if (FeelerTouches(unit->feelerX[k], probeHalf, other->x, otherHalf) &&
            FeelerTouches(unit->feelerY[k], probeHalf, other->y, otherHalf))
            unit->feelerBlocked[k] = 1;
    }
}

// Both outside: a unit close ahead walking the same way is kept away from, and every feeler in a
// box around it is blocked.
void BlockOutsidePerson(LandUnit* unit, const WorldObject* other, int32_t size) {
    const WorldObject* at = Steer_Object(unit);
    if (Math_ApproxDistance(at->x, at->y, other->x, other->y) <= kKeepAwayDistance &&
        Steer_Sector8(other->heading) == Steer_Sector8(at->heading)) {
        // avoiding gets the heading from the other unit toward this one, and the ring feeler
        // facing the other unit is blocked.
        unit->avoiding = Steer_HeadingToward(other, at->x, at->y);
        const uint8_t toward = static_cast<uint8_t>(Steer_HeadingToward(at, other->x, other->y) - at->heading);
        unit->feelerBlocked[Steer_Sector8(toward)] = 1;
    }
    // Each feeler is tested as a point against a box of ±size/3 in x and ±size/2 in y; outside
    // that is ±149 by ±224 for a person.
    for (int32_t k = 0; k < kFeelerCount; ++k) {
        if (FeelerTouches(unit->feelerX[k], 0, other->x, size / 3) &&
            FeelerTouches(unit->feelerY[k], 0, other->y, size / 2))
            unit->feelerBlocked[k] = 1;
    }
}

void ProbeFeelerUnits(LandUnit* unit) {
    const bool inside = FeelsInside(unit);
    const int32_t length = FeelerLength(unit);
    // Inside, the sizes shrink to a person's length/8 = 56 and probe length/16 = 28; outside they
    // are 448 and 89.
    const int32_t size = inside ? length / 8 : length;
    const int32_t probe = inside ? length / 16 : length / 5;
    // The count is clamped to the array size, so a larger nearUnitCount never reads past
    // nearUnits.
    const size_t count = std::min<size_t>(unit->nearUnitCount, std::size(unit->nearUnits));
    for (size_t i = 0; i < count; ++i) {
        WorldObject* object = Obj_Resolve(unit->nearUnits[i]);
        const LandUnit* other = Unit_From(object);
        // Stuck units are skipped, so a unit marked stuck by Unit_CheckStuck blocks no one else's
        // feelers.
        if (!other || other == unit || !other->active || other->deadMark || other->stuck) continue;
        if (other->kind == kUnitMissionItem) {
            BlockFeelersTouching(unit, object, probe / 3, size / 3, Obj_Resolve(unit->target) == object);
        } else if (other->kind < kUnitMissionItem) {
            if (inside || other->insideBuilding)
                BlockFeelersTouching(unit, object, probe / 2, size / 2, false);
            else
                BlockOutsidePerson(unit, object, size);
        }
    }
}

// The point the unit wants to reach: the current waypoint of its route, else its move target.
void SideStepGoal(const LandUnit* unit, int32_t* x, int32_t* y) {
    if (unit->route && unit->routeStep >= 0 && unit->routeStep < unit->routeSteps) {
        *x = unit->route[unit->routeStep].x;
        *y = unit->route[unit->routeStep].y;
        return;
    }
    *x = unit->destination[0];
    *y = unit->destination[1];
}

// Adds Rand_Next() % 3 to low, varying the turn by a small random amount.
int32_t BiasTurn(int32_t low) { return low + Rand_Next() % 3; }

// Blocked flags seen from the wanted direction: direction w + j of the eight.
struct RelativeFeelers {
    const LandUnit* unit;
    int32_t offset;  // from a relative direction to its feeler
    // The & 7 wraps negative directions too: with offset 0, j = -1 reads feeler 7.
    bool Blocked(int32_t j) const { return unit->feelerBlocked[(j + offset) & (kFeelerDirections - 1)] != 0; }
};

// The direction relative to w: the ways either side of it nearest first, then all eight upward or
// downward from it by a coin toss; kFeelerDirections when none is free.
int32_t FreeWayAround(const RelativeFeelers& feelers) {
    // The sides at 1, 2 and 3 sectors are tried, +n before -n; the fallback loop also covers 0 and
    // the opposite side ±4.
    for (int32_t n = 1; n < kFeelerDirections / 2; ++n) {
        if (!feelers.Blocked(n)) return n;
        if (!feelers.Blocked(-n)) return -n;
    }
    const bool upward = Rand_Next() & 1;
    for (int32_t n = 0; n < kFeelerDirections; ++n) {
        const int32_t j = upward ? n : -n;
        if (!feelers.Blocked(j)) return j;
    }
    return kFeelerDirections;
}

void PushSideStep(LandUnit* unit, int32_t x, int32_t y) {
    WorldObject* at = Steer_Object(unit);
    constexpr uint32_t kInsert = BEHAV_INSERT_BEFORE | BEHAV_DELETE_WHEN_DONE;
    // All three behaviours are tagged kWalkSideStep and deleted when done. The two moves, to the
    // destination and then to the side point, are inserted with BEHAV_INSERT_BEFORE after the
    // path-step tick is pushed.
    Behav_Push(at, BEHAV_DELETE_WHEN_DONE, 1, Unit_PathStepTick, kWalkSideStep);
    Behav_PushTypeMove(at, unit->destination[0], unit->destination[1], kInsert, 1, kWalkSideStep);
    Behav_PushTypeMove(at, x, y, kInsert, 1, kWalkSideStep);
}

// Puts the unit down where it can go on: its patrol beacon, the passage of the building it is in,
// or a free spot near it.
void SetStuckUnitDown(LandUnit* unit) {
    WorldObject* at = Steer_Object(unit);
    int32_t x = at->x;
    int32_t y = at->y;
    const WorldObject* patrol = Obj_Resolve(unit->homeBeacon);
    const Building* building = unit->insideBuilding ? Steer_EnteredBuilding(unit) : nullptr;
    // The beacon wins over the building passage; a free spot near the unit is the last resort.
    if (patrol && patrol->type == OBJ_BEACON) {
        x = patrol->x;
        y = patrol->y;
    } else if (building) {
        x = building->passagePoint[0];
        y = building->passagePoint[1];
    } else {
        Unit_FindFreeSpotNear(&x, &y);
    }
    at->x = x;
    at->y = y;
    // The bucket is updated after the coordinates change, so lookups by position find the unit
    // where it now stands.
    Obj_UpdateBucket(at);
}

void WalkBackToPost(LandUnit* unit) {
    WorldObject* at = Steer_Object(unit);
    const WorldObject* patrol = Obj_Resolve(unit->homeBeacon);
    if (patrol && patrol->type == OBJ_BEACON)
        Unit_MoveTo(at, patrol->x, patrol->y, patrol->z);
    else
        Unit_MoveTo(at, unit->home[0], unit->home[1], unit->home[2]);
}

bool GroundClearAlong(const WorldObject* from, uint8_t heading, int32_t first, int32_t step, int32_t length) {
    // The samples run at first, first + step and so on, up to and including length; the 64-bit
    // counter cannot overflow. A length below first tests nothing and returns true. Only doors and
    // walls stop the line, not inner ground or water.
    for (int64_t d = first; d <= length; d += step) {
        int32_t x = 0;
        int32_t y = 0;
        Math_PolarOffset(from->x, from->y, heading, static_cast<int32_t>(d), &x, &y);
        const uint8_t groundClass = Land_GroundClassAt(x, y);
        if (groundClass == kGroundDoor || groundClass == kGroundWall) return false;
    }
    return true;
}
}  // namespace

void Unit_ProbeFeelers(LandUnit* unit, bool force) {
    if (!unit->walking && !force) return;
    PlaceFeelers(unit);
    // avoiding is cleared before the unit probe, which may set it again.
    unit->avoiding = 0;
    // The ground probe overwrites every flag, while the unit probe only sets flags to 1, so ground
    // has to run first or the unit blocks would be lost.
    ProbeFeelerGround(unit);
    GrowTolerance(unit);
    ProbeFeelerUnits(unit);
}

int32_t Steer_ChooseSideStep(LandUnit* unit, uint8_t probeHeading) {
    WorldObject* at = Steer_Object(unit);
    int32_t x = 0;
    int32_t y = 0;
    SideStepGoal(unit, &x, &y);
    // wanted is the goal's sector. The offset turns a direction relative to wanted into a feeler
    // index measured from probeHeading: wanted 2 with probe sector 1 makes relative 0 read feeler
    // 1.
    const int32_t wanted = Steer_Sector8(Steer_HeadingToward(at, x, y));
    const RelativeFeelers feelers{unit, wanted - Steer_Sector8(probeHeading)};
    const bool turning = Steer_Sector8(at->heading) != wanted;
    int32_t j = kFeelerDirections;
    // While the unit is turning, the wanted direction is taken even if its feeler is blocked.
    if (turning) {
        j = 0;
    } else if (!feelers.Blocked(0)) {
        j = 0;
        // With the way ahead free, a block two sectors to one side nudges headingBias by 4 to 6
        // away from that side.
        if (feelers.Blocked(6))
            unit->headingBias = static_cast<int8_t>(unit->headingBias + BiasTurn(4));
        else if (feelers.Blocked(2))
            unit->headingBias = static_cast<int8_t>(unit->headingBias - BiasTurn(4));
    }
    if (j == kFeelerDirections) j = FreeWayAround(feelers);
    // -1 means all eight directions are blocked and no side step is pushed.
    if (j == kFeelerDirections) return -1;
    // The result is an absolute sector: wanted 7 with j = 2 gives 9 & 7 = 1.
    const int32_t direction = (wanted + j) & (kFeelerDirections - 1);
    if (turning) {
        // A turning unit steps kTowardTargetStep along the new sector; otherwise it makes for the
        // matching feeler's placed point.
        Math_PolarOffset(at->x, at->y, static_cast<uint8_t>(direction * kFeelerTurn), kTowardTargetStep, &x, &y);
    } else {
        const int32_t feeler = (j + feelers.offset) & (kFeelerDirections - 1);
        x = unit->feelerX[feeler];
        y = unit->feelerY[feeler];
    }
    PushSideStep(unit, x, y);
    unit->sideStepDirection = static_cast<uint8_t>(direction);
    // This sets headingBias outright, replacing the earlier nudge; a block at relative 2 is
    // checked before one at 6.
    if (feelers.Blocked(2))
        unit->headingBias = static_cast<int8_t>(BiasTurn(8));
    else if (feelers.Blocked(6))
        unit->headingBias = static_cast<int8_t>(-BiasTurn(8));
    unit->sideStepTicks = kSideStepRun;
    return direction;
}

void Unit_CheckStuck(LandUnit* unit) {
    const int32_t blocked = static_cast<int32_t>(
        std::count_if(unit->feelerBlocked, unit->feelerBlocked + kFeelerDirections, [](uint8_t b) { return b != 0; }));
    // A unit that is near a friend, has been stuck before and is boxed in walks straight for
    // feeler 0 and is marked stuck.
    if (unit->friendDistance <= kStuckFriendDistance && unit->stuckCount > 1 && blocked >= kBoxedIn) {
        Unit_WalkStraight(unit, unit->feelerX[0], unit->feelerY[0], true);
        unit->stuck = 1;
    }
    // This set-down reads stuckCount before the reset below can clear it.
    if (unit->countdown > 0 && unit->stuckCount > 2) SetStuckUnitDown(unit);
    if (blocked <= kFeelersFreeEnough) unit->stuckCount = 0;
    // A running countdown or any impassable feeler from the last outside probe sends the unit back
    // to its post.
    if (unit->countdown > 0 || unit->blockedFeelers > 0) WalkBackToPost(unit);
}

bool Unit_ClearLine(const LandUnit* from, int32_t x, int32_t y, int32_t length) {
    const WorldObject* at = Steer_Object(from);
    // The sight line samples at 448, 672, 896 and so on toward the point; Unit_ClearPath samples
    // every 112 along a heading.
    return GroundClearAlong(at, Steer_HeadingToward(at, x, y), kSightLineFirst, kSightLineStep, length);
}

bool Unit_ClearPath(const LandUnit* from, uint8_t heading, int32_t length) {
    return GroundClearAlong(Steer_Object(from), heading, kWanderLineFirst, kWanderLineStep, length);
}
