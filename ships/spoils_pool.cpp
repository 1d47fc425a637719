/*
 * Keeps the pools of men, persons, arms, munitions, pesos, boats and goods held off the ships, and
 * shares them over a fleet. Persons are held by ObjRef with the role fixed when added, and
 * RoleCount keeps the role counts in step with every add and remove. Each Spoils_Give* call moves
 * one step of one kind to one ship when its hold has room, and reports kSpoilsGiven,
 * kSpoilsNotGiven or kSpoilsCrewFull. Spoils_Distribute first tops up undermanned ships with
 * sailors, repeats passes of the gives until every taking ship fails all its chosen kinds, then
 * hands the leftovers to Spoils_DistributeRemainder. The pesos gives share gSpoilsHeldShare, which
 * each distribution drops first.
 */
#include "ships/spoils_pool.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "runtime/land_records.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/ai_groups.h"
#include "ships/people_aboard.h"
#include "ships/ship_boats.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

SpoilsPool gDockPool;
SpoilsPool gBattleSpoils;
// Zero means no share is fixed yet, and the next Spoils_GivePesos computes one from the pool and
// the fleet count.
uint32_t gSpoilsHeldShare = 0;

namespace {
// Kind bytes compared by Spoils_RoleOf; a nonzero secondKind is compared in place of kind.
constexpr uint8_t kKindPrisoner = 11;
constexpr uint8_t kKindPassenger = 12;
// Bit positions in a kinds mask; bits 0..13 choose goods by index. A mask of 1u << kBitPesos alone
// gives only pesos.
constexpr uint32_t kBitCannons = 14;
constexpr uint32_t kBitMuskets = 15;
constexpr uint32_t kBitPistols = 16;
constexpr uint32_t kBitGrenades = 17;
constexpr uint32_t kBitMunitions = 18;
constexpr uint32_t kBitTroops = 19;
constexpr uint32_t kBitGunners = 20;
constexpr uint32_t kBitSailors = 21;
constexpr uint32_t kBitPesos = 22;
constexpr uint32_t kBitBoat = 23;
constexpr uint32_t kBitOfficer = 24;
constexpr uint32_t kBitPassenger = 25;
constexpr uint32_t kBitPrisoner = 26;
constexpr uint32_t kBitMissionPerson = 27;

bool KindChosen(uint32_t kinds, uint32_t bit) { return (kinds >> bit) & 1; }

// The count a role is kept in; a person of no role is carried uncounted.
int32_t* RoleCount(SpoilsPool& pool, SpoilsRole role) {
    switch (role) {
        case SpoilsRole::Officer: return &pool.officers;
        case SpoilsRole::Passenger: return &pool.passengers;
        case SpoilsRole::Prisoner: return &pool.prisoners;
        default: return nullptr;
    }
}

// The role count is lowered before the erase, so each count keeps matching its entries. The index
// must be in range.
void RemoveEntry(SpoilsPool& pool, size_t index) {
    if (int32_t* count = RoleCount(pool, pool.people[index].role)) --*count;
    pool.people.erase(pool.people.begin() + static_cast<ptrdiff_t>(index));
}

// The sum is done in double, so a large weight cannot wrap. A weight of 0 fits whenever the load
// is still within capacity.
bool Fits(const ShipObject* ship, double weight) {
    return static_cast<double>(ship->load) + weight <= static_cast<double>(Ship_LoadCapacity(ship));
}

// Sums in 64 bits and clamps, so 2,147,000,000 plus 1,000,000 stays at INT32_MAX.
void AddPesos(ShipObject* ship, uint32_t pesos) {
    ship->pesos = static_cast<int32_t>(std::min<int64_t>(int64_t{ship->pesos} + pesos, INT32_MAX));
}

// The ships a share-out visits: the given one first, then along its fleet ring.
std::vector<ShipObject*> FleetWalk(ShipObject* ship) {
    std::vector<ShipObject*> ships;
    // The walk stops at this count (at least 1), at a null link, or when the ring returns to the
    // start, so a ring shorter than the count is never visited twice.
    const int32_t count = std::max(1, Ai_FleetWalkCount(ship));
    for (ShipObject* member = ship; member && static_cast<int32_t>(ships.size()) < count;
         member = member->nextInFleet) {
        ships.push_back(member);
        if (member->nextInFleet == ship) break;
    }
    return ships;
}

// The men the ship lacks to its next crew level (the sloop's levels for a boat), or
// kSpoilsCrewFull at the maximum.
int32_t CrewLacking(const ShipObject* ship, int32_t men) {
    const auto& levels = gTuning.crewTable[Ship_ClassRow(ship)];
    if (men >= levels[3]) return kSpoilsCrewFull;
    if (men < levels[1]) return levels[1] - men;
    if (men < levels[2]) return levels[2] - men;
    return levels[3] - men;
}

// Boats carry no standing crew: they row the men they rescue.
int32_t GiveCrew(uint32_t& pool, ShipObject* ship, int32_t men, int32_t (*add)(ShipObject*, int32_t)) {
    if (!ship || Ship_IsRowingBoat(ship)) return kSpoilsNotGiven;
    const int32_t lacking = CrewLacking(ship, men);
    // Only kSpoilsCrewFull is negative here; it is passed on so callers can tell a full crew from
    // a failed give.
    if (lacking < 0) return lacking;
    // The pool must hold more than the lack. With 5 men pooled and 5 lacking, nothing is given and
    // the men are left to Spoils_DistributeRemainder.
    if (pool <= static_cast<uint32_t>(lacking)) return kSpoilsNotGiven;
    // The whole lack must fit at manWeight per man; there is no partial top-up.
    if (!Fits(ship, static_cast<double>(gTuning.manWeight) * lacking)) return kSpoilsNotGiven;
    add(ship, lacking);
    pool -= static_cast<uint32_t>(lacking);
    return kSpoilsGiven;
}

// Gives `count` of a kind held in `pool` when the hold takes their weight.
int32_t GiveUnits(uint32_t& pool, ShipObject* ship, uint32_t count, int32_t weight,
                  int32_t (*add)(ShipObject*, int32_t)) {
    // All or nothing: a count of 0, a pool short of the count, or a hold without room for count
    // times weight gives nothing.
    if (!ship || count == 0 || pool < count || !Fits(ship, static_cast<double>(weight) * count)) return kSpoilsNotGiven;
    add(ship, static_cast<int32_t>(count));
    pool -= count;
    return kSpoilsGiven;
}

int32_t GiveOneGood(SpoilsPool& pool, ShipObject* ship, size_t good) {
    float& held = pool.goods[good];
    if (held >= 1.0f) {
        if (!Fits(ship, kLoadPerTon)) return kSpoilsNotGiven;
        Ship_AddCargo(ship, static_cast<uint32_t>(good), 1.0f);
        held -= 1.0f;
        return kSpoilsGiven;
    }
    // The negated test also stops a NaN amount.
    if (!(held > 0.0f)) return kSpoilsNotGiven;
    const double capacityTons = static_cast<double>(Ship_LoadCapacity(ship)) / kLoadPerTon;
    // The fraction is checked in tons rather than through Fits.
    if (static_cast<double>(ship->load) / kLoadPerTon + held > capacityTons) return kSpoilsNotGiven;
    Ship_AddCargo(ship, static_cast<uint32_t>(good), held);
    held = 0.0f;
    return kSpoilsGiven;
}

int32_t GivePersonOfRole(SpoilsPool& pool, ShipObject* ship, SpoilsRole role) {
    // Callers pass only the three counted roles, so RoleCount never returns null here. A zero
    // count skips the scan.
    if (!ship || *RoleCount(pool, role) == 0) return kSpoilsNotGiven;
    for (size_t i = 0; i < pool.people.size(); ++i) {
        // Entries of other roles and destroyed persons are skipped but stay listed and counted.
        WorldObject* person = Obj_Resolve(pool.people[i].person);
        if (pool.people[i].role != role || !person) continue;
        if (!Fits(ship, gTuning.manWeight)) return kSpoilsNotGiven;
        Ship_AddPerson(ship, person);
        // A new officer makes the ship choose its captain again.
        if (role == SpoilsRole::Officer) Ship_ChooseCaptain(ship);
        RemoveEntry(pool, i);
        return kSpoilsGiven;
    }
    return kSpoilsNotGiven;
}

// One pass's gives for one ship, in their fixed order; a full crew counts as a failed give.
int32_t PassScore(SpoilsPool& pool, ShipObject* ship, uint32_t kinds) {
    int32_t score = 0;
    const auto add = [&score](int32_t result) { score += std::max(result, kSpoilsNotGiven); };
    if (KindChosen(kinds, kBitPesos)) add(Spoils_GivePesos(pool, ship));
    if (KindChosen(kinds, kBitSailors)) add(Spoils_GiveSailors(pool, ship));
    if (KindChosen(kinds, kBitTroops)) add(Spoils_GiveTroops(pool, ship));
    if (KindChosen(kinds, kBitGunners)) add(Spoils_GiveGunners(pool, ship));
    for (uint32_t good = 0; good < kSpoilsGoodCount; ++good) {
        if (KindChosen(kinds, good)) add(Spoils_GiveGoods(pool, ship, static_cast<int32_t>(good)));
    }
    if (KindChosen(kinds, kBitCannons)) add(Spoils_GiveCannons(pool, ship));
    if (KindChosen(kinds, kBitMuskets)) add(Spoils_GiveMuskets(pool, ship));
    if (KindChosen(kinds, kBitPistols)) add(Spoils_GivePistols(pool, ship));
    if (KindChosen(kinds, kBitGrenades)) add(Spoils_GiveGrenades(pool, ship));
    if (KindChosen(kinds, kBitMunitions)) add(Spoils_GiveMunitions(pool, ship));
    if (KindChosen(kinds, kBitBoat)) add(Spoils_GiveBoat(pool, ship));
    if (KindChosen(kinds, kBitOfficer)) add(Spoils_GiveOfficer(pool, ship));
    if (KindChosen(kinds, kBitPassenger)) add(Spoils_GivePassenger(pool, ship));
    if (KindChosen(kinds, kBitPrisoner)) add(Spoils_GivePrisoner(pool, ship));
    if (KindChosen(kinds, kBitMissionPerson)) add(Spoils_GiveMissionPerson(pool, ship));
    return score;
}

// Only ships with sailors take. Each gets pool / takers and the remainder of the division stays:
// 10 pesos over 3 crewed ships gives 3 each and leaves 1. With no crewed ship the divisor is 1,
// but nobody takes.
void SharePesos(SpoilsPool& pool, const std::vector<ShipObject*>& ships) {
    const auto crewed = [](const ShipObject* ship) { return ship->sailors > 0; };
    const uint32_t takers = static_cast<uint32_t>(std::max<ptrdiff_t>(1, std::ranges::count_if(ships, crewed)));
    const uint32_t share = pool.pesos / takers;
    for (ShipObject* ship : ships) {
        if (!crewed(ship)) continue;
        AddPesos(ship, share);
        pool.pesos -= share;
    }
}

using AddUnits = int32_t (*)(ShipObject*, int32_t);

// Units that weigh nothing never fill a hold, so the passes would only deal them out one by one
// (billions of passes for a hostile saved pool): every ship that has room takes its whole share at
// once, the first ones one more. When the last ship offered has no room, the passes stop after one.
void ShareWeightless(uint32_t& pool, const std::vector<ShipObject*>& ships, bool crew, AddUnits add) {
    std::vector<ShipObject*> takers;
    bool lastTook = false;
    for (ShipObject* ship : ships) {
        if (crew && Ship_IsRowingBoat(ship)) continue;
        // Only the last ship considered decides lastTook, as in PlaceUnits.
        lastTook = Fits(ship, 0);
        if (lastTook) takers.push_back(ship);
    }
    if (takers.empty()) return;
    // With 7 units over 3 takers there are 2 passes and 1 extra, so the shares are 3, 2, 2. When
    // the last ship refused, each taker gets at most one unit.
    const uint32_t passes = lastTook ? pool / static_cast<uint32_t>(takers.size()) : std::min(pool, 1u);
    uint32_t extra = lastTook ? pool % static_cast<uint32_t>(takers.size()) : 0;
    for (ShipObject* ship : takers) {
        uint32_t share = std::min(pool, passes + (extra > 0 ? 1u : 0u));
        extra -= extra > 0 ? 1 : 0;
        pool -= share;
        // add takes an int32_t, so a share above INT32_MAX is handed over in chunks.
        for (; share > 0; share -= std::min<uint32_t>(share, INT32_MAX))
            add(ship, static_cast<int32_t>(std::min<uint32_t>(share, INT32_MAX)));
    }
}

// One unit at a time, pass after pass, until the pool is empty or the last ship offered one
// refused it. Boats are offered no crew, as in the gives.
void PlaceUnits(uint32_t& pool, const std::vector<ShipObject*>& ships, int32_t weight, bool crew, AddUnits add) {
    // A weight of 0 or less never fills a hold, so these units go to ShareWeightless.
    if (weight <= 0) {
        ShareWeightless(pool, ships, crew, add);
        return;
    }
    // Starts true so the first pass runs. After that, only the result of the last ship tried
    // decides whether another pass follows.
    bool lastTook = true;
    while (pool > 0 && lastTook) {
        lastTook = false;
        for (ShipObject* ship : ships) {
            if (pool == 0) break;
            // Skipped boats leave lastTook as it was.
            if (crew && Ship_IsRowingBoat(ship)) continue;
            lastTook = Fits(ship, weight);
            if (!lastTook) continue;
            add(ship, 1);
            --pool;
        }
    }
}

void PlaceMunitions(SpoilsPool& pool, const std::vector<ShipObject*>& ships) {
    bool allTook = true;
    // allTook is never set back to true, so the first refusal ends the placing after that round.
    // Each round offers every ship at most kLoadPerTon.
    while (pool.munitions > 0.0f && allTook) {
        for (ShipObject* ship : ships) {
            if (!(pool.munitions > 0.0f)) break;
            const float offer = std::min(pool.munitions, static_cast<float>(kLoadPerTon));
            if (!Fits(ship, offer)) {
                allTook = false;
                continue;
            }
            Ship_AddMunitions(ship, static_cast<int32_t>(offer));
            pool.munitions -= offer;
        }
    }
}
}  // namespace

