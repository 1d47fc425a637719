/*
 * Creates and ticks short-lived effect objects such as smoke, explosions, splashes, glints and
 * creatures. Each spawner checks where the effect may appear, creates it through NewEffect or
 * Obj_Create with its position, screen mask and update and draw callbacks, then starts an
 * animation. Each update tick returns false only after destroying its object and true otherwise,
 * and most ticks end the effect when its animation stops. Smoke columns and puffs first apply
 * their own climbing and wind, then hand over to SmokeStageStep, which moves the smoke through its
 * rising, drifting and fading animations by tag.
 */
#include "runtime/effects.h"

#include "engine/core/random.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "runtime/camera.h"
#include "runtime/object_select.h"
#include "runtime/object_update.h"
#include "runtime/world_hooks.h"

namespace {
constexpr int32_t kLandAmbientSpanX = 19072;
constexpr int32_t kLandAmbientSpanY = 36736;
constexpr int32_t kSeaSpan = 1392640;
// Half of kSeaSpan, so SeaOffset centres its range on the flagship.
constexpr int32_t kSeaHalfSpan = 696320;
constexpr int32_t kExplosionSoundGroup = 19;
constexpr int32_t kSplashSoundGroup = 23;
constexpr int32_t kSplashAnimation = 34;
constexpr int32_t kSmokeNearRadius = 1024;
// Climb value marking smoke that is still rising; once it stops rising, smoke gets a small random
// climb instead.
constexpr uint8_t kClimbRising = 2;
constexpr int32_t kPuffTop = 120;
constexpr int32_t kPuffSlowFrom = 90;

bool IsWater(uint8_t terrainClass) { return terrainClass >= 12 && terrainClass <= 16; }

// r mod n for a count or radius that may be 0, where the offset is then 0.
int32_t ModOrZero(int32_t r, int32_t n) { return n > 0 ? r % n : 0; }

// With no sound hook installed, nothing plays and nothing fails.
void PlaySound(int32_t group, int32_t x, int32_t y) {
    if (gRuntimeHooks.playBattleSound) gRuntimeHooks.playBattleSound(group, x, y);
}

// Returns null when live effects have reached kEffectPoolMax or Obj_Create fails, so every caller
// must check the result. No animation is started here; callers start one themselves.
WorldObject* NewEffect(int32_t x, int32_t y, int32_t z, uint32_t screenMask, ObjUpdateFn update, ObjDrawFn draw) {
    if (gObjectTypes[OBJ_EFFECT].liveCount >= kEffectPoolMax) return nullptr;
    WorldObject* object = Obj_Create(OBJ_EFFECT);
    if (!object) return nullptr;
    object->x = x;
    object->y = y;
    object->z = z;
    object->screenMask = screenMask;
    object->update = update;
    object->draw = draw;
    return object;
}

bool Playing(const WorldObject* object) { return object->anim.flags & ANIM_PLAYER_PLAYING; }

// Destroys the effect once its animation has stopped; false then.
bool EndsWithAnimation(WorldObject* object) {
    if (Playing(object)) return true;
    Obj_Destroy(object);
    return false;
}

// Tag 0 when no animation has been started, which falls through every stage test in SmokeStageStep
// and keeps the object alive.
int32_t AnimationTag(const WorldObject* object) { return object->anim.anim ? object->anim.anim->tag : 0; }

void StartSmokeStage(WorldObject* object, int32_t n) { Anim_Start(object->anim, Hook_SmokeAnims(), n); }

// The draw routine is chosen once at spawn, so changing FLAG_DETAIL_B later leaves existing smoke
// drawn the old way.
ObjDrawFn SmokeDraw() { return Flags_Any(FLAG_DETAIL_B) ? Fx_DrawSmokeShaded : Fx_DrawSmoke; }

// With no wind hook, heading and speed both become 0, which leaves the effect standing still.
void SampleWind(WorldObject* object) {
    uint8_t heading = 0;
    int32_t strength = 0;
    if (gRuntimeHooks.windAt) gRuntimeHooks.windAt(object->x, object->y, &heading, &strength);
    object->heading = heading;
    object->speed = strength;
}

// A point at random within the sailing view around the flagship: two draws per axis.
int32_t SeaOffset() {
    // For non-negative draws, the combined value modulo 1392640 minus 696320 gives an offset in
    // -696320..696319.
    const int64_t high = Rand_Next();
    const int64_t low = Rand_Next();
    return static_cast<int32_t>((high * 32768 + low) % kSeaSpan) - kSeaHalfSpan;
}

WorldObject* NewSmoke(int32_t x, int32_t y, int32_t z) {
    WorldObject* object = NewEffect(x, y, z, OBJ_SCREEN_BATTLE, nullptr, SmokeDraw());
    if (!object) return nullptr;
    // One of the rising-stage animations 8, 9 or 10.
    const int32_t animation = 8 + Rand_Next() % 3;
    Anim_Start(object->anim, Hook_SmokeAnims(), animation);
    Effect* effect = Fx_AsEffect(object);
    // 60..123 ticks of drifting before fading may begin.
    effect->lifetime = (Rand_Next() & 63) + 60;
    // Read only by Fx_SmokeColumnTick, which waits these 30 ticks before acting on ships.
    effect->delay = 30;
    object->flags |= OF_NO_PICK | OF_KEEP_BUCKET | OF_SMOKE;
    return object;
}

// The three animation stages of smoke: rising (8..10), drifting (11..13), fading (14..16).
bool SmokeStageStep(WorldObject* object) {
    const int32_t n = AnimationTag(object);
    if (n >= 8 && n <= 10) {
        if (!Playing(object)) {
            StartSmokeStage(object, n + 3);
            // When rising ends, the drifting animation keeps the same variant, so 8 becomes 11,
            // and z is reduced by the ground height at that point.
            object->z -= Hook_TerrainHeightAt(object->x, object->y);
            object->flags |= OF_FLAT;
        }
    } else if (n >= 11 && n <= 13) {
        Effect* effect = Fx_AsEffect(object);
        if (effect->lifetime > 0) --effect->lifetime;
        // The lifetime stops at 0, and fading waits until the drifting animation also reports
        // ANIM_PLAYER_END, so tag 12 then becomes 15.
        if (effect->lifetime == 0 && (object->anim.flags & ANIM_PLAYER_END)) StartSmokeStage(object, n + 3);
    } else if (n >= 14 && n <= 16) {
        if (!Playing(object)) {
            Obj_Destroy(object);
            return false;
        }
    }
    // Tags outside 8..16 never end here, so the effect lives until something else destroys it.
    return true;
}

bool DriftTick(WorldObject* object, int turn) {
    Obj_Move(object);
    // On even steps only, the speed drops by one and the heading turns by turn, wrapping in eight
    // bits; for example, heading 1 with turn -2 becomes 255.
    if ((gStepCounter.load() & 1) == 0) {
        --object->speed;
        object->heading = static_cast<uint8_t>(object->heading + turn);
    }
    return EndsWithAnimation(object);
}

void StartCreatureAnimation(WorldObject* object, bool randomStart) {
    AnimBank* bank = Hook_BattleAnims();
    if (!bank) return;
    // Picks one of animations 98..115 from the battle bank. With no bank, the object keeps
    // whatever animation it had.
    const int32_t n = 98 + Rand_Next() % 18;
    int32_t frame = 0;
    // A random start frame is used only when asked for and when the animation exists in the bank;
    // a node with no children starts at frame 0.
    if (randomStart && n < bank->animCount) {
        const int32_t frames = bank->nodes[n].childCount;
        const int32_t r = Rand_Next();
        frame = frames > 0 ? r % frames : 0;
    }
    Anim_StartAtFrame(object->anim, bank, n, frame);
}

// The puff's speed slows near the top of its climb: divided by a factor falling from 4 to 0.
int32_t PuffSlowFactor(int32_t height) {
    // The argument is between 91 and 121 when called from Fx_SmokePuffTick, so height - 120 wraps
    // through uint8 to table indices 227..255, 0 or 1. The integer division by -30 comes before
    // the float scaling, and the product is truncated. A factor of 0 tells the caller to skip the
    // division.
    const int32_t sine = gSineTable[static_cast<uint8_t>(height - kPuffTop)];
    return static_cast<int32_t>(static_cast<float>(sine / -30) * 0.0060606058f);
}
}  // namespace

