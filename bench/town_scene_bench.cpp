// A large town's battlefield torn down and built again, the game folder in memory: layouts of 300
// buildings of 40 types and 400 decorations spread over ten years of files, 150 markers, 40
// troop groups and 100 kept damage records. The unload plus load is reported as a share of the
// 50 ms frame (the aim: at most 20 %); beside it a battle step that streams the scene in against
// a plain one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/econ_tables.h"
#include "economy/year_records.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/display_device.h"
#include "engine/platform/surface.h"
#include "landbattle/markers.h"
#include "landbattle/town_damage.h"
#include "landbattle/town_files.h"
#include "runtime/building_outlines.h"
#include "runtime/clock.h"
#include "runtime/object_update.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "ships/building_geometry.h"
#include "ships/land_objects.h"
#include "ships/town_scene.h"

namespace {
// The 50 ms frame in seconds, the unit the timings below are summed in.
constexpr double kFrameSeconds = 0.050;
constexpr int32_t kTown = 5;
constexpr int32_t kFirstYear = 1624;
constexpr int32_t kYears = 10;
// Each of these totals is split evenly over the ten years: 30 buildings, 40 decorations and 15
// markers a year.
constexpr int32_t kBuildings = 300;
constexpr int32_t kProps = 400;
constexpr int32_t kMarkers = 150;
constexpr int32_t kTroopGroups = 40;
constexpr int32_t kDamaged = 100;
constexpr int32_t kSpacing = 1'000;  // world units between neighbouring objects
constexpr int32_t kRowLength = 20;

// Forty building types, the destructible ones first, none of them a decoration.
constexpr std::array<int16_t, 40> kTypes = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14,
                                            15, 16, 17, 18, 19, 20, 21, 34, 35, 36, 39, 87, 88, 10,
                                            22, 23, 24, 25, 26, 37, 38, 40, 41, 42, 43, 44};

// /dev/shm, where it exists, keeps the game folder in memory; the process id keeps concurrent runs
// apart.
std::filesystem::path SceneBenchFolder() {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base = std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
    return base / ("brinemark_scene_bench_" + std::to_string(::getpid()));
}

std::string TownFile(const char* folder, const char* suffix, int32_t year) {
    // E.g. the layout for 1624 is "Data/TownData/" + the town's file name + "_1624.sf5".
    return std::string(folder) + gTownFileNames[kTown] + "_" + std::to_string(year) + suffix;
}

MathPoint GridPoint(int32_t i) {
    // Index i sits in a row of 20 with 1000 units between neighbours, starting 12000 left of and
    // above the town's icon: i = 45 is column 5, row 2, at the icon's x - 7000 and y - 10000.
    const int32_t x = static_cast<int32_t>(gTownIconPos[kTown][0]) - 12'000 + (i % kRowLength) * kSpacing;
    const int32_t y = static_cast<int32_t>(gTownIconPos[kTown][1]) - 12'000 + (i / kRowLength) * kSpacing;
    return {x, y};
}

TownLayoutRecord LayoutRecord(int32_t i, int16_t type, int32_t year) {
    TownLayoutRecord record{};
    const MathPoint at = GridPoint(i);
    record.ownerTown = kTown;
    record.x = at.x;
    record.y = at.y;
    record.type = type;
    record.firstYear = static_cast<uint16_t>(year);
    record.lastYear = 1800;
    // The angle turns by a quarter of pi for each of eight neighbouring indices, then repeats.
    record.angle = static_cast<float>(-M_PI / 4 * (i % 8));
    record.wealthPercent = 1.0f;
    record.jewelPercent = 1.0f;
    record.stockPercent = 0.5f;
    return record;
}

// The year must lie in kFirstYear .. kFirstYear + kYears - 1; slot 0 gives buildings at grid
// indices 0-29 and decorations at 300-339, so over the ten years the 300 buildings take indices
// 0-299 and the 400 decorations 300-699, none sharing a point.
std::vector<TownLayoutRecord> LayoutOfYear(int32_t year) {
    std::vector<TownLayoutRecord> records;
    const int32_t slot = year - kFirstYear;
    for (int32_t i = 0; i < kBuildings / kYears; ++i) {
        const int32_t n = slot * (kBuildings / kYears) + i;
        records.push_back(LayoutRecord(n, kTypes[static_cast<size_t>(n) % kTypes.size()], year));
    }
    for (int32_t i = 0; i < kProps / kYears; ++i) {
        const int32_t n = slot * (kProps / kYears) + i;
        // Decoration types run 104 + n % 57, i.e. 104 to 160.
        records.push_back(LayoutRecord(kBuildings + n, static_cast<int16_t>(104 + n % 57), year));
    }
    return records;
}