SpoilsRole Spoils_RoleOf(const WorldObject* person) {
    if (!person || person->type != OBJ_LAND_UNIT) return SpoilsRole::None;
    const LandUnit* unit = Land_AsUnit(person);
    const uint8_t kind = unit->secondKind != 0 ? unit->secondKind : unit->kind;
    if (kind == kKindPrisoner) return SpoilsRole::Prisoner;
    if (kind == kKindPassenger) return SpoilsRole::Passenger;
    return unit->secondKind == 0 && kind == kUnitPirateOfficer ? SpoilsRole::Officer : SpoilsRole::None;
}

void Spoils_Reset(SpoilsPool& pool, uint32_t flags) {
    if (!(flags & kSpoilsKeepMen)) {
        // The list is taken out of the pool before any object is destroyed.
        std::vector<SpoilsPerson> people;
        people.swap(pool.people);
        for (const SpoilsPerson& entry : people) {
            // Only live LandUnit refs are destroyed; stale refs are just dropped.
            if (WorldObject* person = Obj_Resolve(entry.person); person && person->type == OBJ_LAND_UNIT)
                Obj_Destroy(person);
        }
        pool.officers = pool.passengers = pool.prisoners = 0;
        pool.troops = pool.gunners = pool.sailors = pool.pesos = 0;
    }
    pool.boatCount = 0;
    // Mission persons go whatever the flags say.
    Spoils_FreeMissionPersons(pool);
    pool.cannons = pool.muskets = pool.pistols = pool.grenades = 0;
    pool.munitions = pool.load = 0.0f;
    pool.goods.fill(0.0f);
}

