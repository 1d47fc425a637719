// Powder kegs on the ground and their fuses.
#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/gfx/math.h"
#include "landbattle/building_looks.h"
#include "landbattle/ground_map.h"
#include "landbattle/projectile_objects.h"
#include "landbattle/unit_looks.h"
#include "landbattle/unit_projectiles.h"
#include "runtime/effects.h"
#include "runtime/world_hooks.h"
#include "ships/land_objects.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace {
// Places powder kegs on the ground ahead of whoever sets them down, can light a fuse beside a keg,
// and ticks both objects until they go off or vanish. Unit_PlaceKeg creates a keg that ticks
// through Unit_KegTick. If the carrier is a land unit with fuseMark set, it also calls
// Unit_LightFuse, which creates a fuse holding a reference to the keg. When the fuse burns out it
// blasts at its own spot and sets the keg's deadMark, so the keg's next tick removes it without a
// second blast. A keg that reaches 0 hit points goes off by itself.
constexpr int32_t kKegHitPoints = 10;
constexpr int32_t kKegAhead = 112;           // a keg lies this far ahead of its carrier
constexpr uint8_t kUnheldHeading = 128;      // a keg put down by nobody lies toward +y
constexpr uint8_t kFromBuildingHeading = 0;  // a powder barrel's keg lies toward -y
// Heading steps per facing sector: a carrier at facing 3 sets its keg down at heading 48.
constexpr int32_t kKegSectorSteps = 16;
constexpr int32_t kKegBlastRadius = 2560;
// The fuse's blast uses the same radius as the keg's own blast but is weaker, 25 against 30.
constexpr int32_t kKegBlastStrength = 30;
constexpr int32_t kFuseBlastStrength = 25;

constexpr uint8_t kFuseKind = kWeaponPowder;
// The count runs down one step per tick, so the fuse blows on its 76th tick.
constexpr int32_t kFuseBurnTicks = 75;
// Used only when no point is given: the fuse then sits 16 further along y than the keg, at height
// 10; a given point puts it at height 0.
constexpr int32_t kFuseBelowKeg = 16;
constexpr int32_t kFuseHeight = 10;
constexpr int32_t kFuseSoundGroup = 43;
constexpr uint8_t kFuseVolume = 255;

// The heading depends on the carrier: a land unit gives its facing times 16, any other object
// gives 0, and a null carrier gives 128.
uint8_t KegHeading(WorldObject* carrier) {
    if (const LandUnit* unit = Unit_From(carrier)) return static_cast<uint8_t>(unit->facing * kKegSectorSteps);
    return carrier ? kFromBuildingHeading : kUnheldHeading;
}

// A keg on the ground goes off: the blast and its look and noise.
void KegGoesOff(const WorldObject& keg) {
    Land_Blast(keg.x, keg.y, kKegBlastRadius, kKegBlastStrength);
    Unit_SpawnBlast(keg.x, keg.y, keg.z, kWeaponPowder);
    Projectile_PlayBang(keg.x, keg.y);
}

// active is cleared before destruction, so scans that skip inactive units pass over the keg.
void RemoveKeg(LandUnit* keg) {
    keg->active = 0;
    Obj_Destroy(&keg->carried.header);
}

// Matches the hook's signature and drops the keg pointer that Unit_PlaceKeg returns.
void PlaceKegHook(WorldObject* carrier, int32_t x, int32_t y) { Unit_PlaceKeg(carrier, x, y); }
}  // namespace

void Land_InstallKegPlacement() { gFootprintHooks.placeKeg = PlaceKegHook; }

