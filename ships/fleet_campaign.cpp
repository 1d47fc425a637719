/*
 * Fills the campaign's routine table with what the ship side answers: stepping along a fleet ring,
 * a leader's member count, the purses of a ship and of the quay, the in-port flag, and the fame
 * counts of a ship or of the quay. The campaign reaches these only through gCampRoutines, after
 * Ships_InstallCampaignRoutines has stored them.
 */
#include "ships/fleet_campaign.h"

#include <algorithm>

#include "engine/core/saturate.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "ships/ai_groups.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

namespace {
// An object that is null or not a ship gives null, so each routine below treats a wrong object as
// no ship.
ShipObject* ShipOf(WorldObject* object) { return object && object->type == OBJ_SHIP ? Ship_From(object) : nullptr; }

// A saved record may hold any count: the sum is kept within what the campaign adds up.
int32_t ClampedSum(int64_t a, int64_t b, int64_t c) { return Sat_I32(a + b + c); }

int32_t SkillSum(const LandUnit* person) {
    int32_t sum = 0;
    for (uint8_t skill : person->skills) sum += skill;
    return sum;
}

bool IsCampaignOfficer(const LandUnit* person) {
    return person->kind == kUnitPirateOfficer || person->kind == kUnitPirateCaptain;
}

WorldObject* NextFleetShip(WorldObject* object) {
    ShipObject* ship = ShipOf(object);
    return ship && ship->nextInFleet ? Ship_Object(ship->nextInFleet) : nullptr;
}

// Never more ships than are alive, so a hostile count cannot walk a short ring for ever.
int32_t FleetMemberCount(WorldObject* flagship) {
    ShipObject* ship = ShipOf(flagship);
    return ship ? Ai_RingWalkLimit(ship->memberCount) : 0;
}

int32_t* ShipPesos(WorldObject* object) {
    ShipObject* ship = ShipOf(object);
    return ship ? &ship->pesos : nullptr;
}

// The campaign keeps purses signed; the quay's word is the same bits read as a signed count.
int32_t* DockPesos() { return reinterpret_cast<int32_t*>(&gDockPool.pesos); }

bool ShipInPort(WorldObject* object) { return object && (object->flags & OF_IN_PORT); }
}  // namespace

void Ships_FameCounts(WorldObject* object, FameCounts* counts) {
    ShipObject* ship = ShipOf(object);
    if (!ship) return;
    // Sailors, gunners and troops are added in 64 bits and saturated, so huge counts stop at the
    // int32 limit instead of wrapping.
    counts->men = ClampedSum(ship->sailors, ship->gunners, ship->troops);
    counts->guns = ship->guns;
    counts->shipClass = ship->shipClass;
    int32_t guard = 0;
    // The guard allows at most carriedCount + 1 steps, so a chain that loops or runs past its
    // count still ends. Skill sums are appended, so entries already in counts stay.
    for (WorldObject* p = ship->header.firstCarried; p && guard <= ship->header.carriedCount; ++guard) {
        if (p->type == OBJ_LAND_UNIT && IsCampaignOfficer(Land_AsUnit(p))) {
            counts->officerSkillSums.push_back(SkillSum(Land_AsUnit(p)));
        }
        CarriableObject* links = Obj_CarriableLinks(p);
        p = links ? links->nextInCarrier : nullptr;
    }
}

void Ships_DockFameCounts(FameCounts* counts) {
    const SpoilsPool& pool = gDockPool;
    // These are the same fields as a ship's counts, taken from the dock pool. Officers here are
    // chosen by their spoils role, not by unit kind.
    counts->men = ClampedSum(pool.troops, pool.gunners, pool.sailors);
    // Cannons are unsigned; above INT32_MAX they are capped so the cast cannot go negative.
    counts->guns = static_cast<int32_t>(std::min<uint32_t>(pool.cannons, INT32_MAX));
    for (size_t i = 0; i < pool.people.size(); ++i) {
        WorldObject* person = Spoils_PersonAt(pool, i);
        // Spoils_PersonAt may give null; those entries, and objects that are not land units, are
        // skipped.
        if (person && person->type == OBJ_LAND_UNIT && pool.people[i].role == SpoilsRole::Officer) {
            counts->officerSkillSums.push_back(SkillSum(Land_AsUnit(person)));
        }
    }
}

void Ships_InstallCampaignRoutines() {
    // The braced list fills the table in member order, so this list must follow the order of
    // gCampRoutines' members.
    gCampRoutines = {NextFleetShip, FleetMemberCount, ShipPesos,           DockPesos,
                     ShipInPort,    Ships_FameCounts, Ships_DockFameCounts};
}