void Spoils_FreeMissionPersons(SpoilsPool& pool) {
    std::vector<ObjRef> persons;
    persons.swap(pool.missionPersons);
    for (const ObjRef& ref : persons) {
        if (WorldObject* person = Obj_Resolve(ref); person && person->type == OBJ_MISSION_PERSON) Obj_Destroy(person);
    }
    pool.missionPersonCount = 0;
}

void Spoils_ForgetPersons(SpoilsPool& pool) {
    pool.people.clear();
    pool.missionPersons.clear();
    pool.officers = pool.passengers = pool.prisoners = pool.missionPersonCount = 0;
}

void Spoils_AddPerson(SpoilsPool& pool, WorldObject* person) {
    if (!person || person->type != OBJ_LAND_UNIT) return;
    // The person is moved to the carried list before it is counted.
    Obj_MoveToCarriedList(person);
    Spoils_AddPersonAs(pool, person, Spoils_RoleOf(person));
}

void Spoils_AddPersonAs(SpoilsPool& pool, WorldObject* person, SpoilsRole role) {
    if (!person || person->type != OBJ_LAND_UNIT) return;
    pool.people.push_back({Obj_MakeRef(person), role});
    if (int32_t* count = RoleCount(pool, role)) ++*count;
}

// Matches by resolved pointer, so only the first live entry for the person is removed. A destroyed
// person's entry cannot be found this way.
void Spoils_RemovePerson(SpoilsPool& pool, const WorldObject* person) {
    if (!person) return;
    for (size_t i = 0; i < pool.people.size(); ++i) {
        if (Obj_Resolve(pool.people[i].person) != person) continue;
        RemoveEntry(pool, i);
        return;
    }
}

