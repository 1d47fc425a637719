/*
 * Small helpers shared by the land units' action routines: kind-range tests, object references
 * resolved to a unit, building or beacon with a type check, building damage thresholds, distances,
 * the current frame of a unit's animation, weapon choice, and turning one sector toward the
 * heading. Each function works only on the unit or object passed in, except MarkTownBombarded,
 * which acts on the town.
 */
#include "landbattle/unit_action_support.h"

#include "landbattle/unit_projectiles.h"

#include "engine/gfx/anim_player.h"
#include "engine/gfx/math.h"
#include "landbattle/unit_looks.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"

namespace unit_act {
constexpr int32_t kFacingSectors = 16;
// Headings run over 256 steps in 16 sectors of 16 steps each, so heading 200 lies in sector 12.
constexpr int32_t kSectorSteps = 256 / kFacingSectors;
constexpr int32_t kAttackCloseReach = 672;

bool IsTownKind(uint8_t kind) { return kind >= kUnitSoldierRegular && kind < kUnitPirateGreen; }
bool IsPirateKind(uint8_t kind) { return kind >= kUnitPirateGreen && kind <= kUnitPirateCaptain; }
// Landing kinds start where pirate kinds do and run on to kUnitCannon, so every pirate kind is
// also a landing kind.
bool IsLandingKind(uint8_t kind) { return kind >= kUnitPirateGreen && kind <= kUnitCannon; }
bool CarriesPowder(const LandUnit* unit) { return unit->weapon == kWeaponPowder; }
bool IsItem(const LandUnit* unit) { return unit->kind == kUnitMissionItem; }
bool IsKeg(const LandUnit* unit) { return IsItem(unit) && CarriesPowder(unit); }

LandUnit* UnitOf(WorldObject* object) {
    return object && object->type == OBJ_LAND_UNIT ? Land_AsUnit(object) : nullptr;
}

const LandUnit* UnitOf(const WorldObject* object) {
    return object && object->type == OBJ_LAND_UNIT ? Land_AsUnit(object) : nullptr;
}

LandUnit* UnitAt(const ObjRef& ref) { return UnitOf(Obj_Resolve(ref)); }

Building* BuildingAt(const ObjRef& ref) {
    WorldObject* object = Obj_Resolve(ref);
    return object && object->type == OBJ_BUILDING ? Land_AsBuilding(object) : nullptr;
}

Beacon* BeaconAt(const ObjRef& ref) {
    WorldObject* object = Obj_Resolve(ref);
    return object && object->type == OBJ_BEACON ? Land_AsBeacon(object) : nullptr;
}

void SetDestination(LandUnit* unit, const WorldObject* point) {
    unit->destination[0] = point->x;
    unit->destination[1] = point->y;
    unit->destination[2] = point->z;
}

void StopWhereItStands(LandUnit* unit) {
    SetDestination(unit, ObjectOf(unit));
    for (size_t i = 0; i < 3; ++i) unit->home[i] = unit->destination[i];
}

bool DropLostTarget(LandUnit* unit) {
    // Only a reference that was set and no longer resolves is cleared; an empty one returns false.
    if (!unit->target.object || Obj_Resolve(unit->target)) return false;
    unit->target = {};
    return true;
}

// These use integer halves and quarters: strength 100 is down at damage 50 and a quarter down at
// 25; strength 7 at 3 and 1.
bool IsDown(const Building* building) { return building->damage >= building->strength / 2; }
bool IsQuarterDown(const Building* building) { return building->damage >= building->strength / 4; }

int32_t ApproxDistanceTo(const LandUnit* unit, int32_t x, int32_t y) {
    const WorldObject* object = ObjectOf(unit);
    return Math_ApproxDistance(object->x, object->y, x, y);
}

int32_t ExactDistanceTo(const LandUnit* unit, int32_t x, int32_t y) {
    const WorldObject* object = ObjectOf(unit);
    return Math_Distance(object->x, object->y, x, y);
}

int32_t LookFrame(const WorldObject* object) {
    const AnimPlayer& look = object->anim;
    // The index is the frame's offset from the animation's first child, and -1 when any of the
    // three pointers is missing.
    if (!look.anim || !look.frame || !look.anim->firstChild) return -1;
    return static_cast<int32_t>(look.frame - look.anim->firstChild);
}

bool LookEnded(const WorldObject* object) {
    const AnimPlayer& look = object->anim;
    if (LookFrame(object) < 0 || !(look.flags & ANIM_PLAYER_PLAYING) || (look.flags & ANIM_PLAYER_END)) return true;
    // A playing look with 5 children ends at frame 4.
    return LookFrame(object) >= look.anim->childCount - 1;
}

uint8_t ShownWeapon(const LandUnit* unit, int32_t closeReach) {
    if (CarriesPowder(unit)) return kWeaponPowder;
    if (IsLandingKind(unit->kind) && (unit->cutlassOnly || unit->holdFire)) return kWeaponCutlass;
    // An engage distance of 0 or less never counts as close, so the main weapon shows.
    if (unit->engageDistance >= 1 && unit->engageDistance <= closeReach) return unit->closeWeapon;
    return unit->weapon;
}

uint8_t AttackWeapon(const LandUnit* unit) {
    const bool switches =
        unit->kind == kUnitSoldierRegular || unit->kind == kUnitNativeRegular || unit->kind == kUnitPirateGreen;
    if (!switches || CarriesPowder(unit)) return unit->weapon;
    if (unit->cutlassOnly || unit->holdFire) return kWeaponCutlass;
    const LandUnit* target = UnitAt(unit->target);
    // A landing man whose target is a keg keeps his main weapon even at close range.
    const bool atKeg = unit->kind == kUnitPirateGreen && target && IsKeg(target);
    const bool close = unit->engageDistance >= 1 && unit->engageDistance <= kAttackCloseReach;
    return close && !atKeg ? unit->closeWeapon : unit->weapon;
}

bool ProjectileInHand(const LandUnit* unit) {
    const LandUnit* projectile = UnitAt(unit->projectile);
    return projectile && !projectile->active;
}

bool TurnToHeading(LandUnit* unit) {
    const int32_t sector = ObjectOf(unit)->heading / kSectorSteps;
    // No turn happens while the countdown runs or when the unit already faces the sector. Each
    // step resets the countdown to the unit's turn delay.
    if (unit->turnCountdown != 0 || unit->facing == sector) return false;
    unit->facing = static_cast<uint8_t>(Unit_TurnStep(sector, unit->facing, kFacingSectors));
    unit->turnCountdown = unit->turnDelay;
    Unit_RefreshFacing(unit);
    return true;
}

void MarkTownBombarded(bool lowerAttitude) {
    // With lowerAttitude the town is marked attacked, and the bombarded flag is left as it was.
    if (lowerAttitude) return Land_MarkTownAttacked();
    gTownScene.bombarded = 1;
}
}  // namespace unit_act
