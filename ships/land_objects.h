#pragma once
// The land battle's object records as far as the runtime reads them (sorting, selection, clean-up)
// and its routines of the behaviour callback table. The land battle fills in the rest.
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

// The building's first entry point: true with it, false with (0, 0) when it has none.
bool Bldg_GetEntryPoint(const Building* building, int32_t* x, int32_t* y);

// Whether a landing party of the player is ashore.
bool Land_HasLandingParty();

// Registers the clean-up of units and buildings with the object pools.
void Land_InstallObjectCleanups();

// What a loaded unit, building, town prop or beacon rebuilds rather than reads: its animation
// and look. Until the land battle is built they leave the object as loaded.
void Unit_RestoreAnimation(WorldObject* unit);
void Scene_LoadObjectLook(WorldObject* object);
void Marker_RestartAnimation(WorldObject* beacon, int32_t animation, int32_t frame);

// Routines of the callback table. Until the land battle is built they keep their object as it is:
// updates keep it drawn, draws draw nothing, behaviours stay running.
bool Marker_BeaconTick(WorldObject* object);
bool Unit_MortarTick(WorldObject* object);
bool Unit_Tick(WorldObject* object);
bool Unit_ArcShotTick(WorldObject* object);
bool Unit_GunShotTick(WorldObject* object);
bool Unit_ShipShotTick(WorldObject* object);
bool Unit_KegTick(WorldObject* object);
bool Unit_FuseTick(WorldObject* object);
bool Unit_BlastTick(WorldObject* object);
bool Unit_BulletTick(WorldObject* object);
bool Bldg_Tick(WorldObject* object);
void Marker_DrawChest(WorldObject* object, int32_t screenX, int32_t screenY);
void Unit_Draw(WorldObject* object, int32_t screenX, int32_t screenY);
void Bldg_Draw(WorldObject* object, int32_t screenX, int32_t screenY);
int Unit_ProjectileLand(WorldObject* object);
int Unit_PathStepTick(WorldObject* object);
int Unit_MoveTick(WorldObject* object);