WorldObject* Spoils_PersonAt(const SpoilsPool& pool, size_t index) {
    return index < pool.people.size() ? Obj_Resolve(pool.people[index].person) : nullptr;
}

WorldObject* Spoils_FirstPerson(const SpoilsPool& pool) { return Spoils_PersonAt(pool, 0); }

void Spoils_AddMissionPerson(SpoilsPool& pool, WorldObject* person) {
    if (!person) return;
    pool.missionPersons.push_back(Obj_MakeRef(person));
    ++pool.missionPersonCount;
}

void Spoils_RemoveMissionPerson(SpoilsPool& pool, const WorldObject* person) {
    if (!person) return;
    const auto found =
        std::ranges::find_if(pool.missionPersons, [person](const ObjRef& ref) { return Obj_Resolve(ref) == person; });
    if (found == pool.missionPersons.end()) return;
    pool.missionPersons.erase(found);
    // The count is lowered only when a ref was found and erased.
    --pool.missionPersonCount;
}

WorldObject* Spoils_MissionPersonAt(const SpoilsPool& pool, size_t index) {
    return index < pool.missionPersons.size() ? Obj_Resolve(pool.missionPersons[index]) : nullptr;
}

WorldObject* Spoils_FirstMissionPerson(const SpoilsPool& pool) { return Spoils_MissionPersonAt(pool, 0); }

