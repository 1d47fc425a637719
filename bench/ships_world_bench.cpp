// The full world on the sea map (bench_ships_world.h). The world step is timed with one fleet
// re-routed every step; a frame of the sea map is 64 such steps. Beside it: one computer fleet sent
// to a town and one pruned route of the player.
#include <benchmark/benchmark.h>

#include "bench/bench_ships_world.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"

namespace {
using bench_world::kTowns;
using bench_world::ShipsWorld;

void BM_SeaMapWorldStep(benchmark::State& state) {
    ShipsWorld world(bench_world::Folder());
    if (!world.ok) {
        state.SkipWithError("the world's files could not be written or read");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        ShipObject* fleet = world.traders[next++ % world.traders.size()];
        Fleet_SendToTown(fleet, static_cast<uint8_t>((next * 29) % kTowns));
        Render_ResetLists(false);
        Obj_UpdateAll();
        ++gStepCounter;
    }
    state.counters["ships"] = static_cast<double>(gActiveCount);
    state.counters["nodes"] = static_cast<double>(gSeaChart.size());
}
BENCHMARK(BM_SeaMapWorldStep)->Unit(benchmark::kMillisecond);

void BM_ComputerFleetSendToTown(benchmark::State& state) {
    ShipsWorld world(bench_world::Folder());
    size_t next = 0;
    for (auto _ : state) {
        ShipObject* fleet = world.traders[next++ % world.traders.size()];
        benchmark::DoNotOptimize(Fleet_SendToTown(fleet, static_cast<uint8_t>((next * 31) % kTowns)));
    }
}
BENCHMARK(BM_ComputerFleetSendToTown)->Unit(benchmark::kMicrosecond);

// The player's fleet to a point behind the islands: sector searches, walk and pruning.
void BM_PlayerRouteToPointPruned(benchmark::State& state) {
    ShipsWorld world(bench_world::Folder());
    size_t next = 0;
    for (auto _ : state) {
        const DemoChartTown& to = world.towns[(next++ * 11 + 5) % world.towns.size()];
        benchmark::DoNotOptimize(Fleet_RouteToPoint(world.player, to.x + 900'000, to.y - 700'000));
    }
}
BENCHMARK(BM_PlayerRouteToPointPruned)->Unit(benchmark::kMicrosecond);
}  // namespace
