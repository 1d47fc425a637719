#pragma once
// The land units' kinds and weapons and what each kind is made with: the weapons it may carry,
// its hit points, stamina, sight and base courage, and each weapon's range and shots.
#include <array>
#include <cstddef>
#include <cstdint>

// Unit kinds: 1..12 the town side, 13..17 the player's people, 13..18 the landing party.
constexpr uint8_t kUnitSoldierRegular = 1;
constexpr uint8_t kUnitSoldierOfficer = 2;
constexpr uint8_t kUnitGovernor = 3;
constexpr uint8_t kUnitCivilianMan = 4;
constexpr uint8_t kUnitCivilianWoman = 5;
constexpr uint8_t kUnitCivilianPeasant = 6;
constexpr uint8_t kUnitCivilianBoy = 7;
constexpr uint8_t kUnitCivilianGirl = 8;
constexpr uint8_t kUnitCivilianPriest = 9;
constexpr uint8_t kUnitNativeRegular = 10;
constexpr uint8_t kUnitPrisoner = 11;
constexpr uint8_t kUnitPassenger = 12;
constexpr uint8_t kUnitPirateGreen = 13;
constexpr uint8_t kUnitPirateVeteran = 15;
constexpr uint8_t kUnitPirateOfficer = 16;
constexpr uint8_t kUnitPirateCaptain = 17;
constexpr uint8_t kUnitCannon = 18;
constexpr uint8_t kUnitMortar = 19;
constexpr uint8_t kUnitMissionItem = 20;
// Kinds counted live: 0..20.
constexpr size_t kUnitCountedKinds = 21;

// Weapons, numbered as the kinds of what they fire or are.
// A mortar's bomb flies as a grenade marked with the mortar's own number.
constexpr uint8_t kWeaponMortarBomb = 19;
constexpr uint8_t kWeaponFirst = 20;
constexpr uint8_t kWeaponGrenade = 21;
constexpr uint8_t kWeaponArrow = 22;
constexpr uint8_t kWeaponCannonBall = 24;
constexpr uint8_t kWeaponCutlass = 25;
constexpr uint8_t kWeaponPistol = 26;
constexpr uint8_t kWeaponMusket = 27;
constexpr uint8_t kWeaponPowder = 28;
constexpr uint8_t kWeaponSpear = 29;
constexpr size_t kWeaponCount = 10;
constexpr uint8_t kWeaponNone = 32;  // the last wound of a unit never hurt
constexpr uint8_t kNoBoatGroup = 255;

// Kinds 0..19 by weapons 20..29: 1 where the kind may carry the weapon.
constexpr size_t kUnitWeaponKinds = 20;
extern const std::array<std::array<uint8_t, kWeaponCount>, kUnitWeaponKinds> UnitWeaponTable;
// The table's answer for any pair: false for a kind above 19 or a weapon outside 20..29.
bool Unit_MayCarry(uint8_t kind, uint8_t weapon);

// What a kind is made with (zero for kinds without a row).
struct UnitKindStats {
    int32_t hitPoints;
    float stamina;
    uint32_t sightRange;  // 0: none of its own (persons see 4480)
};
UnitKindStats Unit_KindStats(uint8_t kind);

// A weapon's engagement range in world units and its shots; zero for 20, 23 and unknown values.
struct UnitWeaponReach {
    uint32_t range;
    uint8_t shots;
};
UnitWeaponReach Unit_WeaponReach(uint8_t weapon);

// The base courage a unit is made with, before its kind gives it its own.
constexpr int16_t kUnitCreationCourage = 8;
// The base courage of the kind for the player's level; the creation value 8 for kinds without one.
int16_t Unit_KindBaseCourage(uint8_t kind, int16_t playerLevel);
