/*
 * Handles a ship's meetings with other ships and with the shore. Ship_FindBlockingShip picks the
 * nearest contact across the ship's path and stores it in blockingShip; Ship_SteerAround turns
 * that blocker into a waypoint order. Ship_ResolveContact tests the hull at its next position
 * against nearby hulls and pushes, turns and slows both ships, then Combat_ShipContact plays the
 * sound and deals the side damage. Ship_CheckGrounding tests hull points against the terrain in
 * battle, or only a fleet leader's position when sailing. It rolls for grounding in reef and
 * shallow water and calls Ship_HitShore on land, which damages the side facing the shore and
 * leaves the ship drifting away from it.
 */
#include "ships/ship_contact.h"

#include <algorithm>
#include <cstdlib>

#include "engine/shell/app_shell.h"
#include "runtime/behaviour.h"
#include "runtime/object_update.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "ships/combat_damage.h"
#include "ships/fleet_ring.h"
#include "ships/grappling.h"
#include "ships/people_aboard.h"
#include "ships/ship_modes.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_speed.h"

namespace {
constexpr int32_t kCollisionSoundGroup = 44;
constexpr int32_t kBoardOrder = 40;
constexpr int32_t kRamOrder = 43;
constexpr int32_t kSteerAroundOrder = 28;
constexpr uint8_t kReef = 6;
constexpr uint8_t kOutside = 255;
constexpr int32_t kSailingProbe = 40'960;
constexpr int32_t kBattleProbe = 1024;

MathPoint Centre(const ShipObject* ship) { return {ship->header.x, ship->header.y}; }
MathPoint At(const HullPoint& point) { return {point.x, point.y}; }

// Passes the target point to Math_HeadingTo before the origin. Headings are bytes that wrap, so
// adding 128 turns a bearing round and 64 is a quarter turn.
uint8_t Bearing(MathPoint from, MathPoint to) { return Math_HeadingTo(to.x, to.y, from.x, from.y); }

int32_t Approx(const ShipObject* a, const ShipObject* b) {
    return Math_ApproxDistance(a->header.x, a->header.y, b->header.x, b->header.y);
}

void Push(ShipObject* ship, uint8_t angle, int32_t distance) {
    Math_PolarOffset(ship->header.x, ship->header.y, angle, distance, &ship->header.x, &ship->header.y);
}

void Turn(ShipObject* ship, int32_t by) { ship->header.heading = static_cast<uint8_t>(ship->header.heading + by); }

// Codes 12 to 16 are the depths that can ground a ship. IsLand counts every other code as land,
// except the reef and the outside code 255.
bool IsWaterDepth(uint8_t code) { return code >= 12 && code <= 16; }
bool IsLand(uint8_t code) { return code != kReef && code != kOutside && !IsWaterDepth(code); }

void PlayCollision(const ShipObject* ship) {
    if (gRuntimeHooks.playBattleSound)
        gRuntimeHooks.playBattleSound(kCollisionSoundGroup, ship->header.x, ship->header.y);
}

// The decks on the side of the hull facing a bearing: r is the bearing less the heading, so a
// point to starboard (r 0..127) hits the starboard decks 0, 2, 4.
struct SideHit {
    uint32_t full;
    uint32_t half;
};
// Example: r = 100 lies in 64..127, so deck 0 takes the full amount and deck 2 half; r = 200 gives
// decks 5 and 3.
SideHit DecksFacing(uint8_t r) {
    if (r < 64) return {4, 2};
    if (r < 128) return {0, 2};
    if (r < 192) return {1, 3};
    return {5, 3};
}

void ContactDamage(ShipObject* ship, const ShipObject* other) {
    // Runs only when the low four bits of the ship's phase match the step counter's. Each touching
    // ship is therefore damaged once every 16 steps, staggered by its phase.
    if (((ship->header.phase ^ static_cast<uint8_t>(gStepCounter.load())) & 15) != 0) return;
    // r is the other ship's bearing off this ship's heading, so 4 lands on the full deck facing it
    // and 2 on the half deck.
    const uint8_t r = static_cast<uint8_t>(Bearing(Centre(ship), Centre(other)) - ship->header.heading);
    const SideHit hit = DecksFacing(r);
    Combat_DamageDeck(ship, hit.full, 4, 0, false);
    Combat_DamageDeck(ship, hit.half, 2, 0, false);
}

// True when segment a-b crosses either axis of the other hull: stern centre to bow, or port side
// to starboard side.
bool CrossesOutline(MathPoint a, MathPoint b, const ShipObject* other) {
    const HullOutline& h = other->hull;
    const MathPoint starboardSide{h.starboardSideX, h.starboardSideY};
    return Math_SegmentsCross(a, b, At(h.sternCentre), At(h.bow)) ||
           Math_SegmentsCross(a, b, At(h.portSide), starboardSide);
}

// A ship already recorded as the blocker is tested with the line from the ship's centre to the
// point, so it stays the blocker after the look-ahead line clears it. Any other contact must cross
// the bow-to-look-ahead line. When this ship is the slower, crossing look-ahead lines also count.
bool Blocks(const ShipObject* ship, const ShipObject* contact, MathPoint point) {
    if (contact == ship->blockingShip) return CrossesOutline(Centre(ship), point, contact);
    const MathPoint bow = At(ship->hull.bow);
    const MathPoint ahead = At(ship->hull.lookAhead);
    if (CrossesOutline(bow, ahead, contact)) return true;
    return ship->header.speed < contact->header.speed &&
           Math_SegmentsCross(bow, ahead, At(contact->hull.bow), At(contact->hull.lookAhead));
}

// The target of a current board or ram order; the blocking search skips it so the ship is not
// steered away from what it means to reach.
const ShipObject* OrderTarget(const ShipObject* ship) {
    const BehaviourNode* node = ship->header.root.current;
    if (!node || (node->orderCode != kBoardOrder && node->orderCode != kRamOrder)) return nullptr;
    return Ship_From(Obj_Resolve(node->target));
}

// s is the combined speed and k = s/32 + 1 is the turn both ships take. Example: s = 96 gives k =
// 4. The other ship is pushed 48 along this ship's heading, or 64 when bearing a is 64..191. This
// ship is pushed back 64 and loses 4 + 6 = 10 speed.
void ResolveBowContact(ShipObject* ship, ShipObject* other, MathPoint bow, int32_t s, uint8_t rel) {
    const uint8_t a = Bearing(Centre(other), bow);
    const uint8_t c = Bearing(Centre(other), Centre(ship));
    const int32_t k = s / 32 + 1;
    const bool broadside = a >= 64 && a < 192;
    Push(other, ship->header.heading, broadside ? s / 2 + 16 : s / 2);
    Push(ship, static_cast<uint8_t>(ship->header.heading + 128), s / 2 + 16);
    const bool cLow = c < 128;
    // The other ship turns +k when the broadside test and c < 128 agree, -k otherwise; this ship's
    // direction depends on c's half and on rel.
    Turn(other, (broadside == cLow) ? k : -k);
    const bool turnsRight = cLow ? rel > 192 : rel > 64;
    Turn(ship, turnsRight ? k : -k);
    ship->header.speed -= 4 + s / 16;
    Obj_UpdateBucket(Ship_Object(other));
}

void ResolveBeamContact(ShipObject* ship, ShipObject* other, int32_t s, uint8_t rel) {
    // Both ships are pushed apart by the same m along the line between their centres. m is the
    // combined speed times the table entry for rel, computed in 64 bits, shifted down 15 bits and
    // made positive.
    const int32_t m = std::abs(static_cast<int32_t>((int64_t{s} * gSineTable[rel]) >> 15));
    const uint8_t away = Bearing(Centre(ship), Centre(other));
    Push(other, away, m);
    Push(ship, static_cast<uint8_t>(away + 128), m);
    Obj_UpdateBucket(Ship_Object(other));
}

// The lowest class number among the fleet's members: its largest ship.
uint8_t LargestClass(ShipObject* leader) {
    // Starts at the leader and follows nextInFleet for at most memberCount members, stopping early
    // on a null link.
    uint8_t best = leader->shipClass;
    ShipObject* member = leader;
    for (int32_t i = 0; i < leader->memberCount && member; ++i, member = member->nextInFleet) {
        best = std::min(best, member->shipClass);
    }
    return best;
}

// Reef or shallow water: the class's chance of grounding there.
bool RollsGrounding(uint8_t shipClass, uint8_t code) {
    if (shipClass >= kSailingClassCount) return false;
    // The reef reads column 1 and depth c reads column 18 - c, so depth 12 reads column 6 and
    // depth 16 reads column 2.
    const size_t column = code == kReef ? 1 : static_cast<size_t>(18 - code);
    return Math_PercentChance(gTuning.groundingPercent[shipClass][column]);
}

// Reef and shallow points count only when the grounding roll succeeds. Land always hits the shore,
// and the outside code counts as nothing.
bool CheckPointInBattle(ShipObject* ship, MathPoint point) {
    const uint8_t code = Hook_TerrainClassAt(point.x, point.y);
    if (code == kReef || IsWaterDepth(code)) {
        if (!RollsGrounding(ship->shipClass, code)) return false;
        Combat_GroundingDamage(ship);
        return true;
    }
    if (!IsLand(code)) return false;
    Ship_HitShore(ship);
    return true;
}

// When sailing, only a fleet leader is tested, at its own position, with the fleet's lowest class
// number for the roll.
bool CheckLeaderWhenSailing(ShipObject* ship) {
    if (!(ship->header.flags & OF_FLEET_LEADER)) return false;
    const uint8_t code = Hook_TerrainClassAt(ship->header.x, ship->header.y);
    if (code == kReef || IsWaterDepth(code)) {
        if (!RollsGrounding(LargestClass(ship), code)) return false;
        Combat_GroundingDamage(ship);
        return true;
    }
    if (!IsLand(code)) return false;
    Ship_HitShore(ship);
    return true;
}

bool ProbeIsWater(const ShipObject* ship, uint8_t angle, int32_t distance) {
    MathPoint probe{};
    Math_PolarOffset(ship->header.x, ship->header.y, angle, distance, &probe.x, &probe.y);
    // Any code from 12 up counts as water here, the outside code 255 included.
    return Hook_TerrainClassAt(probe.x, probe.y) >= 12;
}

// The last angle, walking from `from` by `step` until `stop`, whose probe is (or is not) water;
// `stop` when the walk reaches it, 0 when the first probe already fails.
uint8_t WalkWhile(const ShipObject* ship, int32_t distance, uint8_t from, int32_t step, uint8_t stop, bool water) {
    uint8_t last = 0;
    uint8_t angle = from;
    // 32 steps of 8 cover the whole byte circle, so the walk ends even when every probe matches.
    // Because last starts at 0, a failing first probe also returns 0.
    for (int guard = 0; guard < 32; ++guard) {
        if (angle == stop) return stop;
        if (ProbeIsWater(ship, angle, distance) != water) return last;
        last = angle;
        angle = static_cast<uint8_t>(angle + step);
    }
    return last;
}

ShipObject* CurrentSteerAround(ShipObject* ship) {
    const BehaviourNode* node = ship->header.root.current;
    return (node && node->orderCode == kSteerAroundOrder) ? ship : nullptr;
}
}  // namespace

ShipObject* Ship_FindBlockingShip(ShipObject* ship, MathPoint point) {
    // Only contacts flagged near are tested, and the nearest by exact distance wins. The result,
    // null included, is stored in blockingShip, which changes how Blocks tests that ship on the
    // next call.
    const ShipObject* skipped = OrderTarget(ship);
    ShipObject* nearest = nullptr;
    int32_t best = 0;
    for (size_t i = 0; i < ship->contactCount && i < ship->contacts.size(); ++i) {
        ShipObject* contact = ship->contacts[i];
        if (!contact || contact == skipped || !(contact->header.flags & OF_NEAR)) continue;
        if (!Blocks(ship, contact, point)) continue;
        const int32_t d = Math_Distance(ship->header.x, ship->header.y, contact->header.x, contact->header.y);
        if (!nearest || d < best) {
            nearest = contact;
            best = d;
        }
    }
    ship->blockingShip = nearest;
    return nearest;
}

// Returns 0 on every path; the work is the steer-around order it sets or pushes.
int32_t Ship_SteerAround(ShipObject* ship, ShipObject* blocker, MathPoint point, int32_t offset, int32_t range) {
    const uint8_t heading = ship->header.heading;
    const uint8_t toBlocker = static_cast<uint8_t>(Bearing(Centre(ship), Centre(blocker)) - heading);
    // A blocker whose relative bearing is 64..191, or one at range or farther, leaves the ship
    // alone.
    if (toBlocker >= 64 && toBlocker < 192) return 0;
    if (Math_Distance(ship->header.x, ship->header.y, blocker->header.x, blocker->header.y) >= range) return 0;
    const uint8_t t = Bearing(Centre(ship), point);
    // meeting holds when the byte heading difference is 128 or more. The waypoint is then offset
    // from the blocker's centre a quarter turn back from the bearing to the point; otherwise it is
    // a quarter turn forward.
    const bool meeting = static_cast<uint8_t>(heading - blocker->header.heading) >= 128;
    MathPoint waypoint{};
    Math_PolarOffset(blocker->header.x, blocker->header.y, static_cast<uint8_t>(meeting ? t - 64 : t + 64), offset,
                     &waypoint.x, &waypoint.y);
    const int8_t side = static_cast<int8_t>(static_cast<uint8_t>(Bearing(Centre(ship), waypoint) - heading));
    // side is the waypoint's signed bearing off the heading. When meeting, a side of 0 or more
    // gives no order; otherwise a negative side gives none.
    if (meeting ? side >= 0 : side < 0) return 0;
    // An existing steer-around order takes the new waypoint in place, so repeated calls do not
    // stack orders; otherwise a move order that deletes itself when done is pushed.
    if (CurrentSteerAround(ship)) {
        ship->header.root.current->data[0] = waypoint.x;
        ship->header.root.current->data[1] = waypoint.y;
    } else {
        Behav_PushTypeMove(Ship_Object(ship), waypoint.x, waypoint.y, BEHAV_DELETE_WHEN_DONE, kBehavNoLimit,
                           kSteerAroundOrder);
    }
    return 0;
}

