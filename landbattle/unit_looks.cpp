/*
 * Chooses the animation bank a land unit shows for its kind, action, weapon and variant, using a
 * table where the first matching row wins. It then starts that bank's node for the unit's facing
 * sector on the object's anim player. Unit_LookBank finds the bank, falling back from a standing
 * look to a walk. Unit_ShowLook starts the look only when the player shows something else, and
 * decides the start frame and whether the look stays held on it. Unit_RefreshFacing moves a
 * running look to a new sector on the same frame. Unit_RestoreAnimation rebuilds a look from an
 * empty player by turning sector by sector from sector 0.
 */
#include "landbattle/unit_looks.h"

#include <algorithm>
#include <iterator>

#include "engine/gfx/anim_player.h"
#include "engine/shell/app_shell.h"
#include "landbattle/building_looks.h"
#include "runtime/world_hooks.h"
#include "ships/land_objects.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"

namespace {
// In a row's weapon column, 0 matches any weapon. Such a row must come after the weapon-specific
// rows of its kind and role: a native with arrows finds the bow row before the spear row, which
// takes every other weapon.
constexpr uint8_t kLookAnyWeapon = 0;
// In a row's variant column, 255 matches any variant. Each death row for variant 1 (the cutlass
// wound) sits above the any-variant death row, so variant 1 picks the wound look and every other
// variant picks the second one.
constexpr uint8_t kLookAnyVariant = 255;
// The number of facing sectors. Unit_TurnStep wraps over them when Unit_RestoreAnimation turns a
// unit.
constexpr int32_t kLookSectors = 16;
constexpr int32_t kLookSectorSteps = 16;  // heading steps per facing sector
// A unit of this kind is restored with the small-blast bank.
constexpr uint8_t kLookBlastKind = 30;
// These are animation indexes in the projectile bank. Only restored grenades and arrow or
// cannonball kinds use them.
constexpr int32_t kLookGrenadeAnimation = 11;
constexpr int32_t kLookArrowAnimation = 2;

// One look of a kind; the first row that matches the role, the weapon and the variant gives the
// bank.
struct LookRow {
    uint8_t kind;
    UnitLookRole role;
    uint8_t weapon;
    // Compared as a literal 0 to 2 for the fight looks, or as 255 for any.
    uint8_t variant;
    // Looked up through Hook_BattleAnimBank each time. Several rows share a path: the woman's,
    // boy's and girl's attack rows reuse their walk looks.
    const char* path;
};

constexpr UnitLookRole kLookStill = UnitLookRole::Still;
constexpr UnitLookRole kLookWalk = UnitLookRole::Walk;
constexpr UnitLookRole kLookAttack = UnitLookRole::Attack;
constexpr UnitLookRole kLookDeath = UnitLookRole::Death;
constexpr UnitLookRole kLookSurrender = UnitLookRole::Surrender;
constexpr UnitLookRole kLookPickUp = UnitLookRole::PickUpKeg;
constexpr UnitLookRole kLookPutDown = UnitLookRole::PutDownKeg;
// These aliases keep the rows short. A row's kind is compared with LookKindOf of the unit's kind,
// not with the raw kind.
constexpr uint8_t kLookSoldier = kUnitSoldierRegular;
constexpr uint8_t kLookTownOfficer = kUnitSoldierOfficer;
constexpr uint8_t kLookGovernor = kUnitGovernor;
constexpr uint8_t kLookTownsman = kUnitCivilianMan;
constexpr uint8_t kLookWoman = kUnitCivilianWoman;
constexpr uint8_t kLookPeasant = kUnitCivilianPeasant;
constexpr uint8_t kLookBoy = kUnitCivilianBoy;
constexpr uint8_t kLookGirl = kUnitCivilianGirl;
constexpr uint8_t kLookPriest = kUnitCivilianPriest;
constexpr uint8_t kLookNative = kUnitNativeRegular;
constexpr uint8_t kLookPirate = kUnitPirateGreen;
constexpr uint8_t kLookOfficer = kUnitPirateOfficer;  // and the captain
constexpr uint8_t kLookGun = kUnitCannon;
constexpr uint8_t kLookCutlassWound = 1;  // the death variant
constexpr uint8_t kLookPersonWalk = 1;    // the walk variant

// Searched top to bottom. A kind without a Still row, such as the town officer, falls back to a
// Walk row in Unit_LookBank. A kind with no row for a role, such as a pirate's Surrender, gets no
// bank, and Unit_ShowLook then returns false.
constexpr LookRow kLookRows[] = {
    {kLookSoldier, kLookStill, kWeaponGrenade, kLookAnyVariant,
     "Graphics/People/soldier/soldier still with grenade.AnB"},
    {kLookSoldier, kLookStill, kWeaponCutlass, kLookAnyVariant,
     "Graphics/People/soldier/soldier still with cutlas.AnB"},
    {kLookSoldier, kLookStill, kWeaponPistol, kLookAnyVariant, "Graphics/People/soldier/soldier still with pistol.AnB"},
    {kLookSoldier, kLookStill, kWeaponMusket, kLookAnyVariant, "Graphics/People/soldier/soldier still with musket.AnB"},
    {kLookSoldier, kLookWalk, kWeaponGrenade, kLookAnyVariant, "Graphics/People/soldier/soldierwalkgrenade.AnB"},
    {kLookSoldier, kLookWalk, kWeaponCutlass, kLookAnyVariant, "Graphics/People/soldier/soldierwalk.AnB"},
    {kLookSoldier, kLookWalk, kWeaponPistol, kLookAnyVariant, "Graphics/People/soldier/soldierwalkpistol.AnB"},
    {kLookSoldier, kLookWalk, kWeaponMusket, kLookAnyVariant, "Graphics/People/soldier/soldierwalkmusket.AnB"},
    {kLookSoldier, kLookAttack, kWeaponGrenade, kLookAnyVariant, "Graphics/People/soldier/soldierthrow.AnB"},
    {kLookSoldier, kLookAttack, kWeaponCutlass, 0, "Graphics/People/soldier/soldierfight1stbit.AnB"},
    {kLookSoldier, kLookAttack, kWeaponCutlass, 1, "Graphics/People/soldier/soldierfight2ndbit.AnB"},
    {kLookSoldier, kLookAttack, kWeaponCutlass, 2, "Graphics/People/soldier/soldierfight3rdbit.AnB"},
    {kLookSoldier, kLookAttack, kWeaponPistol, kLookAnyVariant, "Graphics/People/soldier/soldierpistolshoot.AnB"},
    {kLookSoldier, kLookAttack, kWeaponMusket, kLookAnyVariant, "Graphics/People/soldier/soldiermusketshoot.AnB"},
    {kLookSoldier, kLookDeath, kLookAnyWeapon, kLookCutlassWound, "Graphics/People/soldier/suk.AnB"},
    {kLookSoldier, kLookDeath, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/soldier/suk2.AnB"},
    {kLookSoldier, kLookSurrender, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/soldier/soldierwalksurrenda.AnB"},
    {kLookTownOfficer, kLookWalk, kLookAnyWeapon, kLookPersonWalk, "Graphics/People/Governor/walk.AnB"},
    {kLookTownOfficer, kLookWalk, kWeaponGrenade, kLookAnyVariant, "Graphics/People/soldier/soldierwalkgrenade.AnB"},
    {kLookTownOfficer, kLookWalk, kWeaponCutlass, kLookAnyVariant, "Graphics/People/soldier/soldierwalk.AnB"},
    {kLookTownOfficer, kLookWalk, kWeaponPistol, kLookAnyVariant, "Graphics/People/soldier/soldierwalkpistol.AnB"},
    {kLookTownOfficer, kLookWalk, kWeaponMusket, kLookAnyVariant, "Graphics/People/soldier/soldierwalkmusket.AnB"},
    {kLookGovernor, kLookWalk, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/Governor/walk.AnB"},
    {kLookGovernor, kLookAttack, kLookAnyWeapon, 0, "Graphics/People/Governor/attack1.AnB"},
    {kLookGovernor, kLookAttack, kLookAnyWeapon, 1, "Graphics/People/Governor/attack2.AnB"},
    {kLookGovernor, kLookAttack, kLookAnyWeapon, 2, "Graphics/People/Governor/attack3.AnB"},
    {kLookGovernor, kLookDeath, kLookAnyWeapon, kLookCutlassWound, "Graphics/People/Governor/kill1.AnB"},
    {kLookGovernor, kLookDeath, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/Governor/kill2.AnB"},
    {kLookGovernor, kLookSurrender, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/Governor/walk surrenda.anb"},
    {kLookTownsman, kLookWalk, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/civilians/civwalkcutlas.AnB"},
    {kLookTownsman, kLookAttack, kLookAnyWeapon, 0, "Graphics/People/civilians/civfight1.AnB"},
    {kLookTownsman, kLookAttack, kLookAnyWeapon, 1, "Graphics/People/civilians/civfight2.AnB"},
    {kLookTownsman, kLookAttack, kLookAnyWeapon, 2, "Graphics/People/civilians/civfight3.AnB"},
    {kLookTownsman, kLookDeath, kLookAnyWeapon, kLookCutlassWound, "Graphics/People/civilians/civkill1.AnB"},
    {kLookTownsman, kLookDeath, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/civilians/upkill2.AnB"},
    {kLookTownsman, kLookSurrender, kLookAnyWeapon, kLookAnyVariant,
     "Graphics/People/civilians/civilianwalksurrenda.anb"},
    {kLookWoman, kLookWalk, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/CivilianWoman/woman walk.AnB"},
    {kLookWoman, kLookAttack, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/CivilianWoman/woman walk.AnB"},
    {kLookWoman, kLookDeath, kLookAnyWeapon, kLookCutlassWound, "Graphics/People/CivilianWoman/woman kill1.AnB"},
    {kLookWoman, kLookDeath, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/CivilianWoman/womankill2.AnB"},
    {kLookWoman, kLookSurrender, kLookAnyWeapon, kLookAnyVariant,
     "Graphics/People/CivilianWoman/walktorso surrender.anb"},
    {kLookPeasant, kLookWalk, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/PeasantWoman/peasant woman walk.AnB"},
    {kLookPeasant, kLookAttack, kLookAnyWeapon, kLookAnyVariant,
     "Graphics/People/PeasantWoman/peasant woman attack.AnB"},
    {kLookPeasant, kLookDeath, kLookAnyWeapon, kLookCutlassWound,
     "Graphics/People/PeasantWoman/peasant woman kill1.AnB"},
    {kLookPeasant, kLookDeath, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/PeasantWoman/peasant woman kill2.AnB"},
    {kLookPeasant, kLookSurrender, kLookAnyWeapon, kLookAnyVariant,
     "Graphics/People/PeasantWoman/woman wlk surrender.AnB"},
    {kLookBoy, kLookWalk, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/CivilianBoy/civ child walk.AnB"},
    {kLookBoy, kLookAttack, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/CivilianBoy/civ child walk.AnB"},
    {kLookBoy, kLookDeath, kLookAnyWeapon, kLookCutlassWound, "Graphics/People/CivilianBoy/kill1.AnB"},
    {kLookBoy, kLookDeath, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/CivilianBoy/kill2.AnB"},
    {kLookBoy, kLookSurrender, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/CivilianBoy/walk surrender.anb"},
    {kLookGirl, kLookWalk, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/CivilianGirl/little girl walk.anb"},
    {kLookGirl, kLookAttack, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/CivilianGirl/little girl walk.anb"},
    {kLookGirl, kLookDeath, kLookAnyWeapon, kLookCutlassWound, "Graphics/People/CivilianGirl/kill6.anb"},
    {kLookGirl, kLookDeath, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/CivilianGirl/kill8.anb"},
    {kLookGirl, kLookSurrender, kLookAnyWeapon, kLookAnyVariant,
     "Graphics/People/CivilianGirl/gchild walksurrender.anb"},
    {kLookPriest, kLookWalk, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/Priest/priest walk.AnB"},
    {kLookPriest, kLookAttack, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/Priest/priest attack.AnB"},
    {kLookPriest, kLookDeath, kLookAnyWeapon, kLookCutlassWound, "Graphics/People/Priest/priest kill1.AnB"},
    {kLookPriest, kLookDeath, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/Priest/priest kill2.AnB"},
    {kLookPriest, kLookSurrender, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/Priest/walk surrender.anb"},
    {kLookNative, kLookWalk, kWeaponArrow, kLookAnyVariant, "Graphics/People/Natives/walk with bow.AnB"},
    {kLookNative, kLookWalk, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/Natives/walk with spear.AnB"},
    {kLookNative, kLookAttack, kWeaponArrow, kLookAnyVariant, "Graphics/People/Natives/attack with bow.AnB"},
    {kLookNative, kLookAttack, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/Natives/attack with spear.AnB"},
    {kLookNative, kLookDeath, kLookAnyWeapon, kLookCutlassWound, "Graphics/People/Natives/native kill1.AnB"},
    {kLookNative, kLookDeath, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/Natives/kill2.AnB"},
    {kLookNative, kLookSurrender, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/Natives/walk surrender.anb"},
    {kLookPirate, kLookStill, kWeaponGrenade, kLookAnyVariant, "Graphics/People/fodder/pirate still with grenade.AnB"},
    {kLookPirate, kLookStill, kWeaponCutlass, kLookAnyVariant, "Graphics/People/fodder/pirate still with cutlas.AnB"},
    {kLookPirate, kLookStill, kWeaponPistol, kLookAnyVariant, "Graphics/People/fodder/pirate still with pistol.AnB"},
    {kLookPirate, kLookStill, kWeaponMusket, kLookAnyVariant, "Graphics/People/fodder/pirate still with musket.AnB"},
    {kLookPirate, kLookStill, kWeaponPowder, kLookAnyVariant, "Graphics/People/fodder/pirwalkbarrel.AnB"},
    {kLookPirate, kLookWalk, kWeaponGrenade, kLookAnyVariant, "Graphics/People/fodder/walk with grenade.AnB"},
    {kLookPirate, kLookWalk, kWeaponCutlass, kLookAnyVariant, "Graphics/People/fodder/walk with cutlas.AnB"},
    {kLookPirate, kLookWalk, kWeaponPistol, kLookAnyVariant, "Graphics/People/fodder/walk with pistol.AnB"},
    {kLookPirate, kLookWalk, kWeaponMusket, kLookAnyVariant, "Graphics/People/fodder/walk with musket.AnB"},
    {kLookPirate, kLookWalk, kWeaponPowder, kLookAnyVariant, "Graphics/People/fodder/pirwalkbarrel.AnB"},
    {kLookPirate, kLookAttack, kWeaponGrenade, kLookAnyVariant, "Graphics/People/fodder/pirut throws grenade.anb"},
    {kLookPirate, kLookAttack, kWeaponCutlass, 0, "Graphics/People/fodder/fight1.AnB"},
    {kLookPirate, kLookAttack, kWeaponCutlass, 1, "Graphics/People/fodder/fight2.AnB"},
    {kLookPirate, kLookAttack, kWeaponCutlass, 2, "Graphics/People/fodder/fight3.AnB"},
    {kLookPirate, kLookAttack, kWeaponPistol, kLookAnyVariant, "Graphics/People/fodder/pistolshoot.AnB"},
    {kLookPirate, kLookAttack, kWeaponMusket, kLookAnyVariant, "Graphics/People/fodder/musketshoot.AnB"},
    {kLookPirate, kLookPickUp, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/fodder/pickupbarrel.AnB"},
    {kLookPirate, kLookPutDown, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/fodder/piutdownbarrel.AnB"},
    {kLookPirate, kLookDeath, kLookAnyWeapon, kLookCutlassWound, "Graphics/People/fodder/kill2.AnB"},
    {kLookPirate, kLookDeath, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/fodder/kill1.AnB"},
    {kLookOfficer, kLookWalk, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/Officer/walk officer.anb"},
    {kLookOfficer, kLookAttack, kLookAnyWeapon, 0, "Graphics/People/Officer/attack1.AnB"},
    {kLookOfficer, kLookAttack, kLookAnyWeapon, 1, "Graphics/People/Officer/attack2.AnB"},
    {kLookOfficer, kLookAttack, kLookAnyWeapon, 2, "Graphics/People/Officer/attack3.AnB"},
    {kLookOfficer, kLookDeath, kLookAnyWeapon, kLookCutlassWound, "Graphics/People/Officer/kill8.AnB"},
    {kLookOfficer, kLookDeath, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/Officer/kill6.AnB"},
    {kLookGun, kLookWalk, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/LandCannon/CANNONpush.AnB"},
    {kLookGun, kLookAttack, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/LandCannon/CANNONpush.AnB"},
    {kLookGun, kLookDeath, kLookAnyWeapon, kLookAnyVariant, "Graphics/People/LandCannon/cannonexplodewith piruts.AnB"},
};

// Effect banks that the table does not cover. Each is fetched by path through the battle hook on
// every call.
constexpr const char* kLookProjectilePath = "Graphics/People/Projectiles/Grenade.AnB";
constexpr const char* kLookSmallBlastPath = "Graphics/People/Explosions/testexplo.AnB";
constexpr const char* kLookBigBlastPath = "Graphics/Buildings/Bang Bang/MegaExplosions/MagBlow01.AnB";
constexpr const char* kLookCannonSmokePath = "Graphics/People/LandCannon/canonsmoke.AnB";
constexpr const char* kLookFusePath = "Graphics/People/LandCannon/fuse.AnB";

// The player's captain shows as his officers do.
uint8_t LookKindOf(uint8_t kind) { return kind == kUnitPirateCaptain ? kLookOfficer : kind; }

// A row matches when the mapped kind and the role are equal, and the weapon and variant columns
// are equal or wildcards. A captain therefore matches the officer rows.
bool LookRowMatches(const LookRow& row, uint8_t kind, UnitLookRole role, uint8_t weapon, uint8_t variant) {
    return LookKindOf(kind) == row.kind && role == row.role && (row.weapon == kLookAnyWeapon || row.weapon == weapon) &&
           (row.variant == kLookAnyVariant || row.variant == variant);
}

// A linear search that returns the first row matching the four keys, or null when none does.
const LookRow* FindLookRow(uint8_t kind, UnitLookRole role, uint8_t weapon, uint8_t variant) {
    const auto* row = std::find_if(std::begin(kLookRows), std::end(kLookRows),
                                   [&](const LookRow& r) { return LookRowMatches(r, kind, role, weapon, variant); });
    return row == std::end(kLookRows) ? nullptr : row;
}

// Only a mission item carrying powder counts as a keg. A mission item with any other weapon goes
// through the table like any other kind.
bool LookIsKeg(uint8_t kind, uint8_t weapon) { return kind == kUnitMissionItem && weapon == kWeaponPowder; }

// A gun and a keg hold every look on the frame it starts at.
bool LookHeldAlways(const LandUnit& unit) { return unit.kind == kUnitCannon || LookIsKeg(unit.kind, unit.weapon); }

// Looks that play once and are not started again while they stay on their last frame.
bool LookPlaysOnce(UnitLookRole role) { return role == kLookDeath || role == kLookPickUp || role == kLookPutDown; }

// Only a gun's attack starts past frame 0. Unit_ShowLook clamps the start to the look's last
// frame, so a six-frame gun attack would start on frame 5.
int32_t LookStartFrame(const LandUnit& unit, UnitLookRole role) {
    return unit.kind == kUnitCannon && role == kLookAttack ? kGunFiringFrame : 0;
}

// The frame's offset from the node's first child. It is -1 when the player has no animation or no
// frame.
int32_t LookFrameIndex(const AnimPlayer& player) {
    return player.anim && player.frame ? static_cast<int32_t>(player.frame - player.anim->firstChild) : -1;
}

bool LookPlaying(const AnimPlayer& player) { return (player.flags & ANIM_PLAYER_PLAYING) != 0; }

// Whether the player shows something else than the look, held on its start frame or playing.
bool LookShownElse(const AnimPlayer& player, const AnimNode* look, bool held, int32_t startFrame, bool once) {
    // A different node, whether another bank or another sector, always needs a start.
    if (player.anim != look) return true;
    // A held look counts as shown only while it is stopped on its start frame. If it plays or has
    // moved to another frame, it is started again.
    if (held) return LookPlaying(player) || LookFrameIndex(player) != startFrame;
    // An unheld look that plays once is never restarted on the same node, so a finished death look
    // stays on its last frame. A looping look is restarted only when it has stopped.
    return !once && !LookPlaying(player);
}

// Starts afresh even where the same animation shows held or stopped.
void LookStart(AnimPlayer& player, AnimBank* bank, int32_t sector, UnitLookRole role, int32_t startFrame, bool held) {
    player.flags &= ~ANIM_PLAYER_PLAYING;
    // Attack and death start at the start frame through the flags variant. For these roles that
    // frame is 0 except for a gun's attack, which starts at kGunFiringFrame. Other held looks
    // start at the given frame, and unheld ones at the node's start.
    if (role == kLookAttack || role == kLookDeath) {
        Anim_StartAtFrameFlags(player, bank, sector, startFrame);
    } else if (held) {
        Anim_StartAtFrame(player, bank, sector, startFrame);
    } else {
        Anim_Start(player, bank, sector);
    }
}

// The look a unit shows when it is put back on the field: its standing look (a walk for the kinds
// without one, the governor walk for a town officer or governor with the cutlass).
void LookShowResting(LandUnit* unit) {
    // A town officer or governor with a cutlass passes variant 1. Neither kind has Still rows, so
    // the lookup falls back to Walk, and variant 1 finds "Governor/walk". A town officer with a
    // musket passes 0 and gets the soldier's musket walk.
    const bool person =
        (unit->kind == kUnitSoldierOfficer || unit->kind == kUnitGovernor) && unit->weapon == kWeaponCutlass;
    Unit_ShowLook(unit, kLookStill, unit->weapon, person ? kLookPersonWalk : 0, false);
}

// A projectile's or effect's look; false for the persons, guns and kegs.
bool LookRestoreProjectile(LandUnit* unit) {
    AnimPlayer& player = unit->carried.header.anim;
    switch (unit->kind) {
        // The mortar keeps the empty player that Unit_RestoreAnimation leaves it.
        case kUnitMortar: return true;
        case kWeaponGrenade:
            // A grenade-kind object whose weapon is the mortar bomb is left with an empty player.
            if (unit->weapon != kWeaponMortarBomb) Anim_Start(player, Land_ProjectileBank(), kLookGrenadeAnimation);
            return true;
        case kWeaponArrow:
        case kWeaponCannonBall: Anim_Start(player, Land_ProjectileBank(), kLookArrowAnimation); return true;
        case kLookBlastKind: Anim_Start(player, Land_SmallBlastBank(), 0); return true;
        // Kinds above the mission item keep the empty player. Persons, guns and kegs, whose kinds
        // are at or below it, return false and get their resting look.
        default: return unit->kind > kUnitMissionItem;
    }
}
}  // namespace

AnimBank* Unit_LookBank(uint8_t kind, UnitLookRole role, uint8_t weapon, uint8_t variant) {
    // Kegs never reach the table. Still and Walk give the powder-barrel bank and every other role
    // gives null.
    if (LookIsKeg(kind, weapon)) return role == kLookStill || role == kLookWalk ? Scene_PowderBarrelBank() : nullptr;
    const LookRow* row = FindLookRow(kind, role, weapon, variant);
    // Only the Still role falls back, and it falls back to Walk with the same weapon and variant.
    if (!row && role == kLookStill) row = FindLookRow(kind, kLookWalk, weapon, variant);
    return row ? Hook_BattleAnimBank(row->path) : nullptr;
}

bool Unit_ShowLook(LandUnit* unit, UnitLookRole role, uint8_t weapon, uint8_t variant, bool hold) {
    AnimBank* bank = Unit_LookBank(unit->kind, role, weapon, variant);
    const int32_t sector = unit->facing;
    // The facing indexes bank->nodes directly. It must be below animCount and name a node with
    // frames, or nothing starts.
    if (!bank || sector >= bank->animCount || bank->nodes[static_cast<size_t>(sector)].childCount <= 0) return false;
    const AnimNode& look = bank->nodes[static_cast<size_t>(sector)];
    AnimPlayer& player = unit->carried.header.anim;
    // A caller's hold request is widened to every look of a gun or a keg.
    const bool held = hold || LookHeldAlways(*unit);
    const int32_t startFrame = std::min(LookStartFrame(*unit, role), look.childCount - 1);
    // An unchanged look returns false, and the player is left as it was.
    if (!LookShownElse(player, &look, held, startFrame, LookPlaysOnce(role))) return false;
    LookStart(player, bank, sector, role, startFrame, held);
    // Clearing the flag after the start leaves a held look stopped on its start frame, whichever
    // start call ran.
    if (held) player.flags &= ~ANIM_PLAYER_PLAYING;
    return true;
}

void Unit_RefreshFacing(LandUnit* unit) {
    AnimPlayer& player = unit->carried.header.anim;
    // The bank is found from the node being shown. With no node, or a facing outside the bank, the
    // player is left alone.
    AnimBank* bank = player.anim ? Anim_FindBank(player.anim) : nullptr;
    const int32_t sector = unit->facing;
    if (!bank || sector >= bank->animCount || player.anim == &bank->nodes[static_cast<size_t>(sector)]) return;
    // The playing state and frame are read before the restart. A walk playing on frame 4 that
    // turns to a new sector carries on from frame 4 of that sector's node.
    const bool held = !LookPlaying(player);
    const int32_t frame = LookFrameIndex(player);
    player.flags &= ~ANIM_PLAYER_PLAYING;
    Anim_StartAtFrame(player, bank, sector, frame);
    if (held) player.flags &= ~ANIM_PLAYER_PLAYING;
}

AnimBank* Land_ProjectileBank() { return Hook_BattleAnimBank(kLookProjectilePath); }
AnimBank* Land_SmallBlastBank() { return Hook_BattleAnimBank(kLookSmallBlastPath); }
AnimBank* Land_BigBlastBank() { return Hook_BattleAnimBank(kLookBigBlastPath); }
AnimBank* Land_CannonSmokeBank() { return Hook_BattleAnimBank(kLookCannonSmokePath); }
AnimBank* Land_FuseBank() { return Hook_BattleAnimBank(kLookFusePath); }

// Off the land-battle screen the banks are not loaded: the unit waits without a look.
void Unit_RestoreAnimation(WorldObject* object) {
    // The player is emptied first. Mortars, lookless kinds and units off the battle screen stay
    // with it empty.
    object->anim = AnimPlayer{};
    if (gScreenId != SCREEN_BATTLE) return;
    LandUnit* unit = Land_AsUnit(object);
    if (LookRestoreProjectile(unit)) return;
    // For example, heading 200 gives sector 12 at 16 heading steps per sector.
    const int32_t sector = object->heading / kLookSectorSteps;
    // The unit starts at sector 0 and steps toward the target sector with Unit_TurnStep, showing
    // the resting look at each sector on the way.
    unit->facing = 0;
    LookShowResting(unit);
    while (unit->facing != sector) {
        unit->facing = static_cast<uint8_t>(Unit_TurnStep(sector, unit->facing, kLookSectors));
        LookShowResting(unit);
    }
    // The heading is snapped to the start of its sector, so 200 becomes 192.
    object->heading = static_cast<uint8_t>(sector * kLookSectorSteps);
}
