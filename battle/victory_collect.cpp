// The beaten ships counted at set-up (wreckage, the CaptureList, the fleet's captives), the loot
// table built from the listed ships, and what the exit takes out of them.
#include "battle/victory_collect.h"

#include <algorithm>
#include <cstring>

#include "battle/pillage_screen.h"
#include "battle/salvage_window.h"
#include "battle/victory_loot.h"
#include "battle/victory_state.h"
#include "engine/gfx/math.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/ai_codes.h"
#include "ships/ai_groups.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

namespace {
// A sinkingCountdown read unsigned below 700 counts as going down; a negative countdown reads as
// huge and does not.
constexpr uint32_t kGoingDown = 700;
// Indices into gTuning.pillageInfamy: 3 under the pirate flag, 5 otherwise.
constexpr size_t kTakenMenYieldedRate = 3;
constexpr size_t kTakenMenUnseenRate = 5;
// Icon frames for troops and sailors; every other kind uses its own number as its frame.
constexpr uint16_t kTroopsIcon = 15;
constexpr uint16_t kSailorsIcon = 16;

uint32_t NonNegative(int32_t value) { return static_cast<uint32_t>(std::max(0, value)); }

// Takes the sinking ship's pesos, jewels and half of each crew, rounded down (7 sailors give 3),
// then destroys the object, so the pointer must not be used afterward.
void AddWreck(ShipObject* ship) {
    ++gVictory.sunkCount;
    gVictory.wreckPesos += NonNegative(ship->pesos);
    gVictory.wreckJewels += ship->cargo[kGoodJewels];
    gVictory.wreckSailors += NonNegative(ship->sailors) / 2;
    gVictory.wreckTroops += NonNegative(ship->troops) / 2;
    gVictory.wreckGunners += NonNegative(ship->gunners) / 2;
    Obj_Destroy(Ship_Object(ship));
}

void TakeStruck(ShipObject* ship) {
    // The treasure goes to the wreck pool and is zeroed on the ship, so it cannot be taken again
    // through the loot table.
    gVictory.wreckPesos += NonNegative(ship->pesos);
    gVictory.wreckJewels += ship->cargo[kGoodJewels];
    ship->pesos = 0;
    ship->cargo[kGoodJewels] = 0;
    // Past kCaptureMax the treasure is still taken, but the ship is not listed.
    if (gVictory.captureCount >= kCaptureMax) return;
    gVictory.captured[static_cast<size_t>(gVictory.captureCount++)] = Obj_MakeRef(Ship_Object(ship));
}

// The player ship's captives join the wreck men offered in the cash pop-up and are cleared aboard.
void TakeCaptives(ShipObject* ship) {
    gVictory.wreckSailors += NonNegative(ship->captiveSailors);
    gVictory.wreckTroops += NonNegative(ship->captiveTroops);
    gVictory.wreckGunners += NonNegative(ship->captiveGunners);
    ship->captiveSailors = ship->captiveTroops = ship->captiveGunners = 0;
}

bool InReach(ShipObject* flagship, const ShipObject* ship) {
    const ShipObject* nearest = Fleet_PickNearestMember(flagship, ship->header.x, ship->header.y, nullptr);
    // Within reach only when some fleet ship lies closer than kVictoryReach; with no nearest
    // member, false.
    return nearest &&
           Math_Distance(nearest->header.x, nearest->header.y, ship->header.x, ship->header.y) < kVictoryReach;
}

// False when the ship became wreckage (and is gone).
bool SortShip(ShipObject* ship) {
    const bool player = ship->header.side == kSidePlayer;
    // A going-down enemy becomes wreckage, while a player ship only has its fire put out. A struck
    // enemy is captured, and a sound player ship hands over its captives. Any other ship is left
    // as it is.
    if (static_cast<uint32_t>(ship->sinkingCountdown) < kGoingDown || ship->fireState != 0) {
        if (!player) {
            AddWreck(ship);
            return false;
        }
        ship->fireState = 0;
    } else if (ship->header.flags & OF_STRUCK) {
        if (!player) TakeStruck(ship);
    } else if (player) {
        TakeCaptives(ship);
    }
    return true;
}

float KindAmount(const ShipObject* ship, int32_t kind) {
    switch (kind) {
        case LOOT_PESOS: return static_cast<float>(ship->pesos);
        case LOOT_SAILORS: return static_cast<float>(ship->sailors);
        case LOOT_TROOPS: return static_cast<float>(ship->troops);
        case LOOT_GUNNERS: return static_cast<float>(ship->gunners);
        case LOOT_CANNONS: return static_cast<float>(ship->guns);
        case LOOT_MUSKETS: return static_cast<float>(ship->muskets);
        case LOOT_PISTOLS: return static_cast<float>(ship->pistols);
        case LOOT_GRENADES: return static_cast<float>(ship->grenades);
        // Munitions are held in load units and are shown in tons.
        case LOOT_MUNITIONS: return static_cast<float>(ship->munitions) / static_cast<float>(kLoadPerTon);
        // Every other kind is a cargo index read directly.
        default: return ship->cargo[static_cast<size_t>(kind)];
    }
}

struct NamedKind {
    int32_t kind;
    const char* name;
};
// The store rows follow the goods rows in this order.
constexpr NamedKind kStoreRows[] = {
    {LOOT_TROOPS, "Troupes"},    {LOOT_SAILORS, "Marins"},      {LOOT_GUNNERS, "Canonniers"},
    {LOOT_CANNONS, "Canons"},    {LOOT_MUSKETS, "Mousquets"},   {LOOT_PISTOLS, "Pistolets"},
    {LOOT_GRENADES, "Grenades"}, {LOOT_MUNITIONS, "Munitions"},
};

uint16_t IconFrame(int32_t kind) {
    if (kind == LOOT_TROOPS) return kTroopsIcon;
    if (kind == LOOT_SAILORS) return kSailorsIcon;
    return static_cast<uint16_t>(kind);
}

void AddRow(int32_t kind, const char* name) {
    LootRow& row = gVictory.rows[static_cast<size_t>(gVictory.rowCount)];
    row = LootRow{};
    // A listed ship that can't be found adds 0 to the total.
    for (int32_t i = 0; i < gVictory.captureCount; ++i) {
        if (const ShipObject* ship = Pillage_CapturedShip(i))
            row.amount[static_cast<size_t>(i)] = KindAmount(ship, kind);
        row.total += row.amount[static_cast<size_t>(i)];
    }
    // An all-zero row is dropped: rowCount stays, so the next row reuses the slot.
    if (row.total == 0.0f) return;
    if (WorldObject* flagship = Camp_LiveFlagship(); flagship && flagship->type == OBJ_SHIP)
        Salvage_ForEachFleetShip(Ship_From(flagship),
                                 [&row, kind](ShipObject* ship) { row.inFleet += KindAmount(ship, kind); });
    // Copies at most size − 1 characters; the terminator comes from the zeroed row.
    std::strncpy(row.name, name, sizeof(row.name) - 1);
    row.iconFrame = IconFrame(kind);
    row.kind = kind;
    ++gVictory.rowCount;
}

// Takes up to n of a count off the ship by its remove operation; gives what really left.
template <typename Remove>
uint32_t TakeCount(ShipObject* ship, int32_t ShipObject::*field, Remove remove, int32_t n) {
    const int32_t before = ship->*field;
    const int32_t left = remove(ship, n);
    // Before minus what the remove returns, clamped at 0: with 20 before and 15 returned, 5 are
    // taken.
    return NonNegative(before - left);
}

void TransferCount(ShipObject* ship, int32_t kind, int32_t n) {
    SpoilsPool& pool = gBattleSpoils;
    switch (kind) {
        case LOOT_PESOS:
            // Pesos are deducted directly, without going through a remove.
            ship->pesos -= n;
            pool.pesos += NonNegative(n);
            return;
        case LOOT_SAILORS: pool.sailors += TakeCount(ship, &ShipObject::sailors, Ship_RemoveSailors, n); break;
        case LOOT_TROOPS: pool.troops += TakeCount(ship, &ShipObject::troops, Ship_RemoveTroops, n); break;
        case LOOT_GUNNERS: pool.gunners += TakeCount(ship, &ShipObject::gunners, Ship_RemoveGunners, n); break;
        case LOOT_CANNONS: pool.cannons += TakeCount(ship, &ShipObject::guns, Ship_RemoveGuns, n); return;
        case LOOT_MUSKETS: pool.muskets += TakeCount(ship, &ShipObject::muskets, Ship_RemoveMuskets, n); return;
        case LOOT_PISTOLS: pool.pistols += TakeCount(ship, &ShipObject::pistols, Ship_RemovePistols, n); return;
        case LOOT_GRENADES: pool.grenades += TakeCount(ship, &ShipObject::grenades, Ship_RemoveGrenades, n); return;
        default: return;
    }
    // Morale changes only for the three crew kinds: they break out of the switch, while the other
    // cases return.
    Camp_AdjustMorale(n, true);
}

void Transfer(ShipObject* ship, int32_t kind, float taken) {
    if (!(taken > 0.0f)) return;
    if (kind >= 0 && kind <= LOOT_LAST_GOOD) {
        Ship_RemoveCargo(ship, static_cast<uint32_t>(kind), taken);
        gBattleSpoils.goods[static_cast<size_t>(kind)] += taken;
    } else if (kind == LOOT_MUNITIONS) {
        // Tons are converted to load units, capped at INT32_MAX; the spoils get the units that
        // really left the ship.
        const auto units = static_cast<int32_t>(std::min(taken * kLoadPerTon, static_cast<float>(INT32_MAX)));
        gBattleSpoils.munitions +=
            static_cast<float>(TakeCount(ship, &ShipObject::munitions, Ship_RemoveMunitions, units));
    } else {
        // Counts are truncated to whole numbers, so 2.7 cannot moves 2.
        TransferCount(ship, kind, static_cast<int32_t>(std::min(taken, static_cast<float>(INT32_MAX))));
    }
}
}  // namespace

