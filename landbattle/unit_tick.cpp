// A land unit's frame (Unit_Tick): its scan once every sixteen frames, the upkeep of every frame,
// the choice of its action and the action itself, its death, and its behaviour tree's step.
#include "landbattle/unit_tick.h"

#include <array>
#include <type_traits>

#include "engine/gfx/math.h"
#include "engine/gfx/step_counter.h"
#include "landbattle/land_ground.h"
#include "landbattle/unit_actions.h"
#include "landbattle/unit_looks.h"
#include "landbattle/unit_move.h"
#include "landbattle/unit_tick_rules.h"
#include "runtime/object_select.h"
#include "runtime/town_scene_state.h"
#include "ships/land_objects.h"
#include "ships/unit_create.h"
#include "ships/unit_orders.h"

namespace tick_main {
using namespace unit_tick;

// ScanDue compares the low four bits of the object's phase with the step counter; phase 3 scans at
// steps 3, 19, 35 and so on.
constexpr uint32_t kScanPhaseMask = 15;
constexpr uint32_t kNearUnitRadius = 1024;
constexpr uint32_t kNearBuildingRadius = 5120;
// StandOutOfSight holds a unit once it is nearer than this to its destination.
constexpr int32_t kStandNearMoveTarget = 1792;
// idleRounds saturates here; Unit_ChooseAction also sets it to this value when it picks an attack.
constexpr uint8_t kMostIdleRounds = 255;
// An engaged unit within this distance that is not attacking stands idle instead of keeping its
// movement.
constexpr int32_t kCloseEnough = 28;
constexpr uint8_t kStepMarkKept = 5;
// A reload countdown above this still runs the attack action without first turning to face the
// target.
constexpr int32_t kHeldShotCountdown = 5;
// The stance a panicking unit is given while it is inside a building.
constexpr int16_t kInsideStance = 7;
// Tells Unit_Strike to use the unit's own attack weapon.
constexpr uint8_t kOwnWeapon = 255;

// Counts down without wrapping: 1 gives 0, and 0 stays 0.
uint8_t LowerByte(uint8_t value) { return value > 0 ? static_cast<uint8_t>(value - 1) : 0; }

bool ScanDue(const WorldObject* object) {
    return ((object->phase ^ static_cast<uint32_t>(gStepCounter.load())) & kScanPhaseMask) == 0;
}

// Every slot of both near lists is rewritten from the zero-initialised arrays, so no entry from
// the last scan survives beyond the new count.
void FillNearLists(LandUnit* unit) {
    WorldObject* object = ObjectOf(unit);
    std::array<WorldObject*, std::extent_v<decltype(LandUnit::nearUnits)>> units{};
    std::array<WorldObject*, std::extent_v<decltype(LandUnit::nearBuildings)>> buildings{};
    const int32_t unitCount = Obj_FindNearObject(object, OBJ_LAND_UNIT, units, kNearUnitRadius);
    const int32_t buildingCount = Obj_FindNearObject(object, OBJ_BUILDING, buildings, kNearBuildingRadius);
    for (size_t i = 0; i < units.size(); ++i) unit->nearUnits[i] = Obj_MakeRef(units[i]);
    for (size_t i = 0; i < buildings.size(); ++i) unit->nearBuildings[i] = Obj_MakeRef(buildings[i]);
    unit->nearUnitCount = static_cast<uint8_t>(unitCount);
    unit->nearBuildingCount = static_cast<uint8_t>(buildingCount);
}

// Keeps the first carried object on the unit's x, y and z; this runs only on scan frames.
void CarryItem(LandUnit* unit) {
    WorldObject* object = ObjectOf(unit);
    WorldObject* item = object->firstCarried;
    if (unit->carriedItem == -1 || !item) return;
    item->x = object->x;
    item->y = object->y;
    item->z = object->z;
}

// A cannon runs its crew and counts down its shots; a green pirate runs the crewman step only
// while its crew[0] reference resolves.
void TendGunAndCrew(LandUnit* unit) {
    if (unit->kind == kUnitCannon) {
        Unit_CannonCrewTick(unit);
        unit->shots = LowerByte(unit->shots);
    } else if (unit->kind == kUnitPirateGreen && UnitAt(unit->crew[0])) {
        Unit_CrewManTick(unit);
    }
}

// Once every sixteen frames: the unit looks around and takes heart or loses it. False when the
// unit is gone: a crewman who reached his gun takes his place there.
bool Scan(LandUnit* unit) {
    FillNearLists(unit);
    CarryItem(unit);
    Unit_CheckStuck(unit);
    if (unit->alarmCountdown > 0) --unit->alarmCountdown;
    Unit_ScanThreats(unit);
    Unit_ScanFriends(unit);
    Unit_UpdateCourage(unit);
    Unit_ReturnToChest(unit);
    // A changed generation after TendGunAndCrew means the object is no longer this unit, so
    // nothing more of it may be touched.
    const uint32_t generation = ObjectOf(unit)->generation;
    TendGunAndCrew(unit);
    if (ObjectOf(unit)->generation != generation) return false;
    // Forgets the chosen exit and building once the unit is neither in, at, nor entering one.
    if (!unit->insideBuilding && unit->entranceSlot < 0 && !unit->enteringBuilding) {
        unit->exitChosen = 0;
        unit->buildingIn = {};
    }
    Unit_ChooseWeapon(unit);
    // These countdowns fall only on scan frames, so one step lasts sixteen frames.
    unit->countdown = LowerByte(unit->countdown);
    unit->markCountdown = LowerByte(unit->markCountdown);
    Unit_UpdateStand(unit);
    return true;
}

// How near a pirate in sight of its enemy must be before it leaves its stand to close in.
int32_t StandLength(uint8_t weapon) {
    switch (weapon) {
        case kWeaponGrenade: return 3360;
        case kWeaponCannonBall: return 4000;
        case kWeaponCutlass: return 1344;
        case kWeaponPistol: return 2880;
        case kWeaponMusket: return 3200;
        default: return 0;
    }
}

// The unit moves when it charges, or when its enemy is nearer than its weapon's length while an
// order is still running; otherwise it holds. With a pistol (2880), an enemy at 2000 and
// orderCountdown 3 lets it move. A weapon of length 0 always holds unless the unit charges.
void StandInSight(LandUnit* unit) {
    const int32_t length = StandLength(unit->weapon);
    const WorldObject* self = ObjectOf(unit);
    const WorldObject* enemy = Obj_Resolve(unit->nearestEnemy);
    const bool nearEnough = enemy && Math_Distance(self->x, self->y, enemy->x, enemy->y) < length;
    const bool closingIn = length > 0 && nearEnough && unit->orderCountdown != 0;
    unit->holdPosition = closingIn || unit->charge ? 0 : 1;
}

// Only ever sets the hold; it never clears it.
void StandOutOfSight(LandUnit* unit) {
    const WorldObject* self = ObjectOf(unit);
    const int32_t toTarget = Math_ApproxDistance(self->x, self->y, unit->destination[0], unit->destination[1]);
    if (toTarget < kStandNearMoveTarget && (unit->orderCountdown == 0 || !unit->walking)) unit->holdPosition = 1;
}

// Counts consecutive idle choices, up to 255.
void GoIdle(LandUnit* unit) {
    unit->action = kActionIdle;
    if (unit->idleRounds < kMostIdleRounds) ++unit->idleRounds;
}

void Go(LandUnit* unit, uint8_t action) {
    unit->action = action;
    unit->idleRounds = 0;
}

// Steps 1 to 3 of the choice: idle, or walking and running on to its point.
void ChooseMovement(LandUnit* unit) {
    const bool led = unit->ledAsPrisoner != 0;
    // A unit with no speed, or with a countdown still running, stays idle.
    if (ObjectOf(unit)->speed == 0 || unit->countdown != 0) {
        GoIdle(unit);
    } else if (unit->enemyInSight) {
        // When engaging, the action is changed only near the enemy and while not attacking;
        // otherwise the previous action stands.
        if (unit->engageDistance != 0 && !led) {
            if (unit->engageDistance <= kCloseEnough && !unit->attacking) GoIdle(unit);
        } else if (unit->walking && !unit->holdPosition && (!unit->surrendered || led)) {
            Go(unit, led ? kActionWalk : kActionRun);
        } else {
            GoIdle(unit);
        }
    } else {
        // A surrendered unit walks only when it is led or under an order, and a unit stuck more
        // than once stays idle.
        const bool free = !unit->surrendered || led || unit->orderCountdown != 0;
        const bool unstuck = unit->stuckCount <= 1;
        if (unit->walking && !unit->holdPosition && unstuck && free) {
            Go(unit, kActionWalk);
        } else {
            GoIdle(unit);
        }
    }
}

// Whether the target or the building the unit is in forbids an attack now.
bool BuildingsForbid(const LandUnit* unit) {
    const Building* inside = unit->insideBuilding ? BuildingAt(unit->buildingIn) : nullptr;
    // Inside a damaged building, or after choosing an exit, a unit never attacks.
    if (inside && (inside->damage > 0 || unit->exitChosen)) return true;
    const Building* target = BuildingAt(unit->target);
    if (!target) return false;
    if (unit->insideBuilding) return target->damage > 0 || unit->exitChosen;
    return !BuildingStands(*target);
}

// The checks run in order: once a chest is present, only a beacon as the nearest enemy can still
// forbid, and the later checks are skipped. A cannon needs a resolvable target or a point to fire
// at.
bool MayAttack(const LandUnit* unit) {
    const bool cutlass = unit->weapon == kWeaponCutlass;
    const LandUnit* targetUnit = UnitAt(unit->target);
    if (unit->surrendered || Names(unit->target, OBJ_BEACON) || BuildingsForbid(unit)) return false;
    if (cutlass && targetUnit && targetUnit->kind == kUnitMissionItem) return false;
    if (gLandBattle.hasChest) return !Names(unit->nearestEnemy, OBJ_BEACON);
    if (cutlass && Names(unit->target, OBJ_MISSION_PERSON)) return false;
    return unit->kind != kUnitCannon || Obj_Resolve(unit->target) || unit->firingAtPoint;
}

// Firing at a point and manned gives an attack; not firing and unmanned gives idle. Any other case
// keeps the chosen action.
void ChooseCannonAction(LandUnit* cannon) {
    const bool manned = Unit_CannonManned(cannon);
    if (!cannon->firingAtPoint) {
        if (!manned) cannon->action = kActionIdle;
    } else if (manned) {
        cannon->action = kActionAttack;
    }
}

bool HasTarget(const LandUnit* unit) { return Obj_Resolve(unit->target) != nullptr; }

bool Panics(const LandUnit* unit) { return unit->stance <= kLastPanicStance; }

// Engages unless it holds its fire with no target; a gun never closes in by itself.
void EngageWhenFree(LandUnit* unit) {
    if ((!unit->holdFire || HasTarget(unit)) && unit->kind != kUnitCannon) Unit_Engage(unit);
}

// The weapon is remembered because Unit_AttackAction may change it; the strike then uses the old
// weapon. Unit_FaceTarget is called only when none of the earlier conditions holds.
void Attack(LandUnit* unit) {
    if (unit->surrendered) return;
    const uint8_t weapon = unit->weapon;
    if (unit->attacking || unit->reloadCountdown > kHeldShotCountdown || unit->kind == kUnitCannon ||
        Unit_FaceTarget(unit))
        Unit_AttackAction(unit);
    Unit_Strike(unit, unit->weapon != weapon ? weapon : kOwnWeapon);
}

// When idle, the unit engages only if it does not hold its fire; EngageWhenFree also engages when
// it has a target. Stances 1 and 2 flee while running. The dying action falls to the default case
// and does nothing here.
void Act(LandUnit* unit) {
    switch (unit->action) {
        case kActionIdle:
            if (Panics(unit)) {
                Unit_FleeAction(unit);
            } else if (!unit->holdFire && unit->kind != kUnitCannon) {
                Unit_Engage(unit);
            }
            Unit_IdleAction(unit);
            return;
        case kActionWalk:
            if (Panics(unit)) {
                Unit_FleeAction(unit);
            } else {
                EngageWhenFree(unit);
            }
            if (!unit->holdPosition || HasTarget(unit)) Unit_MoveAction(unit);
            return;
        case kActionRun:
            if (unit->stance == 1 || unit->stance == 2) {
                Unit_FleeAction(unit);
                if (!unit->holdPosition) Unit_MoveAction(unit);
                return;
            }
            EngageWhenFree(unit);
            if (!unit->holdPosition || HasTarget(unit)) Unit_MoveAction(unit);
            return;
        case kActionAttack: Attack(unit); return;
        case kActionPickUp: Unit_PickUpAction(unit); return;
        case kActionPutDown: Unit_DropKegAction(unit); return;
        default: return;
    }
}

// The upkeep of every frame before the action.
void Upkeep(LandUnit* unit) {
    // Inside-building state is updated first, so the clearing below and the later steps see the
    // current value.
    Unit_UpdateInsideBuilding(unit);
    Unit_LootBuilding(unit);
    unit->turnCountdown = LowerByte(unit->turnCountdown);
    if (unit->insideBuilding) {
        unit->holdPosition = 0;
        unit->holdFire = 0;
        unit->surrendered = 0;
        if (unit->stance <= kLastPanicStance) unit->stance = kInsideStance;
    }
    Unit_UpdateCaptivity(unit);
    Unit_CheckTarget(unit);
    Unit_UpdateStamina(unit);
    Unit_UpdateSpeed(unit);
    // Runs after the speed update, because ChooseMovement reads the speed.
    Unit_ChooseAction(unit);
    if (unit->sideStepTicks > 0) --unit->sideStepTicks;
}

void SenseThreats(LandUnit* unit) { Unit_ScanThreats(unit); }
void SenseFeelers(LandUnit* unit) { Unit_ProbeFeelers(unit, true); }

// The look a creation starts: the standing look of the kind and weapon, or a person's walk.
void StartCreationLook(LandUnit* unit, UnitLook look) {
    switch (look) {
        case UnitLook::Standing: Unit_ShowLook(unit, UnitLookRole::Still, unit->weapon, 0, false); return;
        case UnitLook::GovernorWalk:
            Anim_Start(ObjectOf(unit)->anim, Unit_LookBank(kUnitGovernor, UnitLookRole::Walk, kWeaponCutlass, 0),
                       unit->facing);
            return;
        case UnitLook::OfficerWalk: Unit_ShowLook(unit, UnitLookRole::Walk, kWeaponCutlass, 0, false); return;
    }
}
}  // namespace tick_main

