// A land unit meeting its enemy: closing in, taking aim, walking to its target, and the attack
// action by kind and weapon: throws, shots, arrows, cutlass fights and the land gun.
#include <cstdint>

#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "landbattle/unit_action_support.h"
#include "landbattle/unit_actions.h"
#include "landbattle/unit_looks.h"
#include "landbattle/unit_move.h"
#include "landbattle/unit_projectiles.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace unit_act::combat {
// MayCloseIn needs at least this stance, while Engage's aims test holds below it.
constexpr int16_t kCloseInStance = 2;
// Arrival tolerances for CloseIn: 112 when walking at an item, 192 for other walks, and 128 when
// stopping before a dying enemy.
constexpr uint32_t kItemTolerance = 112;
constexpr uint32_t kWalkTolerance = 192;
constexpr uint32_t kStopTolerance = 128;
// ShotIsClear passes when the enemy's own enemy stands more than 1600 (approximate distance) from
// him.
constexpr int32_t kFarFromHisEnemy = 1600;
// WalkToTarget only starts a walk when the target is farther than this (exact distance).
constexpr int32_t kWalkToTargetBeyond = 1344;
// Engage treats kinds below this value as persons.
constexpr uint8_t kFirstProjectileKind = 21;
constexpr int32_t kGrenadeReleaseFrame = 6;
constexpr int32_t kArrowReleaseFrame = 2;
constexpr int32_t kThrowReload = 30;
constexpr int32_t kPistolReload = 15;
constexpr int32_t kMusketReload = 30;
constexpr int32_t kBowReload = 40;
// No grenade is thrown while an active one is within this approximate distance of the thrower.
constexpr int32_t kGrenadeSpacing = 4000;
// The grenade and arrow leave from this far above the unit's y.
constexpr int32_t kThrowRise = 512;
constexpr int32_t kArrowRise = 576;
constexpr int32_t kAttackLookTicks = 3;
constexpr int kFightLooks = 3;

// Gives a positive answer only for a unit with stance 2 or more, alive, with the enemy in sight
// and engageDistance 0. Kinds from kUnitCivilianWoman to kUnitCivilianGirl and powder carriers
// never close in, and a cutlass man does not close on an unmanned gun.
bool MayCloseIn(const LandUnit* unit, const WorldObject* enemy) {
    if (unit->stance < kCloseInStance || Unit_IsDead(unit) || !unit->enemyInSight || unit->engageDistance != 0)
        return false;
    if ((unit->kind >= kUnitCivilianWoman && unit->kind <= kUnitCivilianGirl) || CarriesPowder(unit)) return false;
    const LandUnit* enemyUnit = UnitOf(enemy);
    const bool idleGun = enemyUnit && enemyUnit->kind == kUnitCannon && !Unit_CannonManned(enemyUnit);
    return !(unit->weapon == kWeaponCutlass && idleGun);
}

// Walks at the target (or the enemy) out of range; stops where it stands before a dying enemy.
bool CloseIn(LandUnit* unit, WorldObject* enemy) {
    // Clearing the slot stops the unit from going on with a building's entrance waypoints.
    unit->entranceSlot = kNoEntrance;
    const LandUnit* enemyUnit = UnitOf(enemy);
    if (enemyUnit && Unit_IsDead(enemyUnit)) {
        StopWhereItStands(unit);
        Unit_PushMoveNodes(unit, kWalkStop);
        unit->arrivalTolerance = kStopTolerance;
        return true;
    }
    WorldObject* goal = Obj_Resolve(unit->target);
    const LandUnit* targetUnit = UnitOf(goal);
    // A dead target is dropped without a new destination, so the old destination stays and is
    // copied into home.
    if (targetUnit && Unit_IsDead(targetUnit)) {
        unit->target = {};
        goal = nullptr;
    } else if (const WorldObject* toward = goal ? goal : enemy) {
        SetDestination(unit, toward);
    }
    for (size_t i = 0; i < 3; ++i) unit->home[i] = unit->destination[i];
    unit->walking = 1;
    Unit_PushMoveNodes(unit, kWalkCloseIn);
    const LandUnit* aimedAt = UnitOf(goal ? goal : enemy);
    unit->arrivalTolerance = aimedAt && IsItem(aimedAt) ? kItemTolerance : kWalkTolerance;
    return true;
}

