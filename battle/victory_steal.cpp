// What the victory screen does to one listed ship: steal it into the player's fleet, kill its
// crew after pressing the marked men, or sink it after taking the marked loot.
#include <algorithm>
#include <cstdint>

#include "battle/victory_ships.h"
#include "battle/victory_state.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/ai_codes.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_totals.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

namespace {
namespace prize_actions {
constexpr float kRichCargo = 500.0f;
constexpr float kPoorCargo = 50.0f;
constexpr float kMunitionsPerTon = 2048.0f;
constexpr size_t kTakenRates = 3;  // killed-men rates first, then the taken-men rates

// Which of the three kinds of victim the ship's fleet was, as its AI flags tell.
size_t VictimKind(ShipObject* ship) {
    const ShipObject* leader = Fleet_LeaderOf(ship);
    const uint32_t flags = (leader ? leader : ship)->aiFlags;
    if (flags & AIF_STRUCK_AT_FLAG) return 0;
    return (flags & AIF_PIRATE_FLAG_ALARM) ? 1 : 2;
}

uint8_t KilledRate(ShipObject* ship) { return gTuning.pillageInfamy[VictimKind(ship)]; }
uint8_t TakenRate(ShipObject* ship) { return gTuning.pillageInfamy[kTakenRates + VictimKind(ship)]; }

// A rate times a count of men, truncated to an unsigned number.
uint32_t RateTimes(uint8_t rate, float men) { return static_cast<uint32_t>(std::max(0.0f, rate * men)); }

void AddInfamy(uint32_t amount) { gCampaign.infamy += amount; }

int32_t& MenOf(ShipObject* ship, int32_t kind) {
    if (kind == LOOT_TROOPS) return ship->troops;
    return kind == LOOT_GUNNERS ? ship->gunners : ship->sailors;
}

uint32_t& PoolMenOf(SpoilsPool& pool, int32_t kind) {
    if (kind == LOOT_TROOPS) return pool.troops;
    return kind == LOOT_GUNNERS ? pool.gunners : pool.sailors;
}

void RemoveMen(ShipObject* ship, int32_t kind, int32_t n) {
    if (n <= 0) return;
    if (kind == LOOT_TROOPS) {
        Ship_RemoveTroops(ship, n);
    } else if (kind == LOOT_GUNNERS) {
        Ship_RemoveGunners(ship, n);
    } else {
        Ship_RemoveSailors(ship, n);
    }
}

bool IsMenRow(int32_t kind) { return kind == LOOT_SAILORS || kind == LOOT_TROOPS || kind == LOOT_GUNNERS; }

// The people aboard the ship, each taken before it is acted on.
template <typename Fn>
void ForEachPerson(ShipObject* ship, Fn fn) {
    int32_t guard = 0;
    for (WorldObject* p = ship->header.firstCarried; p && guard <= ship->header.carriedCount; ++guard) {
        CarriableObject* links = Obj_CarriableLinks(p);
        WorldObject* next = links ? links->nextInCarrier : nullptr;
        if (p->type == OBJ_LAND_UNIT) fn(p, Land_AsUnit(p));
        p = next;
    }
}

// The enemy's officers do not come with the ship: they are put off it and are gone.
void DestroyEnemyOfficers(ShipObject* ship) {
    ForEachPerson(ship, [](WorldObject* object, const LandUnit* person) {
        if (person->kind != kKindSoldierOfficer) return;
        Ship_RemovePerson(object);
        Obj_Destroy(object);
    });
}

float CargoValue(const ShipObject* ship) {
    float value = 0.0f;
    for (size_t good = 0; good < kGoodCount; ++good) value += ship->cargo[good] * gGoodBaseValue[good];
    return value;
}

void CargoClip(const ShipObject* ship) {
    const float value = CargoValue(ship);
    if (value > kRichCargo) Advisor_RequestClip("gfx/ad/cm/mcar.smk", false, true, nullptr, 0);
    if (value < kPoorCargo) Advisor_RequestClip("gfx/ad/cm/mnothing.smk", false, true, nullptr, 0);
}

// The sailors a stolen ship lacks come from the fleet, one from each ship with sailors to spare
// a pass, until they are found or a pass finds none.
void TakeSailorsFromFleet(int32_t wanted) {
    ShipObject* leader = Fleet_LeaderOf(Ship_From(gPlayerFlagship));
    if (!leader) return;
    while (wanted > 0) {
        bool gave = false;
        ShipObject* member = leader;
        for (int32_t i = 0; i < leader->memberCount && member && wanted > 0; ++i, member = member->nextInFleet) {
            if (member->sailors <= Pillage_ClassMinimum(member)) continue;
            Ship_RemoveSailors(member, 1);
            --wanted;
            gave = true;
        }
        if (!gave) return;
    }
}

// One free officer of the fleet takes command of the prize.
void CommandPrize(ShipObject* ship) {
    if (WorldObject* officer = Fleet_FindFreeOfficer(Ship_From(gPlayerFlagship))) Ship_AddPerson(ship, officer);
    ship->header.flags |= OF_NEW_PRIZE;
    Ship_ChooseCaptain(ship);
}

// The ship's column leaves the table's totals; what was aboard it joins the fleet's count.
void SettleStolenColumn(int32_t index) {
    const auto at = static_cast<size_t>(index);
    for (int32_t r = 0; r < gVictory.rowCount; ++r) {
        LootRow& row = gVictory.rows[static_cast<size_t>(r)];
        const float aboard = row.amount[at] + row.taken[at];
        if (row.taken[at] != 0.0f) row.totalTaken -= row.taken[at];
        row.total -= aboard;
        row.inFleet += aboard;
    }
}

void TakeMarkedLoot(SpoilsPool& pool, const LootRow& row, float t) {
    if (row.kind >= 0 && row.kind <= LOOT_LAST_GOOD) {
        pool.goods[static_cast<size_t>(row.kind)] += t;
        return;
    }
    const auto n = static_cast<uint32_t>(std::max(0.0f, t));
    switch (row.kind) {
        case LOOT_PESOS: pool.pesos += n; break;
        case LOOT_CANNONS: pool.cannons += n; break;
        case LOOT_MUSKETS: pool.muskets += n; break;
        case LOOT_PISTOLS: pool.pistols += n; break;
        case LOOT_GRENADES: pool.grenades += n; break;
        case LOOT_MUNITIONS: pool.munitions += static_cast<float>(static_cast<int32_t>(t * kMunitionsPerTon)); break;
        default: break;
    }
}

void AfterShipLeft() {
    if (gVictory.captureCount == 0) Pillage_OpenMessage(VW_NO_MORE_SHIPS_MESSAGE);
}
}  // namespace prize_actions
}  // namespace

