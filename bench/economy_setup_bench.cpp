// The load set-up of a full world: every place with yearly files, every text and generation
// table. Its share of the 50 ms load budget is 40%, so it should stay under 20 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "economy/demo_world.h"
#include "economy/world_setup.h"
#include "economy/year_records.h"
#include "engine/files/file_library.h"
#include "runtime/clock.h"
#include "runtime/tuning.h"

namespace {

// Writes the demo world, then gives every town except those in kPlacesWithoutYearFiles a town-year
// file and a governor file built from the same records. Nation cycles 0 to 4 with the record
// index, and governor names go in groups of seven, so records 0 to 6 all read "Gouverneur 0".
void WriteFullWorld() {
    Econ_WriteDemoWorld();
    std::array<TownYearRecord, kYearFileRecords> towns{};
    std::array<GovernorYearRecord, kYearFileRecords> governors{};
    for (int s = 0; s < kYearFileRecords; ++s) {
        towns[s].population = {400, 100, 200};
        towns[s].factor.fill(1.5f);
        towns[s].nation = static_cast<uint8_t>(s % 5);
        std::snprintf(governors[s].name, sizeof governors[s].name, "Gouverneur %d", s / 7);
        governors[s].term = -1;
    }
    for (int t = 0; t < kTownCount; ++t) {
        const auto place = static_cast<uint8_t>(t);
        if (std::find(kPlacesWithoutYearFiles.begin(), kPlacesWithoutYearFiles.end(), place) !=
            kPlacesWithoutYearFiles.end()) {
            continue;
        }
        File_Write(Econ_TownYearPath(place), Econ_EncodeTownYears(towns));
        File_Write(Econ_GovernorPath(place), Econ_EncodeGovernorYears(governors));
    }
}

void BM_LoadedWorldSetUp(benchmark::State& state) {
    // The folder is emptied and recreated so no file from an earlier run is read, and the tuning
    // defaults are set before the world's files are written.
    const auto folder = std::filesystem::temp_directory_path() / "brinemark_economy_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    File_SetGameFolder(folder);
    Tune_SetDefaults();
    WriteFullWorld();
    // The date is set once before the loop, so every iteration sets up the same world on the same
    // day.
    gDate = {1660, 4, 2, 10, 0, 0, 0};
    for (auto _ : state) {
        // DoNotOptimize keeps the call's result in use, so the set-up cannot be dropped.
        benchmark::DoNotOptimize(Econ_SetupLoadedWorld());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadedWorldSetUp)->Unit(benchmark::kMillisecond);

}  // namespace
