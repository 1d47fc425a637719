#pragma once
// The land battle's object records as the world's base reads them: the render order sorts units
// against buildings, the land view picks treasure chests and selection takes the player's units.
#include <cstddef>
#include <cstdint>

#include "runtime/world_object.h"

struct Building;
struct OverlayAnim;

constexpr size_t kLandUnitNameBytes = 64;
constexpr int32_t kBuildingEntryPoints = 4;

// A point of a unit's route over the town's route network.
struct RoutePoint {
    int32_t x;
    int32_t y;
    int32_t z;
};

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
    uint8_t deadMark;               // set when the unit dies
    uint8_t portrait;               // an entry of the officers' portrait bank
    char name[kLandUnitNameBytes];  // Windows-1252, NUL-terminated
    uint8_t action;                 // 16 puts a powder keg down
    int32_t destination[3];         // the point it walks to: x, y, height
    int32_t home[3];                // the point it comes back to
    int8_t entranceSlot;            // its entrance waypoint, -1 none
    RoutePoint* route;              // its planned route, owned by the route planner
    int16_t routeSteps;
    int16_t routeStep;
    WorldObject* target;  // the object it attacks or walks to
    uint8_t walking;      // walking straight to a point
    WorldObject* leader;  // the captor of a prisoner
    int16_t waitCountdown;
    uint8_t fuseMark;  // a powder carrier lights the keg he puts down
    uint32_t sightRange;
    uint8_t ledAsPrisoner;
    float maxStamina;
    float stamina;
    uint8_t active;  // on the battlefield; set for the player's landing party
    uint8_t insideBuilding;
    uint8_t enteringBuilding;
    uint8_t backToChest;  // ordered back aboard at the treasure chest
    Building* buildingIn;
    uint8_t boatGroup;      // the landing's boat group, 255 none
    int32_t money;          // pesos carried
    int32_t jewels;         // jewels carried, in pesos
    WorldObject* crew[4];   // a cannon's crew walking to it; a crewman's gun in the first
    uint8_t crewPlaces[4];  // a cannon's crew places, 1 when manned
    uint8_t surrendered;
    uint8_t leadsPrisoners;
    uint8_t holdFire;
    uint8_t holdPosition;
    uint8_t cutlassOnly;
    uint8_t charge;
    Building* buildingToEnter;
    // Kept by the land battle and not saved.
    WorldObject* engagedWith;  // the unit it fights, null when none
    uint8_t attackCount;
    uint8_t depositAtChest;  // leaves its loot at the treasure chest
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
    // Where the town layout places it: the key of its damage between visits.
    int32_t layoutX;
    int32_t layoutY;
    uint16_t damage;
    OverlayAnim* firePoints[8];
    int32_t entryCount;  // entry points in use, the first entryPoints
    int32_t entryPoints[kBuildingEntryPoints][2];
    int32_t moneyLoot;  // pesos
    int32_t jewelLoot;
    int32_t lootCountdown;  // ticks its loot pop-up still shows
    uint8_t piratesInside;
    uint8_t townPeopleInside;
    int16_t strength;
    // Kept by the land battle and not saved.
    uint8_t treasureCount;
    uint8_t attacked;
};
static_assert(sizeof(Building) <= Obj_NativeSize(480));

// A town marker (type 7, 316 bytes saved); kind 20 is a treasure chest.
struct Beacon {
    WorldObject header;
    uint8_t kind;
    uint8_t landingUsable;  // a landing place with a landing ship near
};
static_assert(sizeof(Beacon) <= Obj_NativeSize(316));
constexpr uint8_t kBeaconTreasureChest = 20;

inline LandUnit* Land_AsUnit(WorldObject* object) { return reinterpret_cast<LandUnit*>(object); }
inline const LandUnit* Land_AsUnit(const WorldObject* object) { return reinterpret_cast<const LandUnit*>(object); }
inline Building* Land_AsBuilding(WorldObject* object) { return reinterpret_cast<Building*>(object); }
inline const Building* Land_AsBuilding(const WorldObject* object) { return reinterpret_cast<const Building*>(object); }
inline const Beacon* Land_AsBeacon(const WorldObject* object) { return reinterpret_cast<const Beacon*>(object); }