std::vector<BeaconRecord> MarkersOfYear(int32_t year) {
    std::vector<BeaconRecord> records;
    const int32_t slot = year - kFirstYear;
    for (int32_t i = 0; i < kMarkers / kYears; ++i) {
        const int32_t n = slot * (kMarkers / kYears) + i;
        BeaconRecord record{};
        // Each marker links to the one before it; post0 links to itself.
        std::snprintf(record.name, sizeof record.name, "post%d", n);
        std::snprintf(record.links[0], sizeof record.links[0], "post%d", n > 0 ? n - 1 : 0);
        record.kind = static_cast<int16_t>(n % 4);
        record.firstYear = static_cast<int16_t>(year);
        record.lastYear = 1800;
        record.sightDiameter = 400;
        record.closeDiameter = 100;
        record.recruitDiameter = 600;
        const MathPoint at = GridPoint(n);
        // Half a spacing off the grid point puts each marker between buildings rather than on one.
        record.x = at.x + kSpacing / 2;
        record.y = at.y + kSpacing / 2;
        records.push_back(record);
    }
    return records;
}

std::vector<TroopRecord> Troops() {
    std::vector<TroopRecord> records;
    for (int32_t i = 0; i < kTroopGroups; ++i) {
        TroopRecord record{};
        // Every seventh grid point (0, 7, ... 273), the kind bit cycling 1, 2, 4, 8.
        const MathPoint at = GridPoint(i * 7);
        record.x = at.x;
        record.y = at.y + kSpacing / 2;
        record.percentage = 10;
        record.kindBit = 1 << (i % 4);
        record.side = 1;
        records.push_back(record);
    }
    return records;
}

std::vector<TownDamageRecord> Damage() {
    std::vector<TownDamageRecord> records;
    // Walks the buildings in year order and takes the first 100 whose type is below 30;
    // decorations, with types from 104, never qualify, and once 100 are taken every later check
    // breaks at once.
    for (int32_t year = kFirstYear; year < kFirstYear + kYears; ++year) {
        for (const TownLayoutRecord& layout : LayoutOfYear(year)) {
            if (static_cast<int32_t>(records.size()) == kDamaged) break;
            if (layout.type >= 30) continue;
            TownDamageRecord record{};
            record.x = layout.x;
            record.y = layout.y;
            record.type = layout.type;
            record.damage = 5;
            std::memcpy(record.tag, "DAM", sizeof record.tag);
            records.push_back(record);
        }
    }
    return records;
}

// Every building's outline: a square ground plan with a door on its front.
VfShape BenchOutline() {
    VfShape shape;
    shape.bounds = {0, 0, 47, 47};
    VfPolygon base;
    base.code = kGroundInner;
    base.box = shape.bounds;
    base.asRead = {{0, 0}, {47, 0}, {47, 47}, {0, 47}};
    base.working = base.asRead;
    VfPolygon door;
    door.code = kGroundDoor;
    door.box = {20, 40, 27, 47};
    door.asRead = {{20, 40}, {27, 40}, {27, 47}, {20, 47}};
    door.working = door.asRead;
    shape.polygons = {base, door};
    return shape;
}

