#pragma once
// What the projectile, keg, blast and gun routines share: the bare land object each of them starts
// from and the bang every landing or blast makes.
#include <cstdint>

#include "runtime/land_records.h"

// The sound group of a landing projectile, a blast and a keg going off.
constexpr int32_t kBangSoundGroup = 19;

// A land object of the kind at the point: on the land-battle screen, drawn by Unit_Draw, facing 0,
// no target, no wound; null when no record is free.
LandUnit* Projectile_NewObject(uint8_t kind, int32_t x, int32_t y, int32_t z);
void Projectile_PlayBang(int32_t x, int32_t y);
