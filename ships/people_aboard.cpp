/*
 * Keeps a ship's people and their counts in step with its carried chain. People hang in a linked
 * chain that starts at the ship header's firstCarried and continues through each carriable's
 * nextInCarrier. Every walk of the chain is capped at carriedCount + 1 links. Adding or removing a
 * person attaches or detaches it, copies the chain head into ship->people, and recounts officers,
 * passengers and prisoners. It also steps menAboard and load by the tuned man weight. Captaincy is
 * a flag on one person, mirrored by the ship's OF_NO_CAPTAIN flag, and is chosen again by skill
 * when the captain leaves.
 */
#include "ships/people_aboard.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/gfx/math.h"
#include "runtime/tuning.h"
#include "ships/land_objects.h"
#include "ships/ship_object.h"

namespace {
constexpr uint32_t kEngagingAiFlags = 0x4010046;
// The index of the AI state byte in aiBytes. States 6..11 count as engaging.
constexpr uint8_t kAiStateByte = 3;

LandUnit* PersonOf(WorldObject* object) {
    // Only land units count as people; the walks skip other carried objects.
    return (object && object->type == OBJ_LAND_UNIT) ? Land_AsUnit(object) : nullptr;
}

WorldObject* NextPerson(WorldObject* person) {
    CarriableObject* links = Obj_CarriableLinks(person);
    return links ? links->nextInCarrier : nullptr;
}

bool IsOfficerKind(uint8_t kind) {
    return kind == kKindSoldierOfficer || kind == kUnitPirateOfficer || kind == kUnitPirateCaptain;
}

// The ship's counter a person aboard counts in, by the ship's side as it is now.
int32_t& RoleCounter(ShipObject* ship, const LandUnit* person) {
    // Prisoners count as prisoners whatever their side. The rest split by CountsAsOfficer, so
    // changing the ship's side can move people between officers and passengers.
    if (person->carried.header.flags & PF_PRISONER) return ship->prisoners;
    return CountsAsOfficer(ship, person) ? ship->officers : ship->passengers;
}

bool InChain(const ShipObject* ship, const WorldObject* person) {
    int32_t guard = 0;
    // The guard stops the walk after carriedCount + 1 links, so a looping chain cannot hang it.
    for (WorldObject* p = ship->header.firstCarried; p && guard <= ship->header.carriedCount;
         p = NextPerson(p), ++guard) {
        if (p == person) return true;
    }
    return false;
}

void SyncPeople(ShipObject* ship) { ship->people = ship->header.firstCarried; }

// Skills 1, 5, 2, 4, 3 in that order of precedence.
bool Outranks(const LandUnit* a, const LandUnit* b) {
    // These are the zero-based indices of skills 1, 5, 2, 4, 3. The first skill that differs
    // decides. A full tie does not outrank, so the earlier person in the chain keeps the lead.
    constexpr int kOrder[] = {0, 4, 1, 3, 2};
    for (int skill : kOrder) {
        if (a->skills[skill] != b->skills[skill]) return a->skills[skill] > b->skills[skill];
    }
    return false;
}

template <typename Fn>
void ForEachPerson(const ShipObject* ship, Fn fn) {
    int32_t guard = 0;
    for (WorldObject* p = ship->header.firstCarried; p && guard <= ship->header.carriedCount;
         p = NextPerson(p), ++guard) {
        if (LandUnit* person = PersonOf(p)) fn(person);
    }
}

int32_t SumSkill(const ShipObject* ship, int skill, bool ownSideOnly) {
    int32_t sum = 0;
    ForEachPerson(ship, [&](const LandUnit* person) {
        // Only officer kinds add. Unlike CountsAsOfficer, this includes prisoners and people with
        // a secondKind. ownSideOnly adds the side test.
        if (!IsOfficerKind(person->kind)) return;
        if (ownSideOnly && person->carried.header.side != ship->header.side) return;
        sum += person->skills[skill];
    });
    return sum;
}

// A fleet lying in port engages nobody: its AI rests there, and the attitude it decided while
// closing stays in its flags until it sails again.
bool IsEngaging(const ShipObject* other) {
    if (other->header.flags & OF_IN_PORT) return false;
    const uint8_t state = other->aiBytes[kAiStateByte];
    return (other->aiFlags & kEngagingAiFlags) || (state >= 6 && state <= 11);
}
}  // namespace