// Sets up the town in its own folder and restores every global it changes when it goes. The saved
// copies are taken in the initializer list, before the body changes those globals.
class LargeTown {
public:
    LargeTown()
        : previousFolder_(File_GameFolder()),
          savedOutlines_(gBuildingOutlines),
          savedTown_(gTowns[kTown]),
          savedYears_(gTownYears[kTown]),
          savedDate_(gDate),
          savedMap_(gScratchSurface) {
        std::filesystem::create_directories(folder_);
        File_SetGameFolder(folder_);
        // A destroyed building frees its doors and fire points, as in the game.
        Land_InstallObjectCleanups();
        gScratchSurface = map_;
        // Every nation and type points at outline_, a member, so the pointers stay valid as long
        // as the town; the destructor restores the table before outline_ is destroyed.
        for (auto& row : gBuildingOutlines) row.fill(&outline_);
        // The date is set to the last year written, 1633, so no layout or marker file is later
        // than it, and the one troop file matches it.
        gDate.year = static_cast<uint16_t>(kFirstYear + kYears - 1);
        gTowns[kTown].wealth = 50'000.0f;
        gTowns[kTown].stock[kGoodJewels] = 20.0f;
        gTownYears[kTown][static_cast<size_t>(Econ_YearSlot(gDate.year))].population = {400, 20, 200};
        ok = WriteFiles();
    }
    ~LargeTown() {
        // The scene and its objects go first, while the bench town's outlines, date and map are
        // still in place; the globals are put back only after, and the folder is deleted only once
        // the game folder points elsewhere.
        Scene_UnloadTown();
        Obj_DestroyAll();
        gBuildingOutlines = savedOutlines_;
        gTowns[kTown] = savedTown_;
        gTownYears[kTown] = savedYears_;
        gDate = savedDate_;
        gScratchSurface = savedMap_;
        Surface_Release(map_);
        File_SetGameFolder(previousFolder_);
        std::filesystem::remove_all(folder_);
    }
    LargeTown(const LargeTown&) = delete;
    LargeTown& operator=(const LargeTown&) = delete;

    bool ok = true;

private:
    static bool WriteFiles() {
        // The && chain stops at the first failed folder or file, and the loop's condition ends it
        // once written is false, so ok reports the first failure.
        bool written = File_CreateFolder("Data/TownData") && File_CreateFolder("Data/BeaconData/All") &&
                       File_CreateFolder("Data/TroopData/All") && File_CreateFolder("Data/Temp");
        for (int32_t year = kFirstYear; written && year < kFirstYear + kYears; ++year) {
            written =
                File_Write(TownFile("Data/TownData/", ".sf5", year), Scene_EncodeLayout(LayoutOfYear(year))) &&
                File_Write(TownFile("Data/BeaconData/All/", ".BF", year), Scene_EncodeBeacons(MarkersOfYear(year)));
        }
        const int32_t lastYear = kFirstYear + kYears - 1;
        return written && File_Write(TownFile("Data/TroopData/All/", ".TF3", lastYear), Scene_EncodeTroops(Troops())) &&
               File_Write(Bldg_DamageFilePath(kTown), Bldg_EncodeDamage(Damage()));
    }

    std::filesystem::path previousFolder_;
    std::filesystem::path folder_ = SceneBenchFolder();
    std::array<std::array<const VfShape*, kOutlineNationCount>, kOutlineTypeCount> savedOutlines_;
    TownRecord savedTown_;
    TownYears savedYears_;
    CampaignDate savedDate_;
    Surface* savedMap_;
    VfShape outline_ = BenchOutline();
    Surface* map_ = Surface_Create(640, 640, 8);
};

void LoadScene() {
    // Scene_LoadTown takes no town, so gLoadedTown must name it first.
    gLoadedTown = kTown;
    Scene_LoadTown();
}

void BM_TownSceneUnloadAndLoad(benchmark::State& state) {
    const LargeTown town;
    if (!town.ok) return state.SkipWithError("the town's files could not be written");
    // One load before the clock, so every timed iteration unloads a full scene; the building count
    // is taken from that first load.
    LoadScene();
    const int32_t buildings = gObjectTypes[OBJ_BUILDING].liveCount;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Scene_UnloadTown();
        LoadScene();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["buildings"] = buildings;
    // E.g. a 6 ms mean unload plus load gives 100 * 0.006 / 0.050 = 12 percent.
    state.counters["frame_percent"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
}

// One battle step over the loaded scene, with the streaming swap of scenes in it or without.
void RunSteps(benchmark::State& state, bool streaming) {
    const LargeTown town;
    if (!town.ok) return state.SkipWithError("the town's files could not be written");
    LoadScene();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // With streaming, each step pays a full unload and load before the update; without, it
        // only updates the scene loaded once above, so the two runs differ by the swap alone.
        if (streaming) {
            Scene_UnloadTown();
            LoadScene();
        }
        Obj_UpdateAll();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frame_percent"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
}

void BM_TownSceneBattleStepPlain(benchmark::State& state) { RunSteps(state, false); }
void BM_TownSceneBattleStepStreaming(benchmark::State& state) { RunSteps(state, true); }
}  // namespace

BENCHMARK(BM_TownSceneUnloadAndLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownSceneBattleStepPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownSceneBattleStepStreaming)->Unit(benchmark::kMillisecond);