bool Ship_FindHullContact(ShipObject* ship, const MathPoint points[5], ShipObject** outShip, int32_t* outIndex,
                          int32_t* outDistance, const ShipObject* excluded) {
    for (size_t i = 0; i < ship->contactCount && i < ship->contacts.size(); ++i) {
        ShipObject* other = ship->contacts[i];
        if (!other || other == excluded || (other->header.flags & OF_DESTROYED)) continue;
        const int32_t d = Approx(ship, other);
        // A cheap approximate distance against the two half-lengths skips hulls that are too far
        // away before any point-in-polygon test.
        if (d > Ship_HalfLength(ship) + Ship_HalfLength(other)) continue;
        const HullOutline& h = other->hull;
        // The corners are in the same order as the caller's points. The first contact in list
        // order, with its first point inside, wins.
        const PolygonPoint hull[5] = {{h.bow.x, h.bow.y, 0},
                                      {h.portBeam.x, h.portBeam.y, 0},
                                      {h.portStern.x, h.portStern.y, 0},
                                      {h.starboardStern.x, h.starboardStern.y, 0},
                                      {h.starboardBeam.x, h.starboardBeam.y, 0}};
        for (int32_t p = 0; p < 5; ++p) {
            if (!Math_PointInPolygon(hull, points[p].x, points[p].y)) continue;
            *outShip = other;
            *outIndex = p;
            *outDistance = d;
            return true;
        }
    }
    return false;
}