void Fx_RestartCreature(WorldObject* object) { StartCreatureAnimation(object, false); }

const uint8_t kGlintRamp[9] = {185, 200, 205, 202, 198, 193, 187, 180, 176};

void Fx_SpawnLandAmbient() {
    // Discarding a draw keeps the random sequence aligned with the other spawners.
    Rand_Next();  // drawn and dropped
    const int32_t rx = Rand_Next();
    const int32_t ry = Rand_Next();
    // The window starts a quarter span before the camera (19072 / 4 = 4768, 36736 / 4 = 9184) and
    // reaches three quarters past it.
    const int32_t x = gCameraX + rx % kLandAmbientSpanX - 4768;
    const int32_t y = gCameraY + ry % kLandAmbientSpanY - 9184;
    if (!IsWater(Hook_TerrainClassAt(x, y))) return;
    WorldObject* object = NewEffect(x, y, 0, OBJ_SCREEN_BATTLE, Fx_MoveTick, Fx_DrawSprite);
    if (!object) return;
    Anim_Start(object->anim, Hook_BattleAnims(), 0);
    uint8_t direction = 0;
    int32_t strength = 0;
    if (gRuntimeHooks.flagshipWind) gRuntimeHooks.flagshipWind(&direction, &strength);
    object->heading = direction;
    // Drifts with the flagship's wind, at a sixteenth of its strength.
    object->speed = strength / 16;
    object->flags |= OF_LIST_A;
}

