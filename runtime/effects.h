#pragma once
// Visual effects: short-lived world objects (smoke, explosions, splashes, glints, creatures) with
// their spawners, update routines and draw routines.
#include <cstdint>

#include "runtime/render_list.h"
#include "runtime/world_object.h"

struct AnimBank;
struct AnimNode;
struct ClipRect;

// Effect flags in the low bits of the object flags.
constexpr uint32_t OF_GLINT = 0x1;  // drawn by the sailing view itself
constexpr uint32_t OF_SMOKE = 0x2;  // shot passing near it loses strength

constexpr int32_t kEffectNearMax = 32;
// Live effects at most: a render list holds no more objects, so more could never be drawn. A full
// pool refuses a new effect.
constexpr int32_t kEffectPoolMax = kRenderListCapacity;

// Type 2, 300 bytes saved.
struct Effect {
    WorldObject header;
    int32_t lifetime;  // ticks of a smoke effect's drifting stage
    ObjRef nearObjects[kEffectNearMax];
    int32_t nearCount;
    int32_t delay;  // ticks before a smoke column acts on ships
};
static_assert(sizeof(Effect) <= Obj_NativeSize(300));

inline Effect* Fx_AsEffect(WorldObject* object) { return reinterpret_cast<Effect*>(object); }

// The colours of a glint by its age 0..8.
extern const uint8_t kGlintRamp[9];

void Fx_SpawnLandAmbient();
void Fx_SpawnSeaAmbient();
void Fx_SpawnSeaCreature();
void Fx_SpawnCannonSmoke(int32_t x, int32_t y, int32_t z, uint8_t bearing);
void Fx_SpawnExplosion(AnimBank* bank, int32_t x, int32_t y, int32_t count, int32_t side);
void Fx_SpawnSplashes(int32_t x, int32_t y, int32_t count, int32_t radius);
WorldObject* Fx_SpawnSmokePuff(int32_t x, int32_t y, int32_t z, uint8_t heading);
WorldObject* Fx_SpawnSmokeColumn(int32_t x, int32_t y, int32_t z);
void Fx_PartOffset(const WorldObject* object, const AnimNode* part, int32_t* dx, int32_t* dy, int32_t* height);
void Fx_SpawnBurningSmoke(WorldObject* object, const AnimNode* part);
WorldObject* Fx_SpawnStill(int32_t x, int32_t y);
WorldObject* Fx_SpawnCreature(GroundCell* cell, int32_t x, int32_t y);
// A picture drawn into the ground work buffer instead of through the render lists.
WorldObject* Fx_SpawnTerrainEffect(int32_t x, int32_t y);
void Fx_DrawTerrainEffect(const WorldObject* object, const ClipRect* clip);
void Fx_DrawTerrainEffects(const ClipRect* clip);
// Called by the ground refresh once per cell of the view; there is nothing to do per cell.
void Fx_CellEffects(GroundCell* cell, int32_t x, int32_t y);

bool Fx_DriftLeftTick(WorldObject* object);
bool Fx_AccelerateTick(WorldObject* object);
bool Fx_DriftRightTick(WorldObject* object);
bool Fx_MoveTick(WorldObject* object);
bool Fx_CannonSmokeTick(WorldObject* object);
bool Fx_StillTick(WorldObject* object);
bool Fx_ExplosionTick(WorldObject* object);
bool Fx_SplashTick(WorldObject* object);
bool Fx_SeaAmbientTick(WorldObject* object);
bool Fx_SeaCreatureTick(WorldObject* object);
bool Fx_SmokeColumnTick(WorldObject* object);
bool Fx_SmokePuffTick(WorldObject* object);
bool Fx_NoUpdate(WorldObject* object);
bool Fx_CreatureTick(WorldObject* object);
// A loaded creature: a new random creature animation from its first frame.
void Fx_RestartCreature(WorldObject* object);
bool Fx_ShotSplashTick(WorldObject* object);

void Fx_DrawSprite(WorldObject* object, int32_t screenX, int32_t screenY);
void Fx_DrawTranslucent(WorldObject* object, int32_t screenX, int32_t screenY);
void Fx_DrawSparkle(WorldObject* object, int32_t screenX, int32_t screenY);
void Fx_DrawSeaCreature(WorldObject* object, int32_t screenX, int32_t screenY);
void Fx_DrawSmokeShaded(WorldObject* object, int32_t screenX, int32_t screenY);
void Fx_DrawSmoke(WorldObject* object, int32_t screenX, int32_t screenY);
void Fx_DrawPlain(WorldObject* object, int32_t screenX, int32_t screenY);
void Fx_DrawCreature(WorldObject* object, int32_t screenX, int32_t screenY);
void Fx_DrawProjectile(WorldObject* object, int32_t screenX, int32_t screenY);