// Feelers are always probed with true through SenseFeelers.
void Unit_InstallSenses() {
    using namespace tick_main;
    gUnitSenses = {SenseThreats, Unit_ScanFriends, SenseFeelers, Land_LockGroundMap, StartCreationLook};
}

// Inside a building nothing changes, and town kinds never hold. A landing unit in sight of the
// enemy while holding its fire keeps its hold as it is.
void Unit_UpdateStand(LandUnit* unit) {
    using namespace tick_main;
    if (unit->insideBuilding) return;
    if (unit->kind <= kLastTownKind) {
        unit->holdPosition = 0;
        return;
    }
    const WorldObject* target = Obj_Resolve(unit->target);
    if (IsLandingKind(unit->kind) && target && target->type != OBJ_BUILDING) {
        if (unit->enemyInSight && !unit->holdFire) StandInSight(unit);
        if (!unit->enemyInSight) StandOutOfSight(unit);
    } else if (unit->charge) {
        unit->holdPosition = 0;
    }
}

// Dying overrides everything, and picking up or putting down runs until it ends. An attack
// replaces the movement only when the order countdown has reached zero. orderCountdown falls after
// ChooseMovement, so the movement sees the old value.
void Unit_ChooseAction(LandUnit* unit) {
    using namespace tick_main;
    if (unit->deadMark) {
        unit->action = kActionDying;
        return;
    }
    if (unit->action == kActionPickUp || unit->action == kActionPutDown) return;
    ChooseMovement(unit);
    if (unit->orderCountdown > 0) --unit->orderCountdown;
    const bool engaged = unit->engageDistance != 0 || unit->attacking;
    if (unit->orderCountdown == 0 && engaged && unit->weapon != kWeaponPowder && MayAttack(unit)) {
        unit->action = kActionAttack;
        unit->idleRounds = kMostIdleRounds;
        if (unit->weapon == kWeaponCutlass) unit->walking = 0;
    }
    if (unit->kind == kUnitCannon) ChooseCannonAction(unit);
}

bool Unit_Tick(WorldObject* object) {
    using namespace tick_main;
    LandUnit* unit = Land_AsUnit(object);
    if (gLandBattleFrozen || !unit->active) return false;
    // Dead units skip the scan. A false scan means the unit is gone, and nothing after it may run.
    if (!unit->deadMark && ScanDue(object) && !Scan(unit)) return false;
    Upkeep(unit);
    Act(unit);
    // Hit points are checked after the action, so a unit killed this frame runs its death step in
    // the same frame.
    if (unit->hitPoints <= 0) unit->deadMark = 1;
    if (unit->deadMark && (!Unit_DeathTick(unit) || unit->kind == kUnitMissionItem)) return false;
    if (Behav_Run(object)) return false;
    // Reached only by a unit still present; the false returns above end its frame early.
    unit->stepMark = kStepMarkKept;
    unit->exitChosen = 0;
    return true;
}
