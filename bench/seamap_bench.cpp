// One frame of the sea map on the full world (bench_ships_world.h) with the fleet under way: 64
// steps of the screen, then the zoomed chart with its markers, trail and route, and the gauges,
// drawn into an 800 x 600 back buffer. As in the main loop, only the last step's lists are ordered
// for drawing. Reported in ms and as a share of the 50 ms frame (goal at most 10 %).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_ships_world.h"
#include "engine/files/file_library.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_element.h"
#include "runtime/camera.h"
#include "runtime/render_list.h"
#include "seamap/map_bank.h"
#include "seamap/map_draw.h"
#include "seamap/map_gauges.h"
#include "seamap/map_marker.h"
#include "seamap/map_markers.h"
#include "seamap/map_screen.h"
#include "tools/demo_seamap.h"

namespace {
constexpr int kStepsPerFrame = 64;
constexpr double kFrameMs = 50.0;
const ClipRect kChart = {8, 8, 728, 488};

void AddMarkers(const bench_world::ShipsWorld& world) {
    for (const DemoChartTown& town : world.towns) {
        auto* marker = reinterpret_cast<MapMarker*>(Obj_Create(OBJ_MAP_MARKER));
        if (!marker) return;
        marker->header.x = town.x;
        marker->header.y = town.y;
        marker->header.draw = Map_DrawTownMarker;
        marker->header.screenMask = OBJ_SCREEN_MAP;
        marker->index = town.town;
        marker->markerFlags = MARKER_TOWN;
    }
}

void DrawFrame() {
    gViewRect = kChart;
    Map_DrawMap(nullptr, &kChart, &kChart);
    gGaugeCapacity = {{20480.0f, 20480.0f, 20480.0f, 20480.0f}, 200};
    for (int32_t id = kGaugeFirst; id <= kGaugeCrew; ++id) {
        UiElement gauge;
        gauge.id = id;
        const ClipRect rect = {600 + 24 * (id - kGaugeFirst), 500, 615 + 24 * (id - kGaugeFirst), 580};
        Map_DrawGauge(&gauge, &rect, &rect);
    }
}

void BM_SeaMapFrame(benchmark::State& state) {
    bench_world::ShipsWorld world(bench_world::Folder());
    if (!world.ok || !File_CreateFolder("gfx/ms2") || !File_Write(kMapBankPath, DemoSeamap_ScreenBank())) {
        state.SkipWithError("the world's files could not be written or read");
        return;
    }
    Map_LoadBanks();
    AddMarkers(world);
    Surface* back = Surface_Create(800, 600);
    gBackBuffer = back;
    gCourseFlags = COURSE_ZOOMED | COURSE_UNDER_WAY | COURSE_LEGEND_SHOWN;
    Flags_Set(FLAG_MAP_ZOOMED);
    gSceneMode = 1;
    Fleet_RouteToPoint(world.player, world.towns[44].x, world.towns[44].y);
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < kStepsPerFrame; ++step) {
            Render_ResetLists(step + 1 == kStepsPerFrame);
            Map_Step();
            ++gStepCounter;
        }
        DrawFrame();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double frameMs = totalMs / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs;
    state.counters["share_of_50ms_%"] = 100.0 * frameMs / kFrameMs;
    gBackBuffer = nullptr;
    Surface_Release(back);
    Map_FreeBanks();
}
BENCHMARK(BM_SeaMapFrame)->Unit(benchmark::kMillisecond);
}  // namespace