bool Ship_ResolveContact(ShipObject* ship, MathPoint next, uint8_t heading) {
    HullOutline outline{};
    // The outline is built at the next position and given heading, so contact is found before the
    // move. rel and s still use the current headings and speeds.
    Ship_ComputeHullCorners(outline, next.x, next.y, ship->shipClass, heading);
    const MathPoint points[5] = {At(outline.bow), At(outline.portBeam), At(outline.portStern),
                                 At(outline.starboardStern), At(outline.starboardBeam)};
    ShipObject* other = nullptr;
    int32_t index = 0;
    int32_t distance = 0;
    if (!Ship_FindHullContact(ship, points, &other, &index, &distance, nullptr)) return true;
    const uint8_t rel = static_cast<uint8_t>(ship->header.heading - other->header.heading);
    const int32_t s = ship->header.speed + other->header.speed;
    // Index 0 is the bow and 1 and 4 are the beams. A stern point (2 or 3) moves neither ship but
    // still counts as contact.
    if (index == 0) {
        ResolveBowContact(ship, other, points[0], s, rel);
    } else if (index == 1 || index == 4) {
        ResolveBeamContact(ship, other, s, rel);
    }
    Combat_ShipContact(ship, other);
    return true;
}

bool Ship_IsInContact(const ShipObject* ship, const ShipObject* other) {
    const int32_t d = Math_Distance(ship->header.x, ship->header.y, other->header.x, other->header.y);
    return d <= Ship_HalfWidth(ship) + Ship_HalfWidth(other);
}

