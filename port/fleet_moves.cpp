/*
 * Moves quantities and persons between one ship and the quay's pool, gDockPool. The query
 * functions report what the ship and the quay hold and what an amount weighs. FleetMove_Ashore and
 * FleetMove_Aboard each carry out one move, clamped to what the giving side holds, and
 * FleetMove_UnloadShip empties a ship through the same helpers. Crew and arms are routed by
 * category and item to matching pool counters, ship counts, and ship add and remove functions;
 * munitions are handled apart as a fractional pool. FleetMove_Aboard checks no hold capacity, so
 * its caller weighs the move with FleetMove_Weight first, as StepAboard does.
 */
#include "port/fleet_moves.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "port/fleet_panel.h"
#include "runtime/goods.h"
#include "runtime/land_records.h"
#include "runtime/tuning.h"
#include "ships/people_aboard.h"
#include "ships/ship_boats.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

namespace {
using Remover = int32_t (*)(ShipObject*, int32_t);
using Adder = int32_t (*)(ShipObject*, int32_t);

// NaN and negative values read as 0, so such a count moves nothing.
double NonNegative(double value) { return std::isnan(value) || value < 0 ? 0.0 : value; }

// Floors the amount and keeps it within 0..INT32_MAX: 2.9 gives 2, -1 gives 0, and HUGE_VAL gives
// INT32_MAX, which is how an unload asks for everything.
int32_t WholeCount(double amount) {
    return static_cast<int32_t>(std::clamp(std::floor(amount), 0.0, double{INT32_MAX}));
}

// Any arms item other than cannons, muskets and pistols maps to grenades, munitions included, so
// callers handle munitions before asking. Any crew other than troops and gunners maps to sailors.
uint32_t* QuayCount(int32_t category, int32_t item) {
    SpoilsPool& quay = gDockPool;
    if (category == QC_CREW)
        return item == QM_TROOPS ? &quay.troops : item == QM_GUNNERS ? &quay.gunners : &quay.sailors;
    switch (item) {
        case QA_CANNONS: return &quay.cannons;
        case QA_MUSKETS: return &quay.muskets;
        case QA_PISTOLS: return &quay.pistols;
        default: return &quay.grenades;
    }
}

// Uses the same mapping as QuayCount, here to the ship's remove functions; ShipAdder and
// ShipStoreCount follow it as well.
Remover ShipRemover(int32_t category, int32_t item) {
    if (category == QC_CREW)
        return item == QM_TROOPS ? Ship_RemoveTroops : item == QM_GUNNERS ? Ship_RemoveGunners : Ship_RemoveSailors;
    switch (item) {
        case QA_CANNONS: return Ship_RemoveGuns;
        case QA_MUSKETS: return Ship_RemoveMuskets;
        case QA_PISTOLS: return Ship_RemovePistols;
        default: return Ship_RemoveGrenades;
    }
}

Adder ShipAdder(int32_t category, int32_t item) {
    if (category == QC_CREW)
        return item == QM_TROOPS ? Ship_AddTroops : item == QM_GUNNERS ? Ship_AddGunners : Ship_AddSailors;
    switch (item) {
        case QA_CANNONS: return Ship_AddGuns;
        case QA_MUSKETS: return Ship_AddMuskets;
        case QA_PISTOLS: return Ship_AddPistols;
        default: return Ship_AddGrenades;
    }
}

int32_t ShipStoreCount(const ShipObject* ship, int32_t category, int32_t item) {
    if (category == QC_CREW)
        return item == QM_TROOPS ? ship->troops : item == QM_GUNNERS ? ship->gunners : ship->sailors;
    switch (item) {
        case QA_CANNONS: return ship->guns;
        case QA_MUSKETS: return ship->muskets;
        case QA_PISTOLS: return ship->pistols;
        default: return ship->grenades;
    }
}

// Returns the weight of one unit: munitions weigh 1 each, and crew of every kind weighs
// gTuning.manWeight.
int32_t UnitWeight(int32_t category, int32_t item) {
    if (category == QC_CREW) return gTuning.manWeight;
    switch (item) {
        case QA_CANNONS: return gTuning.gunWeight;
        case QA_MUSKETS: return gTuning.musketWeight;
        case QA_PISTOLS: return gTuning.pistolWeight;
        case QA_MUNITIONS: return 1;
        default: return gTuning.grenadeWeight;
    }
}

// Saturates at UINT32_MAX instead of wrapping.
void AddToQuay(uint32_t& count, int32_t n) {
    count = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{count} + static_cast<uint32_t>(n), UINT32_MAX));
}

