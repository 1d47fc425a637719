// One frame of the sailing screen on the full world (bench_ships_world.h), the player's fleet
// under way off the demo coast: the screen's steps with the terrain scrolling as the camera
// follows, then the sea view with the world's objects, the flag boxes and the windows (dial,
// panels) drawn into an 800 x 600 back buffer. Reported in ms and as a share of the 50 ms frame
// (goal at most 25 %), for one step a frame and for 64.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "bench/bench_screen.h"
#include "bench/bench_ships_world.h"
#include "engine/core/flags.h"
#include "engine/platform/surface.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_windows.h"
#include "runtime/geo_shape.h"
#include "runtime/render_list.h"
#include "seamap/geo_chunks.h"
#include "seamap/sail_screen.h"
#include "seamap/terrain_refresh.h"
#include "tools/demo_sailing.h"

namespace {
constexpr double kFrameMs = 50.0;
// The demo coast, drawn round the player's fleet instead of round the demo's town.
bool WriteCoastRound(const WorldObject* flagship) {
    const int32_t chunk = flagship->x / kChunkSize + kChunkColumns * (flagship->y / kChunkSize);
    return Geo_SaveShape(Geo_ChunkPath(chunk, kNoChunkYear), DemoSailing_CoastShape(flagship->x, flagship->y));
}

void SailingFrame(benchmark::State& state, int stepsPerFrame) {
    bench_world::ShipsWorld world(bench_world::Folder());
    if (!world.ok || !DemoSailing_WriteFiles() || !WriteCoastRound(gPlayerFlagship)) {
        state.SkipWithError("the world's files could not be written or read");
        return;
    }
    bench_screen::Display display;
    bench_screen::EnterEndingFadesAtOnce(Sail_Enter);
    if (!gScreenRootWindow) state.SkipWithError("the sailing screen made no window");
    Fleet_RouteToPoint(world.player, world.towns[44].x, world.towns[44].y);
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < stepsPerFrame; ++step) {
            Render_ResetLists(step + 1 == stepsPerFrame);
            Sail_Step();
            ++gStepCounter;
        }
        Terrain_Refresh(false);
        // The screen window draws the view (and the objects in it), the flag boxes and the panels.
        Ui_DrawAllWindows();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double frameMs = totalMs / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs;
    state.counters["share_of_50ms_%"] = 100.0 * frameMs / kFrameMs;
    Sail_Leave();
}

void BM_SailingFrame(benchmark::State& state) { SailingFrame(state, 1); }
void BM_SailingFrame64Steps(benchmark::State& state) { SailingFrame(state, 64); }
BENCHMARK(BM_SailingFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SailingFrame64Steps)->Unit(benchmark::kMillisecond);
}  // namespace
