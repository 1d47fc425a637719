#pragma once
// The land battle's object records as the world's base reads them: the render order sorts units
// against buildings, the land view picks treasure chests and selection takes the player's units.
#include <cstddef>
#include <cstdint>

#include "runtime/object_ref.h"
#include "runtime/world_object.h"

struct Building;
struct OverlayAnim;
struct UnitPopup;

constexpr size_t kLandUnitNameBytes = 64;

// A point of a unit's route over the town's route network.
struct RoutePoint {
    int32_t x;
    int32_t y;
    int32_t z;
};

// A person ashore or aboard a ship, a gun, a keg, a projectile or a blast (type 4, 888 bytes
// saved). Begins with the carrier links: the next person of the carrier's chain and the carrier,
// which for a person aboard is its ship. Object words other than the chains and the route are
// generation-checked references.
struct LandUnit {
    CarriableObject carried;
    uint8_t kind;        // UnitKind: 13..17 the player's people, 18 a cannon, 19 a mortar
    uint8_t secondKind;  // 11 prisoner, 12 passenger, 0 none
    uint32_t baseSpeed;
    uint8_t turnDelay;       // ticks between two turn steps
    uint8_t turnCountdown;   // a turn step waits until it is 0
    uint8_t action;          // 0 idle, 1 walk, 2 run, 3 attack, 9 dying, 15 pick up a keg, 16 put it down
    int32_t lastAnimFrame;   // the animation's frame at the previous tick
    int32_t destination[3];  // the point it walks to: x, y, height
    int32_t home[3];         // the point it comes back to; a shell's launch point
    int32_t flightDistance;  // a shell's
    int32_t launchGround;    // a shell's ground height at the launch point
    RoutePoint entrance[8];  // the route into a building
    int8_t entranceSlot;     // its entrance waypoint, -1 none
    uint8_t planRoute;       // plan a route on the next wander step
    RoutePoint* route;       // its planned route: new[] storage the unit owns, freed with it
    int16_t routeSteps;
    int16_t routeStep;
    int32_t returnPoint[3];  // the treasure chest when ordered back
    uint8_t stuckCount;      // a mortar's firing heading (direction x 32)
    int8_t blockedFeelers;
    uint8_t layer;  // standing in water: drawn in front of the buildings of types 162..177
    ObjRef target;  // the unit, building, beacon or mission person it attacks or walks to
    uint32_t arrivalTolerance;
    uint8_t facing;  // sector 0..15
    int32_t deathCountdown;
    int32_t sideStepTicks;
    uint8_t walking;  // walking straight to a point
    uint8_t stuck;
    uint8_t feelerBlocked[9];  // eight directions, then straight ahead
    uint8_t avoiding;          // heading away from a unit in the way
    uint8_t sideStepDirection;
    double flightLength;    // a projectile's exact flight distance / 128
    uint8_t townArmedNear;  // a cannon's count of armed town people near
    ObjRef nearestEnemy;
    ObjRef nearestFriend;
    ObjRef leader;  // the captor of a prisoner, the officer or governor followed
    int32_t friendDistance;
    int32_t threatsSeen;
    int32_t friendsSeen;
    int32_t feelerX[9];
    int32_t feelerY[9];
    LandUnit* nextNamed;  // the named-person list, newest first; the oldest points to itself
    ObjRef nearUnits[6];
    ObjRef nearBuildings[4];
    uint8_t nearUnitCount;
    uint8_t nearBuildingCount;
    ObjRef postBeacon;  // the post it holds
    ObjRef homeBeacon;  // the beacon that made or recruited it; on patrol the one it walks to
    uint8_t postPriority;
    int32_t lootWait;
    uint8_t fuseMark;  // many uses: a powder carrier lights the keg he puts down, a patrol's next link
    int32_t reloadCountdown;
    int16_t waitCountdown;
    uint8_t recruitMark;
    uint8_t stepMark;  // 5 after each tick whose behaviour kept the unit
    int16_t stance;    // 0..10, from courage
    int16_t courage;
    int16_t officerBonus;
    int16_t baseCourage;
    int16_t word648;
    uint8_t classByte;
    uint8_t secondClassByte;
    uint32_t accuracy;  // percent
    uint32_t engageRange;
    uint32_t thirdRange;
    uint32_t baseEngageRange;
    int32_t engageDistance;  // the enemy's distance when it may be engaged, else 0
    uint8_t facingTarget;
    uint8_t attacking;
    uint8_t enemyInSight;
    uint32_t sightRange;
    int32_t alarmCountdown;
    uint8_t ledAsPrisoner;
    int16_t captivityCountdown;
    int32_t maxHitPoints;
    int32_t hitPoints;
    float maxStamina;
    float stamina;
    float healing;
    uint8_t weapon;
    uint8_t closeWeapon;
    uint8_t shots;     // grenades and pistol shots left; a gun's rounds to wait
    uint8_t deadMark;  // dying
    uint8_t lastWound;
    uint8_t active;  // on the battlefield; set for the player's landing party
    uint8_t insideBuilding;
    uint8_t enteringBuilding;
    uint8_t exitChosen;
    uint8_t backToChest;  // ordered back aboard at the treasure chest
    int8_t headingBias;
    ObjRef buildingIn;
    ObjRef projectile;              // in flight (a shooter), the shooter (a projectile), the keg (a fuse)
    char name[kLandUnitNameBytes];  // Windows-1252, NUL-terminated
    // The person's bytes, as a person record gives them: skills numbered 1..5 in this order.
    uint8_t personByte0;
    uint8_t skills[5];
    uint8_t portrait;  // an entry of the officers' portrait bank
    uint8_t personByte7;
    uint8_t boatGroup;      // the landing's boat group, 255 none
    int32_t money;          // pesos carried
    int32_t jewels;         // jewels carried, in pesos
    int32_t lootCountdown;  // a fuse's countdown
    int32_t capacity;       // what it can carry
    ObjRef crew[4];         // a cannon's crew walking to it; a crewman's gun in the first
    uint8_t crewIndex;      // the place the next crewman is sent from, 255 none
    uint8_t crewPlaces[4];  // a cannon's crew places, 1 when manned
    uint8_t idleRounds;
    uint8_t countdown;
    uint8_t orderMark;
    uint8_t markCountdown;
    uint8_t surrendered;
    uint8_t leadsPrisoners;
    OverlayAnim* overlays[2];  // the fuse, then the muzzle smoke
    int16_t orderCountdown;
    uint8_t holdFire;
    uint8_t holdPosition;
    uint8_t cutlassOnly;
    uint8_t charge;
    uint8_t firingAtPoint;  // a cannon firing at an ordered point
    int32_t orderedPoint[3];
    int16_t carriedItem;  // -1 none
    ObjRef buildingToEnter;
};
static_assert(sizeof(LandUnit) <= Obj_NativeSize(888));

