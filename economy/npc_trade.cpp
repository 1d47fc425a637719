/*
 * Runs a computer fleet's business in the shared town records (gTowns): it sells into the
 * destination town the goods it consumes, buys what the town stocks, re-crews and re-arms ships,
 * picks the next trade town and turns incidents into standing. Cargo is edited through a ShipCargo
 * copy. Npc_CargoOf copies the hold, order, load and trade allowance out, the buy or sell steps
 * change that copy, and Npc_StoreCargo writes it back, so a change made between the two calls is
 * kept only once stored. Fleet-wide work walks the nextInFleet ring for as many ships as the
 * leader's memberCount. The Town_ functions at the end bound-check the town index for callers that
 * cannot see the town record.
 */
#include "economy/npc_trade.h"

#include <algorithm>
#include <cmath>

#include "economy/npc_fields.h"
#include "economy/npc_spawn.h"
#include "economy/ship_draws.h"
#include "economy/town_ships.h"
#include "engine/gfx/math.h"
#include "runtime/campaign_lists.h"
#include "runtime/object_update.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_type.h"
#include "ships/people_aboard.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_refit.h"
#include "ships/ship_stores.h"

namespace {
// Starting best distance in Npc_ChooseTradeTown; a town at this approximate distance or farther is
// never chosen.
constexpr int32_t kFarthest = 245760000;
// A relation in gNationRelations at or above this counts as friendly in Welcomes.
constexpr uint8_t kFriendlyRelation = 3;
// Days of a town's daily rate one sale may cover: a town of size 10 and a rate of 0.5 gives a
// demand of 10 × 0.5 × 30 = 150.
constexpr float kDaysOfDemand = 30.0f;
// Base attitude that an attack lowers to 4 in every town of a nation for which
// Camp_HasLetterOfMarque holds.
constexpr int8_t kMarqueAttitude = 5;

// An incident flag bit and the standing it caps the leader to and sets as the standing change.
struct Incident {
    uint32_t bit;
    int8_t standing;
};
// Walked in this order, so with Attacked and Warned both set the standing ends at most -2, while
// the change ends at -1, the last set bit's value.
constexpr std::array<Incident, 3> kIncidents = {
    {{kIncidentAttacked, -2}, {kIncidentBoarded, -3}, {kIncidentWarned, -1}}};

// Falls back to the ship itself when Fleet_LeaderOf yields null, so a ship without a fleet acts as
// its own leader.
ShipObject* LeaderOrSelf(ShipObject* ship) {
    ShipObject* leader = Fleet_LeaderOf(ship);
    return leader ? leader : ship;
}

// The given ship first, then along the ring, as many as its leader counts.
template <typename Visit>
void ForEachInFleet(ShipObject* ship, Visit visit) {
    // The max with 1 makes a leader that counts no members still visit the given ship. The loop
    // also stops early if the ring ends in null. n is passed on so RefitOne can size the port stay
    // by the fleet.
    const int32_t n = std::max(LeaderOrSelf(ship)->memberCount, 1);
    ShipObject* s = ship;
    for (int32_t i = 0; i < n && s; ++i, s = s->nextInFleet) visit(s, n);
}

// A pirate-held town gives kNationLocal, so a fleet at home there takes the local side rather than
// the pirate one.
uint8_t NationOfTown(uint8_t town) {
    const uint8_t nation = gTowns[town].nation;
    return nation == kNationPirate ? static_cast<uint8_t>(kNationLocal) : nation;
}

// Welcomes when either side is local, when the nations match, or when the relation is at least 3.
// The table is read only when both indices are below kNationCount, so any other value is welcomed
// only by equality.
bool Welcomes(uint8_t town, uint8_t side) {
    const uint8_t nation = gTowns[town].nation;
    return nation == kNationLocal || side == kNationLocal || nation == side ||
           (nation < kNationCount && side < kNationCount && gNationRelations[nation][side] >= kFriendlyRelation);
}

// Buys whole tons only, and only while the class allowance exceeds the tons of allowance left. Let
// m be half the remaining tons, rounded down. If the town holds fewer tons than m, it takes them
// one at a time until the cargo refuses. Otherwise it takes m in one go. With 40 tons left: a
// stock of 12.7 buys up to 12 tons singly, and a stock of 50 buys 20. Town stock is taken only
// after the cargo accepted the amount.
void BuyGood(ShipObject* ship, ShipCargo& cargo, uint8_t good, uint8_t town) {
    const float stock = gTowns[town].stock[good];
    // Written as a negated comparison, so a NaN stock also returns.
    if (!(stock >= 1.0f)) return;
    const double n = std::trunc(static_cast<double>(stock));
    const float remainingTons = cargo.tradeAllowance / kLoadPerTon;
    if (!(static_cast<float>(Npc_CargoAllowance(ship->npcRole, ship->shipClass)) > remainingTons)) return;
    const double m = std::trunc(static_cast<double>(remainingTons) * 0.5);
    if (n < m) {
        for (int32_t ton = 0; ton < static_cast<int32_t>(n); ++ton) {
            if (!Econ_AddShipCargo(good, 1.0f, cargo)) break;
            Town_TakeStock(good, 1.0f, town);
        }
    } else if (Econ_AddShipCargo(good, static_cast<float>(m), cargo)) {
        Town_TakeStock(good, static_cast<float>(m), town);
    }
}

// Goods are bought in the order Town_SortGoodsByStock leaves. The same cargo copy is threaded
// through all of them, so each later good sees what the earlier ones took.
void BuyInto(ShipObject* ship, uint8_t town) {
    Town_SortGoodsByStock(town, gTowns[town].goodsOrder);
    // A copy: the home town's own order stays sorted by its own stocks.
    const auto order = gTowns[town].goodsOrder;
    ShipCargo cargo = Npc_CargoOf(ship);
    for (uint8_t good : order) BuyGood(ship, cargo, good, town);
    // The hold is re-sorted before the write-back so the stored order matches the new contents;
    // Npc_ChooseTradeTown reads the first entry of that order.
    Econ_SortShipCargo(cargo);
    Npc_StoreCargo(ship, cargo);
}

// Sells only when the factor-adjusted product is negative, which with a positive size and rate
// means a factor below 1. It also needs the town stock under the 30-day demand. The sale is the
// smaller of hold and demand. For demand 30: a hold of 50 sells 30 and keeps 20, a hold of 10
// sells all. Jewels change hold and stock but give back no allowance or load.
void SellGood(ShipCargo& cargo, uint8_t good, TownRecord& town) {
    const float size = town.size;
    const float rate = gGoodDailyRate[good];
    if (!(size * (town.factor[good] - 1.0f) * rate * kDaysOfDemand < 0.0f)) return;
    const float demand = size * rate * kDaysOfDemand;
    if (town.stock[good] >= demand) return;
    const float sold = cargo.hold[good] >= demand ? demand : cargo.hold[good];
    town.stock[good] += sold;
    cargo.hold[good] = cargo.hold[good] >= demand ? cargo.hold[good] - demand : 0.0f;
    if (good == kGoodJewels) return;
    cargo.tradeAllowance += sold * kLoadPerTon;
    // The load drops by the truncated weight of what was sold, while the allowance rises by the
    // untruncated amount.
    cargo.load -= static_cast<int32_t>(sold * kLoadPerTon);
}

// Everything is stripped first so each Npc_FitAmount measures against the emptied hold. Items are
// then fitted in a fixed order, and each later one gets only the room the earlier ones left: guns,
// munitions and stores, sailors, gunners, marines, muskets.
void Rearm(ShipObject* ship) {
    const ShipDrawKey key{ship->npcRole, ship->shipClass};
    const TuningBlock& t = gTuning;
    Ship_RemoveGuns(ship, ship->guns);
    Ship_RemoveSailors(ship, ship->sailors);
    Ship_RemoveGunners(ship, ship->gunners);
    Ship_RemoveTroops(ship, ship->troops);
    Ship_RemoveMuskets(ship, ship->muskets);
    Ship_RemoveMunitions(ship, ship->munitions);
    // Guns go in before Npc_FillStores so munitions are sized to the guns actually fitted.
    Ship_AddGuns(ship, Npc_FitAmount(ship, Npc_PickCannonCount(key.role, key.shipClass), t.gunWeight));
    ship->munitions = 0;
    Npc_FillStores(ship);
    Ship_AddSailors(ship, Npc_FitAmount(ship, Npc_PickSailorCount(&key), t.manWeight));
    // Gunners per gun are multiplied by the guns that fitted, for example 20 guns × 3 asks for 60.
    // The product is taken in int64.
    const int64_t gunners = static_cast<int64_t>(ship->guns) * Npc_PickGunnersPerGun(key.role, key.shipClass);
    Ship_AddGunners(ship, Npc_FitAmount(ship, gunners, t.manWeight));
    Ship_AddTroops(ship, Npc_FitAmount(ship, Npc_PickMarineCount(&key), t.manWeight));
    // One musket is asked for each marine who actually fitted.
    Ship_AddMuskets(ship, Npc_FitAmount(ship, ship->troops, t.musketWeight));
    // Pistols and grenades go ashore with their weight.
    Ship_RemovePistols(ship, ship->pistols);
    Ship_RemoveGrenades(ship, ship->grenades);
}

// Hands the adder the fitted amount; the adder's return value is dropped.
void AddFitted(ShipObject* ship, int32_t (*add)(ShipObject*, int32_t), int64_t wanted, int64_t weight) {
    add(ship, Npc_FitAmount(ship, wanted, weight));
}

// Sells into the destination first, then draws the port stay from the fleet size. The attitude
// level comes from the home town, or is 0 when the home index is out of range, and it sets both
// attitude and standing total. Officers are drawn only for a ship with no people aboard, so a
// repeated refit does not add more.
void RefitOne(ShipObject* ship, int32_t ships) {
    Npc_SellCargo(ship);
    ship->stayInPort = Npc_DrawPortStay(ships);
    Rearm(ship);
    const int8_t level = ship->homeTown < kTownCount ? Town_GetAttitudeLevel(ship->homeTown) : 0;
    Npc_SetAttitude(ship, level);
    Npc_SetStandingTotal(ship, level);
    Ship_ResetGunDecks(ship);
    Ship_ResetMasts(ship);
    Ship_UpdateNearFar(ship);
    Obj_UpdateBucket(Ship_Object(ship));
    if (ship->people) return;
    const ShipDrawKey key{ship->npcRole, ship->shipClass};
    const int32_t officers = Npc_PickOfficerCount(&key);
    for (int32_t i = 0; i < officers; ++i) Npc_AddOfficer(ship);
}

// Only towns of that nation sitting exactly at 5 move, each to 4; no other base value changes.
void MarqueLowersAttitudes(uint8_t nation) {
    if (!Camp_HasLetterOfMarque(nation)) return;
    for (TownRecord& town : gTowns) {
        if (town.nation == nation && town.attitudeBase == kMarqueAttitude) town.attitudeBase = kMarqueAttitude - 1;
    }
}

// The leader's standing total becomes total plus change, clamped to 0..127: 1 + (-3) gives 0. A
// guard keeps its standing change and any flags outside kIncidentBits. Every other fleet clears
// all flags and the change.
void ApplyIncidents(ShipObject* leader) {
    const uint32_t flags = Npc_IncidentFlags(leader);
    if (flags == 0) return;
    if (flags & kIncidentAttacked) MarqueLowersAttitudes(leader->header.side);
    for (const Incident& incident : kIncidents) {
        if (!(flags & incident.bit)) continue;
        Npc_SetStanding(leader, std::min(Npc_Standing(leader), incident.standing));
        Npc_SetStandingChange(leader, incident.standing);
    }
    const int32_t total = Npc_StandingTotal(leader) + Npc_StandingChange(leader);
    Npc_SetStandingTotal(leader, static_cast<int8_t>(std::clamp(total, 0, 127)));
    if (leader->fleetType == FLEET_GUARD) {
        Npc_SetIncidentFlags(leader, flags & ~kIncidentBits);
        return;
    }
    Npc_SetIncidentFlags(leader, 0);
    Npc_SetStandingChange(leader, 0);
}
}  // namespace

