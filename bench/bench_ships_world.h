#pragma once
// The full world on the sea map, shared by the benchmarks that time it: 85 places, 80 towns with
// berths and two patrol routes each, a chart of about 2,000 nodes with blob routes loaded from its
// files, 320 computer fleets of three ships (two trading and two patrolling for each town) and the
// player's fleet, under a steady wind. Each benchmark sets up its own world and tears it down, so
// none runs on what another left; only the world's files are kept between them.
#include <filesystem>
#include <set>
#include <vector>

#include "bench/bench_sea_mask.h"
#include "economy/patrol_orders.h"
#include "economy/patrol_routes.h"
#include "engine/files/game_folder.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/campaign_map.h"
#include "runtime/clock.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "runtime/world_size.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_type.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_refit.h"
#include "ships/ship_stores.h"
#include "ships/wind_field.h"
#include "tools/demo_nav.h"

namespace bench_world {
constexpr int32_t kTowns = 80;
constexpr int32_t kTradersPerTown = 2;
constexpr int32_t kPatrolsPerTown = 2;
constexpr int32_t kShipsPerFleet = 3;

inline ShipObject* MakeFleet(uint8_t side, int32_t x, int32_t y) {
    ShipObject* leader = nullptr;
    for (int32_t i = 0; i < kShipsPerFleet; ++i) {
        ShipObject* ship = Ship_Create(i == 0 ? CLASS_FRIGATE : CLASS_SLOOP, side);
        ship->header.x = x;
        ship->header.y = y;
        Ship_SetFoulingEfficiency(ship, 0);
        Ship_AddSailors(ship, 40);
        if (leader) {
            Fleet_Join(ship, leader);
        } else {
            leader = ship;
        }
    }
    return leader;
}

// The world's files are written once per folder and run: building the chart's next-hop table takes
// most of a second, many times what loading them takes.
inline bool WriteFilesOnce(const std::filesystem::path& folder, const std::vector<DemoChartTown>& towns) {
    static std::set<std::filesystem::path> written;
    if (written.count(folder)) {
        File_SetGameFolder(folder);
        return true;
    }
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    File_SetGameFolder(folder);
    if (!DemoNav_WriteFiles(towns) || !Wind_WriteDemoFile("data/winds.wmp", 96, 64)) return false;
    written.insert(folder);
    return true;
}

class ShipsWorld {
public:
    explicit ShipsWorld(const std::filesystem::path& folder) {
        Obj_DestroyAll();
        Bench_BuildSeaMask();
        for (int32_t t = 0; t < kTowns; ++t) {
            towns.push_back({static_cast<uint8_t>(t), (t % 10) * (kWorldWidth / 10) + kWorldWidth / 20,
                             (t / 10) * (kWorldHeight / 8) + kWorldHeight / 16});
        }
        ok = WriteFilesOnce(folder, towns) && Nav_LoadSeaChart("data/nr/main.nf") &&
             Nav_LoadDockingNodes(kDockingNodesPath) == 1;
        Nav_LoadPatrolRoutes("Data/Routes/");
        Wind_LoadMaps(6);
        Wind_StartMonth(6);
        Tune_SetDefaults();
        Ship_InstallCleanup();
        gScreenId = SCREEN_SEA_MAP;
        gSceneMode = 1;
        player = MakeFleet(kSidePlayer, towns[0].x, towns[0].y);
        gPlayerFlagship = Ship_Object(player);
        for (const DemoChartTown& town : towns) AddTownFleets(town);
    }
    ~ShipsWorld() {
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        for (int32_t place = 0; place < kPatrolPlaces; ++place) Nav_FreePatrolRoutes(place);
        Nav_FreeDockingNodes();
        Nav_FreeSeaChart();
        Wind_FreeMaps();
    }
    ShipsWorld(const ShipsWorld&) = delete;
    ShipsWorld& operator=(const ShipsWorld&) = delete;

    void AddTownFleets(const DemoChartTown& town) {
        for (int32_t i = 0; i < kTradersPerTown; ++i) {
            ShipObject* trader = MakeFleet(static_cast<uint8_t>(town.town % 5), town.x, town.y);
            trader->fleetType = FLEET_TRADE;
            trader->homeTown = town.town;
            traders.push_back(trader);
            Fleet_SendToTown(trader, static_cast<uint8_t>((town.town + 7 + 13 * i) % kTowns));
        }
        for (int32_t i = 0; i < kPatrolsPerTown; ++i) {
            ShipObject* patrol = MakeFleet(static_cast<uint8_t>(town.town % 5), town.x, town.y);
            patrol->fleetType = FLEET_PATROL;
            patrol->homeTown = town.town;
            if (const PatrolRoute* route = Nav_NextPatrolRoute(town.town)) Nav_StartPatrolRoute(patrol, route);
        }
    }

    bool ok = false;
    std::vector<DemoChartTown> towns;
    std::vector<ShipObject*> traders;
    ShipObject* player = nullptr;
};
// The folder of the sea-map benchmarks' worlds.
inline std::filesystem::path Folder() { return std::filesystem::temp_directory_path() / "brinemark_ships_world_bench"; }
}  // namespace bench_world
