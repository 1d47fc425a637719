// The landing party's guns: the ordered fire and the firing cycle of the attack action. A gun
// lights its fuse, holds its firing frame, lets the shell go when the countdown passes 40 and
// waits for the shell to land before it aims again.
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "landbattle/unit_looks.h"
#include "landbattle/unit_move.h"
#include "landbattle/unit_projectiles.h"
#include "runtime/overlay_anim.h"
#include "runtime/town_scene_state.h"
#include "ships/land_orders.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"
#include "ships/unit_shells.h"

namespace {
constexpr int32_t kOrderedFireReach = 4000;  // an ordered point farther off is walked to
constexpr int32_t kGunNearest = 1120;        // nearer points are not fired at
constexpr int32_t kMuzzleRise = 416;         // the shell leaves this far above the gun's point
constexpr int32_t kFiringFrame = 10;
constexpr int32_t kOrderedFuseTicks = 50;
constexpr int32_t kGunFuseTicks = 70;
constexpr int kFuseSpread = 15;  // ticks added at random
constexpr int32_t kReleaseTick = 40;
constexpr uint8_t kRoundsToWait = 4;
constexpr int kRoundsSpread = 3;
constexpr uint8_t kGunIdle = 0;
constexpr uint8_t kGunAttacking = 3;
// The two overlay slots of a gun (its look's overlay parts 1 and 2).
constexpr size_t kFuseSlot = 0;
constexpr size_t kSmokeSlot = 1;

struct GunPoint {
    int32_t x;
    int32_t y;
};

// The gun look stays on its firing frame.
void HoldFiringFrame(LandUnit* cannon) {
    AnimPlayer& anim = cannon->carried.header.anim;
    AnimBank* bank = Unit_LookBank(kUnitCannon, UnitLookRole::Still, kWeaponCannonBall, 0);
    if (Anim_StartAtFrame(anim, bank, cannon->facing, kFiringFrame)) anim.flags &= ~ANIM_PLAYER_PLAYING;
}

// Lights the fuse and loads a shell for the point; the shell waits for the countdown.
void LightAndLoad(LandUnit* cannon, GunPoint point, int32_t fuseTicks) {
    WorldObject& gun = cannon->carried.header;
    Fx_StartOverlay(&cannon->overlays[kFuseSlot], Land_FuseBank(), 0, 0, 0);
    HoldFiringFrame(cannon);
    cannon->reloadCountdown = fuseTicks + (Rand_Next() & kFuseSpread);
    LandUnit* shell = Unit_FireShell(&gun, gun.x, gun.y - kMuzzleRise, point.x, point.y, gun.z);
    cannon->projectile = Obj_MakeRef(shell ? &shell->carried.header : nullptr);
}

void EndOrderedFire(LandUnit* cannon) {
    cannon->action = kGunIdle;
    cannon->firingAtPoint = 0;
    cannon->reloadCountdown = 0;
}

void ReleaseShell(LandUnit* cannon, LandUnit* shell) {
    shell->active = 1;
    Fx_StartOverlay(&cannon->overlays[kSmokeSlot], Land_CannonSmokeBank(), 0, 0, 0);
    Fx_FreeOverlay(cannon->overlays[kFuseSlot]);
    if (cannon->firingAtPoint) EndOrderedFire(cannon);
}

void CountDownShot(LandUnit* cannon) {
    if (cannon->reloadCountdown > 0) --cannon->reloadCountdown;
}

// The ordered point, else the target, else the move target.
GunPoint GunAimPoint(const LandUnit* cannon) {
    if (cannon->firingAtPoint) return {cannon->orderedPoint[0], cannon->orderedPoint[1]};
    if (const WorldObject* target = Obj_Resolve(cannon->target)) return {target->x, target->y};
    return {cannon->destination[0], cannon->destination[1]};
}

void AimAndFire(LandUnit* cannon) {
    const GunPoint point = GunAimPoint(cannon);
    const WorldObject& gun = cannon->carried.header;
    if (Math_Distance(gun.x, gun.y, point.x, point.y) < kGunNearest) {
        CountDownShot(cannon);
        if (cannon->firingAtPoint && cannon->reloadCountdown == 0) EndOrderedFire(cannon);
    } else if (cannon->reloadCountdown > 0) {
        CountDownShot(cannon);
    } else {
        LightAndLoad(cannon, point, kGunFuseTicks);
    }
}
}  // namespace

bool Unit_CannonFireAt(WorldObject* object, int32_t x, int32_t y, int32_t height) {
    LandUnit* cannon = Unit_From(object);
    if (!cannon || cannon->kind != kUnitCannon || !cannon->active) return false;
    if (Obj_Resolve(cannon->projectile) || cannon->shots != 0 || !Unit_CannonManned(cannon)) return false;
    if (Math_Distance(object->x, object->y, x, y) > kOrderedFireReach) {
        Unit_MoveTo(object, x, y, height);
        return false;
    }
    cannon->walking = 0;
    cannon->action = kGunAttacking;
    if (cannon->reloadCountdown != 0) return false;
    LightAndLoad(cannon, {x, y}, kOrderedFuseTicks);
    cannon->orderedPoint[0] = x;
    cannon->orderedPoint[1] = y;
    cannon->orderedPoint[2] = height;
    cannon->firingAtPoint = 1;
    cannon->shots = static_cast<uint8_t>(kRoundsToWait + Rand_Next() % kRoundsSpread);
    return true;
}

void Unit_CannonAttack(LandUnit* cannon) {
    gTownScene.bombarded = 1;
    const bool facing = Unit_FaceTarget(cannon);
    LandUnit* shell = Unit_From(Obj_Resolve(cannon->projectile));
    if (!shell && facing) {
        AimAndFire(cannon);
        return;
    }
    CountDownShot(cannon);
    if (shell && !shell->active && cannon->reloadCountdown <= kReleaseTick) ReleaseShell(cannon, shell);
    HoldFiringFrame(cannon);
}
