#pragma once
// The ship record: a world object of type Ship with its masts, gun decks, hold, crew and the
// bytes of the computer player, in the field order of the saved layout.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/gfx/anim_player.h"
#include "runtime/goods.h"
#include "runtime/record_layout.h"
#include "runtime/world_object.h"

struct OverlayAnim;
struct BoatRecord;
struct CollisionRadar;
struct UnitPopup;
struct ShipObject;

enum ShipClass : uint8_t {
    CLASS_GALLEON = 0,
    CLASS_FRIGATE = 1,
    CLASS_FLUYTE = 2,
    CLASS_BRIG = 3,
    CLASS_PINNACE = 4,
    CLASS_SLOOP = 5,
    CLASS_ROWING_BOAT = 6,
};
constexpr uint8_t kSailingClassCount = 6;

// Ship flags in the header's flags word.
constexpr uint32_t OF_MOVING = 0x1;
constexpr uint32_t OF_FIRE_SET = 0x8;
constexpr uint32_t OF_FLEET_LEADER = 0x20;
constexpr uint32_t OF_STRUCK = 0x40;
constexpr uint32_t OF_ABANDONED = 0x80;
constexpr uint32_t OF_SPEED_OVERRIDE = 0x100;
constexpr uint32_t OF_NO_CAPTAIN = 0x200;
constexpr uint32_t OF_IN_PORT = 0x400;
constexpr uint32_t OF_GUNS_FREE = 0x8000;
constexpr uint32_t OF_SINKING = 0x10000;
constexpr uint32_t OF_ANCHORED = 0x20000;
constexpr uint32_t OF_GROUP_LEADER = 0x40000;
constexpr uint32_t OF_NEW_PRIZE = 0x80000;  // taken as a prize; cleared when a letter of marque is accepted
constexpr uint32_t OF_NEAR = 0x2000000;

constexpr size_t kShipContactMax = 64;
constexpr int32_t kLoadPerTon = 2048;
constexpr int32_t kNoSpeedLimit = 0x7fffffff;

struct MastGroup {
    std::array<OverlayAnim*, 8> overlays;  // slots 4..7 hold the mast's fire
    int32_t sailors;
    int32_t smokeStage;
    uint8_t condition;  // 255 new, 0 no such mast
    std::array<uint8_t, 3> reserved;
};

struct GunDeck {
    int32_t firePower;
    int32_t reloadTime;
    int32_t reloadCountdown;
    int32_t smokeStage;
    std::array<OverlayAnim*, 2> overlays;  // shot explosions, fire
    uint8_t condition;                     // 255 new, 0 no such deck
    uint8_t guns;
    uint8_t gunners;
    uint8_t gunnersPerGun;
    uint8_t position;  // 0 aft, 1 amidships, 2 forward
    std::array<uint8_t, 3> reserved;
};

struct HullPoint {
    int32_t x;
    int32_t y;
    int32_t reserved;
};

struct HullOutline {
    HullPoint bow;
    HullPoint portBeam;
    HullPoint portStern;
    HullPoint starboardStern;
    HullPoint starboardBeam;
    std::array<uint8_t, 48> reserved;
    HullPoint sternCentre;
    HullPoint lookAhead;
    HullPoint portSide;
    int32_t starboardSideX;
    int32_t starboardSideY;
};

