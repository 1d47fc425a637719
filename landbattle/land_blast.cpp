// Blasts over the town: the damage a landing projectile or a powder blast spreads, the infamy of
// the harm done, the alarm a noise raises and the blast's look.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "landbattle/buildings.h"
#include "landbattle/land_ground.h"
#include "landbattle/markers.h"
#include "landbattle/projectile_objects.h"
#include "landbattle/unit_looks.h"
#include "landbattle/unit_projectiles.h"
#include "runtime/campaign.h"
#include "runtime/effects.h"
#include "ships/land_landing.h"
#include "ships/land_objects.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace {
// Divisor of the quadratic falloff. With radius 1600 (r = 100) and strength 1, a unit at distance
// 0 takes trunc(100 × 100 / 562.5) = 17 hits, and one at distance 800 takes trunc(100 × 50 /
// 562.5) = 8.
constexpr double kBlastDivisor = 562.5;
constexpr double kBlastScale = 1.0 / kBlastDivisor;
constexpr int32_t kBlastStep = 16;        // the damage falls by one step each 16 units out
constexpr int32_t kBuildingHitScale = 4;  // a building takes four points a computed unit
// Building damage from keg projectiles and from Land_Blast is tripled.
constexpr int32_t kPowderBuildingFactor = 3;
// Units of kinds up to this one take blast hits; later kinds are passed over.
constexpr uint8_t kLastHurtKind = kUnitMissionItem;
constexpr uint8_t kKegKind = kUnitMissionItem;
// Together with kKegKind, these are the projectile kinds Land_AreaDamage acts on; any other kind
// does nothing.
constexpr uint8_t kGrenadeKind = 21;
constexpr uint8_t kShellKind = 24;
// Weapon code handled like powder, getting the 2400 alarm radius and the big blast bank.
constexpr uint8_t kKegNoise = 20;

constexpr int32_t kRallyQuiet = 3200;  // no alarm near a rally point already raised
constexpr int32_t kBuildingAlarmRadius = 4000;
// Weapon code that, from a non-building source, raises a rally of radius 1200 with close distance
// 400 instead of using AlarmRadius.
constexpr uint8_t kFireAlarm = 33;
constexpr int32_t kFireAlarmRadius = 1200;
constexpr int32_t kFireAlarmClose = 400;

constexpr uint32_t kChurchType = 5;
constexpr uint32_t kChurchInfamy = 500;
constexpr uint32_t kWorkplaceInfamy = 100;

// Projectile kind that Unit_SpawnBlast creates for each blast look.
constexpr uint8_t kBlastKind = 30;
constexpr int32_t kPuffs = 4;
constexpr int32_t kPuffSteps = 31;
constexpr int32_t kPuffStep = 16;
// Puffs scatter by (0..30) × 16 − 240, so on each axis they land between −240 and +240 of the
// blast in 16-unit steps.
constexpr int32_t kPuffOffset = 240;
constexpr int32_t kWaterPuffRise = 896;

// Inactive units are never hurt.
bool HurtByBlasts(const LandUnit* unit) { return unit->active && unit->kind <= kLastHurtKind; }

bool CarriesLivePowder(const LandUnit* unit) {
    return unit->kind == kUnitPirateGreen && unit->weapon == kWeaponPowder && !unit->deadMark;
}

// Takes the hits (twice for a powder carrier), down to 0; true when they bring the unit to 0.
bool TakeBlastHits(LandUnit* unit, int32_t hits) {
    // Returns true only when these hits take the unit from above 0 to 0, so a unit already at 0
    // adds no second kill infamy.
    if (CarriesLivePowder(unit)) hits *= 2;
    const int32_t before = unit->hitPoints;
    unit->hitPoints = std::max(0, before - hits);
    return before > 0 && unit->hitPoints == 0;
}

int16_t BuildingHits(double units) {
    // Truncates before scaling and caps at the int16 maximum: 2.9 units give 8 points.
    const double hits = std::trunc(units) * kBuildingHitScale;
    return static_cast<int16_t>(std::min(hits, static_cast<double>(std::numeric_limits<int16_t>::max())));
}

void HitBuilding(Building* building, int32_t x, int32_t y, double units) {
    // The blast point is stored before Bldg_Damage runs.
    building->lastBlast[0] = x;
    building->lastBlast[1] = y;
    Bldg_Damage(building, BuildingHits(units));
}

bool DamagingProjectile(uint8_t kind) { return kind == kKegKind || kind == kGrenadeKind || kind == kShellKind; }

