#include "tools/demo_economy.h"

#include "economy/script_file.h"
#include "economy/script_schedule.h"
#include "economy/snapshot_ships.h"
#include "economy/snapshot_towns.h"
#include "economy/world_setup.h"
#include "engine/core/random.h"
#include "engine/files/file_library.h"
#include "runtime/clock.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"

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
}  // namespace

bool DemoEconomy_WriteScriptFleets() {
    File_CreateFolder("Data/ScriptFleets");
    ScriptFleetSchedule schedule(kDemoSnapshotYear - kScheduleFirstYear + 1);
    schedule.back().first = {kDemoConvoyFile, kDemoConvoyDay, kDemoConvoyMonth};
    return Script_WriteFleetFile(kDemoConvoyFile, Convoy()) && Script_WriteSchedule(kSchedulePath, schedule);
}

bool DemoEconomy_WriteSnapshots() {
    Tune_SetDefaults();
    Ship_InstallCleanup();
    Obj_DestroyAll();
    Rand_Seed(kSnapshotSeed);
    gDate = CampaignDate{kDemoSnapshotYear, 0, 0, 1, 0, 0, 0};
    Town_LoadMapTables();
    Econ_SetupNewWorld();
    File_CreateFolder("Data/Snaps/Town");
    File_CreateFolder("Data/Snaps/Ship");
    const bool written = File_Write(Snap_TownPath(kDemoSnapshotYear), Snap_BuildTowns()) &&
                         File_Write(Snap_ShipPath(kDemoSnapshotYear), Snap_BuildShips());
    Obj_DestroyAll();
    Econ_FreeWorld();
    return written;
}

bool DemoEconomy_WriteFiles() { return DemoEconomy_WriteScriptFleets() && DemoEconomy_WriteSnapshots(); }