// A door point of a building: where units go in (12 bytes saved, the third word unused).
struct DoorPoint {
    int32_t x;
    int32_t y;
    int32_t unused;
};

// A fire hotspot of a building's sprite (32 bytes saved); the array ends with an empty entry.
struct FirePoint {
    int16_t stage;   // 0 cold, 1 smouldering, 2..17 burning, 18 burnt out, -1 finished
    float progress;  // the stage is its integer part
    int16_t ignitionDelay;
    int32_t x;  // world position
    int32_t y;
    int32_t height;
    uint8_t bearing;  // from the building's position; 255 for the empty entry
};

// A town building (type 6, 480 bytes saved). Its door points, its blocked-area polygons and its
// fire points are arrays it owns, saved after the record.
struct Building {
    WorldObject header;
    int32_t baseX0;  // the base line, x0 <= x1
    int32_t baseY0;
    int32_t baseX1;
    int32_t baseY1;
    int32_t baseMinY;  // the y range of the base line
    int32_t baseMaxY;
    int32_t facing;     // eighths of a turn, clockwise from the layout angle
    int32_t ownerTown;  // the town whose wealth its loot is drawn from
    int32_t number;     // its record's index in the town layout file
    // Where the town layout places it: the key of its damage between visits.
    int32_t layoutX;
    int32_t layoutY;
    int32_t firstYear;
    int32_t lastYear;
    uint8_t style;       // nation look 0..4
    double layoutAngle;  // radians
    uint32_t buildingType;
    int32_t moneyLoot;  // pesos
    int32_t jewelLoot;
    int32_t lootTakes;
    uint8_t lootBlock;      // while set the pirates inside do not loot
    int32_t lootCountdown;  // ticks its loot pop-up still shows
    DoorPoint* doors;
    int32_t doorCount;
    uint8_t* doorExtra;          // doorCount 16-byte entries, allocated with the doors, not filled
    DoorPoint* blockedPolygons;  // the polygons of its impassable areas
    int32_t blockedCount;
    uint8_t* blockedExtra;    // blockedCount 16-byte entries
    int32_t kPoint[2];        // the centre of its inner area
    int32_t passagePoint[2];  // the centre of its open passage: its alarm point
    int32_t baseRect[4];      // left, top, right, bottom, world units
    ObjRef popup;             // its open pop-up's owner record
    uint8_t piratesInside;
    uint8_t townPeopleInside;
    int16_t word338;
    float productionLoss;  // percent of the town's production lost when it falls
    float stockLoss;       // percent of the town's stocks
    uint8_t roles;         // 1 key building, 2 treasury
    uint8_t towerParts;    // a fort tower's parts coded 11..15
    uint8_t mortarBits;    // a fort tower's mortar directions and parts coded 2..9
    uint8_t layoutByte52;
    OverlayAnim* partAnims[8];  // drawn at the sprite parts coded 150..157
    int32_t lastBlast[2];
    uint16_t damage;
    uint8_t loadedDamaged;  // already damaged when loaded: neither burns nor collapses again
    float damageAccumulator;
    int16_t strength;
    uint8_t firePointState;  // 0 once fire points were built, 255 when the sprite has none
    AnimPlayer collapse;
    uint8_t destroyed;
    uint8_t breakStyle;  // a wall's 0..3
    uint8_t fireAlarm;
    int16_t look;              // facing + type x 5 + variant offset
    ObjRef wallNeighbours[2];  // left, right
    uint8_t neighbourIsTower[2];
    int16_t firePointCount;  // -1 when not built; counts the empty end entry
    FirePoint* firePoints;
    int16_t ambientDelay;
    uint8_t captureClipPlayed;
    uint8_t destructionClipPlayed;
    uint8_t storedArmsCount;
    uint8_t storedArmsKind;  // 21, 25, 26, 27 or 28
    // Kept by the land battle and not saved.
    // Sort bounds: an object below the lower bound on screen (greater y) is in front, one above
    // the upper bound (smaller y) behind.
    int32_t sortLowerBound;
    int32_t sortUpperBound;
    uint8_t treasureCount;
    uint8_t attacked;
    UnitPopup* lootPopup;  // its open pop-up: the men inside and the loot
};
static_assert(sizeof(Building) <= Obj_NativeSize(480));