// Snapshot of the ship's trade state; the allowance is read through Npc_TradeAllowance rather than
// a ship field.
ShipCargo Npc_CargoOf(const ShipObject* ship) {
    ShipCargo cargo{};
    cargo.shipClass = ship->shipClass;
    cargo.hold = ship->cargo;
    cargo.order = ship->tradeData;
    cargo.load = ship->load;
    cargo.tradeAllowance = Npc_TradeAllowance(ship);
    return cargo;
}

void Npc_StoreCargo(ShipObject* ship, const ShipCargo& cargo) {
    ship->cargo = cargo.hold;
    ship->tradeData = cargo.order;
    ship->load = cargo.load;
    Npc_SetTradeAllowance(ship, cargo.tradeAllowance);
}

// Refits start at the given ship, not its leader, and follow the ring from there.
void Npc_RefitInPort(ShipObject* ship) {
    if (!ship) return;
    ForEachInFleet(ship, [](ShipObject* s, int32_t n) { RefitOne(s, n); });
}

// Only undestroyed guard ships without OF_NEAR are refitted. Unlike Rearm, the old munitions stay
// aboard while guns and crew are fitted and take their share of the hold. Only then are they
// removed and refilled by Npc_FillStores. Pistols and grenades are left as they are.
void Npc_RefitGuardShip(WorldObject* object) {
    if (!object || object->type != OBJ_SHIP || (object->flags & (OF_DESTROYED | OF_NEAR))) return;
    ShipObject* ship = Ship_From(object);
    if (ship->fleetType != FLEET_GUARD) return;
    const ShipDrawKey key{ship->npcRole, ship->shipClass};
    const TuningBlock& t = gTuning;
    Ship_ResetMasts(ship);
    Ship_ResetGunDecks(ship);
    Ship_RemoveGuns(ship, ship->guns);
    Ship_RemoveSailors(ship, ship->sailors);
    Ship_RemoveGunners(ship, ship->gunners);
    Ship_RemoveTroops(ship, ship->troops);
    // Muskets and munitions go ashore with their weight, or the guards' loads would creep up.
    Ship_RemoveMuskets(ship, ship->muskets);
    AddFitted(ship, Ship_AddGuns, Npc_PickCannonCount(key.role, key.shipClass), t.gunWeight);
    AddFitted(ship, Ship_AddSailors, Npc_PickSailorCount(&key), t.manWeight);
    AddFitted(ship, Ship_AddGunners, static_cast<int64_t>(ship->guns) * Npc_PickGunnersPerGun(key.role, key.shipClass),
              t.manWeight);
    AddFitted(ship, Ship_AddTroops, Npc_PickMarineCount(&key), t.manWeight);
    AddFitted(ship, Ship_AddMuskets, ship->troops, t.musketWeight);
    Ship_RemoveMunitions(ship, ship->munitions);
    Npc_FillStores(ship);
}