void Spoils_AddBoat(SpoilsPool& pool) { ++pool.boatCount; }

// Boats are only counted, so any index in range lowers the count by one.
void Spoils_RemoveBoatAt(SpoilsPool& pool, int32_t index) {
    if (index >= 0 && index < pool.boatCount) --pool.boatCount;
}

void Spoils_AddGoods(SpoilsPool& pool, std::span<const float, kSpoilsGoodCount> tons) {
    for (size_t good = 0; good < kSpoilsGoodCount; ++good) pool.goods[good] += tons[good];
}

float Spoils_CountAll(const SpoilsPool& pool) {
    // The sum mixes pesos, heads, tons and 1/2048-ton munitions, so its value means nothing beyond
    // being 0 or not.
    double count = static_cast<double>(pool.grenades) + pool.munitions + pool.cannons + pool.muskets + pool.pistols +
                   pool.troops + pool.sailors + pool.gunners + pool.officers + pool.prisoners + pool.passengers +
                   pool.pesos + pool.boatCount;
    for (float tons : pool.goods) count += tons;
    return static_cast<float>(count);
}

float Spoils_TotalWeight(const SpoilsPool& pool) {
    const double men = static_cast<double>(pool.officers) + pool.passengers + pool.prisoners + pool.troops +
                       pool.gunners + pool.sailors;
    double weight = men * gTuning.manWeight + static_cast<double>(pool.cannons) * gTuning.gunWeight +
                    static_cast<double>(pool.muskets) * gTuning.musketWeight +
                    static_cast<double>(pool.grenades) * gTuning.grenadeWeight +
                    static_cast<double>(pool.pistols) * gTuning.pistolWeight +
                    static_cast<double>(pool.boatCount) * gTuning.boatWeight + pool.munitions;
    for (size_t good = 0; good < kSpoilsGoodCount; ++good) {
        // Goods are in tons, so 2 tons add 2 × kLoadPerTon. Jewels add nothing.
        if (good != kGoodJewels) weight += static_cast<double>(pool.goods[good]) * kLoadPerTon;
    }
    return static_cast<float>(weight);
}

