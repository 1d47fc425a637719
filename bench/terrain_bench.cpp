// The ground over the demo world on one core: the battle screen's full refresh and one-cell scroll
// with the 28 strips, and the sailing view's full redraw and one-block scroll. Each reports its
// time in ms and as a share of the 50 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/files/bmp.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "runtime/camera.h"
#include "runtime/clock.h"
#include "runtime/terrain_map.h"
#include "seamap/geo_chunks.h"
#include "seamap/geo_colours.h"
#include "seamap/sea_palette.h"
#include "seamap/terrain_grid.h"
#include "seamap/terrain_radar.h"
#include "seamap/terrain_refresh.h"
#include "seamap/terrain_strip.h"
#include "tools/demo_terrain.h"

namespace {

// One demo world per process, built on first use by World(): its constructor writes the terrain
// files and fixes the year and shade table once, while Battle() and Sailing() each reset the map,
// texture, camera and screen globals that their screen's refresh reads, so any benchmark may run
// first.
class DemoWorld {
public:
    // The files are written once; each benchmark puts back the folder and the screen's state it uses.
    DemoWorld() {
        // The process id in the name keeps two benchmark runs at once from sharing or deleting
        // each other's files.
        folder_ = std::filesystem::temp_directory_path() / ("brinemark_terrain_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // The game folder is set before the demo files are written and the year data is read, so
        // both land in and come from folder_.
        File_SetGameFolder(folder_);
        Demo_WriteTerrain();
        Geo_LoadMapYearData();
        gDate.year = 1660;
        // A made-up gradient palette, enough for the shade table the ground drawing reads through
        // gFadeTable.
        Palette palette{};
        for (size_t i = 0; i < palette.size(); ++i)
            palette[i] = PaletteEntry{uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), 0};
        gFadeTable = Pal_BuildShadeTable(palette);
    }
    ~DemoWorld() {
        // The error_code overload keeps a failed removal at program exit from throwing out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void Battle() {
        File_SetGameFolder(folder_);
        // Texture, map, grid and view image must all be in place before Centre(), whose full
        // refresh draws from them.
        LoadTexture("gfx/bigtextures.bmp");
        gScreenId = SCREEN_BATTLE;
        UseMap(640);
        Geo_InitCodeColours();
        Terrain_CreateGrid(21, 40);
        // The battle view image is zeroed to kViewPitch * kViewImageRows bytes on every call, so
        // each benchmark starts from a blank view.
        view_.assign(static_cast<size_t>(kViewPitch) * kViewImageRows, 0);
        gBattleViewImage = view_;
        Centre();
    }

    void Sailing() {
        File_SetGameFolder(folder_);
        LoadTexture("gfx/watertextures.bmp");
        gScreenId = SCREEN_SAILING;
        UseMap(1200);
        Sea_BuildPalette();
        // Releases the surface made by an earlier Sailing() call before making the 592 x 592 one,
        // so repeated calls keep a single surface.
        Surface_Release(gSailViewSurface);
        gSailViewSurface = Surface_Create(592, 592);
        Centre();
    }

    // All 28 ground strips, drawn in order, as the battle screen shows them after a refresh.
    static void DrawStrips() {
        for (int32_t strip = 0; strip < 28; ++strip) Terrain_DrawGroundStrip(strip);
    }

private:
    void LoadTexture(const char* path) {
        std::optional<std::vector<uint8_t>> texels =
            File_LoadBmp(path, nullptr, &gWaterTextureWidth, &gWaterTextureHeight);
        // A missing or unreadable bitmap leaves an empty texture rather than stopping the
        // benchmark.
        gWaterTexture = texels.value_or(std::vector<uint8_t>{});
    }
    void UseMap(int32_t side) {
        // A side x side map of zeros with a pitch equal to its side; the world rectangle spans the
        // whole map, e.g. 640 x 640 for the battle screen.
        map_.assign(static_cast<size_t>(side) * side, 0);
        gTerrainMapDesc = SurfaceDesc{side, side, side, 8, map_.data()};
        gTerrainMapRect = WorldRect{0, 0, side, side};
    }
    static void Centre() {
        // Camera and goal get the same value so no step sees the camera move toward a goal; the
        // full refresh then fills the view at that spot and the radar redraws.
        gCameraX = gCameraGoalX = kDemoIslandX - kBattleHalfViewX + 300;
        gCameraY = gCameraGoalY = kDemoIslandY - kBattleHalfViewY + 700;
        gRadarRedraw = true;
        Terrain_Refresh(true);
    }

    std::filesystem::path folder_;
    std::vector<uint8_t> map_;
    std::vector<uint8_t> view_;
};

DemoWorld& World() {
    static DemoWorld world;
    return world;
}

// Runs one step per iteration, timing it alone, and reports ms and the share of a 50 ms frame.
template <typename Step>
void Measure(benchmark::State& state, Step step) {
    // Only step() is inside the clock, so the loop's own bookkeeping is left out; e.g. 2.5 ms a
    // step gives frame_% = 2.5 / 50 * 100 = 5.
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = 1000.0 * seconds / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    state.counters["frame_%"] = ms / 50.0 * 100.0;
}

void BM_BattleFullRefresh(benchmark::State& state) {
    World().Battle();
    Measure(state, [] {
        gTerrainArea = WorldRect{};  // forces the map reload
        gRadarRedraw = true;
        Terrain_Refresh(true);
        DemoWorld::DrawStrips();
    });
}
BENCHMARK(BM_BattleFullRefresh)->Unit(benchmark::kMillisecond);

void BM_BattleScrollStep(benchmark::State& state) {
    World().Battle();
    // The sign flips after each move, so the camera swings between two places 1024 apart: every
    // step scrolls by the same amount and the camera never drifts off the map.
    int32_t direction = 1024;
    Measure(state, [&direction] {
        gCameraX += direction;
        direction = -direction;
        Terrain_Refresh(false);
        DemoWorld::DrawStrips();
    });
}
BENCHMARK(BM_BattleScrollStep)->Unit(benchmark::kMillisecond);

void BM_SailingFullRedraw(benchmark::State& state) {
    World().Sailing();
    // The full redraw each iteration, with no camera change, from the state Sailing() left.
    Measure(state, [] { Terrain_Refresh(true); });
}
BENCHMARK(BM_SailingFullRedraw)->Unit(benchmark::kMillisecond);

void BM_SailingScrollStep(benchmark::State& state) {
    World().Sailing();
    // As in the battle scroll, the camera swings back and forth, here by 40960, so every step
    // scrolls once.
    int32_t direction = 40960;
    Measure(state, [&direction] {
        gCameraX += direction;
        direction = -direction;
        Terrain_Refresh(false);
    });
}
BENCHMARK(BM_SailingScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace
