// A land unit's death: its death look and cry, what it lets go of (post, item, grenades, powder,
// arrow), the blast of a gun or a powder carrier, and the counts it leaves when it is removed.
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "landbattle/land_recount.h"
#include "landbattle/land_sound.h"
#include "landbattle/unit_actions.h"
#include "landbattle/unit_looks.h"
#include "landbattle/unit_projectiles.h"
#include "landbattle/unit_tick.h"
#include "landbattle/unit_tick_rules.h"
#include "runtime/town_scene_state.h"
#include "ships/land_objects.h"

LandDeathCounts gLandDeathCounts;

namespace tick_death {
using namespace unit_tick;

constexpr int32_t kDeathFrames = 60;
constexpr int32_t kGunDeathFrames = 100;
constexpr int32_t kItemDeathFrames = 3;
constexpr int kDeathFrameSpread = 15;
constexpr int kGrenadeReleaseOdds = 3;
constexpr int32_t kPowderBlastRadius = 2560;
constexpr int32_t kPowderBlastStrength = 30;
constexpr int32_t kGunBlastRadius = 2400;
constexpr int32_t kBlastSound = 19;
constexpr uint8_t kNoWound = 0;
constexpr int16_t kNoCarriedItem = -1;
constexpr int32_t kGunCrewDead = 4;

// The soldier's, officer's and pirate's cries, and those of the grown townsfolk and the women.
constexpr int32_t kFighterCries = 11;
constexpr int kFighterCrySpread = 7;
constexpr int32_t kTownsmanCries = 26;
constexpr int kTownsmanCryCount = 9;
constexpr int32_t kWomanCries = 35;
constexpr int kWomanCryCount = 6;

// Kinds with no death look of their own: the town officer and the kinds never on the field.
bool HasDeathLook(uint8_t kind) {
    switch (kind) {
        case kUnitSoldierRegular:
        case kUnitGovernor:
        case kUnitCivilianMan:
        case kUnitCivilianWoman:
        case kUnitCivilianPeasant:
        case kUnitCivilianBoy:
        case kUnitCivilianGirl:
        case kUnitCivilianPriest:
        case kUnitNativeRegular:
        case kUnitPirateGreen:
        case kUnitPirateOfficer:
        case kUnitPirateCaptain:
        case kUnitCannon:
        case kUnitMissionItem: return true;
        default: return false;
    }
}

// The death look that a cutlass wound picks; the player's people fall the same way to a spear or
// to nothing recorded.
uint8_t DeathVariant(const LandUnit* unit) {
    const uint8_t wound = unit->lastWound;
    if (wound == kWeaponCutlass) return 1;
    const bool pirate =
        unit->kind == kUnitPirateGreen || unit->kind == kUnitPirateOfficer || unit->kind == kUnitPirateCaptain;
    return pirate && (wound == kWeaponSpear || wound == kWeaponNone) ? 1 : 0;
}

bool IsGrenadier(const LandUnit* unit) { return unit->kind == kUnitSoldierRegular || unit->kind == kUnitPirateGreen; }

// Powder goes off unless the blow was silent: an arrow, a cutlass or a spear.
bool SetsOffPowder(uint8_t wound) {
    return wound != kNoWound && wound != kWeaponArrow && wound != kWeaponCutlass && wound != kWeaponSpear;
}

void PlaySound(int32_t group, const WorldObject* at) { Land_PlaySound(group, at->x, at->y); }

void Cry(const LandUnit* unit) {
    const WorldObject* object = ObjectOf(unit);
    switch (unit->kind) {
        case kUnitSoldierRegular:
        case kUnitSoldierOfficer:
        case kUnitNativeRegular:
        case kUnitPirateGreen:
        case kUnitPirateOfficer:
        case kUnitPirateCaptain: PlaySound(kFighterCries + (Rand_Next() & kFighterCrySpread), object); return;
        case kUnitGovernor:
        case kUnitCivilianMan:
        case kUnitCivilianPriest: PlaySound(kTownsmanCries + Rand_Next() % kTownsmanCryCount, object); return;
        case kUnitCivilianWoman:
        case kUnitCivilianPeasant:
        case kUnitCivilianBoy:
        case kUnitCivilianGirl: PlaySound(kWomanCries + Rand_Next() % kWomanCryCount, object); return;
        case kUnitCannon: PlaySound(kBlastSound, object); return;
        default: return;
    }
}

int32_t DeathFrames(uint8_t kind) {
    if (kind == kUnitMissionItem) return kItemDeathFrames;
    const int32_t base = kind == kUnitCannon ? kGunDeathFrames : kDeathFrames;
    return base + (Rand_Next() & kDeathFrameSpread);
}

void LeavePost(LandUnit* unit) {
    WorldObject* post = Resolved(unit->postBeacon, OBJ_BEACON);
    if (!post) return;
    const WorldObject* object = ObjectOf(unit);
    unit->destination[0] = object->x;
    unit->destination[1] = object->y;
    unit->destination[2] = object->z;
    Beacon* beacon = Land_AsBeacon(post);
    if (beacon->assigned > 0) --beacon->assigned;
    unit->postBeacon = {};
}

// A falling grenadier lets go of every grenade left, one time in three, where he stands.
void ReleaseGrenades(LandUnit* unit) {
    if (!IsGrenadier(unit) || unit->weapon != kWeaponGrenade || unit->shots == 0) return;
    if (Rand_Next() % kGrenadeReleaseOdds != 0) return;
    const WorldObject* object = ObjectOf(unit);
    for (; unit->shots > 0; --unit->shots) {
        if (LandUnit* grenade = Unit_ThrowGrenade(unit, object->x, object->y, object->x, object->y, object->z))
            grenade->active = 1;
    }
}

void BlowPowder(const LandUnit* unit) {
    if (!IsGrenadier(unit) || unit->weapon != kWeaponPowder || !SetsOffPowder(unit->lastWound)) return;
    const WorldObject* object = ObjectOf(unit);
    Land_Blast(object->x, object->y, kPowderBlastRadius, kPowderBlastStrength);
    Unit_SpawnBlast(object->x, object->y, object->z, kWeaponPowder);
    PlaySound(kBlastSound, object);
}

void ReleaseArrow(LandUnit* unit) {
    if (unit->kind != kUnitNativeRegular) return;
    if (LandUnit* arrow = UnitAt(unit->projectile)) arrow->active = 1;
    unit->projectile = {};
}

// The first tick of the death: the look starts and the unit lets go of what it held.
void BeginDeath(LandUnit* unit) {
    Unit_ShowLook(unit, UnitLookRole::Death, unit->lastWound, DeathVariant(unit), false);
    unit->deathCountdown = DeathFrames(unit->kind);
    LeavePost(unit);
    if (unit->carriedItem != kNoCarriedItem && ObjectOf(unit)->firstCarried) Unit_DropCarriedItem(unit);
    ReleaseGrenades(unit);
    BlowPowder(unit);
    ReleaseArrow(unit);
    if (unit->kind == kUnitCannon) {
        const WorldObject* object = ObjectOf(unit);
        Land_Blast(object->x, object->y, kGunBlastRadius, 0);
    }
    Cry(unit);
}

// The death look stays on its last frame.
void HoldLastFrame(LandUnit* unit) {
    AnimPlayer& anim = ObjectOf(unit)->anim;
    if (anim.anim && anim.anim->childCount > 0 && anim.frame == anim.anim->firstChild + (anim.anim->childCount - 1))
        anim.flags &= ~ANIM_PLAYER_PLAYING;
}

void Lower(int16_t& count) {
    if (count > 0) --count;
}

// The landing party's count of the weapon group the weapon belongs to; null for none.
int16_t* LandingGroup(uint8_t weapon) {
    switch (weapon) {
        case kWeaponCutlass: return &gLandingGroupCounts[kLandMen];
        case kWeaponMusket: return &gLandingGroupCounts[kLandMuskets];
        case kWeaponGrenade: return &gLandingGroupCounts[kLandGrenades];
        case kWeaponPistol: return &gLandingGroupCounts[kLandPistols];
        case kWeaponCannonBall: return &gLandingGroupCounts[kLandCannons];
        case kWeaponPowder: return &gLandingGroupCounts[kLandPowderKegs];
        default: return nullptr;
    }
}

void LeaveBuilding(const LandUnit* unit) {
    Building* building = unit->insideBuilding ? BuildingAt(unit->buildingIn) : nullptr;
    if (!building) return;
    if (IsPirateKind(unit->kind) && building->piratesInside > 0) --building->piratesInside;
    if (IsTownKind(unit->kind) && building->townPeopleInside > 0) --building->townPeopleInside;
}

// A crewman leaves his gun one place short; a gun sending men lets them go.
void UnlinkCrew(LandUnit* unit) {
    if (unit->kind == kUnitPirateGreen) {
        LandUnit* gun = UnitAt(unit->crew[0]);
        if (gun && gun->kind == kUnitCannon) {
            if (gun->crewIndex > 0) --gun->crewIndex;
            for (ObjRef& slot : gun->crew) {
                if (Obj_Resolve(slot) == ObjectOf(unit)) slot = {};
            }
            unit->crew[0] = {};
        }
    }
    if (unit->kind == kUnitCannon && unit->crewIndex >= 1 && unit->crewIndex <= 3) {
        for (const ObjRef& slot : unit->crew) {
            if (LandUnit* man = UnitAt(slot)) man->crew[0] = {};
        }
    }
}

// The town's and the party's live counts; the live count of each kind and the named persons fall
// with the record's own clean-up.
void LowerCounts(const LandUnit* unit) {
    const uint8_t kind = unit->kind;
    gLandBattle.evaluateNow = 1;
    if (kind >= kUnitSoldierRegular && kind <= kUnitCivilianMan) {
        Lower(gLandBattle.liveCounts[kind]);
        Land_PercentRemaining(kind);
    }
    const bool grouped =
        (kind >= kUnitPirateGreen && kind <= kUnitPirateVeteran) || (kind >= kUnitCannon && kind <= kUnitMissionItem);
    if (int16_t* group = grouped ? LandingGroup(unit->weapon) : nullptr) Lower(*group);
    if (IsPirateKind(kind)) Lower(gLandBattle.landingLiveCounts[kind - kUnitPirateGreen]);
    if (kind != kUnitMissionItem) Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
}

void CountDead(const LandUnit* unit) {
    const uint8_t kind = unit->kind;
    if (kind == kUnitSoldierRegular || kind == kUnitSoldierOfficer || kind == kUnitNativeRegular) {
        ++gLandDeathCounts.soldiers;
    } else if (kind >= kUnitGovernor && kind <= kUnitCivilianPriest) {
        ++gLandDeathCounts.civilians;
    } else if (kind == kUnitPirateGreen || kind == kUnitPirateOfficer || kind == kUnitPirateCaptain) {
        ++gLandDeathCounts.playerMen;
    } else if (kind == kUnitCannon) {
        gLandDeathCounts.playerMen += kGunCrewDead;
    }
}

void Remove(LandUnit* unit) {
    unit->active = 0;
    LeaveBuilding(unit);
    LowerCounts(unit);
    UnlinkCrew(unit);
    if (unit->lastWound != kNoWound) CountDead(unit);
    Obj_Destroy(ObjectOf(unit));
}
}  // namespace tick_death

bool Unit_DeathTick(LandUnit* unit) {
    using namespace tick_death;
    const bool begun = unit->deathCountdown != 0;
    if (unit->lastWound == kNoWound || (!begun && !HasDeathLook(unit->kind))) {
        Remove(unit);
        return false;
    }
    if (!begun) {
        BeginDeath(unit);
        return true;
    }
    HoldLastFrame(unit);
    if (--unit->deathCountdown > 0) return true;
    Remove(unit);
    return false;
}
