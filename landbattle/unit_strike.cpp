// The blow of an attack: dealt on the first tick the attack look shows its blow frame, at the
// nearest enemy (cutlass and spear wounds, shots, kegs and powder carriers blown up) or at a target
// building; the blow is heard on the later ticks of that frame.
#include <cstdint>

#include "engine/core/random.h"
#include "landbattle/buildings.h"
#include "landbattle/land_sound.h"
#include "landbattle/unit_action_support.h"
#include "landbattle/unit_actions.h"
#include "landbattle/unit_projectiles.h"
#include "ships/land_objects.h"
#include "ships/unit_kinds.h"

namespace unit_act::strike {
constexpr uint8_t kOwnWeapon = 255;
constexpr int32_t kBlowFrame = 4;
constexpr int kHitRoll = 101;
constexpr int32_t kSurrenderedLoss = 8;
constexpr int32_t kBladeLoss = 1;
constexpr int32_t kOfficerBladeLoss = 8;
constexpr int32_t kPistolLoss = 4;
constexpr int32_t kMusketLoss = 2;
constexpr int32_t kKegBlastRadius = 2560;
constexpr int32_t kPistolKegStrength = 0;
constexpr int32_t kMusketKegStrength = 30;
constexpr int kPistolCarrierRoll = 11;
constexpr int kMusketCarrierMask = 15;
constexpr int32_t kBlastSoundGroup = 19;
constexpr int kBladeSoundGroups = 3;
constexpr int32_t kShotSoundFirst = 4;
constexpr int kShotSoundGroups = 3;
constexpr int kBuildingRoll = 5001;
constexpr int16_t kBladeBuildingDamage = 25;
constexpr int16_t kPistolBuildingDamage = 8;
constexpr int16_t kMusketBuildingDamage = 3;

bool IsBlade(uint8_t weapon) { return weapon == kWeaponCutlass || weapon == kWeaponSpear; }
bool IsGun(uint8_t weapon) { return weapon == kWeaponPistol || weapon == kWeaponMusket; }

void Wound(LandUnit* victim, int32_t loss, uint8_t weapon) {
    victim->lastWound = weapon;
    victim->hitPoints -= loss;
}

// A blade's blow, and a shot at a man: he no longer stands or holds fire; a man who has
// surrendered loses 8 hit points whatever the aim, another is hit by the striker's accuracy.
void Hit(const LandUnit* striker, LandUnit* victim, int32_t loss, uint8_t wound) {
    victim->holdPosition = 0;
    victim->holdFire = 0;
    if (victim->surrendered) {
        victim->hitPoints -= kSurrenderedLoss;
        return;
    }
    if (Rand_Next() % kHitRoll < static_cast<int>(striker->accuracy)) Wound(victim, loss, wound);
}

void BlowUp(LandUnit* powder, int32_t strength) {
    const WorldObject* at = ObjectOf(powder);
    Land_Blast(at->x, at->y, kKegBlastRadius, strength);
    Unit_SpawnBlast(at->x, at->y, at->z, kWeaponPowder);
    powder->hitPoints = 0;
    Land_PlaySound(kBlastSoundGroup, at->x, at->y);
}

// A shot at a keg blows it up; at a powder carrier it rarely hits, and then his keg goes off.
void Shoot(const LandUnit* striker, LandUnit* victim, uint8_t weapon) {
    const bool pistol = weapon == kWeaponPistol;
    const int32_t loss = pistol ? kPistolLoss : kMusketLoss;
    const int32_t strength = pistol ? kPistolKegStrength : kMusketKegStrength;
    if (IsKeg(victim)) {
        BlowUp(victim, strength);
        return;
    }
    if (!CarriesPowder(victim)) {
        Hit(striker, victim, loss, weapon);
        return;
    }
    const int roll = Rand_Next();
    const bool hit = pistol ? roll % kPistolCarrierRoll == 0 : (roll & kMusketCarrierMask) == 0;
    if (!hit) return;
    Wound(victim, loss, weapon);
    BlowUp(victim, strength);
}

void FirstBlow(LandUnit* striker, LandUnit* victim, uint8_t weapon) {
    if (Unit_IsDead(victim) || victim->hitPoints <= 0) return;
    if (IsBlade(weapon)) {
        if (IsKeg(victim)) return;
        const bool officer = striker->kind == kUnitPirateOfficer || striker->kind == kUnitPirateCaptain;
        Hit(striker, victim, officer && weapon == kWeaponCutlass ? kOfficerBladeLoss : kBladeLoss, kWeaponCutlass);
    } else if (IsGun(weapon)) {
        Shoot(striker, victim, weapon);
    } else {
        return;
    }
    if (!CarriesPowder(victim)) Unit_AddHarmInfamy(ObjectOf(striker), ObjectOf(victim));
    if (victim->hitPoints < 0) victim->hitPoints = 0;
}

// Heard outside a building only; a shot also raises the alarm.
void BlowSound(LandUnit* unit, uint8_t weapon) {
    if (unit->insideBuilding) return;
    WorldObject* at = ObjectOf(unit);
    if (IsBlade(weapon)) {
        const int32_t group = Rand_Next() % kBladeSoundGroups;
        Land_PlaySound(group, at->x, at->y);
    } else if (IsGun(weapon)) {
        const int32_t group = kShotSoundFirst + Rand_Next() % kShotSoundGroups;
        Land_PlaySound(group, at->x, at->y);
        Unit_RaiseAlarm(at, at->x, at->y, weapon);
    }
}

int16_t BuildingDamage(uint8_t weapon) {
    switch (weapon) {
        case kWeaponCutlass:
        case kWeaponSpear: return kBladeBuildingDamage;
        case kWeaponPistol: return kPistolBuildingDamage;
        case kWeaponMusket: return kMusketBuildingDamage;
        default: return 0;
    }
}

// Every attack tick may damage a standing building; one that is down is given up. A blade that
// hit, or found the building down, makes no sound.
void StrikeBuilding(LandUnit* unit, Building* building, uint8_t weapon, bool soundTick) {
    const bool downBefore = IsDown(building);
    const bool hit = Rand_Next() % kBuildingRoll < static_cast<int>(unit->accuracy / 2);
    const int16_t damage = BuildingDamage(weapon);
    if (hit && !downBefore && damage > 0) Bldg_Damage(building, damage);
    if (IsDown(building)) unit->target = {};
    const bool silent = IsBlade(weapon) && (hit || downBefore);
    if (soundTick && !silent) BlowSound(unit, weapon);
}

void Strike(LandUnit* unit, uint8_t weapon) {
    const uint8_t used = weapon == kOwnWeapon ? AttackWeapon(unit) : weapon;
    const int32_t frame = LookFrame(ObjectOf(unit));
    const bool firstTick = frame == kBlowFrame && unit->lastAnimFrame != kBlowFrame;
    const bool soundTick = frame == kBlowFrame && !firstTick;
    if (LandUnit* enemy = UnitAt(unit->nearestEnemy)) {
        if (firstTick) FirstBlow(unit, enemy, used);
        if (soundTick) BlowSound(unit, used);
    } else if (Building* building = BuildingAt(unit->target)) {
        StrikeBuilding(unit, building, used, soundTick);
    } else if (soundTick) {
        BlowSound(unit, used);
    }
    unit->lastAnimFrame = frame;
}
}  // namespace unit_act::strike

void Unit_Strike(LandUnit* unit, uint8_t weapon) { unit_act::strike::Strike(unit, weapon); }