// Moves the floored amount, at most the ship's pesos, with negative pesos read as 0. Returns false
// when that leaves nothing to move.
bool PesosAshore(ShipObject* ship, double amount) {
    const int32_t n = std::min(WholeCount(amount), std::max(ship->pesos, 0));
    if (n <= 0) return false;
    ship->pesos -= n;
    AddToQuay(gDockPool.pesos, n);
    return true;
}

// The ship's first boat record is taken off and freed before the pool is given a boat through
// Spoils_AddBoat.
bool BoatAshore(ShipObject* ship) {
    if (ship->boatCount == 0) return false;
    BoatRecord* boat = Ship_TakeBoat(ship, 0);
    if (!boat) return false;
    Ship_FreeBoatRecord(boat);
    Spoils_AddBoat(gDockPool);
    return true;
}

// An amount at or above what the hold has takes exactly that, so no float remainder is left
// aboard: with 2.5 held and 3 asked, 2.5 moves.
bool GoodAshore(ShipObject* ship, int32_t good, double amount) {
    const float held = ship->cargo[static_cast<size_t>(good)];
    if (!(held > 0.0f) || !(amount > 0)) return false;
    const float taken = amount >= held ? held : static_cast<float>(amount);
    Ship_RemoveCargo(ship, static_cast<uint32_t>(good), taken);
    gDockPool.goods[static_cast<size_t>(good)] += taken;
    return true;
}

void UnloadPersons(ShipObject* ship) {
    for (int32_t category : {QC_OFFICERS, QC_PASSENGERS, QC_PRISONERS})
        for (WorldObject* person : FleetMgr_PersonsAboard(ship, category)) FleetMove_PersonAshore(person);
}
}  // namespace

// Boats count only while the ship's boats field is set, and a good out of range holds 0.
double FleetMove_ShipHolds(const ShipObject* ship, int32_t category, int32_t item) {
    switch (category) {
        case QC_CARGO: return item >= 0 && item < kGoodCount ? NonNegative(ship->cargo[static_cast<size_t>(item)]) : 0;
        case QC_ARMS:
            if (item == QA_MUNITIONS) return NonNegative(ship->munitions);
            return NonNegative(ShipStoreCount(ship, category, item));
        case QC_CREW: return NonNegative(ShipStoreCount(ship, category, item));
        case QC_PESOS: return NonNegative(ship->pesos);
        case QC_BOATS: return ship->boats ? static_cast<double>(ship->boatCount) : 0.0;
        default: return 0;
    }
}

double FleetMove_QuayHolds(int32_t category, int32_t item) {
    switch (category) {
        case QC_CARGO:
            return item >= 0 && item < kGoodCount ? NonNegative(gDockPool.goods[static_cast<size_t>(item)]) : 0;
        case QC_ARMS:
            // Quay munitions are floored, so only whole units show and move, while ship munitions
            // keep their fraction.
            if (item == QA_MUNITIONS) return std::floor(NonNegative(gDockPool.munitions));
            return *QuayCount(category, item);
        case QC_CREW: return *QuayCount(category, item);
        case QC_PESOS: return gDockPool.pesos;
        case QC_BOATS: return NonNegative(gDockPool.boatCount);
        default: return 0;
    }
}

// Cargo weighs kLoadPerTon per ton, truncated and capped at 1e15, and jewels weigh nothing. Arms
// and crew weigh whole units times the unit weight, so 3 muskets weigh 3 × gTuning.musketWeight. A
// boat weighs gTuning.boatWeight whatever the amount, and pesos weigh nothing.
int64_t FleetMove_Weight(int32_t category, int32_t item, double amount) {
    switch (category) {
        case QC_CARGO: {
            if (item == kGoodJewels) return 0;
            const double weight = std::trunc(amount * kLoadPerTon);
            return static_cast<int64_t>(std::clamp(weight, 0.0, 1e15));
        }
        case QC_ARMS:
        case QC_CREW: return int64_t{WholeCount(amount)} * UnitWeight(category, item);
        case QC_BOATS: return gTuning.boatWeight;
        default: return 0;
    }
}

bool FleetMove_Ashore(ShipObject* ship, int32_t category, int32_t item, double amount) {
    switch (category) {
        case QC_CARGO: return item >= 0 && item < kGoodCount && GoodAshore(ship, item, amount);
        case QC_PESOS: return PesosAshore(ship, amount);
        case QC_BOATS: return BoatAshore(ship);
        case QC_ARMS:
        case QC_CREW: break;
        default: return false;
    }
    // Arms and crew move the smaller of the whole amount asked and the whole units aboard, so
    // asking for 5 with 3 aboard moves 3.
    const int32_t n = std::min(WholeCount(amount), WholeCount(FleetMove_ShipHolds(ship, category, item)));
    if (n <= 0) return false;
    if (category == QC_ARMS && item == QA_MUNITIONS) {
        Ship_RemoveMunitions(ship, n);
        gDockPool.munitions += static_cast<float>(n);
        return true;
    }
    ShipRemover(category, item)(ship, n);
    AddToQuay(*QuayCount(category, item), n);
    return true;
}