bool CountsAsOfficer(const ShipObject* ship, const LandUnit* person) {
    return !(person->carried.header.flags & PF_PRISONER) && person->carried.header.side == ship->header.side &&
           person->secondKind == 0 && IsOfficerKind(person->kind);
}

void Ship_CarryMissionPerson(ShipObject* ship, WorldObject* person) {
    if (!ship || !person || person->type != OBJ_MISSION_PERSON) return;
    Obj_AttachToCarrier(person, Ship_Object(ship));
    SyncPeople(ship);
    // Load is widened to 64 bits and clamped at INT32_MAX. Mission persons change load, but not
    // the role counters or menAboard.
    ship->load = static_cast<int32_t>(std::min<int64_t>(int64_t{ship->load} + gTuning.manWeight, INT32_MAX));
}

void Ship_PutDownMissionPerson(WorldObject* person) {
    CarriableObject* links = Obj_CarriableLinks(person);
    if (!person || person->type != OBJ_MISSION_PERSON || !links || !links->carrier) return;
    // A carrier that is not a ship is still detached from, but then no ship is updated.
    ShipObject* ship = links->carrier->type == OBJ_SHIP ? Ship_From(links->carrier) : nullptr;
    Obj_DetachFromCarrier(person);
    if (!ship) return;
    SyncPeople(ship);
    // The clamp at 0 keeps load from going negative.
    ship->load = static_cast<int32_t>(std::max<int64_t>(int64_t{ship->load} - gTuning.manWeight, 0));
}

ShipObject* Ship_OfPerson(WorldObject* person) {
    CarriableObject* links = Obj_CarriableLinks(person);
    if (!links || !links->carrier || links->carrier->type != OBJ_SHIP) return nullptr;
    return Ship_From(links->carrier);
}

int32_t Ship_CountPeople(const ShipObject* ship) {
    int32_t count = 0;
    int32_t guard = 0;
    for (WorldObject* p = ship->header.firstCarried; p && guard <= ship->header.carriedCount;
         p = NextPerson(p), ++guard) {
        ++count;
    }
    return count;
}

void Ship_ReleasePeople(ShipObject* ship) {
    std::vector<WorldObject*> aboard;
    ForEachPerson(ship, [&aboard](LandUnit* person) { aboard.push_back(&person->carried.header); });
    for (WorldObject* person : aboard) Obj_Destroy(person);
    SyncPeople(ship);
}

void Ship_AddPerson(ShipObject* ship, WorldObject* object) {
    LandUnit* person = PersonOf(object);
    if (!ship || !person) return;
    // A person already on a ship leaves it first, which runs the full removal there, captain
    // choice included.
    if (Ship_OfPerson(object)) Ship_RemovePerson(object);
    object->anim = AnimPlayer{};
    Obj_AttachToCarrier(object, Ship_Object(ship));
    object->flags |= PF_ABOARD;
    SyncPeople(ship);
    Ship_RecountPeople(ship);
    // menAboard and load are stepped by hand rather than recounted from the chain.
    ++ship->menAboard;
    ship->load += gTuning.manWeight;
}

void Ship_RemovePerson(WorldObject* object) {
    LandUnit* person = PersonOf(object);
    ShipObject* ship = Ship_OfPerson(object);
    if (!person || !ship) return;
    // The person is placed at the ship's position even when it then turns out not to be in the
    // chain.
    object->x = ship->header.x;
    object->y = ship->header.y;
    // Counted off only once it is really out of the chain.
    if (!InChain(ship, object)) return;
    Obj_DetachFromCarrier(object);
    SyncPeople(ship);
    Ship_RecountPeople(ship);
    --ship->menAboard;
    ship->load -= gTuning.manWeight;
    object->flags &= ~PF_ABOARD;
    if (object->flags & PF_CAPTAIN) {
        object->flags &= ~PF_CAPTAIN;
        // Removing the captain picks a new one from those still aboard.
        Ship_ChooseCaptain(ship);
    }
}

