// Route search over a sea chart of about 2,000 nodes with blob routes and 80 towns: a computer
// fleet's route to a town (sector search from the leader, walk to the docking node) and the
// player's route to a town (sector searches with a line test, walk, pruning over the sea mask).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/bench_sea_mask.h"
#include "engine/gfx/math.h"
#include "runtime/campaign_map.h"
#include "runtime/world_size.h"
#include "ships/nav_lines.h"
#include "ships/nav_network.h"
#include "ships/nav_search.h"
#include "tools/demo_nav.h"

namespace {
constexpr int32_t kTowns = 80;
constexpr size_t kTrips = 64;

struct Trip {
    int32_t x;
    int32_t y;
    int32_t dock;
};

// Built once: its next-hop table takes most of a second.
class BenchChart {
public:
    BenchChart() {
        Bench_BuildSeaMask();
        std::vector<DemoChartTown> towns;
        for (int32_t t = 0; t < kTowns; ++t) {
            towns.push_back({static_cast<uint8_t>(t), (t % 10) * (kWorldWidth / 10) + kWorldWidth / 20,
                             (t / 10) * (kWorldHeight / 8) + kWorldHeight / 16});
        }
        nodes = DemoNav_BuildChart(50, 40, Camp_IsExploredWorld, towns);
        Nav_AttachRoutes(nodes, Nav_BuildNextHopTable(nodes));
        for (size_t i = 0; i < kTrips; ++i) {
            const DemoChartTown& from = towns[(i * 37) % towns.size()];
            const DemoChartTown& to = towns[(i * 11 + 5) % towns.size()];
            trips.push_back({from.x + 900000, from.y - 700000, Nav_FindNearestNode(nodes, to.x, to.y, nullptr)});
        }
    }
    std::vector<NavNode> nodes;
    std::vector<Trip> trips;
};

// Each benchmark puts the chart and the sea mask in place and takes the chart away again.
class ChartInUse {
public:
    ChartInUse() {
        static const BenchChart built;
        Bench_BuildSeaMask();
        gSeaChart = built.nodes;
        trips = &built.trips;
    }
    ~ChartInUse() { Nav_FreeSeaChart(); }
    ChartInUse(const ChartInUse&) = delete;
    ChartInUse& operator=(const ChartInUse&) = delete;

    const std::vector<Trip>* trips = nullptr;
};

uint8_t HeadingToDock(const Trip& trip) {
    const NavNode& dock = gSeaChart[static_cast<size_t>(trip.dock)];
    return Math_HeadingTo(dock.x / 16, dock.y / 16, trip.x / 16, trip.y / 16);
}

void BM_ComputerFleetRouteToTown(benchmark::State& state) {
    const ChartInUse chart;
    std::array<int32_t, kRouteListCapacity> list{};
    size_t i = 0;
    for (auto _ : state) {
        const Trip& trip = (*chart.trips)[i++ % chart.trips->size()];
        const int32_t start = Nav_FindNodeInSector(gSeaChart, trip.x, trip.y, HeadingToDock(trip), 40, nullptr);
        benchmark::DoNotOptimize(Nav_WalkRoute(gSeaChart, start, trip.dock, list));
    }
    state.counters["nodes"] = static_cast<double>(gSeaChart.size());
}
BENCHMARK(BM_ComputerFleetRouteToTown)->Unit(benchmark::kMicrosecond);

void BM_PlayerRouteToTownPruned(benchmark::State& state) {
    const ChartInUse chart;
    std::array<int32_t, kRouteListCapacity> list{};
    size_t i = 0;
    for (auto _ : state) {
        const Trip& trip = (*chart.trips)[i++ % chart.trips->size()];
        const NavNode& dock = gSeaChart[static_cast<size_t>(trip.dock)];
        int32_t start = 0;
        for (int32_t halfWidth : {16, 32, 48}) {
            const int32_t node =
                Nav_FindNodeInSector(gSeaChart, trip.x, trip.y, HeadingToDock(trip), halfWidth, nullptr);
            const NavNode& n = gSeaChart[static_cast<size_t>(node)];
            if (node != 0 && Route_IsClearAtSea(trip.x, trip.y, n.x, n.y)) {
                start = node;
                break;
            }
        }
        if (start == 0) start = Nav_FindNearestNode(gSeaChart, trip.x, trip.y, nullptr);
        const int32_t count = Nav_WalkRoute(gSeaChart, start, trip.dock, list);
        benchmark::DoNotOptimize(Route_PrunePath(trip.x, trip.y, dock.x, dock.y, list, count));
    }
}
BENCHMARK(BM_PlayerRouteToTownPruned)->Unit(benchmark::kMicrosecond);
}  // namespace
