// The flying projectiles: grenades, shells and arrows from their creators to their landing.
#include "landbattle/unit_projectiles.h"
#include "landbattle/land_sound.h"

#include <algorithm>
#include <array>

#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "landbattle/ground_map.h"
#include "landbattle/land_ground.h"
#include "landbattle/projectile_objects.h"
#include "landbattle/unit_looks.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/world_hooks.h"
#include "ships/land_objects.h"
#include "ships/unit_kinds.h"
#include "ships/unit_shells.h"

namespace {
// Set on every object Projectile_NewObject makes.
constexpr uint32_t kProjectileObjectFlag = 0x2000000;
constexpr int16_t kProjectileNoItem = -1;
constexpr uint32_t kFlightTolerance = 192;
constexpr int32_t kScatterStep = 16;
constexpr int32_t kPointBlankThrow = 448;  // a grenade dropped at the thrower's feet
constexpr int32_t kFlightNodeDepth = 1;
constexpr int8_t kAttackedAttitude = -5;

constexpr uint8_t kKindGrenade = 21;
constexpr uint8_t kKindArrow = 22;
constexpr uint8_t kKindShell = 24;
constexpr int32_t kGrenadeBlastRadius = 1280;
constexpr int32_t kShellBlastRadius = 1920;
constexpr int32_t kBlastBelow = 384;  // the blast's look stands this far below the landing point

constexpr double kGrenadeArc = 0.02;
constexpr double kLowArc = 0.01;
constexpr int32_t kArcSteps = 127;  // the sine table's first half turn

constexpr uint8_t kGroundInside = 'k';
constexpr int32_t kShellDrop = 12;        // lower ground than the launch point stops a shell
constexpr int32_t kShellGunReach = 4000;  // a shell lands this far from its gun
constexpr int32_t kShipShotNear = 1024;   // a ship's shot lands this near its aim point
constexpr uint8_t kWoundByArrow = 27;
constexpr int32_t kArrowHits = 2;
// Rolls 0..100 against accuracy: an accuracy of 60 hits on 60 of the 101 outcomes.
constexpr int kArrowRoll = 101;

// One way of flying: the kind and weapon made, the speed, the range the aim point is clamped to
// (nearest 0: none), the number of 16-unit scatter steps on each axis (0: none, else centred), the
// projectile bank's animation (-1: not drawn) and whether it leaves the hand at once.
struct FlightRow {
    uint8_t kind;
    uint8_t weapon;
    int32_t speed;
    int32_t nearest;
    int32_t farthest;
    int32_t scatterSteps;
    int32_t animation;
    // Run each tick as the object's update.
    ObjUpdateFn update;
    // A row with flying false starts inactive: while active stays 0, no arc height is set and
    // Unit_ProjectileLand does nothing.
    bool flying;
};
// Scatter 11 steps gives offsets from -80 to 80 in steps of 16; the gun row gives -240..240 and
// the ship row -400..400.
constexpr FlightRow kGrenadeRow{kKindGrenade, kWeaponGrenade, 130, 480, 4000, 11, 11, Unit_ArcShotTick, false};
constexpr FlightRow kGunShellRow{kKindShell, kWeaponCannonBall, 250, 480, 4000, 31, 2, Unit_GunShotTick, false};
constexpr FlightRow kShipShellRow{kKindShell, kWeaponCannonBall, 512, 0, 0, 51, -1, Unit_ShipShotTick, true};
constexpr FlightRow kArrowRow{kKindArrow, kWeaponArrow, 130, 480, 3200, 0, 2, Unit_ArrowTick, false};
// The nearest a bomb lands is set by the mortar's direction (below).
constexpr FlightRow kMortarBombRow{kKindGrenade, kWeaponMortarBomb, 250, 0, 9600, 17, 7, Unit_ArcShotTick, true};
// A mortar's least range by its direction 0..7.
constexpr std::array<int32_t, 8> kMortarLeastRange = {300, 900, 900, 1200, 1500, 1200, 900, 900};

struct FlightAim {
    int32_t x;
    int32_t y;
};

// Outside the battle screen, every flight tick returns true and does nothing.
bool ProjectilesRun() { return gScreenId.load() == SCREEN_BATTLE; }

// The aim point moved along the heading into the row's range.
FlightAim ClampedAim(const FlightRow& row, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, uint8_t heading) {
    FlightAim aim{toX, toY};
    // A nearest of 0 turns off clamping entirely, including the farthest limit.
    if (row.nearest == 0) return aim;
    const int32_t distance = Math_Distance(fromX, fromY, toX, toY);
    // Example for the grenade row: a target 6000 away is aimed at 4000 along the heading, one 200
    // away at 480, and one 2000 away stays where it is.
    const int32_t reach = std::clamp(distance, row.nearest, row.farthest);
    if (reach != distance) Math_PolarOffset(fromX, fromY, heading, reach, &aim.x, &aim.y);
    return aim;
}

void ScatterAim(const FlightRow& row, FlightAim& aim) {
    if (row.scatterSteps == 0) return;
    // Steps are centred on the aim: mortar bombs (17 steps) land from -128 to 128 off it on each
    // axis.
    const int32_t offset = row.scatterSteps / 2 * kScatterStep;
    aim.x += Rand_Next() % row.scatterSteps * kScatterStep - offset;
    aim.y += Rand_Next() % row.scatterSteps * kScatterStep - offset;
}

void StartFlightLook(const FlightRow& row, WorldObject& object) {
    if (row.animation < 0) {
        object.draw = nullptr;
        return;
    }
    Anim_Start(object.anim, Land_ProjectileBank(), row.animation);
}

// The flight to the aim point: the type move first, then the landing.
void PushFlight(WorldObject& object, FlightAim aim) {
    // The landing node is pushed first and the type move is inserted before it, so the object
    // flies to the aim and then lands.
    Behav_Push(&object, BEHAV_DELETE_WHEN_DONE, kFlightNodeDepth, Unit_ProjectileLand, 0);
    Behav_PushTypeMove(&object, aim.x, aim.y, BEHAV_INSERT_BEFORE | BEHAV_DELETE_WHEN_DONE, kFlightNodeDepth, 0);
}

LandUnit* LaunchFlight(const FlightRow& row, WorldObject* shooter, int32_t fromX, int32_t fromY, int32_t height,
                       FlightAim aim, uint8_t heading) {
    ScatterAim(row, aim);
    LandUnit* projectile = Projectile_NewObject(row.kind, fromX, fromY, height);
    if (!projectile) return nullptr;
    WorldObject& object = projectile->carried.header;
    projectile->weapon = row.weapon;
    projectile->baseSpeed = static_cast<uint32_t>(row.speed);
    object.speed = row.speed;
    object.heading = heading;
    object.update = row.update;
    StartFlightLook(row, object);
    projectile->active = row.flying ? 1 : 0;
    projectile->destination[0] = aim.x;
    projectile->destination[1] = aim.y;
    // The flight length is kept in 128-unit steps: 2560 units give 20.0.
    projectile->flightLength = Math_Distance(fromX, fromY, aim.x, aim.y) / 128.0;
    projectile->arrivalTolerance = kFlightTolerance;
    // The building under the aim point is stored in buildingIn, or an empty reference when there
    // is none.
    Building* under = Bldg_FindAtPoint(aim.x, aim.y, nullptr, nullptr);
    projectile->buildingIn = Obj_MakeRef(under ? &under->header : nullptr);
    // The shooter is kept in the projectile field until the landing clears it.
    projectile->projectile = Obj_MakeRef(shooter);
    PushFlight(object, aim);
    return projectile;
}

LandUnit* LaunchClampedFlight(const FlightRow& row, WorldObject* shooter, int32_t fromX, int32_t fromY, int32_t toX,
                              int32_t toY, int32_t height) {
    const uint8_t heading = Unit_HeadingTo(toX, toY, fromX, fromY);
    return LaunchFlight(row, shooter, fromX, fromY, height, ClampedAim(row, fromX, fromY, toX, toY, heading), heading);
}

// The end of every flight tick: a landed projectile is removed, a flying one runs its move.
bool FinishFlight(WorldObject* object) {
    // A projectile marked dead by its landing is destroyed on its next tick.
    if (Land_AsUnit(object)->deadMark) {
        Obj_Destroy(object);
        return false;
    }
    Behav_Run(object);
    return !(object->flags & OF_DESTROYED);
}

// The height over the ground along an arc whose peak is a share of the flight length.
int32_t ArcHeight(const LandUnit* projectile, double peakShare) {
    const WorldObject& object = projectile->carried.header;
    const double flight = projectile->flightLength;
    // The peak equals the full distance times the share: 2560 units at the grenade's 0.02 give 51,
    // never less than 1.
    const int32_t peak = std::max(1, static_cast<int32_t>(flight * 128.0 * peakShare));
    const int32_t remaining = Math_Distance(object.x, object.y, projectile->destination[0], projectile->destination[1]);
    // Remaining distance over the flight length runs from 128 at launch (capped to 127) down to 0
    // at the aim; halfway along 2560 units gives 64. A zero-length flight stays at entry 0.
    const double step = flight > 0.0 ? std::min(remaining / flight, static_cast<double>(kArcSteps)) : 0.0;
    // Peak times the sine entry is shifted down 15 bits to give the height.
    return static_cast<int32_t>((int64_t{peak} * gSineTable[static_cast<size_t>(step)]) >> 15);
}

bool ShellStopped(const LandUnit* shell, uint8_t groundAhead) {
    const WorldObject& object = shell->carried.header;
    // A shell stops on entering building ground unless it was already inside, on dropping more
    // than 12 below its launch ground, at 4000 from its gun, or at its full flight distance from
    // home.
    if (!shell->insideBuilding && groundAhead == kGroundInside) return true;
    if (shell->launchGround - Hook_TerrainHeightAt(object.x, object.y) > kShellDrop) return true;
    const WorldObject* gun = Obj_Resolve(shell->projectile);
    if (gun && Math_Distance(object.x, object.y, gun->x, gun->y) >= kShellGunReach) return true;
    return Math_Distance(object.x, object.y, shell->home[0], shell->home[1]) >= shell->flightDistance;
}

bool ShipShotDone(const LandUnit* shot) {
    const WorldObject& object = shot->carried.header;
    if (Math_Distance(object.x, object.y, shot->destination[0], shot->destination[1]) <= kShipShotNear) return true;
    return Math_Distance(object.x, object.y, shot->home[0], shot->home[1]) >= shot->flightDistance;
}
}  // namespace