// A thrower or gun aims only where its shot will not fall among its own: at an enemy that is
// fighting it, or whose own enemy stands far off.
bool ShotIsClear(const LandUnit* unit, const LandUnit* enemy) {
    // Aim only calls this when enemy->nearestEnemy resolves, so hisEnemy is not null here.
    const WorldObject* hisEnemy = Obj_Resolve(enemy->nearestEnemy);
    if (hisEnemy == ObjectOf(unit)) return true;
    const WorldObject* at = ObjectOf(enemy);
    // Example: an enemy fighting someone 2000 away is clear to shoot at; one fighting someone 1000
    // away is not.
    return Math_ApproxDistance(hisEnemy->x, hisEnemy->y, at->x, at->y) > kFarFromHisEnemy;
}

// Only grenades, arrows and cannon balls aim. It returns false while a projectile is still in
// hand, with engageDistance 0, with no shots or with no enemy.
bool Aim(LandUnit* unit, WorldObject* enemy) {
    const uint8_t weapon = unit->weapon;
    if (weapon != kWeaponGrenade && weapon != kWeaponArrow && weapon != kWeaponCannonBall) return false;
    if (ProjectileInHand(unit) || unit->engageDistance == 0 || unit->shots == 0 || !enemy) return false;
    WorldObject* goal = Obj_Resolve(unit->target);
    const LandUnit* enemyUnit = UnitOf(enemy);
    // A non-unit enemy is never aimed at directly; only the target is.
    if (!enemyUnit) {
        unit->entranceSlot = kNoEntrance;
        if (!goal) return false;
        SetDestination(unit, goal);
        return true;
    }
    if (Unit_IsDead(enemyUnit)) return false;
    unit->entranceSlot = kNoEntrance;
    // Arrows are always clear. Other weapons are clear when the enemy has no enemy of his own;
    // otherwise ShotIsClear decides, and an unmanned gun gives up first.
    const bool clear = weapon == kWeaponArrow || !Obj_Resolve(enemyUnit->nearestEnemy);
    if (!clear) {
        if (unit->kind == kUnitCannon && !Unit_CannonManned(unit)) return false;
        if (!ShotIsClear(unit, enemyUnit)) return false;
    }
    SetDestination(unit, goal ? goal : enemy);
    return true;
}

// Out of sight and range the unit walks to a living target (or beacon) when it is far.
void WalkToTarget(LandUnit* unit) {
    const WorldObject* goal = Obj_Resolve(unit->target);
    if (!goal) return;
    const LandUnit* targetUnit = UnitOf(goal);
    if (targetUnit && Unit_IsDead(targetUnit)) {
        unit->target = {};
        return;
    }
    SetDestination(unit, goal);
    // Within 1344 only the destination is updated and no walk starts.
    if (ExactDistanceTo(unit, goal->x, goal->y) <= kWalkToTargetBeyond) return;
    unit->walking = 1;
    Unit_PushMoveNodes(unit, kWalkToTarget);
    unit->arrivalTolerance = kWalkTolerance;
}

// Returns true for a building target, or when CloseIn or Aim succeeds. Throw and ShootBow take
// this as 'may let fly'.
bool Engage(LandUnit* unit) {
    const WorldObject* goal = Obj_Resolve(unit->target);
    if (goal && goal->type == OBJ_BUILDING) return true;
    const bool person = unit->kind < kFirstProjectileKind;
    // Outside a building, only a person who is not walking goes on; every other kind outside
    // returns false.
    if (!unit->insideBuilding && !(person && !unit->walking)) return false;
    WorldObject* enemy = Obj_Resolve(unit->nearestEnemy);
    if (MayCloseIn(unit, enemy)) return CloseIn(unit, enemy);
    if (CarriesPowder(unit)) return false;
    const bool aims = unit->stance < kCloseInStance || Unit_IsDead(unit) || unit->engageDistance != 0;
    if (!unit->insideBuilding && aims) return Aim(unit, enemy);
    // Units inside always walk to their target. Outside, they do so only with no enemy in sight
    // and engageDistance 0.
    if (unit->insideBuilding || (!unit->enemyInSight && unit->engageDistance == 0)) WalkToTarget(unit);
    return false;
}