void Spoils_ComputeLoad(SpoilsPool& pool, const ShipObject* ship) {
    if (!ship) return;
    // The ship is only tested for null; the load is the total weight minus boatCount × boatWeight.
    pool.load = Spoils_TotalWeight(pool) - static_cast<float>(static_cast<double>(pool.boatCount) * gTuning.boatWeight);
}

int32_t Spoils_GiveGoods(SpoilsPool& pool, ShipObject* ship, int32_t good) {
    if (!ship) return kSpoilsNotGiven;
    // A negative good offers every good once and reports kSpoilsGiven if any one went. An index of
    // 14 or more gives nothing.
    if (good >= 0) {
        return static_cast<size_t>(good) < kSpoilsGoodCount ? GiveOneGood(pool, ship, static_cast<size_t>(good))
                                                            : kSpoilsNotGiven;
    }
    int32_t result = kSpoilsNotGiven;
    for (size_t each = 0; each < kSpoilsGoodCount; ++each) {
        if (GiveOneGood(pool, ship, each) == kSpoilsGiven) result = kSpoilsGiven;
    }
    return result;
}

int32_t Spoils_GiveCannons(SpoilsPool& pool, ShipObject* ship) {
    // Cannons go four at a time, so a pool of 3 gives nothing here and is left for the remainder
    // placing.
    return GiveUnits(pool.cannons, ship, 4, gTuning.gunWeight, Ship_AddGuns);
}

int32_t Spoils_GiveMuskets(SpoilsPool& pool, ShipObject* ship) {
    if (!ship) return kSpoilsNotGiven;
    // The lack is troops minus muskets. When muskets already outnumber troops, one more is
    // offered.
    int32_t missing = ship->troops - ship->muskets;
    if (missing == 0) return kSpoilsNotGiven;
    if (missing < 0) missing = 1;
    const uint32_t wanted = static_cast<uint32_t>(missing);
    // The whole lack goes only if the pool holds at least three times it. With 10 troops, 4
    // muskets and 20 pooled, 20/3 = 6 covers 6; with 17 pooled, 5 < 6, so one musket goes.
    const uint32_t count = pool.muskets / 3 >= wanted ? wanted : 1;
    return GiveUnits(pool.muskets, ship, count, gTuning.musketWeight, Ship_AddMuskets);
}

int32_t Spoils_GivePistols(SpoilsPool& pool, ShipObject* ship) {
    return GiveUnits(pool.pistols, ship, 1, gTuning.pistolWeight, Ship_AddPistols);
}

int32_t Spoils_GiveGrenades(SpoilsPool& pool, ShipObject* ship) {
    return GiveUnits(pool.grenades, ship, 1, gTuning.grenadeWeight, Ship_AddGrenades);
}

int32_t Spoils_GiveMunitions(SpoilsPool& pool, ShipObject* ship) {
    if (!ship || !(pool.munitions > 0.0f)) return kSpoilsNotGiven;
    // One ton per give, or whatever is left below that.
    const float amount = std::min(pool.munitions, static_cast<float>(kLoadPerTon));
    if (!Fits(ship, amount)) return kSpoilsNotGiven;
    Ship_AddMunitions(ship, static_cast<int32_t>(amount));
    pool.munitions -= amount;
    return kSpoilsGiven;
}

