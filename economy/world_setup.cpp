/*
 * Drives world set-up and tear-down over the 85 places. A new campaign first resets every place
 * and loads the static tables. It then either takes the current year's town and ship snapshots or,
 * lacking a town snapshot, generates the world in three passes: resets and yearly state; then
 * attitudes, wealth, fleets, shipyards, recruits and patrols; then intelligence. A loaded save
 * only reloads the tables and reapplies the year records, with no resets or ships. Shutdown frees
 * routes, people, ships, nodes, schedule and chart in that order.
 */
#include "economy/world_setup.h"

#include "economy/econ_tables.h"
#include "economy/npc_spawn.h"
#include "economy/patrol_routes.h"
#include "economy/production.h"
#include "economy/quartermaster.h"
#include "economy/recruit_pool.h"
#include "economy/script_schedule.h"
#include "economy/ship_tables.h"
#include "economy/snapshot_ships.h"
#include "economy/snapshot_towns.h"
#include "economy/town_ships.h"
#include "economy/world_seams.h"
#include "economy/year_records.h"
#include "runtime/mission_lists.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/docking_nodes.h"
#include "ships/nav_network.h"
#include "ships/shipyard_stock.h"

namespace {
constexpr const char* kNetworkPath = "data/nr/main.nf";

// Every caller passes 0..84, so the narrowing keeps the value.
uint8_t Place(int town) { return static_cast<uint8_t>(town); }

void LoadStaticTables() {
    // The at-war table is read for gDate's year, so the date must be set before any set-up path
    // runs.
    Econ_ReadAtWar(kAtWarPath, gDate.year);
    Nav_LoadDockingNodes(kDockingNodesPath);
    Econ_BuildGoodTables();
    Mission_ReadTownList();
    Econ_ReadPlayConsum(kPlayConsumPath);
    Npc_LoadShipTables();
}

void ReloadOrientation() {
    // Clears before reading; every OrientationOf call depends on this having run first.
    Econ_ClearOrientationTable();
    Econ_ReadOrientationTable(kOrientationPath);
}

void ResetIntel(TownRecord& town) {
    // Every class reads as unknown, and the nation as local, until Town_FillIntel runs.
    town.intel.firstGood = kUnknownClass;
    town.intel.lastGood = kUnknownClass;
    town.intel.sizeClass = kUnknownClass;
    town.intel.wealthClass = kUnknownClass;
    town.intel.attitudeClass = kUnknownClass;
    town.intel.icon = static_cast<uint8_t>(kUnknownClass);
    town.intel.nation = kNationLocal;
}

// The fields both new-world passes clear.
void ResetForNewWorld(uint8_t place) {
    // The year record is applied before the goods order is sorted. Attitude, wealth and
    // huntersAtSea are not touched here.
    TownRecord& town = gTowns[place];
    town.flags |= kTownFlagNewWorld;
    town.alertLevel = 0;
    town.shipGenThreshold = 0;
    town.patrolThreshold = 0;
    town.promiseFlag = 0;
    town.discount = 0.0f;
    town.arrivals = 0;
    ResetIntel(town);
    Town_ApplyYearRecord(place);
    Town_SortGoodsByStock(place, town.goodsOrder);
    town.lastVisit.year = 0;
    town.lastVisit.month = 0;
    town.lastVisit.weekday = 0;
    town.shipsGenerated = 0;
    town.pendingReplacements = 0;
    town.damagedBuildings = 0;
    town.blocked = 0;
}

void CopyStartOfYearCounts(TownRecord& town) {
    // Slots 0..2 take the three men-for-hire counts; slot 3 takes the people array's size, cut to
    // 16 bits.
    for (int i = 0; i < 3; ++i) {
        town.startOfYearCounts[i] = town.menForHire[i];
    }
    town.startOfYearCounts[3] = static_cast<uint16_t>(town.people.size());
}

void InitialisePlaces() {
    // Zeroes stock and factor for every place before any table or snapshot loads. nextUpdate.year
    // starts as this year, with its month and weekday left as they were.
    for (int t = 0; t < kTownCount; ++t) {
        TownRecord& town = gTowns[t];
        town.stock = {};
        town.factor = {};
        ResetForNewWorld(Place(t));
        CopyStartOfYearCounts(town);
        town.nextUpdate.year = gDate.year;
    }
}

int8_t OrientationOf(int town) {
    // Reads row town, in the column Econ_OrientationColumn picks for the year; the byte is read as
    // signed.
    return static_cast<int8_t>(gOrientationTable[town][Econ_OrientationColumn(gDate.year)]);
}

void SetUpFromSnapshots(bool withShips) {
    Econ_ReadBeachCoords(kBeachCoordsPath);
    ReloadOrientation();
    Town_LoadYearFiles();
    // Empty places (size 0) skip wealth, patrols, governor and start counts, but all 85 get
    // attitude, huntersAtSea of 0 and each good's base price.
    for (int t = 0; t < kTownCount; ++t) {
        TownRecord& town = gTowns[t];
        Nav_ResetPatrolRotation(Place(t));
        Town_ApplyYearRecord(Place(t));
        if (town.size != 0) {
            Town_ComputeWealth(Place(t));
            town.patrolThreshold = 0;
            if (withShips) {
                // Patrols are spawned only when the ship snapshot loaded; the rest of the town is
                // set either way.
                Nav_SpawnTownPatrols(Place(t));
            }
            Town_UpdateGovernor(Place(t));
            CopyStartOfYearCounts(town);
        }
        town.attitudeBase = OrientationOf(t);
        town.attitudeAdjust = 0;
        town.huntersAtSea = 0;
        for (int g = 0; g < kGoodCount; ++g) {
            town.price[g] = static_cast<float>(gTuning.goodBaseValue[g]);
        }
    }
}

void GenerateWorld() {
    Econ_ReadBeachCoords(kBeachCoordsPath);
    Town_LoadYearFiles();
    // First pass: resets each place, sets the next update to month 0 of next year with weekday 1,
    // and runs the governor update and one day's production.
    for (int t = 0; t < kTownCount; ++t) {
        TownRecord& town = gTowns[t];
        town.huntersAtSea = 0;
        ResetForNewWorld(Place(t));
        town.nextUpdate.year = static_cast<uint16_t>(gDate.year + 1);
        town.nextUpdate.month = 0;
        town.nextUpdate.weekday = 1;
        Town_UpdateGovernor(Place(t));
        Town_ProduceDaily(Place(t));
    }
    // Loaded between the passes: OrientationOf in the second pass reads the reloaded table, and
    // the routes exist before Nav_SpawnTownPatrols runs.
    ReloadOrientation();
    Nav_LoadPatrolRoutes(kPatrolRoutesFolder);
    for (int t = 0; t < kTownCount; ++t) {
        gTowns[t].attitudeBase = OrientationOf(t);
        gTowns[t].attitudeAdjust = 0;
        Town_ComputeWealth(Place(t));
        Npc_GenerateTownShips(Place(t));
        Yard_GenerateTownStock(Place(t));
        Recruit_GenerateTownPool(Place(t));
        Nav_SpawnTownPatrols(Place(t));
    }
    // Intelligence is filled only after every town's fleets exist, and only for places with a
    // size; it is not marked valid here.
    for (int t = 0; t < kTownCount; ++t) {
        if (gTowns[t].size != 0) {
            Town_FillIntel(Place(t));
        }
    }
    // Warnings are cleared here as well as at the start of Econ_SetupNewWorld.
    Quarter_ClearWarnings();
}
}  // namespace