void Combat_ShipContact(ShipObject* ship, ShipObject* other) {
    PlayCollision(ship);
    // The sound always plays; when Combat_ContactInteraction makes something of the contact,
    // neither ship takes damage.
    if (Combat_ContactInteraction(ship, other)) return;
    ContactDamage(ship, other);
    ContactDamage(other, ship);
}

void Ship_KeepAlongside(ShipObject* ship, ShipObject* partner) {
    WorldObject* object = Ship_Object(ship);
    const bool larger =
        ship->shipClass < partner->shipClass || (ship->shipClass == partner->shipClass && ship->load > partner->load);
    // The drifting ship is the one already in drift mode, or the larger when the partner is not
    // drifting (lower class, or the same class with more load). The other ship steers to a station
    // beside its partner.
    const bool drifts = object->update == Ship_DriftMode || (partner->header.update != Ship_DriftMode && larger);
    const MathPoint from = Centre(ship);
    if (drifts) {
        if (object->flags & OF_MOVING) {
            // The mean of the two directions on the circle, not of the two bytes.
            const int8_t half = static_cast<int8_t>(static_cast<uint8_t>(object->heading - ship->windDirection));
            // Example: heading 250 and wind 10 give half = -16 and along = 2, not the byte mean
            // 130.
            const uint8_t along = static_cast<uint8_t>(ship->windDirection + half / 2);
            Push(ship, along, object->speed);
            Ship_ComputeBattleSpeed(ship);
            // Halved rounding up: 5 becomes 3 and 1 stays 1.
            object->speed -= object->speed / 2;
            // A drift that grounds the bow is undone; this branch never changes the heading.
            if (Ship_CheckGrounding(ship, true)) {
                object->x = from.x;
                object->y = from.y;
            }
        }
    } else {
        // b is 48 less than the two half-widths, so at the station Ship_IsInContact holds. The
        // station lies a quarter turn off the partner's heading, on the side the ship is already
        // on.
        const int32_t b = Ship_HalfWidth(ship) + Ship_HalfWidth(partner) - 48;
        const uint8_t side = static_cast<uint8_t>(Bearing(Centre(partner), from) - partner->header.heading);
        const uint8_t toStation = static_cast<uint8_t>(partner->header.heading + (side >= 128 ? -64 : 64));
        MathPoint station{};
        Math_PolarOffset(partner->header.x, partner->header.y, toStation, b, &station.x, &station.y);
        const uint8_t diff = static_cast<uint8_t>(object->heading - partner->header.heading);
        // The ship turns toward the partner's heading, or its reverse when it faces more than a
        // quarter turn away, by at most 4 per call. It then moves a sixteenth of the way to the
        // station, e.g. 20 when 320 away.
        const uint8_t wanted = static_cast<uint8_t>(partner->header.heading + ((diff >= 64 && diff < 192) ? 128 : 0));
        const int8_t turn = static_cast<int8_t>(static_cast<uint8_t>(wanted - object->heading));
        Turn(ship, std::clamp<int32_t>(turn, -4, 4));
        const int32_t step = Math_ApproxDistance(from.x, from.y, station.x, station.y) / 16;
        Push(ship, Bearing(from, station), step);
        // A move that grounds any tested point is undone, but the turn stays.
        if (Ship_CheckGrounding(ship, false)) {
            object->x = from.x;
            object->y = from.y;
        }
    }
    // Both branches set the cooldown and refresh the outline, whether the ship moved or not.
    ship->collisionCooldown = 70;
    Ship_UpdateHullOutline(ship);
}

