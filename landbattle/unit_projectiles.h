#pragma once
// Everything that flies or goes off over a town: grenades, shells, arrows, powder kegs and their
// fuses, blasts, the damage they spread, the infamy of harm done, alarms and the landing party's
// guns. The shell's creator is declared with the ships' gunnery (ships/unit_shells.h); the area
// damage of Land_Blast, the alarms, the harm infamy, the ordered fire and the behaviours with the
// callback routines (ships/land_objects.h, ships/land_orders.h).
#include <cstdint>

#include "runtime/land_records.h"

struct AnimBank;

// A grenade from the point at (toX, toY), at most 4000 and at least 480 away (a throw at the
// thrower's own point goes 448 along his heading), scattered; it waits in the hand (inactive).
LandUnit* Unit_ThrowGrenade(LandUnit* thrower, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t height);
// A mortar's bomb, flying at once toward (toX, toY), scattered: unless exact, its aim is kept at
// most 9,600 away and at least the least range of the mortar's direction 0..7.
LandUnit* Unit_LobMortarBomb(LandUnit* mortar, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                             uint8_t direction, bool exact);
// An arrow, 480 to 3200 away, not scattered; inactive until loosed. The caller copies its
// accuracy, stance and courage into the arrow.
LandUnit* Unit_ShootArrow(LandUnit* shooter, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t height);
// A flying arrow over a unit: a pirate (kinds 13..17) is hit with the arrow's accuracy in percent
// and the arrow lands, hit or miss; any other unit is passed over.
void Unit_ArrowHit(LandUnit* arrow, LandUnit* under);
// A powder keg on the ground at the point, ahead of its carrier (a unit or a powder-barrel
// building); a unit's light flag lights its fuse at once.
LandUnit* Unit_PlaceKeg(WorldObject* carrier, int32_t x, int32_t y);
// Lights the keg's fuse: at the point when given, else by the keg. It burns 75 ticks.
void Unit_LightFuse(LandUnit* keg, AnimBank* bank, const int32_t* point);
// A blast's look at the point (kegs and powder the big one) and the alarm it raises.
LandUnit* Unit_SpawnBlast(int32_t x, int32_t y, int32_t height, uint8_t weapon);
// A landing keg's, grenade's or shell's damage to the units and buildings within the radius.
void Land_AreaDamage(LandUnit* projectile, int32_t x, int32_t y, int32_t radius, int32_t strength);
// The infamy of a victim's death (a town unit) or fall (a destroyed building).
void Unit_AddKillInfamy(WorldObject* victim);
// A cannon's part of the attack action: turning, the fuse, the shot and the reload.
void Unit_CannonAttack(LandUnit* cannon);

// Ships have fired into the town or a pirate attacks there: the town is bombarded and the loaded
// town's attitude falls to -5.
void Land_MarkTownAttacked();
// Points the layout's powder barrels at Unit_PlaceKeg (the footprint placement's hook); run once
// at start-up.
void Land_InstallKegPlacement();
