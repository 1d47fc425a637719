// The victory screen on the full sea-map world (bench_ships_world.h) with the computer fleets
// live: the set-up's counting of the beaten ships and the loot table over 64 struck ships, and the
// exit with every row marked and 64 days to run in one-hour ticks (reported per day).
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/pillage_screen.h"
#include "battle/victory_collect.h"
#include "battle/victory_state.h"
#include "bench/bench_ships_world.h"
#include "ships/spoils_pool.h"

namespace {
using bench_world::ShipsWorld;

// The 64 ships are laid out 8 to a row.
constexpr int32_t kStruckShips = 64;
constexpr int32_t kExitDays = 64;

// Ship i stands in column i % 8 and row i / 8, 400 units apart, starting 500 east of the player: i
// = 9 lies at player x + 900, player y + 400. Odd i are brigs, even i are fluytes, and the cargo
// kind cycles through i % 12.
std::vector<ObjRef> MakeStruckShips(const ShipsWorld& world) {
    std::vector<ObjRef> ships;
    for (int32_t i = 0; i < kStruckShips; ++i) {
        ShipObject* ship = Ship_Create(i % 2 ? CLASS_BRIG : CLASS_FLUYTE, 2);
        ship->header.x = world.player->header.x + 500 + 400 * (i % 8);
        ship->header.y = world.player->header.y + 400 * (i / 8);
        ship->header.flags |= OF_STRUCK;
        ship->pesos = 300;
        Ship_AddTroops(ship, 10);
        Ship_AddSailors(ship, 20);
        Ship_AddGunners(ship, 8);
        Ship_AddGuns(ship, 6);
        Ship_AddMunitions(ship, 5 * kLoadPerTon);
        Ship_AddCargo(ship, static_cast<uint32_t>(i % 12), 3.5f);
        ships.push_back(Obj_MakeRef(Ship_Object(ship)));
    }
    return ships;
}

// A reference that no longer resolves is skipped, so ships already removed are not destroyed
// twice.
void DestroyShips(const std::vector<ObjRef>& ships) {
    for (const ObjRef& ref : ships)
        if (WorldObject* object = Obj_Resolve(ref)) Obj_Destroy(object);
}

void BM_VictoryCollectionAndLootTable(benchmark::State& state) {
    ShipsWorld world(bench_world::Folder());
    if (!world.ok) {
        state.SkipWithError("the world's files could not be written or read");
        return;
    }
    // The struck ships are built once, outside the timed loop, and every iteration collects the
    // same 64.
    const std::vector<ObjRef> struck = MakeStruckShips(world);
    for (auto _ : state) {
        // Each iteration starts from a reset state, so rows and captures do not pile up across
        // iterations.
        Pillage_ResetState();
        Pillage_CollectShips(world.player);
        Pillage_BuildLootTable();
        benchmark::DoNotOptimize(gVictory.rowCount);
    }
    // The counters read what the last iteration left. The final reset then empties the state
    // before the next benchmark runs.
    state.counters["listed"] = static_cast<double>(gVictory.captureCount);
    state.counters["rows"] = static_cast<double>(gVictory.rowCount);
    Pillage_ResetState();
}
BENCHMARK(BM_VictoryCollectionAndLootTable)->Unit(benchmark::kMillisecond);

// For every loot row, moves each capture's amount into its taken cell and zeroes the amount. The
// row arrays must hold at least captureCount cells, as set up by the screen's init.
void MarkEveryRow() {
    for (int32_t r = 0; r < gVictory.rowCount; ++r) {
        LootRow& row = gVictory.rows[static_cast<size_t>(r)];
        for (int32_t i = 0; i < gVictory.captureCount; ++i) {
            row.taken[static_cast<size_t>(i)] = row.amount[static_cast<size_t>(i)];
            row.amount[static_cast<size_t>(i)] = 0;
        }
    }
}

void BM_VictoryExitWithSixtyFourDays(benchmark::State& state) {
    ShipsWorld world(bench_world::Folder());
    if (!world.ok) {
        state.SkipWithError("the world's files could not be written or read");
        return;
    }
    for (auto _ : state) {
        // A fresh set of ships and a freshly built screen are needed for each exit, so setting
        // them up is left out of the timing. Only Pillage_ScreenExit is measured.
        state.PauseTiming();
        const std::vector<ObjRef> struck = MakeStruckShips(world);
        Pillage_ScreenInit();
        MarkEveryRow();
        gVictory.daysToPass = kExitDays;
        state.ResumeTiming();
        Pillage_ScreenExit();
        state.PauseTiming();
        DestroyShips(struck);
        state.ResumeTiming();
    }
    // The iteration-invariant rate multiplies 64 by the iteration count and divides by the elapsed
    // time, and kInvert turns the result into time per day. For example, 3 iterations in 0.3 s
    // give 192 days / 0.3 s = 640 per second, which inverts to about 1.56 ms per day.
    state.counters["per_day"] =
        benchmark::Counter(kExitDays, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Puts the screen routines and screen globals back to the sea map, so that whatever runs next
    // does not start inside the victory screen.
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    gScreenId = SCREEN_SEA_MAP;
    gSceneMode = 1;
}
// Fixed at three iterations: each one builds 64 ships and runs 64 days.
BENCHMARK(BM_VictoryExitWithSixtyFourDays)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