void AreaDamageUnits(const LandUnit* projectile, int32_t x, int32_t y, int32_t radius, int32_t strength) {
    const int32_t r = radius / kBlastStep;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        LandUnit* unit = Land_AsUnit(o);
        // The projectile never hurts itself.
        if (unit == projectile || !HurtByBlasts(unit)) continue;
        const int32_t d = Math_ApproxDistance(x, y, o->x, o->y);
        if (d > radius) continue;
        // The cast truncates, so a unit near the edge of the radius may take 0 hits.
        const auto hits = static_cast<int32_t>(r * kBlastScale * (r - d / kBlastStep) * strength);
        if (TakeBlastHits(unit, hits)) Unit_AddKillInfamy(o);
    }
}

void AreaDamageBuildings(const LandUnit* projectile, int32_t x, int32_t y, int32_t radius, int32_t strength) {
    // Half again the unit falloff's step count: radius 1600 gives 100 + 50 = 150, so at distance 0
    // and strength 1 a building gets 150 × 150 / 562.5 = 40 units, or 160 damage points.
    const int32_t wide = radius / kBlastStep + radius / (2 * kBlastStep);
    for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType) {
        const int32_t d = Math_ApproxDistance(x, y, o->x, o->y);
        if (d > radius) continue;
        const double g = wide * kBlastScale * (wide - d / kBlastStep);
        const bool keg = projectile->kind == kKegKind;
        // A keg triples the units before BuildingHits truncates them.
        HitBuilding(Land_AsBuilding(o), x, y, keg ? strength * kPowderBuildingFactor * g : g * strength);
    }
}

uint32_t TownVictimInfamy(uint8_t kind, bool surrendered) {
    switch (kind) {
        // Surrendered victims cost more infamy. Boys and girls cost 30 either way, and other kinds
        // cost 3 only when surrendered.
        case kUnitGovernor: return surrendered ? 9 : 1;
        case kUnitCivilianWoman:
        case kUnitCivilianPeasant:
        case kUnitCivilianPriest: return surrendered ? 25 : 5;
        case kUnitCivilianBoy:
        case kUnitCivilianGirl: return 30;
        default: return surrendered ? 3 : 0;
    }
}

// A destroyed building: the church, the barns, farmhouses and workplaces (types 0, 8, 17..26).
uint32_t BuildingInfamy(const Building* building) {
    // Only a destroyed value of exactly 1 counts.
    if (building->destroyed != 1) return 0;
    const uint32_t type = building->buildingType;
    if (type == kChurchType) return kChurchInfamy;
    if (type == 0 || type == 8 || (type >= 17 && type <= 26)) return kWorkplaceInfamy;
    return 0;
}

uint32_t VictimInfamy(WorldObject* victim) {
    if (victim->type == OBJ_BUILDING) return BuildingInfamy(Land_AsBuilding(victim));
    const LandUnit* unit = Unit_From(victim);
    // A non-unit, or a kind from kUnitPirateGreen up, gives no infamy.
    if (!unit || unit->kind >= kUnitPirateGreen) return 0;
    return TownVictimInfamy(unit->kind, unit->surrendered != 0);
}

// The radius of the rally a noise raises, 0 for none.
int32_t AlarmRadius(const WorldObject* source, uint8_t weapon) {
    // A building source always gets kBuildingAlarmRadius, whatever the weapon.
    if (source && source->type == OBJ_BUILDING) return kBuildingAlarmRadius;
    switch (weapon) {
        case kKegNoise:
        case kWeaponPowder: return 2400;
        case kWeaponGrenade: return 1000;
        case kWeaponCannonBall: return 1800;
        case kWeaponPistol:
        case kWeaponMusket: return 1200;
        default: return 0;
    }
}

bool RallyNear(int32_t x, int32_t y) {
    const WorldObject* rally = Marker_FindNearest(x, y, BEACON_RALLY);
    return rally && Math_ApproxDistance(x, y, rally->x, rally->y) <= kRallyQuiet;
}

void SpawnBlastSmoke(const WorldObject* blast, bool overWater) {
    for (int32_t i = 0; i < kPuffs; ++i) {
        const int32_t x = blast->x + Rand_Next() % kPuffSteps * kPuffStep - kPuffOffset;
        int32_t y = blast->y + Rand_Next() % kPuffSteps * kPuffStep - kPuffOffset;
        if (overWater) y -= kWaterPuffRise;
        Fx_SpawnSmokePuff(x, y, blast->z, 0);
    }
}

bool BlastPlayedOut(const AnimPlayer& anim) {
    // Counts as done once playing stops or the end flag is set.
    return !(anim.flags & ANIM_PLAYER_PLAYING) || (anim.flags & ANIM_PLAYER_END);
}
}  // namespace

