/*
 * Answers questions about a whole fleet and sets state on all its members, walking from the leader
 * through ForEachMember with the count bounded by Ai_RingWalkLimit. Integer totals go through Sum,
 * which widens to 64 bits and saturates. Officer queries look into each member's carried objects,
 * and alarms and stops change every member's flags or behaviour stack. Berths and sighting markers
 * act on one ship at a time, through the town docking lists and the sea nodes near sighted
 * contacts.
 */
#include "ships/fleet_totals.h"

#include <algorithm>
#include <climits>
#include <type_traits>

#include "engine/gfx/math.h"
#include "runtime/behaviour.h"
#include "runtime/behaviour_callbacks.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/tuning.h"
#include "ships/ai_groups.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_ring.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/sea_nodes.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "ships/sighting_marker.h"

namespace {
constexpr uint32_t kAlarmOwnFleetOnly = 0x800000;
constexpr uint32_t kAlarmAlerted = 0x40;
constexpr int32_t kAlarmReach = 0x78000;
constexpr int32_t kSightingReach = 0x50000;
constexpr int32_t kTotalsStandByEntry = 55;
constexpr int32_t kStopEntry = 62;
constexpr uint8_t kTotalsFirstHomeCountry = 80;

// A null or destroyed ship is unusable; sums and officer searches give zero or null for it.
bool Usable(const ShipObject* ship) { return ship && !(ship->header.flags & OF_DESTROYED); }

// Calls fn on each member, from the leader, as many as the leader counts but never more than the
// ships alive (a loaded count may be anything); stops at a null link.
template <typename Fn>
void ForEachMember(ShipObject* ship, Fn fn) {
    ShipObject* leader = Fleet_LeaderOf(ship);
    if (!leader) return;
    ShipObject* member = leader;
    const int32_t count = Ai_RingWalkLimit(leader->memberCount);
    for (int32_t i = 0; i < count && member; ++i, member = member->nextInFleet) fn(member);
}

// Counts add up in 64 bits and stop at the int32 range: a hostile saved ship may hold any count.
template <typename T, typename Fn>
T Sum(ShipObject* ship, Fn value) {
    using Wide = std::conditional_t<std::is_integral_v<T>, int64_t, T>;
    Wide sum{};
    // Only the ship passed in is checked for usability.
    if (!Usable(ship)) return T{};
    ForEachMember(ship, [&](ShipObject* member) { sum += Wide{value(member)}; });
    // Example: two ships each holding INT32_MAX guns add up to 4294967294 in 64 bits and come back
    // as INT32_MAX. Float sums are returned without clamping.
    if constexpr (std::is_integral_v<T>) return static_cast<T>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    return sum;
}

bool IsFreeOfficer(const ShipObject* leader, const LandUnit* person) {
    // Captains are never free officers. Which kinds count depends on the leader's side, not on the
    // ship carrying the person.
    if (person->carried.header.flags & PF_CAPTAIN) return false;
    if (leader->header.side == kSidePlayer) {
        return person->kind == kUnitPirateOfficer || person->kind == kUnitPirateCaptain;
    }
    return person->kind == kKindSoldierOfficer;
}

template <typename Fn>
void ForEachPersonOf(const ShipObject* ship, Fn fn) {
    int32_t guard = 0;
    // The guard allows at most carriedCount + 1 steps, and fn returning true ends the walk for
    // this ship.
    for (WorldObject* p = ship->header.firstCarried; p && guard <= ship->header.carriedCount; ++guard) {
        CarriableObject* links = Obj_CarriableLinks(p);
        if (p->type == OBJ_LAND_UNIT && fn(Land_AsUnit(p))) return;
        p = links ? links->nextInCarrier : nullptr;
    }
}

int32_t ShipDistance(const ShipObject* a, const ShipObject* b) {
    return Math_ApproxDistance(a->header.x, a->header.y, b->header.x, b->header.y);
}

bool InPortOrNull(const ShipObject* ship) { return !ship || (ship->header.flags & OF_IN_PORT); }

// A contact is sighted when it is the player's and at sea, or when the ship is the player's and at
// sea and the contact is not the player's.
bool Sighted(const ShipObject* ship, const ShipObject* contact) {
    const bool contactIsPlayers = contact->header.side == kSidePlayer;
    const bool shipIsPlayers = ship->header.side == kSidePlayer;
    if (contactIsPlayers && !InPortOrNull(contact)) return true;
    return shipIsPlayers && !InPortOrNull(ship) && !contactIsPlayers;
}
}  // namespace

