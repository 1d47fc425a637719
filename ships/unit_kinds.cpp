/*
 * Holds the tables behind unit creation, indexed by kind or by weapon minus 20, each lookup
 * guarded by a range check that gives false or zero outside them. The creators read Unit_MayCarry,
 * Unit_KindStats and Unit_WeaponReach before and while filling a unit.
 */
#include "ships/unit_kinds.h"

namespace {
using WeaponRow = std::array<uint8_t, kWeaponCount>;
//                                    20 21 22 23 24 25 26 27 28 29
constexpr WeaponRow kNoWeapon = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Each row has one column per weapon 20..29; a 1 lets the kind carry that weapon.
constexpr WeaponRow kSoldier = {0, 1, 0, 0, 0, 1, 1, 1, 0, 0};
constexpr WeaponRow kCutlass = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
constexpr WeaponRow kCivilian = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
constexpr WeaponRow kNative = {1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
constexpr WeaponRow kPirate = {0, 1, 0, 0, 0, 1, 1, 1, 1, 0};
constexpr WeaponRow kGun = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0};

constexpr size_t kStatKinds = 20;
// The table is indexed by kind 0..19 as hit points, stamina and sight: kind 1 gets 10, 45 and
// 8000, and a sight of 0 means none of its own.
constexpr std::array<UnitKindStats, kStatKinds> kKindStats = {{
    {0, 0.0f, 0},      {10, 45.0f, 8000}, {25, 47.5f, 0},   {20, 42.0f, 0},    {5, 38.0f, 8000},
    {3, 30.0f, 4800},  {3, 30.0f, 4800},  {1, 42.0f, 4800}, {1, 42.0f, 4800},  {5, 30.0f, 4800},
    {10, 45.0f, 8000}, {0, 0.0f, 0},      {0, 0.0f, 0},     {10, 42.5f, 4480}, {15, 45.0f, 0},
    {20, 47.5f, 0},    {25, 50.0f, 0},    {30, 52.5f, 0},   {50, 37.0f, 4800}, {50, 0.0f, 9600},
}};

// The table is indexed by weapon minus 20: cutlass 25 reads row 5, range 448 with 1 shot.
constexpr std::array<UnitWeaponReach, kWeaponCount> kWeaponReach = {{
    {0, 0},
    {3360, 2},
    {3200, 1},
    {0, 0},
    {4000, 1},
    {448, 1},
    {2880, 2},
    {3200, 1},
    {448, 1},
    {448, 1},
}};

constexpr int16_t kGunCourageBonus = 5;
}  // namespace

// Each kind's row is one of the weapon rows: kind 1 takes kSoldier, allowing weapons 21, 25, 26
// and 27.
const std::array<WeaponRow, kUnitWeaponKinds> UnitWeaponTable = {
    kNoWeapon, kSoldier,  kCutlass,  kCutlass, kCutlass,  kCutlass,  kCivilian, kCivilian, kCivilian, kCivilian,
    kNative,   kNoWeapon, kNoWeapon, kPirate,  kNoWeapon, kNoWeapon, kCutlass,  kCutlass,  kGun,      kGun,
};

bool Unit_MayCarry(uint8_t kind, uint8_t weapon) {
    // Both indices are bounds-checked before the table is read.
    if (kind >= kUnitWeaponKinds || weapon < kWeaponFirst || weapon >= kWeaponFirst + kWeaponCount) return false;
    return UnitWeaponTable[kind][weapon - kWeaponFirst] == 1;
}

UnitKindStats Unit_KindStats(uint8_t kind) { return kind < kStatKinds ? kKindStats[kind] : UnitKindStats{0, 0.0f, 0}; }

UnitWeaponReach Unit_WeaponReach(uint8_t weapon) {
    if (weapon < kWeaponFirst || weapon >= kWeaponFirst + kWeaponCount) return {0, 0};
    return kWeaponReach[weapon - kWeaponFirst];
}

// Unlisted kinds, including 14 and kUnitPirateVeteran, fall to 8. With player level 10, a cannon
// gets 15.
int16_t Unit_KindBaseCourage(uint8_t kind, int16_t playerLevel) {
    switch (kind) {
        case 1:
        case 2:
        case 10: return 18;
        case 3: return 14;
        case 4: return 16;
        case 5:
        case 6:
        case 7:
        case 8:
        case 9: return 12;
        case kUnitPirateGreen:
        case kUnitPirateOfficer:
        case kUnitPirateCaptain: return playerLevel;
        case kUnitCannon: return static_cast<int16_t>(playerLevel + kGunCourageBonus);
        default: return kUnitCreationCourage;
    }
}