int32_t Pillage_ClassMinimum(const ShipObject* ship) { return gTuning.crewTable[Ship_ClassRow(ship)][1]; }

void Pillage_StealCapturedShip(int32_t index) {
    ShipObject* ship = Pillage_CapturedShip(index);
    if (!ship) return;
    prize_actions::CargoClip(ship);
    const int64_t crew = int64_t{ship->sailors} + ship->gunners + ship->troops;
    const uint32_t men = static_cast<uint32_t>(std::max<int64_t>(crew, 0));
    prize_actions::AddInfamy(men * prize_actions::TakenRate(ship) / 4);
    Camp_AdjustMorale(static_cast<int32_t>(men), true);
    const int32_t shortfall = Pillage_ClassMinimum(ship) - ship->sailors;
    if (shortfall > 0) {
        Ship_AddSailors(ship, shortfall);
        prize_actions::TakeSailorsFromFleet(shortfall);
    }
    prize_actions::SettleStolenColumn(index);
    Pillage_RemoveCaptured(index);
    prize_actions::DestroyEnemyOfficers(ship);
    if (gPlayerFlagship) Fleet_Join(ship, Ship_From(gPlayerFlagship));
    prize_actions::CommandPrize(ship);
    prize_actions::AfterShipLeft();
}

void Pillage_KillCapturedCrew(SpoilsPool& pool, int32_t index) {
    ShipObject* ship = Pillage_CapturedShip(index);
    if (!ship) return;
    const auto at = static_cast<size_t>(index);
    for (int32_t r = 0; r < gVictory.rowCount; ++r) {
        LootRow& row = gVictory.rows[static_cast<size_t>(r)];
        if (!prize_actions::IsMenRow(row.kind)) continue;
        const float a = row.amount[at];
        const float t = row.taken[at];
        const auto n = static_cast<int32_t>(std::max(0.0f, t));
        prize_actions::RemoveMen(ship, row.kind, n);
        prize_actions::PoolMenOf(pool, row.kind) += static_cast<uint32_t>(n);
        prize_actions::AddInfamy(prize_actions::RateTimes(prize_actions::KilledRate(ship), a) / 4 +
                                 prize_actions::RateTimes(prize_actions::TakenRate(ship), t) / 4);
        Camp_AdjustMorale(n, true);
        // The unmarked men die with the rest of the crew below, so the column empties either way.
        if (t != 0.0f) row.totalTaken -= t;
        row.total -= a + t;
        row.inFleet += t;
        row.amount[at] = row.taken[at] = 0.0f;
    }
    for (int32_t kind : {LOOT_SAILORS, LOOT_TROOPS, LOOT_GUNNERS})
        prize_actions::RemoveMen(ship, kind, prize_actions::MenOf(ship, kind));
    prize_actions::DestroyEnemyOfficers(ship);
}

void Pillage_SinkCapturedShip(SpoilsPool& pool, int32_t index) {
    ShipObject* ship = Pillage_CapturedShip(index);
    if (!ship) return;
    Pillage_KillCapturedCrew(pool, index);
    const auto at = static_cast<size_t>(index);
    for (int32_t r = 0; r < gVictory.rowCount; ++r) {
        LootRow& row = gVictory.rows[static_cast<size_t>(r)];
        const float t = row.taken[at];
        prize_actions::TakeMarkedLoot(pool, row, t);
        if (t != 0.0f) row.totalTaken -= t;
        row.total -= row.amount[at] + t;
        row.inFleet += t;
    }
    Pillage_RemoveCaptured(index);
    Obj_Destroy(Ship_Object(ship));
    prize_actions::AfterShipLeft();
}