void Pillage_CollectShips(ShipObject* flagship) {
    WorldObject* next = nullptr;
    // The next object is saved first because SortShip can destroy the current one.
    for (WorldObject* object = gObjectTypes[OBJ_SHIP].first; object; object = next) {
        next = object->nextOfType;
        ShipObject* ship = Ship_From(object);
        // Every ship has its spare animations cleared, including ships out of reach.
        ship->spareAnims.fill({});
        if (!InReach(flagship, ship)) continue;
        // The load is recomputed only for ships that still exist.
        if (SortShip(ship)) Ship_RecomputeLoad(ship);
    }
}

void Pillage_AddTakenMenInfamy(ShipObject* flagship) {
    const size_t rate = flagship->signal == SIGNAL_PIRATE_FLAG ? kTakenMenYieldedRate : kTakenMenUnseenRate;
    const uint32_t men = gBattleSpoils.troops + gBattleSpoils.gunners + gBattleSpoils.sailors;
    // Example: 40 men with a tuning value of 6 add 40 × 6 / 4 = 60.
    gCampaign.infamy += men * gTuning.pillageInfamy[rate] / 4;
}

void Pillage_BuildLootTable() {
    gVictory.rowCount = 0;
    // Jewels get no row; the cash pop-up carries them instead.
    for (int32_t good = 0; good <= LOOT_LAST_GOOD; ++good)
        if (good != LOOT_JEWELS) AddRow(good, gGoodNames[static_cast<size_t>(good)]);
    for (const NamedKind& row : kStoreRows) AddRow(row.kind, row.name);
    // The scroll goes back to the first row before the shown rows are counted and drawn.
    gVictory.firstShownRow = 0;
    Pillage_CountShownRows();
    Pillage_RefreshLootRows();
    Pillage_UpdateLoadGauge();
}

void Pillage_ApplyLootTransfers() {
    // Only the first kLootRowMax rows are applied, each ship giving up its row.taken amount.
    for (int32_t r = 0; r < std::min(gVictory.rowCount, kLootRowMax); ++r) {
        const LootRow& row = gVictory.rows[static_cast<size_t>(r)];
        for (int32_t i = 0; i < gVictory.captureCount; ++i)
            if (ShipObject* ship = Pillage_CapturedShip(i)) Transfer(ship, row.kind, row.taken[static_cast<size_t>(i)]);
    }
}
