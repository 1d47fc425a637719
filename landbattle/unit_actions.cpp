// A land unit standing idle or walking: its looks, turning to its heading, wandering off now and
// then, stepping out of a crowd, and going for an item or a mission person it was sent to.
#include "landbattle/unit_actions.h"

#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "landbattle/land_ground.h"
#include "landbattle/unit_action_support.h"
#include "landbattle/unit_looks.h"
#include "landbattle/unit_move.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace unit_act::walks {
constexpr int32_t kItemReach = 224;
constexpr int32_t kPersonReach = 672;
constexpr int32_t kCloseReach = 896;
constexpr int32_t kNativeCloseReach = 1344;
constexpr int kRestlessRoll = 51;
constexpr int kSteadyRoll = 101;
constexpr int kSteadyOdds = 2;
constexpr int kSteadyThenOneIn = 3;
constexpr int32_t kCrowdReach = 896;
constexpr uint8_t kCrowdStuckCount = 3;
constexpr uint8_t kCrowdFriendIdle = 16;
constexpr int32_t kCrowdStep = 896;
constexpr int32_t kDirections = 8;
constexpr int32_t kDirectionSteps = 256 / kDirections;
constexpr int16_t kCrowdOrderCountdown = 4;
constexpr uint8_t kImpassableClass = 133;

int32_t CloseReach(const LandUnit* unit) { return unit->kind == kUnitNativeRegular ? kNativeCloseReach : kCloseReach; }

// A cutlass man sent for an item picks it up once he stands within reach of it.
bool GoesForItem(LandUnit* unit) {
    if (unit->weapon != kWeaponCutlass || !unit->fuseMark) return false;
    const LandUnit* item = UnitAt(unit->target);
    if (!item || !IsItem(item)) return false;
    const WorldObject* at = ObjectOf(item);
    if (ExactDistanceTo(unit, at->x, at->y) > kItemReach) return false;
    unit->action = kActionPickUpKeg;
    return true;
}

// True when the look changed.
bool ShowStandingLook(LandUnit* unit) {
    const bool held = true;
    switch (unit->kind) {
        case kUnitSoldierRegular:
            if (unit->surrendered) return Unit_ShowLook(unit, UnitLookRole::Surrender, unit->weapon, 0, held);
            return Unit_ShowLook(unit, UnitLookRole::Still, ShownWeapon(unit, kCloseReach), 0, false);
        case kUnitPirateGreen:
            if (CarriesPowder(unit)) return Unit_ShowLook(unit, UnitLookRole::Walk, kWeaponPowder, 0, held);
            return Unit_ShowLook(unit, UnitLookRole::Still, ShownWeapon(unit, kCloseReach), 0, false);
        default: return Unit_ShowLook(unit, UnitLookRole::Still, ShownWeapon(unit, CloseReach(unit)), 0, held);
    }
}

// Patrols wander every frame; the others now and then, soldiers and landing men more rarely.
void MaybeWander(LandUnit* unit) {
    if (BeaconAt(unit->homeBeacon)) {
        Unit_Wander(unit);
        return;
    }
    const bool steady = (unit->kind == kUnitSoldierRegular || unit->kind == kUnitPirateGreen) && !CarriesPowder(unit);
    if (!steady) {
        if (Rand_Next() % kRestlessRoll == 1) Unit_Wander(unit);
        return;
    }
    if (Rand_Next() % kSteadyRoll > kSteadyOdds) return;
    if (Rand_Next() % kSteadyThenOneIn == 0) Unit_Wander(unit);
}

bool IsOpenGround(int32_t x, int32_t y) {
    const uint8_t ground = Land_GroundClassAt(x, y);
    if (ground == '?' || ground == 'W' || ground == 'k' || ground == kImpassableClass) return false;
    return !Land_IsWaterAt(x, y);
}

// Stuck beside a friend who has stood a long time, the unit steps out into the first open one of
// the eight directions around him.
void LeaveCrowd(LandUnit* unit) {
    const LandUnit* mate = UnitAt(unit->nearestFriend);
    if (!mate || unit->friendDistance > kCrowdReach) return;
    if (unit->stuckCount <= kCrowdStuckCount || mate->idleRounds <= kCrowdFriendIdle) return;
    const WorldObject* at = ObjectOf(mate);
    const int32_t first = mate->facing / 2 + 2;
    for (int32_t i = 0; i < kDirections; ++i) {
        const auto heading = static_cast<uint8_t>(((first + i) % kDirections) * kDirectionSteps);
        int32_t x = 0;
        int32_t y = 0;
        Math_PolarOffset(at->x, at->y, heading, kCrowdStep, &x, &y);
        if (!IsOpenGround(x, y)) continue;
        Unit_WalkStraight(unit, x, y, true);
        unit->orderCountdown = kCrowdOrderCountdown;
        return;
    }
}

void Idle(LandUnit* unit) {
    if (DropLostTarget(unit)) unit->fuseMark = 0;
    if (GoesForItem(unit)) return;
    const bool lookChanged = ShowStandingLook(unit);
    MaybeWander(unit);
    if (!lookChanged && unit->kind != kUnitCannon && !unit->holdPosition) TurnToHeading(unit);
    LeaveCrowd(unit);
    unit->stuck = 0;
}

// A mission person lying near is taken along.
void TakePerson(LandUnit* unit) {
    WorldObject* person = Obj_Resolve(unit->target);
    if (!person || person->type != OBJ_MISSION_PERSON || (person->flags & OF_CARRIED)) return;
    if (ApproxDistanceTo(unit, person->x, person->y) > kPersonReach) return;
    Obj_AttachToCarrier(person, ObjectOf(unit));
    unit->carriedItem = kItemSlotTaken;
    Unit_WalkStraight(unit, person->x, person->y, true);
}

void ShowWalkLook(LandUnit* unit) {
    if (unit->surrendered && IsTownKind(unit->kind) && unit->secondKind != kUnitPassenger) {
        Unit_ShowLook(unit, UnitLookRole::Surrender, unit->weapon, 0, false);
        return;
    }
    Unit_ShowLook(unit, UnitLookRole::Walk, ShownWeapon(unit, CloseReach(unit)), 0, false);
}

void Walk(LandUnit* unit) {
    DropLostTarget(unit);
    TakePerson(unit);
    if (GoesForItem(unit)) return;
    ShowWalkLook(unit);
    if (unit->kind == kUnitCannon && !Unit_CannonManned(unit)) return;
    TurnToHeading(unit);
}
}  // namespace unit_act::walks

void Unit_IdleAction(LandUnit* unit) { unit_act::walks::Idle(unit); }
void Unit_MoveAction(LandUnit* unit) { unit_act::walks::Walk(unit); }
