#include "tools/demo_economy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "economy/npc_spawn.h"
#include "economy/script_file.h"
#include "economy/script_schedule.h"
#include "economy/snapshot_ships.h"
#include "economy/snapshot_towns.h"
#include "economy/world_setup.h"
#include "engine/core/random.h"
#include "engine/files/file_library.h"
#include "runtime/campaign_names.h"
#include "runtime/clock.h"
#include "runtime/goods.h"
#include "runtime/startup_tables.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/ai_codes.h"
#include "ships/fleet_ring.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
// The demo towns the convoy calls at: it loads at its nation's town and sails round two others.
constexpr uint8_t kConvoyHome = 37;
constexpr uint8_t kConvoyStops[] = {21, 48, 37};
constexpr uint32_t kSnapshotSeed = 1625;

ScriptLeg Leg(uint8_t town, uint8_t sailors) {
    ScriptLeg leg;
    leg.town = town;
    leg.sailors = sailors;
    leg.gunners = 8;
    leg.troops = 4;
    leg.cannons = 10;
    leg.munitions = 2;
    leg.muskets = 4;
    leg.pesos = 500;
    return leg;
}

// What each merchant carries besides its stores: sugar, tobacco in a part ton, and luxury goods in
// whole tons up to four fifths of its hold. The luxuries make the merchants worth a voyage: the two
// a new captain's officers can command, and the third's goods, bring the share-out past its least.
constexpr float kMerchantSugarTons = 12.0f;
constexpr float kMerchantTobaccoTons = 6.5f;
constexpr double kMerchantHoldFilled = 0.8;

// Open water off the start town's harbour: 12 miles beyond its docking node, away from the town
// (the town itself when the chart has no docking node): half a minute's chase from port, within
// the sailing screen's reach for the nearest fleet, just beyond its lookout and nearer than the
// town's own guards cruise, so that the dial's nearest-fleet marker points at the merchants from
// the start.
constexpr double kMerchantFleetOffing = kDemoMerchantFleetOffingMiles * kMile;

void MerchantFleetSpot(int32_t* x, int32_t* y) {
    const TownRecord& town = gTowns[kDemoMerchantFleetPort];
    *x = town.x;
    *y = town.y;
    const auto dock = static_cast<size_t>(town.dockNode);
    if (dock == 0 || dock >= gSeaChart.size()) return;
    const NavNode& node = gSeaChart[dock];
    const double dx = node.x - town.x;
    const double dy = node.y - town.y;
    const double share = kMerchantFleetOffing / std::max(1.0, std::hypot(dx, dy));
    *x = node.x + static_cast<int32_t>(dx * share);
    *y = node.y + static_cast<int32_t>(dy * share);
}

// The drawn crew and guns replaced by the demo's own make-up, through the stores that keep the
// counts and the load in step.
void ManAsDemoMerchant(ShipObject* ship) {
    Ship_RemoveSailors(ship, ship->sailors);
    Ship_RemoveGunners(ship, ship->gunners);
    Ship_RemoveTroops(ship, ship->troops);
    Ship_RemoveGuns(ship, ship->guns);
    Ship_RemoveMuskets(ship, ship->muskets);
    Ship_AddSailors(ship, kDemoMerchantCrew.sailors);
    Ship_AddGunners(ship, kDemoMerchantCrew.gunners);
    Ship_AddTroops(ship, kDemoMerchantCrew.troops);
    Ship_AddGuns(ship, kDemoMerchantCrew.guns);
    Ship_AddMuskets(ship, kDemoMerchantCrew.troops);
}

