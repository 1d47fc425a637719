// The campaign clock's monthly repair of the towns' damage files at its worst: all 80 towns with a
// full file of 4,096 records, each read, mended by a point and written back, the game folder in
// memory. Reported as the share of a 50 ms frame the call takes (the aim: at most 20 %).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "landbattle/town_damage.h"
#include "runtime/towns.h"

namespace {
constexpr double kFrameSeconds = 0.050;
// A point a month for every record of a full file: 60,000 / 15 / 4,096 + 1.
constexpr uint16_t kTownSize = 60000;

std::filesystem::path DamageBenchFolder() {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base = std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
    return base / ("brinemark_damage_bench_" + std::to_string(::getpid()));
}

// Every town's full file, and its record in gTowns, put back as they were at the end.
class DamagedTowns {
public:
    DamagedTowns() : saved_(gTowns), previousFolder_(File_GameFolder()) {
        std::filesystem::create_directories(folder_);
        File_SetGameFolder(folder_);
        File_CreateFolder("data/temp");
        std::vector<TownDamageRecord> records(kTownDamageRecordLimit);
        for (size_t i = 0; i < records.size(); ++i) {
            TownDamageRecord& record = records[i];
            record.x = static_cast<int32_t>(100 + i);
            record.y = 400;
            record.type = static_cast<int32_t>(i % 22);
            record.damage = 32000;
            std::memcpy(record.tag, "DAM", sizeof record.tag);
        }
        const std::vector<uint8_t> bytes = Bldg_EncodeDamage(records);
        for (int town = 0; town < kDamagedTownCount; ++town) {
            ok = File_Write(Bldg_DamageFilePath(town), bytes) && ok;
            gTowns[static_cast<size_t>(town)].damagedBuildings = static_cast<int32_t>(records.size());
            gTowns[static_cast<size_t>(town)].size = kTownSize;
        }
    }
    ~DamagedTowns() {
        gTowns = saved_;
        File_SetGameFolder(previousFolder_);
        std::filesystem::remove_all(folder_);
    }
    DamagedTowns(const DamagedTowns&) = delete;
    DamagedTowns& operator=(const DamagedTowns&) = delete;

    bool ok = true;

private:
    std::array<TownRecord, kTownCount> saved_;
    std::filesystem::path previousFolder_;
    std::filesystem::path folder_ = DamageBenchFolder();
};

void BM_DamageRepairAllTowns(benchmark::State& state) {
    const DamagedTowns towns;
    if (!towns.ok) return state.SkipWithError("the damage files could not be written");
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Bldg_RepairDamageFiles();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (gTowns[0].damagedBuildings != static_cast<int32_t>(kTownDamageRecordLimit)) {
        return state.SkipWithError("the repair dropped records it should have kept");
    }
    const double perCall = seconds / static_cast<double>(state.iterations());
    state.counters["frame_percent"] = 100.0 * perCall / kFrameSeconds;
}
BENCHMARK(BM_DamageRepairAllTowns)->Unit(benchmark::kMillisecond);
}  // namespace