void FleetMove_Aboard(ShipObject* ship, int32_t category, int32_t item, double amount) {
    const double held = FleetMove_QuayHolds(category, item);
    // A move never takes more than the quay holds, and nothing happens on a zero, negative or NaN
    // amount.
    const double moved = std::min(amount, held);
    if (!(moved > 0)) return;
    switch (category) {
        case QC_CARGO:
            // Taking everything the quay has sets its stock to exactly 0, so no float remainder
            // stays on the quay.
            gDockPool.goods[static_cast<size_t>(item)] = moved >= held ? 0.0f : static_cast<float>(held - moved);
            Ship_AddCargo(ship, static_cast<uint32_t>(item), static_cast<float>(moved));
            return;
        case QC_PESOS: {
            const int32_t n = WholeCount(moved);
            gDockPool.pesos -= static_cast<uint32_t>(n);
            // The ship's pesos saturate at INT32_MAX.
            ship->pesos = static_cast<int32_t>(std::min<int64_t>(int64_t{ship->pesos} + n, INT32_MAX));
            return;
        }
        case QC_BOATS:
            // The pool loses its first boat only when the ship accepts one.
            if (!Ship_AddBoat(ship)) return;
            Spoils_RemoveBoatAt(gDockPool, 0);
            return;
        default: break;
    }
    // Arms and crew move whole units only, so 2.7 moves 2.
    const int32_t n = WholeCount(moved);
    if (category == QC_ARMS && item == QA_MUNITIONS) {
        gDockPool.munitions -= static_cast<float>(n);
        Ship_AddMunitions(ship, n);
        return;
    }
    *QuayCount(category, item) -= static_cast<uint32_t>(n);
    ShipAdder(category, item)(ship, n);
}

void FleetMove_PersonAshore(WorldObject* person) {
    if (!person) return;
    // A mission person goes from the ship's carrying straight to the pool, without passing through
    // the ship's person chain or choosing a new captain.
    if (person->type == OBJ_MISSION_PERSON) {
        Ship_PutDownMissionPerson(person);
        Obj_MoveToCarriedList(person);
        Spoils_AddMissionPerson(gDockPool, person);
        return;
    }
    ShipObject* ship = Ship_OfPerson(person);
    // A person on no ship is left alone.
    if (!ship) return;
    Ship_RemovePerson(person);
    // A person its ship's chain does not hold stays where it is rather than be in two places.
    if (Ship_OfPerson(person)) return;
    // The captain is chosen again once the person is off the ship.
    Ship_ChooseCaptain(ship);
    Spoils_AddPerson(gDockPool, person);
}

void FleetMove_PersonAboard(ShipObject* ship, WorldObject* person) {
    if (!ship || !person) return;
    // Both arguments must be set. The captain is chosen again only after an ordinary person
    // boards, not after a mission person.
    if (person->type == OBJ_MISSION_PERSON) {
        Spoils_RemoveMissionPerson(gDockPool, person);
        Ship_CarryMissionPerson(ship, person);
        return;
    }
    Spoils_RemovePerson(gDockPool, person);
    Ship_AddPerson(ship, person);
    Ship_ChooseCaptain(ship);
}

void FleetMove_UnloadShip(ShipObject* ship, bool missionPersons) {
    // The order is pesos, every good, all arms up to munitions, all crew, officers, passengers and
    // prisoners, and then boats until none are left. HUGE_VAL and INT32_MAX ask for all of each.
    PesosAshore(ship, INT32_MAX);
    for (int32_t good = 0; good < kGoodCount; ++good) GoodAshore(ship, good, HUGE_VAL);
    for (int32_t arm = QA_CANNONS; arm <= QA_MUNITIONS; ++arm) FleetMove_Ashore(ship, QC_ARMS, arm, HUGE_VAL);
    for (int32_t crew = QM_TROOPS; crew <= QM_SAILORS; ++crew) FleetMove_Ashore(ship, QC_CREW, crew, HUGE_VAL);
    UnloadPersons(ship);
    while (BoatAshore(ship)) {}
    if (!missionPersons) return;
    // Persons in the objects category go ashore only when missionPersons is set.
    for (WorldObject* person : FleetMgr_PersonsAboard(ship, QC_OBJECTS)) FleetMove_PersonAshore(person);
}
