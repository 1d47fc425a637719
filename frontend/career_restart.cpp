/*
 * Rebuilds the player's fleet when a career or a voyage ends. Restart picks a table row by fame
 * and sums the old fleet's sailors, gunners and troops, then works out the share kept, all before
 * the old fleet is destroyed. It then creates one ship of the row's class and fits it out with a
 * boat if it has none, officers, stores, guns and the kept crew. Last it puts the ship in port and
 * trims cargo to the hold. The two public restarts differ only in share, divisor, whether gold is
 * cleared and whether gunners and troops keep at least one man.
 */
#include "frontend/career_restart.h"

#include <algorithm>

#include "economy/player_fleet.h"
#include "runtime/campaign.h"
#include "runtime/plunder_share.h"
#include "runtime/tuning.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_totals.h"
#include "ships/people_aboard.h"
#include "ships/ship_boats.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

// Fields run shipClass, guns, munitions, rations. Fame 7,500 picks row 7, {4, 6, 3000, 5}: class
// 4, 6 guns, 6000 munitions once doubled and 5 tons of rations.
const std::array<CareerRestartRow, kCareerRestartRows> kCareerRestartTable = {{
    {5, 2, 1000, 3}, {5, 2, 1000, 4}, {5, 4, 2000, 5},  {5, 4, 2000, 6},  {5, 6, 3000, 7},
    {4, 4, 2000, 3}, {4, 5, 2000, 4}, {4, 6, 3000, 5},  {4, 7, 4000, 6},  {4, 8, 4000, 7},
    {3, 6, 3000, 3}, {3, 8, 4000, 4}, {3, 10, 5000, 5}, {3, 12, 6000, 6}, {3, 12, 6000, 7},
    {1, 6, 3000, 3}, {1, 8, 4000, 4}, {1, 10, 5000, 5}, {1, 12, 6000, 6}, {1, 12, 6000, 7},
    {0, 6, 3000, 3}, {0, 8, 4000, 4}, {0, 10, 5000, 5}, {0, 12, 6000, 6}, {0, 12, 6000, 7},
}};