void Fx_SpawnSeaAmbient() {
    WorldObject* flagship = Hook_PlayerFlagship();
    if (!flagship) return;
    const int32_t x = flagship->x + SeaOffset();
    const int32_t y = flagship->y + SeaOffset();
    if (!IsWater(Hook_TerrainClassAt(x, y))) return;
    // No screen mask and no draw routine: OF_GLINT effects are drawn by the sailing view. speed
    // serves as the glint's age.
    WorldObject* object = NewEffect(x, y, 0, 0, Fx_SeaAmbientTick, nullptr);
    if (!object) return;
    // Starting age 0..3. Fx_SeaAmbientTick adds one every other step and destroys at 9, so a glint
    // starting at 3 lasts six increments, about 12 ticks.
    object->speed = Rand_Next() & 3;
    object->flags |= OF_GLINT;
}

void Fx_SpawnSeaCreature() {
    WorldObject* flagship = Hook_PlayerFlagship();
    if (!flagship) return;
    const int32_t x = flagship->x + SeaOffset();
    const int32_t y = flagship->y + SeaOffset();
    // Stricter than IsWater: only terrain class 12 itself.
    if (Hook_TerrainClassAt(x, y) != 12) return;
    WorldObject* object = NewEffect(x, y, 0, OBJ_SCREEN_SAILING, Fx_SeaCreatureTick, Fx_DrawSeaCreature);
    if (!object) return;
    // Animations 1..16 of the sailing bank. speed is not set here, and Fx_SeaCreatureTick moves
    // the object only when speed is nonzero.
    Anim_Start(object->anim, Hook_SailingAnims(), (Rand_Next() & 15) + 1);
    object->flags |= OF_LIST_A;
}

void Fx_SpawnCannonSmoke(int32_t x, int32_t y, int32_t z, uint8_t bearing) {
    WorldObject* object = NewEffect(x, y, z, OBJ_SCREEN_BATTLE, Fx_CannonSmokeTick, Fx_DrawTranslucent);
    // Animation 18 plus the bearing's sector among 16, so the smoke faces the way the cannon
    // fired.
    if (object) Anim_Start(object->anim, Hook_BattleAnims(), 18 + Math_AngleToSector(bearing, 16));
}

void Fx_SpawnExplosion(AnimBank* bank, int32_t x, int32_t y, int32_t count, int32_t side) {
    // k counts down so that the final flash, at k == 1, sits at the exact point at height 0 and
    // always sounds. The others are scattered, rise 10..19 high and sound one time in four. A
    // count of 0 or less spawns nothing.
    for (int32_t k = count; k >= 1; --k) {
        int32_t fx = x;
        int32_t fy = y;
        int32_t height = 0;
        bool sound = true;
        if (k > 1) {
            // With side 100, the offset is 0..99 minus 50, giving -50..49; a side of 0 gives
            // offset 0.
            fx += ModOrZero(Rand_Next(), side) - side / 2;
            fy += ModOrZero(Rand_Next(), side) - side / 2;
            height = Rand_Next() % 10 + 10;
            sound = (Rand_Next() & 3) == 0;
        }
        WorldObject* object = NewEffect(fx, fy, height, OBJ_SCREEN_BATTLE, Fx_ExplosionTick, Fx_DrawSprite);
        // A full pool ends the loop, so the remaining flashes, including the centred one, are
        // lost.
        if (!object) return;
        Anim_Start(object->anim, bank, 0);
        object->flags |= OF_NO_PICK;
        // Sound groups 19..22.
        if (sound) PlaySound(kExplosionSoundGroup + (Rand_Next() & 3), fx, fy);
    }
}