LandUnit* Projectile_NewObject(uint8_t kind, int32_t x, int32_t y, int32_t z) {
    WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
    if (!object) return nullptr;
    LandUnit* unit = Land_AsUnit(object);
    unit->kind = kind;
    object->x = x;
    object->y = y;
    object->z = z;
    object->flags |= kProjectileObjectFlag;
    object->screenMask = OBJ_SCREEN_BATTLE;
    object->draw = Unit_Draw;
    unit->destination[0] = unit->home[0] = x;
    // Destination and home both start at the spawn point, which ShellStopped and ShipShotDone
    // measure from.
    unit->destination[1] = unit->home[1] = y;
    unit->destination[2] = unit->home[2] = z;
    unit->lastWound = kWeaponNone;
    unit->carriedItem = kProjectileNoItem;
    unit->entranceSlot = -1;
    unit->boatGroup = kNoBoatGroup;
    return unit;
}

void Projectile_PlayBang(int32_t x, int32_t y) { Land_PlaySound(kBangSoundGroup, x, y); }

void Land_MarkTownAttacked() {
    gTownScene.bombarded = 1;
    const int32_t town = gLoadedTown;
    // The town is marked bombarded in every case; the attitude is set only for a valid loaded
    // town.
    if (town >= 0 && town < kTownCount) gTowns[static_cast<size_t>(town)].attitudeAdjust = kAttackedAttitude;
}