int32_t Town_LoadMapTables() {
    // The chart is loaded only while empty, so a later call keeps it; a failed load returns 0
    // before any table is read.
    if (gSeaChart.empty() && !Nav_LoadSeaChart(kNetworkPath)) {
        return 0;
    }
    // The && chain stops at the first table that fails; for example, missing town coordinates mean
    // neither icon table is read.
    return Econ_ReadTownCoords(kTownCoordsPath) && Econ_ReadTownIconPos(kTownIconPosPath) &&
                   Econ_ReadWhichIcon(kWhichIconPath)
               ? 1
               : 0;
}

int32_t Econ_SetupNewWorld() {
    // Places are reset before the static tables load, and the at-war table needs gDate's year.
    Quarter_ClearWarnings();
    InitialisePlaces();
    LoadStaticTables();
    int32_t result = 1;
    // The town snapshot decides the path; patrol routes load before SetUpFromSnapshots may spawn
    // patrols.
    if (Snap_LoadTowns(gDate.year)) {
        Nav_LoadPatrolRoutes(kPatrolRoutesFolder);
        // Without the ship snapshot the towns still get their year, or the first yearly update
        // would empty them; the world then starts without computer ships.
        const bool withShips = Snap_LoadShips(gDate.year);
        result = withShips ? 1 : 0;
        SetUpFromSnapshots(withShips);
    } else {
        GenerateWorld();
    }
    // Re-read after either path; port info then fills and validates the intelligence of the towns
    // it lists for the year.
    Econ_ReadTownCoords(kTownCoordsPath);
    Econ_ReadPortInfo();
    return result;
}

int32_t Econ_SetupLoadedWorld() {
    // Unlike a new world, no place is reset and no ships or patrols are made; governors update
    // only for places with a size.
    LoadStaticTables();
    ReloadOrientation();
    Town_LoadYearFiles();
    for (int t = 0; t < kTownCount; ++t) {
        Nav_ResetPatrolRotation(Place(t));
        Town_ApplyYearRecord(Place(t));
        if (gTowns[t].size != 0) {
            Town_UpdateGovernor(Place(t));
        }
    }
    // Patrol routes load after every place's rotation has been reset.
    Nav_LoadPatrolRoutes(kPatrolRoutesFolder);
    Econ_ReadBeachCoords(kBeachCoordsPath);
    return 1;
}

void Econ_FreeWorld() {
    for (int t = 0; t < kTownCount; ++t) {
        Nav_FreePatrolRoutes(Place(t));
        // The people arrays are emptied in place; the town records themselves stay.
        gTowns[t].people = {};
    }
    Npc_RemoveComputerShips();
    Nav_FreeDockingNodes();
    Script_FreeSchedule();
    Nav_FreeSeaChart();
}