bool Ship_CheckGrounding(ShipObject* ship, bool bowOnly) {
    // The bow is tested first and the sterns only when bowOnly is false. The || stops at the first
    // point that grounds, so one call applies at most one consequence.
    switch (gScreenId.load()) {
        case SCREEN_BATTLE: {
            if (CheckPointInBattle(ship, At(ship->hull.bow))) return true;
            if (bowOnly) return false;
            return CheckPointInBattle(ship, At(ship->hull.portStern)) ||
                   CheckPointInBattle(ship, At(ship->hull.starboardStern));
        }
        case SCREEN_SAILING: return CheckLeaderWhenSailing(ship);
        default: return false;
    }
}

uint8_t Ship_ShoreBearing(const ShipObject* ship, int32_t probe) {
    uint8_t a = 0;
    uint8_t b = 0;
    if (!ProbeIsWater(ship, 0, probe)) {
        a = WalkWhile(ship, probe, 248, -8, 0, false);
        b = WalkWhile(ship, probe, 8, 8, a, false);
    } else {
        b = WalkWhile(ship, probe, 248, -8, 0, true);
        a = WalkWhile(ship, probe, 8, 8, b, true);
    }
    return static_cast<uint8_t>(a + static_cast<uint8_t>(b - a) / 2);
}

void Ship_HitShore(ShipObject* ship) {
    const bool battle = gScreenId.load() == SCREEN_BATTLE;
    const bool players = ship->header.side == kSidePlayer;
    if (battle && players) PlayCollision(ship);
    const uint8_t shore = Ship_ShoreBearing(ship, battle ? kBattleProbe : kSailingProbe);
    // Load times speed, computed in 64 bits and shifted down 16. Example: load 32768 at speed 64
    // deals 32 to the full deck and 16 to the half deck facing the shore.
    const int32_t amount = static_cast<int32_t>((int64_t{ship->load} * ship->header.speed) >> 16);
    const SideHit hit = DecksFacing(static_cast<uint8_t>(shore - ship->header.heading));
    Combat_DamageDeck(ship, hit.full, amount, 0, true);
    Combat_DamageDeck(ship, hit.half, amount / 2, 0, true);
    // The ship then drifts straight away from the shore at a fixed speed. The player's ship in
    // battle is also held at ordered speed 0 under the speed override.
    ship->header.update = Ship_DriftMode;
    ship->driftHeading = static_cast<uint8_t>(shore + 128);
    ship->header.speed = battle ? 64 : 32;
    if (battle && players) {
        ship->orderedSpeed = 0;
        ship->header.flags |= OF_SPEED_OVERRIDE;
    }
}

void Combat_GroundingDamage(ShipObject* ship) {
    // A ship with no captain takes nothing, not even the sound; a rowing boat gets the sound but
    // no damage.
    if (!Ship_FindCaptain(ship)) return;
    if (gScreenId.load() == SCREEN_BATTLE) PlayCollision(ship);
    if (Ship_IsRowingBoat(ship)) return;
    // Example: speed 32 and load 2048 give 32 * 2048 >> 10 = 64 on each deck hit.
    const int32_t amount = static_cast<int32_t>((int64_t{ship->header.speed} * ship->load) >> 10);
    // Classes numbered up to the pinnace also take it on decks 2 and 3; decks 0, 1, 4 and 5 are
    // hit for every class.
    if (ship->shipClass <= CLASS_PINNACE) {
        Combat_DamageDeck(ship, 2, amount, 0, false);
        Combat_DamageDeck(ship, 3, amount, 0, false);
    }
    for (uint32_t deck : {0u, 1u, 4u, 5u}) Combat_DamageDeck(ship, deck, amount, 0, false);
}