LandUnit* Unit_ThrowGrenade(LandUnit* thrower, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t height) {
    WorldObject* hand = thrower ? &thrower->carried.header : nullptr;
    // Without a thrower, or when throwing to another point, the aim is clamped. Only a throw at
    // the thrower's own point drops the grenade 448 ahead along his heading.
    if (!hand || fromX != toX || fromY != toY)
        return LaunchClampedFlight(kGrenadeRow, hand, fromX, fromY, toX, toY, height);
    FlightAim aim{};
    Math_PolarOffset(fromX, fromY, hand->heading, kPointBlankThrow, &aim.x, &aim.y);
    return LaunchFlight(kGrenadeRow, hand, fromX, fromY, height, aim, hand->heading);
}

LandUnit* Unit_FireShell(WorldObject* shooter, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t height) {
    // A ship's shell flies unclamped, uses no animation and is active at once; a gun's shell is
    // clamped to 480..4000.
    const bool fromShip = shooter && shooter->type == OBJ_SHIP;
    LandUnit* shell =
        LaunchClampedFlight(fromShip ? kShipShellRow : kGunShellRow, shooter, fromX, fromY, toX, toY, height);
    if (!shell) return nullptr;
    shell->home[2] = height;
    // The flight distance is measured to the unclamped target, not to the scattered aim.
    shell->flightDistance = Math_Distance(fromX, fromY, toX, toY);
    shell->launchGround = Hook_TerrainHeightAt(fromX, fromY);
    return shell;
}

