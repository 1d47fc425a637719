#pragma once
// The sides and kinds a land unit's tick tells apart, and the objects its references name; shared
// by the tick's own files.
#include <cstdint>

#include "runtime/land_records.h"
#include "runtime/world_object.h"
#include "ships/unit_kinds.h"

namespace unit_tick {

constexpr uint8_t kActionIdle = 0;
constexpr uint8_t kActionWalk = 1;
constexpr uint8_t kActionRun = 2;
constexpr uint8_t kActionAttack = 3;
constexpr uint8_t kActionDying = 9;
constexpr uint8_t kActionPickUp = 15;
constexpr uint8_t kActionPutDown = 16;
constexpr uint8_t kLastTownKind = 12;
constexpr int16_t kLastPanicStance = 2;

// The town's people, 1..12.
inline bool IsTownKind(uint8_t kind) { return kind >= kUnitSoldierRegular && kind <= kLastTownKind; }
// The player's people, 13..17.
inline bool IsPirateKind(uint8_t kind) { return kind >= kUnitPirateGreen && kind <= kUnitPirateCaptain; }
// The landing party: the player's people and their guns, 13..18.
inline bool IsLandingKind(uint8_t kind) { return kind >= kUnitPirateGreen && kind <= kUnitCannon; }
inline bool IsChild(uint8_t kind) { return kind == kUnitCivilianBoy || kind == kUnitCivilianGirl; }

inline WorldObject* ObjectOf(LandUnit* unit) { return &unit->carried.header; }
inline const WorldObject* ObjectOf(const LandUnit* unit) { return &unit->carried.header; }

// The object a reference names when it is of the type; null otherwise.
inline WorldObject* Resolved(const ObjRef& ref, uint32_t type) {
    WorldObject* object = Obj_Resolve(ref);
    return object && object->type == type ? object : nullptr;
}
inline LandUnit* UnitAt(const ObjRef& ref) {
    WorldObject* object = Resolved(ref, OBJ_LAND_UNIT);
    return object ? Land_AsUnit(object) : nullptr;
}
inline Building* BuildingAt(const ObjRef& ref) {
    WorldObject* object = Resolved(ref, OBJ_BUILDING);
    return object ? Land_AsBuilding(object) : nullptr;
}
inline bool Names(const ObjRef& ref, uint32_t type) { return Resolved(ref, type) != nullptr; }

// A building stands until its damage reaches half its strength.
inline bool BuildingStands(const Building& building) { return building.damage < building.strength / 2; }

}  // namespace unit_tick