void ShowAttack(LandUnit* unit, uint8_t weapon, uint8_t variant) {
    Unit_ShowLook(unit, UnitLookRole::Attack, weapon, variant, false);
    // Setting attacking makes Attack run ReleaseProjectile and wait for the look's end instead of
    // starting again.
    unit->attacking = 1;
}

void ShowFight(LandUnit* unit) { ShowAttack(unit, kWeaponCutlass, static_cast<uint8_t>(Rand_Next() % kFightLooks)); }

void CountDown(LandUnit* unit) {
    if (unit->reloadCountdown > 0) --unit->reloadCountdown;
}

// The target's position and height, or the move target at the unit's height.
void AimPoint(const LandUnit* unit, int32_t* x, int32_t* y, int32_t* height) {
    if (const WorldObject* goal = Obj_Resolve(unit->target)) {
        *x = goal->x;
        *y = goal->y;
        *height = goal->z;
        return;
    }
    *x = unit->destination[0];
    *y = unit->destination[1];
    *height = ObjectOf(unit)->z;
}

// Scans the whole land unit chain for a live, active object whose kind equals kWeaponGrenade.
bool GrenadeFliesNear(const LandUnit* unit) {
    for (WorldObject* object = gObjectTypes[OBJ_LAND_UNIT].first; object; object = object->nextOfType) {
        const LandUnit* other = Land_AsUnit(object);
        if (other->kind != kWeaponGrenade || !other->active || (object->flags & OF_DESTROYED)) continue;
        if (ApproxDistanceTo(unit, object->x, object->y) <= kGrenadeSpacing) return true;
    }
    return false;
}

void Throw(LandUnit* unit) {
    // With no shots left the thrower takes his cutlass and sets his destination to where he
    // stands.
    if (unit->shots == 0) {
        unit->weapon = kWeaponCutlass;
        SetDestination(unit, ObjectOf(unit));
        return;
    }
    // A grenade still in hand keeps the throw look going so that ReleaseProjectile can let it fly.
    if (ProjectileInHand(unit)) {
        ShowAttack(unit, kWeaponGrenade, 0);
        return;
    }
    const bool aims = Unit_Engage(unit);
    // When there is no aim, the reload is still running or another grenade is near, the unit only
    // counts down and shows its still look.
    if (!aims || unit->reloadCountdown != 0 || GrenadeFliesNear(unit)) {
        CountDown(unit);
        Unit_ShowLook(unit, UnitLookRole::Still, kWeaponGrenade, 0, false);
        return;
    }
    unit->reloadCountdown = kThrowReload;
    --unit->shots;
    ShowAttack(unit, kWeaponGrenade, 0);
    int32_t x = 0;
    int32_t y = 0;
    int32_t height = 0;
    AimPoint(unit, &x, &y, &height);
    const WorldObject* at = ObjectOf(unit);
    LandUnit* grenade = Unit_ThrowGrenade(unit, at->x, at->y - kThrowRise, x, y, height);
    // If no grenade is made, the reference is left empty.
    unit->projectile = grenade ? Obj_MakeRef(ObjectOf(grenade)) : ObjRef{};
}

void FirePistol(LandUnit* unit) {
    if (unit->shots == 0) {
        unit->weapon = kWeaponCutlass;
        return;
    }
    // A shot is spent on each call that finds the countdown at 0, which starts it again at 15. The
    // first call fires at once, and the next one fires 15 calls later.
    CountDown(unit);
    if (unit->reloadCountdown == 0) {
        --unit->shots;
        unit->reloadCountdown = kPistolReload;
    }
    ShowAttack(unit, kWeaponPistol, 0);
}

void FireMusket(LandUnit* unit) {
    // The pre-decrement means a countdown of 1 or less restarts at 30. No shots are counted, so
    // the musket never runs dry.
    if (--unit->reloadCountdown <= 0) unit->reloadCountdown = kMusketReload;
    ShowAttack(unit, kWeaponMusket, 0);
}

