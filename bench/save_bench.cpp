// Writing and reading a saved game of a busy sea: 320 fleets of two ships with their trees and
// boats, persons in the quay pool and 80 town damage files, the game folder in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/spoils_pool.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/shell/app_shell.h"
#include "landbattle/land_objects.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/save_game.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/fleet_ring.h"
#include "ships/ship_boats.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"

namespace {
constexpr int kFleets = 320;
constexpr int kPoolPersons = 40;

std::filesystem::path MemoryFolder() {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base = std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
    std::filesystem::path folder = base / ("brinemark_save_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

void BuildBusySea() {
    Tune_SetDefaults();
    Ship_InstallCleanup();
    for (int fleet = 0; fleet < kFleets; ++fleet) {
        ShipObject* leader = Ship_Create(CLASS_GALLEON, static_cast<uint8_t>(fleet % 5));
        ShipObject* member = Ship_Create(CLASS_SLOOP, static_cast<uint8_t>(fleet % 5));
        Fleet_Join(member, leader);
        leader->header.x = fleet * 40000;
        member->header.x = fleet * 40000 + 3000;
        Ship_AddBoat(leader);
        Behav_PushTypeMove(&leader->header, fleet, fleet, 0, kBehavNoLimit, 2);
        Behav_PushTypeTarget(&member->header, &leader->header, 1, 0, kBehavNoLimit, 4);
    }
    gPlayerFlagship = gActiveObjects;
    for (int i = 0; i < kPoolPersons; ++i) {
        WorldObject* person = Obj_Create(OBJ_LAND_UNIT);
        Land_AsUnit(person)->kind = 16;
        gDockPool.people.push_back(Obj_MakeRef(person));
    }
    std::vector<uint8_t> damage(4096, 7);
    File_CreateFolder("data/temp");
    for (int town = 0; town < 80; ++town) File_Write("data/temp/" + std::to_string(town) + ".nrh", damage);
    gScreenId = SCREEN_SEA_MAP;
    gSceneMode = 1;
    gDate = {1660, 4, 2, 17, 9, 30, 0};
}

class SaveBench : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        folder_ = MemoryFolder();
        File_SetGameFolder(folder_);
        BuildBusySea();
        Save_Write(Save_SlotPath(0), "Bench", "");
    }
    void TearDown(const benchmark::State&) override {
        Obj_DestroyAll();
        Spoils_Reset(gDockPool, 0);
        gPlayerFlagship = nullptr;
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
};

BENCHMARK_DEFINE_F(SaveBench, Write)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Save_Write(Save_SlotPath(1), "Bench", ""));
}

// The encoding alone, without the file.
BENCHMARK_DEFINE_F(SaveBench, Encode)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Save_Encode("Bench", ""));
}

BENCHMARK_DEFINE_F(SaveBench, Read)(benchmark::State& state) {
    for (auto _ : state) {
        if (Save_Read(Save_SlotPath(0)) != 0) state.SkipWithError("the save was refused");
    }
}

BENCHMARK_REGISTER_F(SaveBench, Write)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(SaveBench, Encode)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(SaveBench, Read)->Unit(benchmark::kMillisecond);
}  // namespace
