#pragma once
// What the action routines of the land units share: kinds, the objects a unit refers to,
// buildings standing or down, the frame of a unit's look, the weapon it shows, turning to its
// heading, battle sounds and the bombarded town. The folder's sources are compiled together, so
// the action files keep their own names in namespaces under unit_act.
#include <cstdint>

#include "runtime/land_records.h"
#include "runtime/object_ref.h"
#include "ships/unit_create.h"

namespace unit_act {
constexpr uint8_t kItemSlotTaken = 1;  // the carried-item word of a unit carrying something
constexpr uint8_t kActionIdle = 0;
constexpr uint8_t kActionAttack = 3;
constexpr uint8_t kActionPickUpKeg = 15;
constexpr int8_t kNoEntrance = -1;
constexpr int32_t kRearFeeler = 4;  // the feeler point behind a unit

inline WorldObject* ObjectOf(LandUnit* unit) { return &unit->carried.header; }
inline const WorldObject* ObjectOf(const LandUnit* unit) { return &unit->carried.header; }

bool IsTownKind(uint8_t kind);     // 1..12
bool IsPirateKind(uint8_t kind);   // 13..17
bool IsLandingKind(uint8_t kind);  // 13..18
bool CarriesPowder(const LandUnit* unit);
bool IsItem(const LandUnit* unit);  // a thing lying on the ground (kind 20)
bool IsKeg(const LandUnit* unit);   // an item carrying powder

// The object as a land unit; null for none or another type.
LandUnit* UnitOf(WorldObject* object);
const LandUnit* UnitOf(const WorldObject* object);
// The object a reference names, as a land unit, building or beacon; null for none or another type.
LandUnit* UnitAt(const ObjRef& ref);
Building* BuildingAt(const ObjRef& ref);
Beacon* BeaconAt(const ObjRef& ref);
void SetDestination(LandUnit* unit, const WorldObject* point);
// Move target and home at its own position.
void StopWhereItStands(LandUnit* unit);
// A target that was destroyed since it was taken is dropped; true when it was.
bool DropLostTarget(LandUnit* unit);

// A building at half its strength in damage is down.
bool IsDown(const Building* building);
bool IsQuarterDown(const Building* building);

int32_t ApproxDistanceTo(const LandUnit* unit, int32_t x, int32_t y);
int32_t ExactDistanceTo(const LandUnit* unit, int32_t x, int32_t y);

// The frame index of the unit's look, -1 without one.
int32_t LookFrame(const WorldObject* object);
// Whether the look stands at its last frame, has wrapped or stopped (or there is none).
bool LookEnded(const WorldObject* object);

// The weapon a unit shows and strikes with: a powder carrier its powder; under cutlass only or
// hold fire a landing man the cutlass; the close weapon when the engage distance is 1..closeReach;
// else its main weapon.
uint8_t ShownWeapon(const LandUnit* unit, int32_t closeReach);

// The weapon of an attack: soldiers, natives and landing men take their close weapon when the
// engage distance is 1..672 (a landing man not when his target is a keg), the cutlass under
// cutlass only or hold fire; the other kinds their main weapon.
uint8_t AttackWeapon(const LandUnit* unit);
// A grenade or arrow made for the unit and not yet let go.
bool ProjectileInHand(const LandUnit* unit);

// One turn step of the facing toward the heading's sector when the turn countdown is 0; true when
// it turned (the look is restarted at the new sector).
bool TurnToHeading(LandUnit* unit);

// An effect of the battle sounds at the point.
// A pirate's attack wakes the town's mortars; the men of the landing party also turn the loaded
// town's attitude to its lowest.
void MarkTownBombarded(bool lowerAttitude);
}  // namespace unit_act