LandUnit* Unit_PlaceKeg(WorldObject* carrier, int32_t x, int32_t y) {
    int32_t kegX = 0;
    int32_t kegY = 0;
    // The origin is (x, y) raised by the terrain height there; the keg lies 112 ahead of it along
    // the carrier's heading.
    Math_PolarOffset(x, y + Hook_TerrainHeightAt(x, y), KegHeading(carrier), kKegAhead, &kegX, &kegY);
    LandUnit* keg = Projectile_NewObject(kUnitMissionItem, kegX, kegY, 0);
    if (!keg) return nullptr;
    // The kind count goes up only once the object exists; on a failed allocation nothing is
    // counted and null is returned.
    ++gUnitKindCount[kUnitMissionItem];
    WorldObject& object = keg->carried.header;
    keg->weapon = kWeaponPowder;
    keg->maxHitPoints = keg->hitPoints = kKegHitPoints;
    keg->active = 1;
    object.update = Unit_KegTick;
    // The barrel shows the first frame of the powder-barrel bank and stays stopped there.
    if (Anim_Start(object.anim, Scene_PowderBarrelBank(), 0)) object.anim.flags &= ~ANIM_PLAYER_PLAYING;
    const LandUnit* bearer = Unit_From(carrier);
    // The fuse mark passes from the carrier to the keg, and only a land unit carrier can pass it.
    if (bearer && bearer->fuseMark) {
        keg->fuseMark = 1;
        Unit_LightFuse(keg, Land_FuseBank(), nullptr);
    }
    return keg;
}

void Unit_LightFuse(LandUnit* keg, AnimBank* bank, const int32_t* point) {
    if (!keg) return;
    WorldObject& kegObject = keg->carried.header;
    const int32_t x = point ? point[0] : kegObject.x;
    const int32_t y = point ? point[1] : kegObject.y + kFuseBelowKeg;
    // With no point, the fuse sits beside the keg at height 10; a given point puts it at height 0.
    LandUnit* fuse = Projectile_NewObject(kFuseKind, x, y, point ? 0 : kFuseHeight);
    if (!fuse) return;
    WorldObject& object = fuse->carried.header;
    // lootCountdown holds the fuse's remaining burn ticks.
    fuse->lootCountdown = kFuseBurnTicks;
    // Resolved at burnout. If the reference no longer gives a unit, only the fuse's own blast
    // happens.
    fuse->projectile = Obj_MakeRef(&kegObject);
    fuse->insideBuilding = 1;
    object.flags |= OF_NO_PICK;
    object.update = Unit_FuseTick;
    object.draw = Fx_DrawSprite;
    Anim_Start(object.anim, bank, 0);
    // The sound is tied to the fuse object and is stopped when the fuse burns out.
    Snd_PlayEffectOnObject(gBattleSounds, kFuseSoundGroup, &object, true, kFuseVolume, false);
}

bool Unit_FuseTick(WorldObject* object) {
    LandUnit* fuse = Land_AsUnit(object);
    if (fuse->lootCountdown > 0) {
        --fuse->lootCountdown;
        return true;
    }
    Snd_StopVoice(Snd_FindObjectVoice(gBattleSounds, object));
    // The keg dies silently on its next tick. The fuse's blast, placed at the fuse, takes the
    // place of the keg's own.
    if (LandUnit* keg = Unit_From(Obj_Resolve(fuse->projectile))) keg->deadMark = 1;
    Land_Blast(object->x, object->y, kKegBlastRadius, kFuseBlastStrength);
    Unit_SpawnBlast(object->x, object->y, object->z, kWeaponPowder);
    Projectile_PlayBang(object->x, object->y);
    Obj_Destroy(object);
    return false;
}

// A keg marked dying (picked up, or its fuse burnt out) goes without a blast; one brought to 0
// hit points otherwise goes off, once.
bool Unit_KegTick(WorldObject* object) {
    LandUnit* keg = Land_AsUnit(object);
    if (keg->deadMark) {
        RemoveKeg(keg);
        return false;
    }
    // deadMark is set here as well, so the keg is counted as dying from the moment of its blast.
    if (keg->hitPoints <= 0) {
        keg->deadMark = 1;
        KegGoesOff(*object);
        RemoveKeg(keg);
        return false;
    }
    // The tick keeps the keg alive unless its behaviour destroyed the object.
    Behav_Run(object);
    return !(object->flags & OF_DESTROYED);
}
