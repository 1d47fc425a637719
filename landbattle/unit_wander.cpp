// Where an idle land unit goes by itself: a prisoner after his captor, a patrol from beacon to
// beacon, a stroll or a turn, and the landing party back to its treasure chest.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "landbattle/land_ground.h"
#include "landbattle/unit_action_support.h"
#include "landbattle/unit_actions.h"
#include "landbattle/unit_move.h"
#include "runtime/town_scene_state.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace unit_act::wander {
// A led prisoner starts after his leader only when he is at least this far from the leader's rear
// feeler; any nearer and FollowLeader leaves him standing.
constexpr int32_t kFollowFrom = 2049;
// Added to the leader's base speed so that the prisoner gains on him rather than trailing at the
// same pace.
constexpr uint32_t kFollowSpeedGain = 5;
// Roam runs only once idleRounds is above this, so a unit without a beacon stands for at least 21
// idle rounds first.
constexpr uint8_t kRoamAfterIdleRounds = 20;
// A patrolling unit farther than this from its current beacon is walked back to it before the next
// leg starts.
constexpr int32_t kPatrolReach = 1343;
constexpr int32_t kStepLength = 672;
// WallAhead probes every kWallLookStep up to kWallLook, which makes ten points at 112, 224, and so
// on up to 1120.
constexpr int32_t kWallLook = 1120;
constexpr int32_t kWallLookStep = 112;
// DrawTurn adds a roll of 0..128 and takes off 64, so a turn lands within 64 heading steps on
// either side of the current heading.
constexpr int kTurnSpread = 129;
constexpr int kTurnHalf = 64;
// A call of PauseOnPatrol steps aside only on a 1 in 11 roll followed by a coin toss, which is
// about 1 call in 22.
constexpr int kPatrolStepRoll = 11;
constexpr int kCoinToss = 2;
// ReturnToChest needs idleRounds above a roll of 20..40, and then a 1 in 6 chance.
constexpr int kReturnRoll = 21;
constexpr int kReturnIdleBase = 20;
constexpr int kReturnOneIn = 6;

// These three ground classes block a step, and WallAhead stops at the first one it meets.
bool IsWallClass(uint8_t ground) { return ground == '?' || ground == 'W' || ground == 'k'; }

// Returns true at the first probe that lands on a wall class, so ground beyond a wall is never
// looked at; the unit's own spot is not probed.
bool WallAhead(const LandUnit* unit, uint8_t heading) {
    const WorldObject* at = ObjectOf(unit);
    for (int32_t d = kWallLookStep; d <= kWallLook; d += kWallLookStep) {
        int32_t x = 0;
        int32_t y = 0;
        Math_PolarOffset(at->x, at->y, heading, d, &x, &y);
        if (IsWallClass(Land_GroundClassAt(x, y))) return true;
    }
    return false;
}

// The sum wraps in 8 bits: heading 250 with a roll of 100 gives 250 + 36 = 286, which is stored as
// 30.
uint8_t DrawTurn(uint8_t heading) { return static_cast<uint8_t>(heading + Rand_Next() % kTurnSpread - kTurnHalf); }

// The target lies one kStepLength along the heading, and the result is whatever Unit_WalkStraight
// reports.
bool StepAlong(LandUnit* unit, uint8_t heading) {
    const WorldObject* at = ObjectOf(unit);
    int32_t x = 0;
    int32_t y = 0;
    Math_PolarOffset(at->x, at->y, heading, kStepLength, &x, &y);
    return Unit_WalkStraight(unit, x, y);
}

// Returns true only when a move order was given. The unit is left as it is when its leader no
// longer resolves to a land unit, when it is already walking, or when it is within kFollowFrom of
// the leader's rear feeler.
bool FollowLeader(LandUnit* unit) {
    const LandUnit* leader = UnitAt(unit->leader);
    if (!leader) return false;
    const int32_t x = leader->feelerX[kRearFeeler];
    const int32_t y = leader->feelerY[kRearFeeler];
    if (unit->walking || ApproxDistanceTo(unit, x, y) < kFollowFrom) return false;
    unit->baseSpeed = leader->baseSpeed + kFollowSpeedGain;
    Unit_MoveTo(ObjectOf(unit), x, y, 0);
    return true;
}

// While the pause at a beacon runs, town people now and then take a step aside.
bool PauseOnPatrol(LandUnit* unit) {
    // The countdown drops on every call, whether or not the unit steps aside; kinds after
    // kUnitPirateCaptain only count down.
    --unit->waitCountdown;
    if (unit->kind > kUnitPirateCaptain) return false;
    if (Rand_Next() % kPatrolStepRoll != 0) return false;
    if (Rand_Next() % kCoinToss != 0) return false;
    const uint8_t heading = DrawTurn(ObjectOf(unit)->heading);
    return !WallAhead(unit, heading) && StepAlong(unit, heading);
}

// The low bit of fuseMark picks which of the beacon's two links to follow. When that link names no
// beacon the other link is tried, and null means neither does.
Beacon* NextOnPatrol(const LandUnit* unit, const Beacon* beacon) {
    const int32_t index = unit->fuseMark & 1;
    if (Beacon* next = BeaconAt(beacon->links[index])) return next;
    return BeaconAt(beacon->links[1 - index]);
}