void Fx_SpawnSplashes(int32_t x, int32_t y, int32_t count, int32_t radius) {
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t angle = static_cast<uint8_t>(Rand_Next() & 255);
        // Polar placement: a random angle and a distance below radius. Sine gives x and the table
        // entry 64 places on gives y, subtracted.
        const int64_t distance = ModOrZero(Rand_Next(), radius);
        const int32_t sx = x + static_cast<int32_t>((gSineTable[angle] * distance) >> 15);
        const int32_t sy = y - static_cast<int32_t>((gSineTable[angle + 64] * distance) >> 15);
        WorldObject* object = NewEffect(sx, sy, 0, OBJ_SCREEN_BATTLE, Fx_SplashTick, Fx_DrawSprite);
        if (!object) return;
        // A countdown of 0..7 ticks before Fx_SplashTick starts the splash animation; none is
        // started here.
        object->speed = Rand_Next() & 7;
    }
}

WorldObject* Fx_SpawnSmokeColumn(int32_t x, int32_t y, int32_t z) {
    WorldObject* object = NewSmoke(x, y, z);
    if (!object) return nullptr;
    object->update = Fx_SmokeColumnTick;
    // Climb -1, 0 or 1 for non-negative draws, stored in eight bits, so -1 is held as 255.
    object->climb = static_cast<uint8_t>(Rand_Next() % 3 - 1);
    SampleWind(object);
    // Halved after sampling, so a column drifts at half the wind's strength.
    object->speed /= 2;
    return object;
}

WorldObject* Fx_SpawnSmokePuff(int32_t x, int32_t y, int32_t z, uint8_t heading) {
    WorldObject* object = NewSmoke(x, y, z);
    if (!object) return nullptr;
    object->update = Fx_SmokePuffTick;
    // Climb -3..4, stored in eight bits.
    object->climb = static_cast<uint8_t>((Rand_Next() & 7) - 3);
    object->heading = heading;
    return object;
}

void Fx_PartOffset(const WorldObject* object, const AnimNode* part, int32_t* dx, int32_t* dy, int32_t* height) {
    const int64_t px = part->x;
    const int64_t cosine = gSineTable[object->heading + 64];
    // The sign of the rotated term flips for headings 128 and above. dx scales part->x by 16
    // without rotation.
    const int64_t e = object->heading < 128 ? -(cosine * px) : cosine * px;
    *dx = static_cast<int32_t>(16 * px);
    *dy = static_cast<int32_t>((32 * e) >> 15);
    *height = part->y - *dy / 32;
}

void Fx_SpawnBurningSmoke(WorldObject* object, const AnimNode* part) {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t height = 0;
    Fx_PartOffset(object, part, &dx, &dy, &height);
    // Each axis is jittered by -128..127 around the part.
    const int32_t x = object->x + dx + (Rand_Next() & 255) - 128;
    const int32_t y = object->y + dy + (Rand_Next() & 255) - 128;
    const int32_t ground = Hook_TerrainHeightAt(x, y);
    // z is the negated sum of the ground height and the part's height.
    Fx_SpawnSmokeColumn(x, y, -(ground + height));
}

WorldObject* Fx_SpawnStill(int32_t x, int32_t y) {
    WorldObject* object = NewEffect(x, y, 0, OBJ_SCREEN_BATTLE, Fx_NoUpdate, Fx_DrawPlain);
    // Animations 88..92. Fx_NoUpdate never ends the effect, so it stays until destroyed elsewhere.
    if (object) Anim_Start(object->anim, Hook_BattleAnims(), 88 + Rand_Next() % 5);
    return object;
}