// A town marker (type 7, 316 bytes saved): a post of the town's defence, a spawn point, a landing
// place, the treasure chest (kind 20), a link hub or a rally point. Its name and link names live
// only from its creation to the linking of the scene's markers and are not saved.
constexpr size_t kBeaconNameSize = 32;
constexpr size_t kBeaconLinkSlots = 4;
struct Beacon {
    WorldObject header;
    char name[kBeaconNameSize];
    int32_t recruitedKinds[2];  // lowest and highest UnitKind; 32..32 none
    int32_t watchedKinds[2];
    int16_t closeRadius;  // battle-view pixels (16 world units)
    char linkNames[kBeaconLinkSlots][kBeaconNameSize];
    int16_t copied200;  // 0 for a link hub
    int16_t linkGroup;  // links resolve only within one group
    uint8_t copied204;
    int16_t firstYear;
    int16_t lastYear;
    uint8_t minDefenders;  // a spawn point's people to create
    uint8_t sharePercent;  // of the demand to recruit
    int32_t copied212;
    int32_t kind;
    int32_t sightRadius;  // pixels
    int32_t maxRecruitRadius;
    int32_t recruitRadius;
    int32_t assigned;  // defenders holding this post
    int32_t closeCount;
    uint8_t priority;
    uint8_t viewDirection;  // 256 steps a turn
    uint8_t viewArc;        // 0 or 255: all round
    int32_t friendlyInSight;
    int32_t hostileInSight;
    int32_t wanted;
    uint8_t alarmed;
    ObjRef links[kBeaconLinkSlots];
    ObjRef backLinks[kBeaconLinkSlots];  // set by the link hubs that link to it
    int32_t demand;
    int16_t lifetime;       // marker rounds
    int16_t weapon;         // given to the people it spawns, 0 none
    uint8_t chestRevealed;  // a landing ship lies near the chest
    uint8_t landingUsable;  // a landing place with a landing ship near
};
static_assert(sizeof(Beacon) <= Obj_NativeSize(316));
constexpr uint8_t kBeaconTreasureChest = 20;

// A decoration of the town scene (type 9, 164 bytes saved): crop clumps, rocks, bushes and trees.
// Its heading byte is its facing in eighths, its side byte its nation style; it only draws.
struct TownProp {
    WorldObject header;
    int32_t layoutType;
};
static_assert(sizeof(TownProp) <= Obj_NativeSize(164));

inline LandUnit* Land_AsUnit(WorldObject* object) { return reinterpret_cast<LandUnit*>(object); }
inline const LandUnit* Land_AsUnit(const WorldObject* object) { return reinterpret_cast<const LandUnit*>(object); }
inline Building* Land_AsBuilding(WorldObject* object) { return reinterpret_cast<Building*>(object); }
inline const Building* Land_AsBuilding(const WorldObject* object) { return reinterpret_cast<const Building*>(object); }
inline Beacon* Land_AsBeacon(WorldObject* object) { return reinterpret_cast<Beacon*>(object); }
inline const Beacon* Land_AsBeacon(const WorldObject* object) { return reinterpret_cast<const Beacon*>(object); }
inline TownProp* Land_AsTownProp(WorldObject* object) { return reinterpret_cast<TownProp*>(object); }
inline const TownProp* Land_AsTownProp(const WorldObject* object) { return reinterpret_cast<const TownProp*>(object); }
