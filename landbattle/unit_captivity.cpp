// Surrender and captivity of the town's people: giving up before an enemy close by, following the
// pirate who leads them away, and slipping off to the key building, the treasury or a guard post
// once the captor is gone. Also the upkeep of a unit's target.
#include <cstdint>

#include "engine/core/random.h"
#include "landbattle/markers.h"
#include "landbattle/unit_action_support.h"
#include "landbattle/unit_actions.h"
#include "landbattle/unit_looks.h"
#include "landbattle/unit_move.h"
#include "runtime/campaign.h"
#include "runtime/town_scene_state.h"
#include "ships/land_landing.h"
#include "ships/land_objects.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace unit_act::captivity {
constexpr int16_t kCaptorStance = 2;
constexpr int32_t kLedReach = 4800;
constexpr int32_t kLedFollowFrom = 769;
constexpr int32_t kHeldReach = 2880;
constexpr int16_t kEscapeStance = 2;
constexpr int32_t kSurrenderReach = 2399;
constexpr int16_t kCaptivityTicks = 10;
constexpr uint32_t kEscapeSpeed = 80;
constexpr int kEscapeSpeedSpread = 14;

bool IsMissionTarget(const LandUnit* unit) { return Obj_Resolve(gCampaign.mission.target) == ObjectOf(unit); }

// The captor keeps his prisoner while he is on the field, alive, outside and in good heart, and
// the prisoner near him: a led one follows behind him.
bool CaptorHolds(LandUnit* unit, LandUnit* captor) {
    if (!captor->active || Unit_IsDead(captor) || captor->insideBuilding || captor->stance <= kCaptorStance)
        return false;
    const int32_t x = captor->feelerX[kRearFeeler];
    const int32_t y = captor->feelerY[kRearFeeler];
    const int32_t distance = ApproxDistanceTo(unit, x, y);
    if (!unit->ledAsPrisoner) return distance <= kHeldReach;
    if (distance > kLedReach) return false;
    if (distance >= kLedFollowFrom && !unit->walking) Unit_MoveTo(ObjectOf(unit), x, y, 0);
    captor->leadsPrisoners = 1;
    return true;
}

// Boys, girls and the mission's target person give up at any stance, the others only in panic.
void MaySurrender(LandUnit* unit) {
    const bool missionTarget = IsMissionTarget(unit);
    const bool child = unit->kind == kUnitCivilianBoy || unit->kind == kUnitCivilianGirl;
    if (!missionTarget && !child && unit->stance != 0) return;
    LandUnit* enemy = UnitAt(unit->nearestEnemy);
    if (!enemy || enemy->insideBuilding || Unit_IsDead(enemy)) return;
    const WorldObject* at = ObjectOf(enemy);
    if (ApproxDistanceTo(unit, at->x, at->y) > kSurrenderReach) return;
    if (missionTarget) {
        unit->ledAsPrisoner = 1;
        unit->leader = Obj_MakeRef(ObjectOf(enemy));
    }
    unit->surrendered = 1;
    unit->captivityCountdown = kCaptivityTicks;
    unit->attacking = 0;
    unit->walking = 0;
    if (unit->action == kActionAttack) unit->action = kActionIdle;
    Unit_Halt(unit);
    if (unit->secondKind != kUnitPassenger) Unit_ShowLook(unit, UnitLookRole::Surrender, unit->weapon, 0, true);
}

void UpdateCaptivity(LandUnit* unit) {
    if (!unit->surrendered) {
        MaySurrender(unit);
        return;
    }
    if (LandUnit* captor = UnitAt(unit->leader)) {
        if (!CaptorHolds(unit, captor)) Unit_Escape(unit);
    } else if (unit->stance >= kEscapeStance) {
        Unit_Escape(unit);
    }
}

// The escape leads to the key building, else the treasury, else the nearest guard post.
void RunForSafety(LandUnit* unit) {
    const Building* safe = BuildingAt(gLandBattle.keyBuilding);
    if (!safe) safe = BuildingAt(gLandBattle.treasury);
    if (safe) {
        Unit_MoveToOpenGround(unit, safe->header.x, safe->header.y, safe->header.z, true);
        return;
    }
    const WorldObject* at = ObjectOf(unit);
    if (const WorldObject* post = Marker_FindNearest(at->x, at->y, BEACON_GUARD)) {
        Unit_MoveTo(ObjectOf(unit), post->x, post->y, 0);
    }
}

void Escape(LandUnit* unit) {
    if (unit->captivityCountdown > 0) {
        --unit->captivityCountdown;
        return;
    }
    unit->surrendered = 0;
    unit->ledAsPrisoner = 0;
    unit->leader = {};
    Unit_RestoreAnimation(ObjectOf(unit));
    RunForSafety(unit);
    unit->baseSpeed = kEscapeSpeed + static_cast<uint32_t>(Rand_Next() % kEscapeSpeedSpread);
}

// A unit target is walked to while out of range (an item always), else the unit stops there.
bool CheckUnitTarget(LandUnit* unit, const LandUnit* target) {
    if (Unit_IsDead(target)) {
        unit->target = {};
        return false;
    }
    const WorldObject* at = ObjectOf(target);
    const bool inRange = ApproxDistanceTo(unit, at->x, at->y) <= static_cast<int32_t>(unit->engageRange);
    if (!inRange || IsItem(target)) {
        unit->holdPosition = 0;
        if (IsItem(target) && inRange) unit->holdFire = 0;
        if (!unit->walking && !unit->enemyInSight) Unit_MoveTo(ObjectOf(unit), at->x, at->y, at->z);
        return true;
    }
    Unit_Halt(unit);
    return false;
}

bool CheckTarget(LandUnit* unit) {
    if (DropLostTarget(unit)) {
        SetDestination(unit, ObjectOf(unit));
        return false;
    }
    const WorldObject* goal = Obj_Resolve(unit->target);
    if (!goal) return false;
    switch (goal->type) {
        case OBJ_LAND_UNIT: return CheckUnitTarget(unit, Land_AsUnit(goal));
        case OBJ_BUILDING:
            if (!IsDown(Land_AsBuilding(goal))) return true;
            unit->target = {};
            Unit_Halt(unit);
            return false;
        case OBJ_BEACON: unit->holdPosition = 0; return false;
        case OBJ_MISSION_PERSON: unit->holdPosition = 0; return true;
        default: return false;
    }
}
}  // namespace unit_act::captivity

void Unit_UpdateCaptivity(LandUnit* unit) { unit_act::captivity::UpdateCaptivity(unit); }
void Unit_Escape(LandUnit* unit) { unit_act::captivity::Escape(unit); }
bool Unit_CheckTarget(LandUnit* unit) { return unit_act::captivity::CheckTarget(unit); }