namespace {
// A career share is counted out of 20, from the campaign's standing.
constexpr uint32_t kCareerShareDivisor = 20;
// A voyage share is a percent.
constexpr uint32_t kVoyageShareDivisor = 100;
constexpr int32_t kStartPesos = 500;
// Hull condition given to the boat added when a new ship comes without one.
constexpr uint8_t kNewHull = 255;
// Cargo slots filled by LoadStores; every other slot is zeroed.
constexpr uint32_t kRestartRations = 0;
constexpr uint32_t kRestartRum = 1;
constexpr uint32_t kRestartFruit = 2;
constexpr uint32_t kRestartCattle = 3;
// The class's minimum crew: its second crew threshold, below which the ship is short-handed.
constexpr size_t kMinimumCrewColumn = 1;

// Negative totals count as zero, and the product is taken in 64 bits so total times share cannot
// overflow before the division. For example, 37 sailors at share 13 of 20 gives 481 / 20 = 24.
int32_t Kept(int32_t total, uint32_t share, uint32_t divisor) {
    return static_cast<int32_t>(static_cast<uint64_t>(static_cast<uint32_t>(std::max(total, 0))) * share / divisor);
}

// The whole cargo array is cleared first, so nothing carried over from Ship_Create's defaults
// survives. provisionWord follows the doubled munitions, so it must be set after them.
void LoadStores(ShipObject* ship, const CareerRestartRow& row) {
    ship->pesos = kStartPesos;
    ship->cargo.fill(0.0f);
    ship->cargo[kRestartRations] = static_cast<float>(row.rations);
    ship->cargo[kRestartRum] = 1.5f;
    ship->cargo[kRestartFruit] = 1.0f;
    ship->cargo[kRestartCattle] = 1.0f;
    ship->munitions = 2 * row.munitions;
    ship->provisionWord = ship->munitions / kLoadPerTon;
}

// The goods are loaded in order while they fit; a good that does not is cut by whole tons.
void FitCargo(ShipObject* ship) {
    // Classes outside the sailing classes have no hold capacity entry; their load is left
    // unchanged.
    if (ship->shipClass >= kSailingClassCount) return;
    const TuningBlock& t = gTuning;
    // The starting load counts everything except cargo: munitions, arms by their tuning weights,
    // crew plus other people aboard, and boats. It is summed in 64 bits.
    int64_t load =
        ship->munitions + static_cast<int64_t>(ship->guns) * t.gunWeight +
        static_cast<int64_t>(ship->muskets) * t.musketWeight + static_cast<int64_t>(ship->pistols) * t.pistolWeight +
        static_cast<int64_t>(ship->grenades) * t.grenadeWeight +
        static_cast<int64_t>(ship->sailors + ship->gunners + ship->troops + Ship_CountPeople(ship)) * t.manWeight +
        static_cast<int64_t>(ship->boatCount) * t.boatWeight;
    const int64_t capacity = static_cast<int64_t>(t.holdCapacity[ship->shipClass]) * kLoadPerTon;
    for (uint32_t good = 0; good < kGoodCount; ++good) {
        // Jewels are neither cut nor counted toward the load.
        if (good == kGoodJewels) continue;
        float& amount = ship->cargo[good];
        // For example, 2.5 tons with room for 1.2 goes to 1.5, then 0.5, which fits. A remainder
        // under one ton that still does not fit becomes 0.
        while (amount > 0.0f && load + static_cast<int64_t>(amount * kLoadPerTon) > capacity) {
            amount = amount >= 1.0f ? amount - 1.0f : 0.0f;
        }
        load += static_cast<int64_t>(amount * kLoadPerTon);
    }
    // Clamped so an oversized total cannot wrap the 32-bit field.
    ship->load = static_cast<int32_t>(std::min<int64_t>(load, INT32_MAX));
}

// Walks from the fleet leader along nextInFleet, memberCount times but at least once, stopping
// early at a null link.
void FitFleetCargo(ShipObject* flagship) {
    ShipObject* leader = Fleet_LeaderOf(flagship);
    ShipObject* member = leader;
    for (int32_t i = 0; leader && member && i < std::max(leader->memberCount, 1); ++i) {
        FitCargo(member);
        member = member->nextInFleet;
    }
}

bool Restart(uint32_t share, uint32_t divisor, bool careerEnded) {
    const CareerRestartRow& row = Career_RestartRow(gCampaign.fame);
    // With no old flagship all totals are zero, so only the minimums below apply.
    ShipObject* old = gPlayerFlagship ? Ship_From(gPlayerFlagship) : nullptr;
    const KeptCrew totals{old ? Fleet_SumSailors(old) : 0, old ? Fleet_SumGunners(old) : 0,
                          old ? Fleet_SumTroops(old) : 0};
    // Sailors never drop below the new class's minimum crew. After a voyage, gunners and troops
    // may drop to zero.
    const KeptCrew kept =
        Career_KeptCrew(totals, share, divisor, gTuning.crewTable[row.shipClass][kMinimumCrewColumn], careerEnded);
    // Must come after the totals above, which read the old fleet.
    Player_DestroyFleet();
    ShipObject* ship = Ship_Create(row.shipClass, kSidePlayer);
    // The global is cleared on failure too, so callers see no fleet rather than a destroyed one.
    gPlayerFlagship = ship ? Ship_Object(ship) : nullptr;
    if (!ship) return false;
    if (ship->boatCount == 0) {
        if (BoatRecord* boat = Ship_AddBoat(ship)) boat->hullCondition = kNewHull;
    }
    Player_AddStartOfficers(ship);
    // Gold is cleared only at a career's end; after a voyage it is kept.
    if (careerEnded) Camp_ClearGold();
    LoadStores(ship, row);
    Ship_AddGuns(ship, row.guns);
    Ship_AddSailors(ship, kept.sailors);
    Ship_AddGunners(ship, kept.gunners);
    Ship_AddTroops(ship, kept.troops);
    gCampaign.morale = 100;
    gCampaign.standingAdjustment = 0;
    const uint8_t town = Career_RestartTown();
    gCampaign.currentTown = town;
    Player_PutInPort(ship, town);
    Spoils_Reset(gDockPool, 0);
    Camp_UpdateLevel();
    Camp_CacheTotalGold();
    // Runs last because guns, crew and the boat all add weight that counts against the hold.
    FitFleetCargo(ship);
    return true;
}
}  // namespace

const CareerRestartRow& Career_RestartRow(uint32_t fame) {
    // Fame 30,000 gives index 30, clamped to the last row, 24.
    return kCareerRestartTable[std::min<uint32_t>(fame / 1000, kCareerRestartRows - 1)];
}

KeptCrew Career_KeptCrew(const KeptCrew& totals, uint32_t share, uint32_t divisor, int32_t minimumSailors,
                         bool atLeastOne) {
    // The at-least-one floor covers only gunners and troops; sailors use minimumSailors either
    // way.
    const int32_t least = atLeastOne ? 1 : 0;
    return {std::max(Kept(totals.sailors, share, divisor), minimumSailors),
            std::max(Kept(totals.gunners, share, divisor), least),
            std::max(Kept(totals.troops, share, divisor), least)};
}

uint32_t Career_VoyageSharePercent(uint32_t plunderShare) {
    // For example, plunder share 250 gives 5 × (2 + 5) = 35 percent. Shares of 1,500 and up reach
    // 100 or more and are clamped to 100.
    const int64_t percent = 5 * (static_cast<int64_t>(plunderShare) / 100 + 5);
    return static_cast<uint32_t>(std::clamp<int64_t>(percent, 0, 100));
}

bool Career_RestartCareer() {
    // Standing is clamped to 0..20, so the share never exceeds the divisor.
    const uint32_t share = static_cast<uint32_t>(std::clamp<int32_t>(gCampaign.standing, 0, kCareerShareDivisor));
    return Restart(share, kCareerShareDivisor, true);
}

bool Career_RestartAfterVoyage() {
    return Restart(Career_VoyageSharePercent(gPlunderShare), kVoyageShareDivisor, false);
}