struct ShipObject {
    WorldObject header;
    std::array<MastGroup, 3> masts;  // 0 aft .. 2 fore
    std::array<GunDeck, 6> decks;
    AnimPlayer deckAnim;
    AnimPlayer flagAnim;
    std::array<AnimPlayer, 2> spareAnims;
    HullOutline hull;
    uint32_t reserved716;
    std::array<float, kGoodCount> cargo;  // tons by good
    std::array<ShipObject*, kShipContactMax> contacts;
    // One saved word: the member count in a leader, the leader in a member.
    int32_t memberCount;
    ShipObject* leader;
    ShipObject* nextInFleet;
    ShipObject* prevInFleet;
    BoatRecord* boats;  // rowing boats: null, the mother ship is in motherShip
    ObjRef motherShip;
    WorldObject* people;
    int32_t attackPath;  // index in the loaded attack paths, -1 none
    CollisionRadar* radar;
    ShipObject* blockingShip;
    ShipObject* partner;
    UnitPopup* popup;
    WorldObject* linkedObject;
    ObjRef sightingMarker;  // the marker left where the ship was last seen
    // The AI group ring, built like the fleet ring: one saved word for count or leader.
    int32_t groupCount;
    ShipObject* groupLeader;
    ShipObject* nextInGroup;
    ShipObject* prevInGroup;
    ShipObject* groupTarget;
    uint32_t boatCount;
    uint32_t boatCounter;
    int32_t distanceToGo;
    uint32_t foulingDays;
    uint32_t fireState;
    std::array<uint32_t, 2> aiWords;
    int32_t munitions;
    uint32_t snapshotWord1128;
    int32_t load;
    std::array<uint32_t, 2> snapshotWords1136;
    int32_t sinkingCountdown;
    int32_t captainRating;
    int32_t boardingMorale;
    int32_t musketReload;
    int32_t muskets;
    int32_t pistols;
    int32_t grenades;
    int32_t provisionWord;
    int32_t sailors;
    int32_t gunners;
    int32_t troops;
    int32_t markedSailors;
    int32_t markedGunners;
    int32_t markedTroops;
    int32_t markedWord;
    float markedAmount;
    int32_t officers;
    int32_t passengers;
    int32_t prisoners;
    int32_t captiveSailors;
    int32_t captiveGunners;
    int32_t captiveTroops;
    int32_t lootPesos;
    float lootJewels;
    int32_t menAboard;
    int32_t guns;
    int32_t attackStep;
    int32_t attackWord;
    int32_t attackStepTimer;
    int32_t word1260;
    int32_t idleHours;
    int32_t speedLimit;
    std::array<int32_t, 3> steeringWords;
    int32_t grappleCountdown;
    int32_t contactWord;
    int32_t popupAmountA;
    float popupAmountB;
    int32_t popupAmountC;
    uint32_t reserved1304;
    std::array<int32_t, 3> snapshotWords1308;
    int32_t attackMode;
    std::array<int32_t, 2> snapshotWords1324;
    int32_t ticksSinceFiring;
    int32_t groupWord;
    int32_t pesos;
    int32_t snapshotWord1344;
    int32_t patrolRoute;
    int32_t smokeCounter;
    int32_t mapWord;
    uint32_t aiFlags;
    int32_t distanceToPlayer;
    uint32_t previousDistance;
    std::array<int32_t, 4> snapshotWords1372;
    int32_t countdown;
    std::array<char, 64> name;  // Windows-1252, NUL-terminated
    std::array<int16_t, 5> provisionCounters;
    int16_t berth;
    int16_t stayInPort;
    uint8_t hullEfficiency;
    uint8_t wantedHeading;
    uint8_t loadFactor;
    uint8_t riggingCondition;
    uint8_t hullCondition;
    uint8_t condition;
    uint8_t shipClass;
    uint8_t byte1477;
    uint8_t npcRole;
    uint8_t windDirection;
    uint8_t windStrength;
    uint8_t shotType;
    std::array<uint8_t, 3> gunneryBytes;
    uint8_t byte1485;
    uint8_t contactCount;
    uint8_t orderedSpeed;
    uint8_t cruiseSpeed;
    uint8_t currentSpeed;
    uint8_t statusText;
    std::array<uint8_t, 3> bytes1491;
    uint8_t sailLimit;
    uint8_t collisionCooldown;
    uint8_t signal;
    uint8_t byte1497;
    uint8_t attitude;
    uint8_t homeAttitude;
    std::array<uint8_t, 2> tradeBytes;
    uint8_t fleetType;
    uint8_t byte1503;
    uint8_t patrolPoint;
    uint8_t homeTown;
    uint8_t lastTown;
    uint8_t destinationTown;
    std::array<uint8_t, 14> tradeData;
    uint8_t sinkDepth;
    uint8_t hostileNations;
    std::array<uint8_t, 14> aiBytes;
    std::array<uint8_t, 3> fleetCounters;
    uint8_t recognition;
    std::array<uint8_t, 5> personality;
    uint8_t driftHeading;
    uint8_t sightingByte;
    uint8_t byte1549;
    std::array<uint8_t, 2> reserved1550;
};
static_assert(sizeof(ShipObject) <= Obj_NativeSize(1552));

inline ShipObject* Ship_From(WorldObject* object) { return reinterpret_cast<ShipObject*>(object); }
inline WorldObject* Ship_Object(ShipObject* ship) { return &ship->header; }
inline bool Ship_IsRowingBoat(const ShipObject* ship) { return ship->shipClass == CLASS_ROWING_BOAT; }
// The row of the per-class tables a ship reads: a rowing boat, or any class past the table, reads the sloop's.
inline size_t Ship_ClassRow(const ShipObject* ship) { return std::min<size_t>(ship->shipClass, CLASS_SLOOP); }

// The saved layout: 1,552 bytes.
extern const RecordLayout kShipObjectLayout;