// Back to the patrol beacon when strayed; else on to its next link after a pause of its lifetime.
bool Patrol(LandUnit* unit, const Beacon* beacon) {
    // While a wait remains the unit only pauses; the next leg starts on the first call that finds
    // the countdown at zero or below.
    if (unit->waitCountdown > 0) return PauseOnPatrol(unit);
    Beacon* next = NextOnPatrol(unit, beacon);
    if (!next) return false;
    // The beacon is not advanced until the unit is back within kPatrolReach of it.
    if (ApproxDistanceTo(unit, beacon->header.x, beacon->header.y) > kPatrolReach) {
        Unit_MoveTo(ObjectOf(unit), beacon->header.x, beacon->header.y, 0);
        return true;
    }
    unit->homeBeacon = Obj_MakeRef(&next->header);
    const int32_t lifetime = std::max<int32_t>(next->lifetime, 0);
    // The wait runs from half a lifetime to one and a half: lifetime 40 gives 20 plus 0..40, so
    // 20..60. A negative lifetime counts as 0 and gives no wait.
    const int32_t wait = lifetime / 2 + Rand_Next() % (lifetime + 1);
    // Clamped so that a long lifetime cannot wrap the 16-bit countdown.
    unit->waitCountdown = static_cast<int16_t>(std::min<int32_t>(wait, std::numeric_limits<int16_t>::max()));
    const int32_t x = next->header.x;
    const int32_t y = next->header.y;
    // planRoute holds for one leg only, because it is cleared below whichever way the unit set
    // off.
    if (unit->planRoute) {
        Unit_MoveTo(ObjectOf(unit), x, y, 0);
    } else {
        Unit_WalkStraight(unit, x, y);
    }
    unit->planRoute = 0;
    unit->home[0] = x;
    unit->home[1] = y;
    unit->home[2] = 0;
    return true;
}

// A stroll of one step in a direction near its heading, or a turn when the way is closed.
bool Roam(LandUnit* unit) {
    // Half of the calls do nothing. The ground checked lies twice the unit's speed ahead on the
    // drawn heading.
    if (Rand_Next() % kCoinToss != 0) return false;
    WorldObject* at = ObjectOf(unit);
    const uint8_t heading = DrawTurn(at->heading);
    int32_t aheadX = 0;
    int32_t aheadY = 0;
    Math_PolarOffset(at->x, at->y, heading, 2 * at->speed, &aheadX, &aheadY);
    const bool open =
        !WallAhead(unit, heading) && !unit->holdPosition && Land_GroundClassAt(aheadX, aheadY) == kGroundOpen;
    if (open) return StepAlong(unit, heading);
    // When the way is closed the unit only turns, toward its nearest friend when one resolves and
    // at random otherwise, and it reports no walk.
    if (const LandUnit* mate = UnitAt(unit->nearestFriend)) {
        at->heading = Unit_HeadingTo(ObjectOf(mate)->x, ObjectOf(mate)->y, at->x, at->y);
    } else {
        at->heading = DrawTurn(at->heading);
    }
    return false;
}

bool BackToReturnPoint(LandUnit* unit) {
    // Only kinds after kUnitCannon go back. An order already aimed at the return point in both
    // coordinates is not given again.
    if (unit->kind <= kUnitCannon) return false;
    const int32_t* point = unit->returnPoint;
    if (point[0] == unit->destination[0] && point[1] == unit->destination[1]) return false;
    Unit_MoveTo(ObjectOf(unit), point[0], point[1], point[2]);
    unit->orderMark = 1;
    return true;
}

bool Wander(LandUnit* unit) {
    if (unit->kind == kUnitMissionItem) return false;
    if (unit->kind == kUnitCannon && !Unit_CannonManned(unit)) return false;
    // A led prisoner does nothing but follow, so he never patrols, roams or goes back.
    if (unit->surrendered && unit->ledAsPrisoner) return FollowLeader(unit);
    bool walked = false;
    // A home beacon takes precedence: a patrolling unit never roams, however long it stays idle.
    if (const Beacon* beacon = BeaconAt(unit->homeBeacon)) {
        walked = Patrol(unit, beacon);
    } else if (unit->idleRounds > kRoamAfterIdleRounds) {
        walked = Roam(unit);
    }
    // BackToReturnPoint is called first, so it runs even after a patrol or roam move, and its
    // order replaces theirs.
    return BackToReturnPoint(unit) || walked;
}

bool ReturnToChest(LandUnit* unit) {
    if (!gLandBattle.reembark && !unit->backToChest) return false;
    if (unit->kind < kUnitPirateGreen || unit->kind > kUnitMissionItem) return false;
    // With a roll of 30 the unit needs idleRounds of 31 or more. A unit idle for 20 rounds or
    // fewer never passes this test, and one idle for more than 40 always does.
    if (Rand_Next() % kReturnRoll + kReturnIdleBase >= unit->idleRounds) return false;
    if (Rand_Next() % kReturnOneIn != 0) return false;
    const int32_t* point = unit->returnPoint;
    if (point[0] == unit->destination[0] || point[1] == unit->destination[1]) return false;
    Unit_MoveTo(ObjectOf(unit), point[0], point[1], point[2]);
    unit->orderMark = 1;
    return true;
}
}  // namespace unit_act::wander

bool Unit_Wander(LandUnit* unit) { return unit_act::wander::Wander(unit); }
bool Unit_ReturnToChest(LandUnit* unit) { return unit_act::wander::ReturnToChest(unit); }