// Player ships are skipped. A guard's countdown stops at 0. A fleet leader in port with stay left
// counts it down. Otherwise a non-guard at sea adds a fouling day, so a guard never fouls. Guards
// then resync standing; Town_SyncFleetStanding acts only for leaders.
void Npc_ShipDay(WorldObject* object) {
    if (!object || object->type != OBJ_SHIP || object->side == kSidePlayer) return;
    ShipObject* ship = Ship_From(object);
    const bool guard = ship->fleetType == FLEET_GUARD;
    const bool inPort = object->flags & OF_IN_PORT;
    if (guard && ship->countdown != 0) --ship->countdown;
    if ((object->flags & OF_FLEET_LEADER) && inPort && ship->stayInPort > 0) {
        --ship->stayInPort;
    } else if (!guard && !inPort) {
        ++ship->foulingDays;
    }
    if (guard) Town_SyncFleetStanding(ship);
}

// Gives -1 for a null object too.
int32_t Npc_ShipHomeTown(WorldObject* object) {
    return object && object->type == OBJ_SHIP ? Ship_From(object)->homeTown : -1;
}

// Buys for the whole fleet from its leader, whichever member was passed.
void Npc_BuyAtTown(ShipObject* ship, uint8_t town) {
    if (!ship || town >= kTownCount) return;
    ForEachInFleet(LeaderOrSelf(ship), [town](ShipObject* s, int32_t) { BuyInto(s, town); });
}