int32_t Spoils_GiveTroops(SpoilsPool& pool, ShipObject* ship) {
    // A null ship passes 0 men, and GiveCrew then refuses it.
    return GiveCrew(pool.troops, ship, ship ? ship->troops : 0, Ship_AddTroops);
}

int32_t Spoils_GiveSailors(SpoilsPool& pool, ShipObject* ship) {
    return GiveCrew(pool.sailors, ship, ship ? ship->sailors : 0, Ship_AddSailors);
}

int32_t Spoils_GiveGunners(SpoilsPool& pool, ShipObject* ship) {
    if (!ship) return kSpoilsNotGiven;
    // Three gunners per gun. With 4 guns and 6 gunners the lack is 2 guns, so 6 gunners are
    // wanted; a ship already overmanned is still offered 3.
    int32_t missing = ship->guns - ship->gunners / 3;
    if (missing == 0) return kSpoilsNotGiven;
    if (missing < 0) missing = 3;
    // 64 bits keep 3 × the lack from wrapping.
    const uint64_t wanted = 3 * uint64_t{static_cast<uint32_t>(missing)};
    // The full want goes when the pool covers it, otherwise 3, which GiveUnits refuses if fewer
    // than 3 are pooled.
    const uint32_t count = pool.gunners >= wanted ? static_cast<uint32_t>(wanted) : 3;
    return GiveUnits(pool.gunners, ship, count, gTuning.manWeight, Ship_AddGunners);
}

int32_t Spoils_GivePesos(SpoilsPool& pool, ShipObject* ship) {
    if (!ship) {
        Spoils_DropHeldShare();
        return kSpoilsNotGiven;
    }
    // The first give after a drop fixes the share: 100 pesos over a walk count of 3 fixes 33.
    if (gSpoilsHeldShare == 0)
        gSpoilsHeldShare = pool.pesos / static_cast<uint32_t>(std::max(1, Ai_FleetWalkCount(ship)));
    // While more than the share remains it moves whole, so the 100 go out as 33, 33, 33, then the
    // last 1. A share of 0 (pool below the count) sends the whole pool to this ship.
    if (pool.pesos > gSpoilsHeldShare && gSpoilsHeldShare != 0) {
        AddPesos(ship, gSpoilsHeldShare);
        pool.pesos -= gSpoilsHeldShare;
        return kSpoilsGiven;
    }
    if (pool.pesos != 0) {
        AddPesos(ship, pool.pesos);
        pool.pesos = 0;
        return kSpoilsGiven;
    }
    // An empty pool drops the share, so the next pool computes its own.
    Spoils_DropHeldShare();
    return kSpoilsNotGiven;
}

// A rowing boat carries no boats of its own.
int32_t Spoils_GiveBoat(SpoilsPool& pool, ShipObject* ship) {
    if (!ship || Ship_IsRowingBoat(ship) || pool.boatCount <= 0 || !Fits(ship, gTuning.boatWeight))
        return kSpoilsNotGiven;
    // The ship may still refuse the boat; the count drops only when it accepts.
    if (!Ship_AddBoat(ship)) return kSpoilsNotGiven;
    Spoils_RemoveBoatAt(pool, 0);
    return kSpoilsGiven;
}

int32_t Spoils_GiveOfficer(SpoilsPool& pool, ShipObject* ship) {
    return GivePersonOfRole(pool, ship, SpoilsRole::Officer);
}

int32_t Spoils_GivePassenger(SpoilsPool& pool, ShipObject* ship) {
    return GivePersonOfRole(pool, ship, SpoilsRole::Passenger);
}

int32_t Spoils_GivePrisoner(SpoilsPool& pool, ShipObject* ship) {
    return GivePersonOfRole(pool, ship, SpoilsRole::Prisoner);
}

