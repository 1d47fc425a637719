#include "tools/demo_economy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "economy/npc_fields.h"
#include "economy/npc_spawn.h"
#include "economy/script_file.h"
#include "economy/script_schedule.h"
#include "economy/ship_tables.h"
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
#include "ships/fleet_type.h"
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
constexpr double kPrivateerOffing = kDemoPrivateerOffingMiles * kMile;
// Any departure berth keeps a stored fleet stopped where it lies when a snapshot is loaded.
constexpr int16_t kStationBerth = 1;

struct SeaSpot {
    int32_t x;
    int32_t y;
};

// The point `offing` beyond the town's docking node on the line from (fromX, fromY); the town
// itself when the chart has no docking node.
SeaSpot OffingSpot(uint8_t place, int32_t fromX, int32_t fromY, double offing) {
    const TownRecord& town = gTowns[place];
    const auto dock = static_cast<size_t>(town.dockNode);
    if (dock == 0 || dock >= gSeaChart.size()) return {town.x, town.y};
    const NavNode& node = gSeaChart[dock];
    const double dx = node.x - fromX;
    const double dy = node.y - fromY;
    const double share = offing / std::max(1.0, std::hypot(dx, dy));
    return {node.x + static_cast<int32_t>(dx * share), node.y + static_cast<int32_t>(dy * share)};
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

// Out of port at the spot, manned as a demo merchant, its hold topped up, bound for the town.
void PutToSea(ShipObject* ship, SeaSpot spot, uint8_t bound) {
    ship->header.x = spot.x;
    ship->header.y = spot.y;
    ship->header.flags &= ~OF_IN_PORT;
    ship->destinationTown = bound;
    ManAsDemoMerchant(ship);
    Ship_AddCargo(ship, kGoodSugar, kMerchantSugarTons);
    Ship_AddCargo(ship, kGoodTobacco, kMerchantTobaccoTons);
    Ship_RecomputeLoad(ship);
    const double room = static_cast<double>(Ship_LoadCapacity(ship)) * kMerchantHoldFilled - ship->load;
    if (room >= kLoadPerTon) Ship_AddCargo(ship, kGoodLuxuries, static_cast<float>(std::floor(room / kLoadPerTon)));
    Ship_RecomputeLoad(ship);
}

// Merchants of the town joined in one fleet, the first made its leader.
std::vector<ShipObject*> SpawnMerchants(uint8_t home, int32_t count) {
    std::vector<ShipObject*> ships;
    for (int32_t i = 0; i < count; ++i) {
        ShipObject* ship = Npc_SpawnMerchantShip(home);
        if (!ship) continue;
        if (!ships.empty()) Fleet_Join(ship, ships.front());
        ships.push_back(ship);
    }
    return ships;
}

// A trade class table whose every draw gives the one class.
ClassWeightTable OnlyClass(uint8_t shipClass) {
    ClassWeightTable table{};
    for (size_t column = 0; column < table.largest.size(); ++column) {
        table.largest[column] = 1;
        table.weight[shipClass][column] = 2;
        table.sortedClasses[column].fill(shipClass);
    }
    return table;
}

// The privateers are fluytes: a boarded fluyte, its crew lost in the fight, needs fewer sailors
// than the start fleet spares, so the victory screen lets a new captain steal it. A loaded
// snapshot sends every trade fleet on to its destination; a pirate fleet with a departure berth
// is stopped where it lies instead.
void AddPrivateers() {
    const ClassWeightTable drawn = gShipTables.tradeClasses;
    gShipTables.tradeClasses = OnlyClass(CLASS_FLUYTE);
    const std::vector<ShipObject*> ships = SpawnMerchants(kDemoPrivateerHome, kDemoPrivateerShips);
    gShipTables.tradeClasses = drawn;
    if (ships.empty()) return;
    const TownRecord& start = gTowns[kDemoMerchantFleetPort];
    const SeaSpot spot = OffingSpot(kDemoPrivateerStation, start.x, start.y, kPrivateerOffing);
    for (ShipObject* ship : ships) {
        PutToSea(ship, spot, kDemoPrivateerHome);
        ship->fleetType = FLEET_PIRATE;
    }
    Npc_SetDepartureBerth(ships.front(), kStationBerth);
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
    const std::vector<ShipObject*> ships = SpawnMerchants(kDemoMerchantFleetHome, kDemoMerchantFleetShips);
    if (ships.empty()) return nullptr;
    const TownRecord& town = gTowns[kDemoMerchantFleetPort];
    const SeaSpot spot = OffingSpot(kDemoMerchantFleetPort, town.x, town.y, kMerchantFleetOffing);
    for (ShipObject* ship : ships) PutToSea(ship, spot, kDemoMerchantFleetPort);
    return ships.front();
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
    AddPrivateers();
    File_CreateFolder("Data/Snaps/Town");
    File_CreateFolder("Data/Snaps/Ship");
    const bool written = File_Write(Snap_TownPath(kDemoSnapshotYear), Snap_BuildTowns()) &&
                         File_Write(Snap_ShipPath(kDemoSnapshotYear), Snap_BuildShips());
    Obj_DestroyAll();
    Econ_FreeWorld();
    return written;
}

bool DemoEconomy_WriteFiles() { return DemoEconomy_WriteScriptFleets() && DemoEconomy_WriteSnapshots(); }