// Each ship changes side to the home town's nation, local for a pirate town, before buying there.
void Npc_BuyAtHomeTown(ShipObject* ship) {
    if (!ship) return;
    ShipObject* leader = LeaderOrSelf(ship);
    const uint8_t home = leader->homeTown;
    if (home >= kTownCount) return;
    ForEachInFleet(leader, [home](ShipObject* s, int32_t) {
        Ship_ChangeSide(s, NationOfTown(home));
        BuyInto(s, home);
    });
}

// Only goods with a non-zero hold are offered. The town's goods are re-sorted afterwards because
// its stocks changed.
void Npc_SellCargo(ShipObject* ship) {
    const uint8_t town = ship->destinationTown;
    if (town >= kTownCount) return;
    ShipCargo cargo = Npc_CargoOf(ship);
    for (uint8_t good = 0; good < kGoodCount; ++good) {
        if (cargo.hold[good] != 0.0f) SellGood(cargo, good, gTowns[town]);
    }
    Town_SortGoodsByStock(town, gTowns[town].goodsOrder);
    Econ_SortShipCargo(cargo);
    Npc_StoreCargo(ship, cargo);
}

// Sorts and stores the cargo first so the first entry of the order is the main good. Towns are
// skipped when sizeless, when they are the home, last or current destination, when they do not
// welcome the ship's side, or when they do not lack that good. The nearest by approximate distance
// wins, and the strict comparison keeps the lower index on a tie.
uint8_t Npc_ChooseTradeTown(ShipObject* ship) {
    ShipCargo cargo = Npc_CargoOf(ship);
    Econ_SortShipCargo(cargo);
    Npc_StoreCargo(ship, cargo);
    const uint8_t good = cargo.order[0];
    uint8_t best = kNoTradeTown;
    int32_t bestDistance = kFarthest;
    for (uint8_t t = 0; t < kTownCount; ++t) {
        if (gTowns[t].size == 0 || t == ship->homeTown || t == ship->lastTown || t == ship->destinationTown) continue;
        if (!Welcomes(t, ship->header.side) || !Town_LacksGood(t, good)) continue;
        const int32_t d = Math_ApproxDistance(ship->header.x, ship->header.y, gTowns[t].x, gTowns[t].y);
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

// Acts only for a fleet leader whose last town belongs to its own side. After incidents are
// applied, the leader's standing and the town's attitudeAdjust both take the lower of the two. A
// standing of -3 against an adjust of -1 leaves both at -3, so the town keeps the worst fleet it
// has seen.
void Town_SyncFleetStanding(ShipObject* leader) {
    if (!leader || !(leader->header.flags & OF_FLEET_LEADER)) return;
    const uint8_t town = leader->lastTown;
    if (town >= kTownCount || leader->header.side != gTowns[town].nation) return;
    ApplyIncidents(leader);
    const int8_t lower = std::min(Npc_Standing(leader), gTowns[town].attitudeAdjust);
    Npc_SetStanding(leader, lower);
    gTowns[town].attitudeAdjust = lower;
}

// Each accessor checks the index and gives 0, false, kNationLocal, no count or level 0 for a town
// out of range.
int32_t Town_DockNode(uint8_t town) { return town < kTownCount ? gTowns[town].dockNode : 0; }
bool Town_HasSize(uint8_t town) { return town < kTownCount && gTowns[town].size != 0; }
uint8_t Town_Nation(uint8_t town) {
    return town < kTownCount ? gTowns[town].nation : static_cast<uint8_t>(kNationLocal);
}
void Town_CountArrival(uint8_t town) {
    if (town < kTownCount) ++gTowns[town].arrivals;
}
int8_t Town_AttitudeLevelOf(uint8_t town) { return town < kTownCount ? Town_GetAttitudeLevel(town) : 0; }