WorldObject* Fx_SpawnCreature(GroundCell* cell, int32_t x, int32_t y) {
    static constexpr int32_t kNeighbours[8][2] = {{0, -512}, {512, -512}, {512, 0},  {512, 512},
                                                  {0, 512},  {-512, 512}, {-512, 0}, {-512, -512}};
    // Each axis is jittered on its own, by a distance of 0..255 along a separate random angle.
    const int64_t distanceX = Rand_Next() & 255;
    const uint8_t angleX = static_cast<uint8_t>(Rand_Next() & 255);
    x += static_cast<int32_t>((distanceX * gSineTable[angleX]) >> 15);
    const int64_t distanceY = Rand_Next() & 255;
    const uint8_t angleY = static_cast<uint8_t>(Rand_Next() & 255);
    y -= static_cast<int32_t>((distanceY * gSineTable[angleY + 64]) >> 15);
    if (!IsWater(Hook_TerrainClassInCell(cell, x, y))) return nullptr;
    bool shore = false;
    for (const auto& offset : kNeighbours) {
        // Spawns only on water that has at least one of the eight neighbours 512 away in terrain
        // class 9.
        if (Hook_TerrainClassAt(x + offset[0], y + offset[1]) == 9) {
            shore = true;
            break;
        }
    }
    if (!shore) return nullptr;
    // Not made through NewEffect, so no effect-pool limit applies to creatures.
    WorldObject* object = Obj_Create(OBJ_CREATURE);
    if (!object) return nullptr;
    object->x = x;
    object->y = y;
    object->screenMask = OBJ_SCREEN_BATTLE;
    object->update = Fx_CreatureTick;
    object->draw = Fx_DrawCreature;
    object->groundCell = cell;
    StartCreatureAnimation(object, true);
    return object;
}

WorldObject* Fx_SpawnTerrainEffect(int32_t x, int32_t y) {
    WorldObject* object = Obj_Create(OBJ_TERRAIN_EFFECT);
    if (!object) return nullptr;
    object->x = x;
    object->y = y;
    Anim_Start(object->anim, Hook_BattleAnims(), 68);
    // Drawn into the ground at once with no clip. No update or screen mask is set.
    Fx_DrawTerrainEffect(object, nullptr);
    return object;
}

void Fx_CellEffects(GroundCell*, int32_t, int32_t) {}

bool Fx_DriftLeftTick(WorldObject* object) { return DriftTick(object, -2); }
bool Fx_DriftRightTick(WorldObject* object) { return DriftTick(object, 2); }

bool Fx_AccelerateTick(WorldObject* object) {
    Obj_Move(object);
    // Speeds up by one each tick until the animation ends.
    ++object->speed;
    return EndsWithAnimation(object);
}

bool Fx_MoveTick(WorldObject* object) {
    Obj_Move(object);
    return EndsWithAnimation(object);
}

bool Fx_CannonSmokeTick(WorldObject* object) {
    Obj_Move(object);
    return EndsWithAnimation(object);
}

bool Fx_StillTick(WorldObject* object) { return EndsWithAnimation(object); }

bool Fx_ExplosionTick(WorldObject* object) {
    // A finished animation destroys the explosion. Until then, every tick adds five puffs, and
    // each may fail quietly on a full pool.
    if (!EndsWithAnimation(object)) return false;
    const AnimNode* frame = object->anim.frame;
    const uint32_t w = frame ? static_cast<uint32_t>(frame->x) : 0;
    const uint32_t h = frame ? static_cast<uint32_t>(frame->y) : 0;
    for (int i = 0; i < 5; ++i) {
        const int64_t rx = static_cast<uint32_t>(Rand_Next()) % (w / 2 + 1);
        const int64_t ry = static_cast<uint32_t>(Rand_Next()) % (h / 2 + 1);
        // Spreads puffs over the middle half of the frame. For w = 40, rx is 0..20 and the offset
        // is 16·(rx − 10), so −160..160. A null frame gives w = h = 0, a modulus of 1 and offsets
        // of 0.
        const int64_t offsetX = 16 * (rx - w / 2 + w / 4);
        const int64_t offsetY = 16 * (ry - h / 2 + h / 4);
        Fx_SpawnSmokePuff(static_cast<int32_t>(object->x + offsetX), static_cast<int32_t>(object->y + offsetY),
                          object->z, 0);
    }
    return true;
}

bool Fx_SplashTick(WorldObject* object) {
    --object->speed;
    // Only the exact step to 0 starts the splash, animation 34..36 with sound groups 23..25 one
    // time in four. A countdown that starts at 0 goes straight to -1 and skips it.
    if (object->speed == 0) {
        Anim_Start(object->anim, Hook_BattleAnims(), kSplashAnimation + Rand_Next() % 3);
        if ((Rand_Next() & 3) == 0) PlaySound(kSplashSoundGroup + Rand_Next() % 3, object->x, object->y);
        return true;
    }
    // Once below 0, the splash lives until its animation stops.
    if (object->speed < 0 && !Playing(object)) {
        Obj_Destroy(object);
        return false;
    }
    return true;
}

bool Fx_SeaAmbientTick(WorldObject* object) {
    // Ages only on even steps.
    if (gStepCounter.load() & 1) return true;
    if (++object->speed > 8) {
        Obj_Destroy(object);
        return false;
    }
    return true;
}