void ShootBow(LandUnit* unit) {
    const bool aims = Unit_Engage(unit);
    if (aims && unit->reloadCountdown == 0) {
        unit->reloadCountdown = kBowReload;
        int32_t x = 0;
        int32_t y = 0;
        int32_t height = 0;
        AimPoint(unit, &x, &y, &height);
        const WorldObject* at = ObjectOf(unit);
        LandUnit* arrow = Unit_ShootArrow(unit, at->x, at->y - kArrowRise, x, y, height);
        if (arrow) {
            // The arrow carries the archer's accuracy, stance and courage.
            arrow->accuracy = unit->accuracy;
            arrow->stance = unit->stance;
            arrow->courage = unit->courage;
        }
        unit->projectile = arrow ? Obj_MakeRef(ObjectOf(arrow)) : ObjRef{};
    } else {
        CountDown(unit);
    }
    ShowAttack(unit, kWeaponArrow, 0);
}

// Soldiers and landing men by the weapon of the moment.
void FightWith(LandUnit* unit, uint8_t weapon) {
    switch (weapon) {
        case kWeaponGrenade: Throw(unit); break;
        case kWeaponCutlass: ShowFight(unit); break;
        case kWeaponPistol: FirePistol(unit); break;
        case kWeaponMusket: FireMusket(unit); break;
        default: break;
    }
}

void StartAttack(LandUnit* unit) {
    // Soldiers, pirates and natives go by AttackWeapon; women, peasants, children and priests show
    // their own weapon's attack look.
    const uint8_t weapon = AttackWeapon(unit);
    switch (unit->kind) {
        case kUnitSoldierRegular: FightWith(unit, weapon); break;
        case kUnitPirateGreen:
            MarkTownBombarded(true);
            FightWith(unit, weapon);
            break;
        case kUnitGovernor:
        case kUnitCivilianMan:
            if (weapon == kWeaponCutlass) ShowFight(unit);
            break;
        case kUnitCivilianWoman:
        case kUnitCivilianPeasant:
        case kUnitCivilianBoy:
        case kUnitCivilianGirl:
        case kUnitCivilianPriest: ShowAttack(unit, unit->weapon, 0); break;
        case kUnitNativeRegular:
            if (weapon == kWeaponArrow) {
                ShootBow(unit);
            } else {
                ShowAttack(unit, kWeaponSpear, 0);
            }
            break;
        case kUnitPirateOfficer:
        case kUnitPirateCaptain:
            MarkTownBombarded(false);
            ShowFight(unit);
            break;
        case kUnitCannon:
            MarkTownBombarded(false);
            Unit_CannonAttack(unit);
            break;
        default: break;
    }
}

// The thrower lets go of his grenade at frame 6 of the throw, the archer of his arrow at frame 2.
void ReleaseProjectile(LandUnit* unit) {
    // Only a projectile that is not yet active is released, once the throw look reaches its frame.
    LandUnit* projectile = UnitAt(unit->projectile);
    if (!projectile || projectile->active) return;
    const int32_t frame = LookFrame(ObjectOf(unit));
    const bool grenade = unit->weapon == kWeaponGrenade && frame >= kGrenadeReleaseFrame;
    const bool arrow = unit->weapon == kWeaponArrow && frame >= kArrowReleaseFrame;
    if (grenade || arrow) projectile->active = 1;
}

void Attack(LandUnit* unit) {
    if (unit->attacking) {
        ReleaseProjectile(unit);
        if (LookEnded(ObjectOf(unit))) unit->attacking = 0;
    } else {
        StartAttack(unit);
    }
    // The unit stands still for every tick of the attack, and its look plays at multiplier 3.
    ObjectOf(unit)->speed = 0;
    ObjectOf(unit)->anim.multiplier = kAttackLookTicks;
}
}  // namespace unit_act::combat

bool Unit_Engage(LandUnit* unit) { return unit_act::combat::Engage(unit); }
void Unit_AttackAction(LandUnit* unit) { unit_act::combat::Attack(unit); }
