#pragma once
// The land battle's object records as the world's base reads them: the render order sorts units
// against buildings, the land view picks treasure chests and selection takes the player's units.
#include <cstddef>
#include <cstdint>

#include "runtime/world_object.h"

struct OverlayAnim;

constexpr size_t kLandUnitNameBytes = 64;
constexpr int32_t kBuildingEntryPoints = 4;

// A person ashore or aboard a ship (type 4, 888 bytes saved). Begins with the carrier links.
struct LandUnit {
    CarriableObject carried;
    uint8_t kind;        // 13..18 the player's pirates and cannon, 19 a mortar
    uint8_t secondKind;  // 11 prisoner, 12 passenger
    uint8_t layer;       // set: drawn in front of the buildings of types 162..177
    uint8_t role;
    OverlayAnim* overlays[2];
    uint8_t skills[5];  // numbered 1..5 in this order
    uint8_t weapon;
    uint8_t deadMark;  // set when the unit dies
    uint16_t portrait;
    char name[kLandUnitNameBytes];  // Windows-1252, NUL-terminated
};
static_assert(sizeof(LandUnit) <= Obj_NativeSize(888));

// A town building (type 6, 480 bytes saved).
struct Building {
    WorldObject header;
    int32_t baseX0;  // the base line, x0 <= x1
    int32_t baseY0;
    int32_t baseX1;
    int32_t baseY1;
    int32_t baseMinY;  // the y range of the base line
    int32_t baseMaxY;
    // Sort bounds: an object below the lower bound on screen (greater y) is in front, one above
    // the upper bound (smaller y) behind.
    int32_t sortLowerBound;
    int32_t sortUpperBound;
    uint32_t buildingType;
    int32_t number;
    uint16_t damage;
    OverlayAnim* firePoints[8];
    int32_t entryCount;  // entry points in use, the first entryPoints
    int32_t entryPoints[kBuildingEntryPoints][2];
};
static_assert(sizeof(Building) <= Obj_NativeSize(480));

// A town marker (type 7, 316 bytes saved); kind 20 is a treasure chest.
struct Beacon {
    WorldObject header;
    uint8_t kind;
};
static_assert(sizeof(Beacon) <= Obj_NativeSize(316));
constexpr uint8_t kBeaconTreasureChest = 20;

inline LandUnit* Land_AsUnit(WorldObject* object) { return reinterpret_cast<LandUnit*>(object); }
inline const LandUnit* Land_AsUnit(const WorldObject* object) { return reinterpret_cast<const LandUnit*>(object); }
inline Building* Land_AsBuilding(WorldObject* object) { return reinterpret_cast<Building*>(object); }
inline const Building* Land_AsBuilding(const WorldObject* object) { return reinterpret_cast<const Building*>(object); }
inline const Beacon* Land_AsBeacon(const WorldObject* object) { return reinterpret_cast<const Beacon*>(object); }