int32_t Fleet_SumGuns(ShipObject* ship) {
    return Sum<int32_t>(ship, [](ShipObject* s) { return s->guns; });
}
int32_t Fleet_SumGunners(ShipObject* ship) {
    return Sum<int32_t>(ship, [](ShipObject* s) { return s->gunners; });
}
int32_t Fleet_SumTroops(ShipObject* ship) {
    return Sum<int32_t>(ship, [](ShipObject* s) { return s->troops; });
}
int32_t Fleet_SumSailors(ShipObject* ship) {
    return Sum<int32_t>(ship, [](ShipObject* s) { return s->sailors; });
}

int32_t Fleet_SumSpareSailors(ShipObject* ship) {
    return Sum<int32_t>(ship, [](ShipObject* s) {
        // Classes past the sailing classes have no crew table row and count 0.
        if (s->shipClass >= kSailingClassCount) return 0;
        // Sailors beyond the crew table's entry 1 for the class count as spare, never below zero:
        // 50 sailors against 30 give 20.
        return std::max(0, s->sailors - gTuning.crewTable[s->shipClass][1]);
    });
}

float Fleet_SumLootJewels(ShipObject* ship) {
    return Sum<float>(ship, [](ShipObject* s) { return s->lootJewels; });
}
int32_t Fleet_SumLootPesos(ShipObject* ship) {
    return Sum<int32_t>(ship, [](ShipObject* s) { return s->lootPesos; });
}

int32_t Fleet_SumCaptives(ShipObject* leader) {
    return Sum<int32_t>(
        leader, [](ShipObject* s) { return int64_t{s->captiveSailors} + s->captiveGunners + s->captiveTroops; });
}
int32_t Fleet_SumCaptiveSailors(ShipObject* leader) {
    return Sum<int32_t>(leader, [](ShipObject* s) { return s->captiveSailors; });
}
int32_t Fleet_SumCaptiveGunners(ShipObject* leader) {
    return Sum<int32_t>(leader, [](ShipObject* s) { return s->captiveGunners; });
}
int32_t Fleet_SumCaptiveTroops(ShipObject* leader) {
    return Sum<int32_t>(leader, [](ShipObject* s) { return s->captiveTroops; });
}
int32_t Fleet_CountShips(ShipObject* leader) {
    // Rowing boats are not counted as ships.
    return Sum<int32_t>(leader, [](ShipObject* s) { return Ship_IsRowingBoat(s) ? 0 : 1; });
}

int32_t Fleet_CountFreeOfficers(ShipObject* leader) {
    int32_t count = 0;
    if (!Usable(leader)) return 0;
    ForEachMember(leader, [&](ShipObject* member) {
        ForEachPersonOf(member, [&](LandUnit* person) {
            if (IsFreeOfficer(leader, person)) ++count;
            // Returning false keeps the walk going, so every free officer aboard is counted.
            return false;
        });
    });
    return count;
}

WorldObject* Fleet_FindFreeOfficer(ShipObject* leader) {
    WorldObject* found = nullptr;
    if (!Usable(leader)) return nullptr;
    ForEachMember(leader, [&](ShipObject* member) {
        // After the first find, each remaining member is skipped, though the ring walk itself runs
        // to its end.
        if (found) return;
        ForEachPersonOf(member, [&](LandUnit* person) {
            if (IsFreeOfficer(leader, person)) found = &person->carried.header;
            // Returning true stops the person walk at the first free officer.
            return found != nullptr;
        });
    });
    return found;
}

ShipObject* Fleet_FindNearestOtherFleet(ShipObject* ship) {
    ShipObject* own = Fleet_LeaderOf(ship);
    ShipObject* nearest = nullptr;
    int32_t best = 0;
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        ShipObject* other = Ship_From(o);
        // Only live fleet leaders other than the ship's own are candidates; the result is null
        // when there are none.
        if (other == own || !(o->flags & OF_FLEET_LEADER) || (o->flags & OF_DESTROYED)) continue;
        const int32_t d = ShipDistance(ship, other);
        // With d <= best, a tie goes to the later ship in the type list.
        if (!nearest || d <= best) {
            nearest = other;
            best = d;
        }
    }
    return nearest;
}

int32_t Fleet_CountEnemiesNear(ShipObject* ship, int32_t distance) {
    return Sum<int32_t>(ship, [&](ShipObject* s) { return Ship_CountEnemiesNear(s, distance); });
}