bool Fx_SeaCreatureTick(WorldObject* object) {
    if (object->speed != 0) Obj_Move(object);
    return EndsWithAnimation(object);
}

bool Fx_NoUpdate(WorldObject*) { return true; }

bool Fx_ShotSplashTick(WorldObject* object) {
    Obj_Move(object);
    // Tags 68 and up are the pre-splash phase. z rises by 2 toward 0, and then the splash
    // animation, tag 34..36, takes over, so later ticks go through EndsWithAnimation.
    if (AnimationTag(object) >= 68) {
        if (object->z < -2) {
            object->z += 2;
        } else {
            object->z = 0;
            object->speed /= 2;
            Anim_Start(object->anim, Hook_BattleAnims(), kSplashAnimation + Rand_Next() % 3);
        }
    } else if (!EndsWithAnimation(object)) {
        return false;
    }
    // Speed falls by 2 per tick while positive, so an odd speed ends at -1.
    if (object->speed > 0) object->speed -= 2;
    return true;
}

bool Fx_SmokeColumnTick(WorldObject* object) {
    Effect* effect = Fx_AsEffect(object);
    const int32_t ground = Hook_TerrainHeightAt(object->x, object->y);
    if (effect->delay > 0) --effect->delay;
    // XOR with the per-object phase staggers columns over steps. Ships are affected every 8th step
    // once the delay is spent, and the list is refreshed every 16th.
    const uint8_t p = static_cast<uint8_t>(object->phase ^ gStepCounter.load());
    if ((p & 7) == 0 && effect->delay == 0) {
        if ((p & 15) == 0) {
            WorldObject* near[kEffectNearMax] = {};
            effect->nearCount = Obj_FindNearObject(object, OBJ_SHIP, near, kSmokeNearRadius);
            // References rather than pointers, so a ship destroyed between refreshes resolves to
            // null and is skipped.
            for (int32_t i = 0; i < effect->nearCount; ++i) effect->nearObjects[i] = Obj_MakeRef(near[i]);
        }
        for (int32_t i = 0; i < effect->nearCount; ++i) {
            WorldObject* ship = Obj_Resolve(effect->nearObjects[i]);
            if (ship && gRuntimeHooks.raiseShipSmoke) gRuntimeHooks.raiseShipSmoke(ship);
        }
    }
    // Below 10 under the ground-relative target, the column rises one unit per tick; on arrival it
    // picks a random climb of -3..4 just once.
    if (object->z - 10 < -ground) {
        object->climb = kClimbRising;
        ++object->z;
    } else if (object->climb == kClimbRising) {
        object->climb = static_cast<uint8_t>((Rand_Next() & 7) - 3);
    }
    Obj_Move(object);
    return SmokeStageStep(object);
}

bool Fx_SmokePuffTick(WorldObject* object) {
    const int32_t ground = Hook_TerrainHeightAt(object->x, object->y);
    // Works in height above ground and converts back before moving. For example, z = 100 at ground
    // 0 becomes 102, and being above 90 it resamples the wind and divides the speed.
    const int32_t height = object->z + ground;
    object->z = height;
    if (height < kPuffTop) {
        object->climb = kClimbRising;
        object->z = height + 2;
        if (height + 2 > kPuffSlowFrom) {
            // Speed is resampled from the wind before each division, so the slowing does not
            // compound over ticks.
            SampleWind(object);
            const int32_t factor = PuffSlowFactor(height + 2);
            if (factor > 0) object->speed /= factor;
        }
    } else if (object->climb == kClimbRising) {
        object->climb = static_cast<uint8_t>((Rand_Next() & 7) - 3);
        // At the top, one time in five the puff rises one more unit.
        if (Rand_Next() % 5 == 2) ++object->z;
        SampleWind(object);
    }
    object->z -= ground;
    Obj_Move(object);
    return SmokeStageStep(object);
}

bool Fx_CreatureTick(WorldObject* object) {
    // Every 8th step, staggered by phase, the creature looks up its cell again and is destroyed
    // when no cell lies under it.
    if (((object->phase ^ gStepCounter.load()) & 7) == 0) {
        object->groundCell = Hook_TerrainCellAt(object->x, object->y);
        if (!object->groundCell) {
            Obj_Destroy(object);
            return false;
        }
    }
    // A stopped animation is replaced by a new random creature animation from frame 0.
    if (!Playing(object)) StartCreatureAnimation(object, false);
    return true;
}
