#pragma once
// Cannonballs: every shot of the battle screen flies as a world object of type 3, homes on its
// target ship and, on arrival, explodes, splashes, may blow up the target's powder and damages its
// decks, masts and crew by the zones of the firing order.
#include <array>
#include <cstdint>

#include "runtime/record_layout.h"
#include "runtime/world_object.h"

struct ShipObject;

enum ShotType : int32_t {
    SHOT_ROUND = 0,
    SHOT_CHAIN = 1,
    SHOT_GRAPE = 2,
    SHOT_HEAVY = 3,
    SHOT_MUSKET = 4,
    SHOT_BLAST = 5,  // thrown by an exploding ship
};

// Zones of the hit mask: rigging, crew, hull (aft, middle and fore decks), everything.
constexpr uint32_t kZoneRigging = 7;
constexpr uint32_t kZoneCrew = 8;
constexpr uint32_t kZoneHull = 0x70;
constexpr uint32_t kZoneAll = 127;
constexpr uint32_t kZoneAftDecks = 0x40;
constexpr uint32_t kZoneMiddleDecks = 0x20;
constexpr uint32_t kZoneForeDecks = 0x10;

// Type 3, 184 bytes saved; the target's word at 176.
struct Cannonball {
    WorldObject header;
    int32_t shotType;
    int32_t strength;
    int32_t deckFirePower;
    uint32_t hitMask;
    ObjRef target;
    uint8_t shooterSide;
    uint8_t launchHeading;
    std::array<uint8_t, 2> reserved;
    // Memory only: where the target was last seen alive, where the ball falls once it is gone.
    bool hasAimPoint;
    int32_t aimX;
    int32_t aimY;
};
static_assert(sizeof(Cannonball) <= Obj_NativeSize(184));
extern const RecordLayout kCannonballLayout;

inline Cannonball* Combat_AsBall(WorldObject* object) { return reinterpret_cast<Cannonball*>(object); }

struct ShotPoint {
    int32_t x;
    int32_t y;
    int32_t z;
};

// A ball from the point toward the target; the caller fills shot type, strength, deck fire power
// and shooter side. Null (the shot is lost) without a target or a free object.
Cannonball* Combat_FireCannonball(ShipObject* target, ShotPoint point, uint32_t hitMask);
// The ball's update routine, one call per tick.
bool Combat_CannonballFlight(WorldObject* object);
// The damage of an arriving ball to its target.
void Combat_ApplyCannonballHit(Cannonball* ball);
// The ship's powder explodes: balls at itself and at every contact near it, and all decks burn.
void Combat_BlowUpShip(ShipObject* ship);