int32_t Spoils_GiveMissionPerson(SpoilsPool& pool, ShipObject* ship) {
    if (!ship || pool.missionPersonCount == 0) return kSpoilsNotGiven;
    // Destroyed refs are skipped and stay listed. The loop returns right after the erase in
    // Spoils_RemoveMissionPerson, so the invalidated iterator is never used.
    for (const ObjRef& ref : pool.missionPersons) {
        WorldObject* person = Obj_Resolve(ref);
        if (!person) continue;
        Spoils_RemoveMissionPerson(pool, person);
        Ship_CarryMissionPerson(ship, person);
        return kSpoilsGiven;
    }
    return kSpoilsNotGiven;
}

void Spoils_DropHeldShare() { gSpoilsHeldShare = 0; }

void Spoils_Distribute(SpoilsPool& pool, ShipObject* ship, uint32_t kinds) {
    if (!ship) return;
    // Drops the held share so a share fixed in an earlier share-out is not reused.
    Spoils_DropHeldShare();
    const std::vector<ShipObject*> ships = FleetWalk(ship);
    std::vector<int32_t> scores(ships.size(), 0);
    std::vector<uint8_t> leftOut(ships.size(), 0);
    for (size_t i = 0; i < ships.size(); ++i) {
        // Ships below their first crew level try a sailors give first. Those it fails for are left
        // out of every pass.
        if (ships[i]->sailors < gTuning.crewTable[Ship_ClassRow(ships[i])][1])
            leftOut[i] = Spoils_GiveSailors(pool, ships[i]) == kSpoilsNotGiven;
    }
    // The score of a pass where each chosen kind failed. Chosen bits above 27 are not counted,
    // since PassScore never reads them. A mask with no such bits gives 0, which the starting
    // scores already equal, so the passes end at once.
    const int32_t failed = -std::popcount(kinds & kSpoilsAllKinds);
    const size_t taking = static_cast<size_t>(std::ranges::count(leftOut, 0));
    // With every ship left out there is nobody to finish: the passes end before they start.
    bool done = taking == 0;
    // A ship whose last score equals failed is counted finished and gets no pass; the others get
    // another pass. finished restarts each sweep, so the loop ends in the first sweep that finds
    // every taking ship finished.
    while (!done) {
        size_t finished = 0;
        for (size_t i = 0; i < ships.size() && !done; ++i) {
            if (leftOut[i]) continue;
            if (scores[i] == failed) {
                ++finished;
            } else {
                scores[i] = PassScore(pool, ships[i], kinds);
            }
            done = finished == taking;
        }
    }
    // The remainder is placed for every kind, not only the kinds asked for.
    Spoils_DistributeRemainder(pool, ship, kSpoilsAllKinds);
}

void Spoils_DistributeRemainder(SpoilsPool& pool, ShipObject* ship, uint32_t kinds) {
    if (!ship) return;
    const std::vector<ShipObject*> ships = FleetWalk(ship);
    // Goods, boats and persons are not placed here.
    if (KindChosen(kinds, kBitPesos) && pool.pesos != 0) SharePesos(pool, ships);
    if (KindChosen(kinds, kBitSailors)) PlaceUnits(pool.sailors, ships, gTuning.manWeight, true, Ship_AddSailors);
    // Gunners are placed with crew false, so rowing boats take them too.
    if (KindChosen(kinds, kBitGunners)) PlaceUnits(pool.gunners, ships, gTuning.manWeight, false, Ship_AddGunners);
    if (KindChosen(kinds, kBitTroops)) PlaceUnits(pool.troops, ships, gTuning.manWeight, true, Ship_AddTroops);
    if (KindChosen(kinds, kBitCannons)) PlaceUnits(pool.cannons, ships, gTuning.gunWeight, false, Ship_AddGuns);
    if (KindChosen(kinds, kBitMuskets)) PlaceUnits(pool.muskets, ships, gTuning.musketWeight, false, Ship_AddMuskets);
    if (KindChosen(kinds, kBitPistols)) PlaceUnits(pool.pistols, ships, gTuning.pistolWeight, false, Ship_AddPistols);
    if (KindChosen(kinds, kBitGrenades))
        PlaceUnits(pool.grenades, ships, gTuning.grenadeWeight, false, Ship_AddGrenades);
    if (KindChosen(kinds, kBitMunitions)) PlaceMunitions(pool, ships);
}