WorldObject* Ship_FindCaptain(ShipObject* ship) {
    WorldObject* captain = nullptr;
    ForEachPerson(ship, [&](LandUnit* person) {
        // Only the first flagged person is taken. The ship's OF_NO_CAPTAIN flag is refreshed as a
        // side effect.
        if (!captain && (person->carried.header.flags & PF_CAPTAIN)) captain = &person->carried.header;
    });
    if (captain) {
        ship->header.flags &= ~OF_NO_CAPTAIN;
    } else {
        ship->header.flags |= OF_NO_CAPTAIN;
    }
    return captain;
}

void Ship_MakeCaptain(WorldObject* person) {
    ShipObject* ship = Ship_OfPerson(person);
    if (!ship) return;
    // Clears the flag of the captain found first, so the new person holds it. No officer test is
    // made here.
    if (WorldObject* current = Ship_FindCaptain(ship)) current->flags &= ~PF_CAPTAIN;
    person->flags |= PF_CAPTAIN;
    ship->header.flags &= ~OF_NO_CAPTAIN;
}

void Ship_RecountPeople(ShipObject* ship) {
    ship->officers = ship->passengers = ship->prisoners = 0;
    // Each person aboard adds one to exactly one of the three counters.
    ForEachPerson(ship, [ship](const LandUnit* person) { ++RoleCounter(ship, person); });
}

void Ship_ChangeSide(ShipObject* ship, uint8_t side) {
    ship->header.side = side;
    // A recount is needed because the officer and passenger split depends on the ship's side.
    Ship_RecountPeople(ship);
}

void Ship_ChooseCaptain(ShipObject* ship) {
    LandUnit* best = nullptr;
    ForEachPerson(ship, [&](LandUnit* person) {
        if (CountsAsOfficer(ship, person) && (!best || Outranks(person, best))) best = person;
    });
    // The counts are refreshed whether or not a captain is found.
    Ship_RecountPeople(ship);
    if (best) {
        Ship_MakeCaptain(&best->carried.header);
        return;
    }
    // Prisoners and passengers never command: without an officer nobody does.
    ForEachPerson(ship, [](LandUnit* person) { person->carried.header.flags &= ~PF_CAPTAIN; });
    ship->header.flags |= OF_NO_CAPTAIN;
}

// The number in each name is one-based, so skill 2 is index 1. Skill 2 sums officers of every
// side; skills 3 and 5 sum only the ship's own side.
int32_t Ship_SumOfficerSkill2(const ShipObject* ship) { return SumSkill(ship, 1, false); }
int32_t Ship_SumOfficerSkill3(const ShipObject* ship) { return SumSkill(ship, 2, true); }
int32_t Ship_SumOfficerSkill5(const ShipObject* ship) { return SumSkill(ship, 4, true); }

uint8_t Ship_RatingPercent(int32_t skillSum) {
    const int32_t last = static_cast<int32_t>(gTuning.ratingPercent.size());
    // Sums at or past the table's size give ratingPercentLast, and negative sums use entry 0. With
    // a 10-entry table, 12 gives ratingPercentLast and -3 gives entry 0.
    if (skillSum >= last) return gTuning.ratingPercentLast;
    return gTuning.ratingPercent[static_cast<size_t>(std::max(skillSum, 0))];
}

int32_t Ship_CountEnemiesNear(const ShipObject* ship, int32_t distance) {
    if (!ship) return 0;
    int32_t count = 0;
    // Only the first contactCount contacts are looked at, capped by the array's size.
    for (size_t i = 0; i < ship->contactCount && i < ship->contacts.size(); ++i) {
        const ShipObject* other = ship->contacts[i];
        if (!other || other->header.side == ship->header.side) continue;
        if (other->header.flags & (OF_DESTROYED | OF_STRUCK)) continue;
        if (!IsEngaging(other)) continue;
        // Destroyed, struck and non-engaging ships are already left out. The distance compare is
        // strict.
        if (Math_ApproxDistance(ship->header.x, ship->header.y, other->header.x, other->header.y) < distance) ++count;
    }
    return count;
}