int32_t Fleet_CountStruckEnemiesNear(ShipObject* ship, int32_t distance) {
    return Sum<int32_t>(ship, [&](ShipObject* s) {
        int32_t count = 0;
        // The walk is bounded by both contactCount and the array size.
        for (size_t i = 0; i < s->contactCount && i < s->contacts.size(); ++i) {
            const ShipObject* other = s->contacts[i];
            // Sinking ships, ships of the same side and ships that have not struck are skipped.
            // The distance must be strictly under the given one.
            if (!other || other->header.update == Combat_SinkingMode) continue;
            if (other->header.side == s->header.side || !(other->header.flags & OF_STRUCK)) continue;
            if (ShipDistance(s, other) < distance) ++count;
        }
        return count;
    });
}

void Fleet_SetInPort(ShipObject* ship) {
    ForEachMember(ship, [](ShipObject* s) { s->header.flags |= OF_IN_PORT; });
}

void Fleet_ClearInPort(ShipObject* ship) {
    ForEachMember(ship, [](ShipObject* s) { s->header.flags &= ~OF_IN_PORT; });
}

void Fleet_RaiseAlarm(ShipObject* ship, uint32_t aiFlags, uint8_t nation) {
    ShipObject* leader = Fleet_LeaderOf(ship);
    if (!leader) return;
    // An alarm against the player also alerts every live computer ship on the leader's side within
    // kAlarmReach of the player, unless kAlarmOwnFleetOnly is set.
    if (nation == kSidePlayer && !(aiFlags & kAlarmOwnFleetOnly)) {
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
            ShipObject* other = Ship_From(o);
            if ((o->flags & OF_DESTROYED) || o->side == kSidePlayer || o->side != leader->header.side) continue;
            // A distance of 0 is skipped along with distances out of reach.
            if (other->distanceToPlayer == 0 || other->distanceToPlayer >= kAlarmReach) continue;
            other->aiFlags |= kAlarmAlerted;
            other->hostileNations |= 1u << kSidePlayer;
        }
    }
    ForEachMember(leader, [&](ShipObject* s) {
        s->aiFlags |= aiFlags;
        // nation & 7 keeps the shift inside the 8-bit mask.
        s->hostileNations = static_cast<uint8_t>(s->hostileNations | (1u << (nation & 7)));
    });
}

void Fleet_StopAll(ShipObject* ship, bool atOnce) {
    ForEachMember(ship, [&](ShipObject* s) {
        WorldObject* object = Ship_Object(s);
        // With atOnce, speed is zeroed under the override flag; otherwise a stand-by routine is
        // pushed at the base depth. Both paths then push the stop routine with no depth limit.
        if (atOnce) {
            s->currentSpeed = 0;
            object->flags |= OF_SPEED_OVERRIDE;
        } else {
            Behav_Push(object, BEHAV_DELETE_WHEN_DONE, object->root.baseDepth, Behav_RoutineAt(kTotalsStandByEntry), 0);
        }
        Behav_Push(object, BEHAV_DELETE_WHEN_DONE, kBehavNoLimit, Behav_RoutineAt(kStopEntry), 0);
    });
}

DockingNode* Ship_TakeBerth(ShipObject* ship, uint32_t town) {
    // The berth is cleared first, so every failure leaves the ship with none.
    ship->berth = -1;
    // The home countries (80 and above) have no berths.
    if (!(ship->header.flags & OF_FLEET_LEADER) || town >= kTotalsFirstHomeCountry) return nullptr;
    TownBerths& berths = gDockingNodes[town];
    // The first node with no occupant is taken and marked with 1.
    for (size_t i = 0; i < berths.nodes.size(); ++i) {
        if (berths.nodes[i].occupied != 0) continue;
        berths.nodes[i].occupied = 1;
        ship->berth = static_cast<int16_t>(i);
        return &berths.nodes[i];
    }
    // When every berth is taken, the town's overflow count rises; a town with no berths counts
    // nothing.
    if (!berths.nodes.empty()) ++berths.overflow;
    return nullptr;
}

void Ship_DropSightingMarkers(ShipObject* ship) {
    for (size_t i = 0; i < ship->contactCount && i < ship->contacts.size(); ++i) {
        ShipObject* contact = ship->contacts[i];
        // A contact that already has a marker that resolves gets no second one.
        if (!contact || !Sighted(ship, contact) || Obj_Resolve(contact->sightingMarker)) continue;
        if (ShipDistance(ship, contact) > kSightingReach) continue;
        const int32_t node = Nav_FindNearestSeaNode(contact->header.x, contact->header.y);
        // A contact with no valid sea node nearby gets no marker.
        if (node <= 0) continue;
        contact->sightingMarker = Obj_MakeRef(Sighting_Create(node));
    }
}