void Land_AreaDamage(LandUnit* projectile, int32_t x, int32_t y, int32_t radius, int32_t strength) {
    // A null or non-damaging projectile does nothing; strength is raised to at least 1.
    if (!projectile || !DamagingProjectile(projectile->kind)) return;
    const int32_t s = std::max(strength, 1);
    AreaDamageUnits(projectile, x, y, radius, s);
    // Mortar bombs hurt units but spare buildings.
    if (projectile->weapon != kWeaponMortarBomb) AreaDamageBuildings(projectile, x, y, radius, s);
}

int32_t Land_Blast(int32_t x, int32_t y, int32_t radius, int32_t strength) {
    const int32_t s = std::max(strength, 1);
    const int32_t r = radius / kBlastStep;
    // Same falloff as AreaDamageUnits, but no unit is excluded as the source and no kill infamy is
    // added.
    const double k = r / kBlastDivisor;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        LandUnit* unit = Land_AsUnit(o);
        const int32_t d = Math_ApproxDistance(x, y, o->x, o->y);
        if (HurtByBlasts(unit) && d <= radius) TakeBlastHits(unit, static_cast<int32_t>(k * s * (r - d / kBlastStep)));
    }
    for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType) {
        Building* building = Land_AsBuilding(o);
        const int32_t d = Math_ApproxDistance(x, y, o->x, o->y);
        // A building whose damage has reached half its strength takes no further hits from this
        // blast.
        if (d > radius || building->damage >= building->strength / 2) continue;
        HitBuilding(building, x, y, k * (r - d / kBlastStep) * s * kPowderBuildingFactor);
    }
    return 0;
}

void Unit_AddKillInfamy(WorldObject* victim) {
    if (victim) gCampaign.infamy += VictimInfamy(victim);
}

void Unit_AddHarmInfamy(WorldObject* attacker, WorldObject* victim) {
    if (!attacker) return;
    // A building that hurt nothing adds its own infamy, which is nonzero only when BuildingInfamy
    // finds it destroyed.
    if (attacker->type == OBJ_BUILDING && !victim) {
        gCampaign.infamy += BuildingInfamy(Land_AsBuilding(attacker));
        return;
    }
    const LandUnit* unit = Unit_From(attacker);
    // Only landing-party attackers pass the victim's infamy on.
    if (unit && unit->kind >= kUnitPirateGreen && unit->kind <= kUnitCannon) Unit_AddKillInfamy(victim);
}

void Unit_RaiseAlarm(WorldObject* source, int32_t x, int32_t y, uint8_t weapon) {
    // Checked first, so a nearby rally silences even the fire alarm.
    if (RallyNear(x, y)) return;
    const bool fromBuilding = source && source->type == OBJ_BUILDING;
    if (!fromBuilding && weapon == kFireAlarm) {
        Marker_CreateRally(x, y, kFireAlarmRadius, kFireAlarmClose);
        return;
    }
    const int32_t radius = AlarmRadius(source, weapon);
    if (radius > 0) Marker_CreateRally(x, y, radius, 0);
}

LandUnit* Unit_SpawnBlast(int32_t x, int32_t y, int32_t height, uint8_t weapon) {
    LandUnit* blast = Projectile_NewObject(kBlastKind, x, y, height);
    if (blast) {
        WorldObject& object = blast->carried.header;
        // Keg noise and powder play the big blast; every other weapon plays the small one.
        const bool powder = weapon == kKegNoise || weapon == kWeaponPowder;
        Anim_Start(object.anim, powder ? Land_BigBlastBank() : Land_SmallBlastBank(), 0);
        blast->weapon = weapon;
        blast->active = 1;
        object.update = Unit_BlastTick;
    }
    // The alarm is raised even when no blast object could be made.
    Unit_RaiseAlarm(nullptr, x, y, weapon);
    return blast;
}

// A blast without a look has nothing to play and goes at its first tick.
bool Unit_BlastTick(WorldObject* object) {
    // Outside the battle screen, returns true without touching the blast.
    if (gScreenId.load() != SCREEN_BATTLE) return true;
    LandUnit* blast = Land_AsUnit(object);
    const bool overWater = Land_GroundClassAt(object->x, object->y) == kGroundWater;
    // Layer 1 over water and 0 on land, taken from the ground map's class under the blast.
    blast->layer = overWater ? 1 : 0;
    if (Rand_Next() % 2 == 1) SpawnBlastSmoke(object, overWater);
    if (!BlastPlayedOut(object->anim)) return true;
    // The blast is marked dead and inactive before Obj_Destroy; false is returned after
    // destruction.
    blast->deadMark = 1;
    blast->active = 0;
    Obj_Destroy(object);
    return false;
}
