#pragma once
// Everything that flies or goes off over a town: grenades, shells, arrows, powder kegs and their
// fuses, blasts, the damage they spread, the infamy of harm done, alarms and the landing party's
// guns.
#include <cstdint>

#include "runtime/land_records.h"

struct AnimBank;

LandUnit* Unit_ThrowGrenade(LandUnit* thrower, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t height);
// The caller copies its accuracy, stance and courage into the arrow.
LandUnit* Unit_ShootArrow(LandUnit* shooter, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t height);
// A powder keg on the ground at the point, ahead of its carrier (a unit or a powder-barrel building).
LandUnit* Unit_PlaceKeg(WorldObject* carrier, int32_t x, int32_t y);
// Lights the keg's fuse: at the point when given, else by the keg.
void Unit_LightFuse(LandUnit* keg, AnimBank* bank, const int32_t* point);
LandUnit* Unit_SpawnBlast(int32_t x, int32_t y, int32_t height, uint8_t weapon);
void Land_AreaDamage(LandUnit* projectile, int32_t x, int32_t y, int32_t radius, int32_t strength);
// The infamy of a victim's death (a unit) or fall (a destroyed building).
void Unit_AddKillInfamy(WorldObject* victim);
// A cannon's part of the attack action: turning, the fuse, the shot and the reload.
void Unit_CannonAttack(LandUnit* cannon);