// Out of port at the spot, manned as a demo merchant, its hold topped up, bound for the start town.
void PutToSea(ShipObject* ship, int32_t x, int32_t y) {
    ship->header.x = x;
    ship->header.y = y;
    ship->header.flags &= ~OF_IN_PORT;
    ship->destinationTown = kDemoMerchantFleetPort;
    ManAsDemoMerchant(ship);
    Ship_AddCargo(ship, kGoodSugar, kMerchantSugarTons);
    Ship_AddCargo(ship, kGoodTobacco, kMerchantTobaccoTons);
    Ship_RecomputeLoad(ship);
    const double room = static_cast<double>(Ship_LoadCapacity(ship)) * kMerchantHoldFilled - ship->load;
    if (room >= kLoadPerTon) Ship_AddCargo(ship, kGoodLuxuries, static_cast<float>(std::floor(room / kLoadPerTon)));
    Ship_RecomputeLoad(ship);
}

ScriptFleetFile Convoy() {
    ScriptShipPlan flagship{"Notre-Dame", CLASS_GALLEON, {Leg(kConvoyHome, 60)}};
    flagship.legs[0].officers = 1;
    flagship.legs[0].cargo[3] = 20.0f;
    for (uint8_t town : kConvoyStops) flagship.legs.push_back(Leg(town, 50));
    ScriptShipPlan escort{"Sainte-Anne", CLASS_BRIG, {Leg(kConvoyHome, 30)}};
    ScriptFleetFile fleet;
    fleet.nation = kDemoConvoyNation;
    fleet.ships = {flagship, escort};
    return fleet;
}

// The snapshots come from the demo world's files alone, the same bytes whatever a program run
// earlier in the process left loaded: no officer names or portraits (a new world draws one more
// number per officer when portraits are loaded), and the chart read from this folder.
void ForgetLoadedTables() {
    gOfficerFirstNames = {};
    gOfficerSurnames = {};
    gOfficerPortraitCount = 0;
    Nav_FreeSeaChart();
}
}  // namespace

bool DemoEconomy_WriteScriptFleets() {
    File_CreateFolder("Data/ScriptFleets");
    ScriptFleetSchedule schedule(kDemoSnapshotYear - kScheduleFirstYear + 1);
    schedule.back().first = {kDemoConvoyFile, kDemoConvoyDay, kDemoConvoyMonth};
    return Script_WriteFleetFile(kDemoConvoyFile, Convoy()) && Script_WriteSchedule(kSchedulePath, schedule);
}

ShipObject* DemoEconomy_AddMerchantFleet() {
    ShipObject* leader = nullptr;
    std::vector<ShipObject*> ships;
    for (int32_t i = 0; i < kDemoMerchantFleetShips; ++i) {
        ShipObject* ship = Npc_SpawnMerchantShip(kDemoMerchantFleetHome);
        if (!ship) continue;
        if (leader) Fleet_Join(ship, leader);
        leader = leader ? leader : ship;
        ships.push_back(ship);
    }
    int32_t x = 0;
    int32_t y = 0;
    MerchantFleetSpot(&x, &y);
    for (ShipObject* ship : ships) PutToSea(ship, x, y);
    return leader;
}

bool DemoEconomy_WriteSnapshots() {
    Tune_SetDefaults();
    Ship_InstallCleanup();
    Obj_DestroyAll();
    ForgetLoadedTables();
    Rand_Seed(kSnapshotSeed);
    gDate = CampaignDate{kDemoSnapshotYear, 0, 0, 1, 0, 0, 0};
    Town_LoadMapTables();
    Econ_SetupNewWorld();
    DemoEconomy_AddMerchantFleet();
    File_CreateFolder("Data/Snaps/Town");
    File_CreateFolder("Data/Snaps/Ship");
    const bool written = File_Write(Snap_TownPath(kDemoSnapshotYear), Snap_BuildTowns()) &&
                         File_Write(Snap_ShipPath(kDemoSnapshotYear), Snap_BuildShips());
    Obj_DestroyAll();
    Econ_FreeWorld();
    return written;
}

bool DemoEconomy_WriteFiles() { return DemoEconomy_WriteScriptFleets() && DemoEconomy_WriteSnapshots(); }