LandUnit* Unit_LobMortarBomb(LandUnit* mortar, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                             uint8_t direction, bool exact) {
    FlightRow row = kMortarBombRow;
    // Example: direction 3 sets the least range to 1200. An exact lob sets nearest to 0, so the
    // bomb is not clamped at all, not even to 9600.
    row.nearest = exact ? 0 : kMortarLeastRange[direction % kMortarLeastRange.size()];
    WorldObject* shooter = mortar ? &mortar->carried.header : nullptr;
    // The bomb starts at the mortar's height, or at 0 without a mortar.
    return LaunchClampedFlight(row, shooter, fromX, fromY, toX, toY, shooter ? shooter->z : 0);
}

LandUnit* Unit_ShootArrow(LandUnit* shooter, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t height) {
    return LaunchClampedFlight(kArrowRow, shooter ? &shooter->carried.header : nullptr, fromX, fromY, toX, toY, height);
}

bool Unit_ArcShotTick(WorldObject* object) {
    if (!ProjectilesRun()) return true;
    const LandUnit* projectile = Land_AsUnit(object);
    // Grenades and mortar bombs share a kind, and the weapon chooses the arc: a grenade peaks at
    // 0.02 of its flight, a bomb at 0.01.
    const double peakShare = projectile->weapon == kWeaponGrenade ? kGrenadeArc : kLowArc;
    if (projectile->active) object->z = ArcHeight(projectile, peakShare);
    return FinishFlight(object);
}

bool Unit_GunShotTick(WorldObject* object) {
    if (!ProjectilesRun()) return true;
    LandUnit* shell = Land_AsUnit(object);
    int32_t aheadX = 0;
    int32_t aheadY = 0;
    Math_PolarOffset(object->x, object->y, object->heading, object->speed, &aheadX, &aheadY);
    const uint8_t ground = Land_GroundClassAt(aheadX, aheadY);
    // Layer 1 is set while the shell passes over water one speed step ahead.
    shell->layer = ground == kGroundWater ? 1 : 0;
    if (ShellStopped(shell, ground)) Unit_ProjectileLand(object);
    return FinishFlight(object);
}

bool Unit_ShipShotTick(WorldObject* object) {
    if (!ProjectilesRun()) return true;
    // Every tick of a ship's shot marks the town attacked again.
    Land_MarkTownAttacked();
    if (ShipShotDone(Land_AsUnit(object))) Unit_ProjectileLand(object);
    return FinishFlight(object);
}

void Unit_ArrowHit(LandUnit* arrow, LandUnit* under) {
    // Only the pirate kinds up to the captain are hurt; an arrow landing on another unit flies on.
    if (!under || under->kind < kUnitPirateGreen || under->kind > kUnitPirateCaptain) return;
    if (Rand_Next() % kArrowRoll < static_cast<int64_t>(arrow->accuracy)) {
        under->lastWound = kWoundByArrow;
        // Hit points never go below 0.
        under->hitPoints = std::max(0, under->hitPoints - kArrowHits);
    }
    Unit_ProjectileLand(&arrow->carried.header);
}

bool Unit_ArrowTick(WorldObject* object) {
    if (!ProjectilesRun()) return true;
    LandUnit* arrow = Land_AsUnit(object);
    if (arrow->active) {
        object->z = ArcHeight(arrow, kLowArc);
        // While active, the arrow tests the ground under it for a unit every tick.
        Unit_ArrowHit(arrow, Unit_FindAt(arrow, object->x, object->y));
    }
    return FinishFlight(object);
}

// A projectile lands once: a later call (its flight tick and its landing node on the same point)
// finds it dying and does nothing.
int Unit_ProjectileLand(WorldObject* object) {
    LandUnit* projectile = Land_AsUnit(object);
    // Inactive projectiles do not land; arrows and other kinds are only marked and sound, with no
    // blast.
    if (!projectile->active || projectile->deadMark) return 0;
    const int32_t x = object->x;
    const int32_t y = object->y;
    if (projectile->kind == kKindGrenade) {
        Land_AreaDamage(projectile, x, y, kGrenadeBlastRadius, 0);
        // The blast look is placed 384 below the landing point, while the damage is centred on the
        // point itself.
        Unit_SpawnBlast(x, y + kBlastBelow, object->z, kWeaponGrenade);
    } else if (projectile->kind == kKindShell) {
        Land_AreaDamage(projectile, x, y, kShellBlastRadius, 0);
        Unit_SpawnBlast(x, y + kBlastBelow, object->z, kWeaponCannonBall);
    }
    projectile->deadMark = 1;
    projectile->projectile = {};
    Projectile_PlayBang(x, y);
    return 0;
}
