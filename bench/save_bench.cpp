// Writing and reading a saved game of the full sea-map world (bench_ships_world.h: 320 computer
// fleets of three ships with their order trees, the player's fleet), with persons in the quay pool
// and 80 town damage files, the game folder in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_ships_world.h"
#include "engine/files/file_library.h"
#include "game/save_game.h"
#include "runtime/world_object.h"
#include "ships/land_objects.h"
#include "ships/spoils_pool.h"

namespace {
constexpr int kPoolPersons = 40;

std::filesystem::path MemoryFolder() {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base = std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
    return base / ("brinemark_save_bench_" + std::to_string(::getpid()));
}

// The run's game folder, removed when the program ends.
struct RunFolder {
    std::filesystem::path path = MemoryFolder();
    ~RunFolder() { std::filesystem::remove_all(path); }
};

const std::filesystem::path& Folder() {
    static const RunFolder folder;
    return folder.path;
}

// The world with the quay pool and damage files, saved into slot 0 for the reading runs. Each
// benchmark builds its own; a read leaves the loaded world and its entered screen, torn down here.
class SavedWorld {
public:
    SavedWorld() : world_(Folder()) {
        for (int i = 0; i < kPoolPersons; ++i) {
            WorldObject* person = Obj_Create(OBJ_LAND_UNIT);
            Land_AsUnit(person)->kind = 16;
            Spoils_AddPerson(gDockPool, person);
        }
        std::vector<uint8_t> damage(4096, 7);
        File_CreateFolder("data/temp");
        for (int town = 0; town < 80; ++town) File_Write("data/temp/" + std::to_string(town) + ".nrh", damage);
        gDate = {1660, 4, 2, 17, 9, 30, 0};
        ok = world_.ok && Save_Write(Save_SlotPath(0), "Bench", "") == 0;
    }
    ~SavedWorld() {
        if (ScreenRoutine exit = gScreenExit) {
            gScreenExit = nullptr;
            exit();
        }
        Spoils_Reset(gDockPool, 0);
    }
    SavedWorld(const SavedWorld&) = delete;
    SavedWorld& operator=(const SavedWorld&) = delete;

    bool ok = false;

private:
    bench_world::ShipsWorld world_;
};

void BM_SaveWrite(benchmark::State& state) {
    const SavedWorld world;
    if (!world.ok) return state.SkipWithError("the world could not be built or saved");
    for (auto _ : state) benchmark::DoNotOptimize(Save_Write(Save_SlotPath(1), "Bench", ""));
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMillisecond);

// The encoding alone, without the file.
void BM_SaveEncode(benchmark::State& state) {
    const SavedWorld world;
    if (!world.ok) return state.SkipWithError("the world could not be built or saved");
    for (auto _ : state) benchmark::DoNotOptimize(Save_Encode("Bench", ""));
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMillisecond);

// Each read replaces the world with the saved one, so every iteration loads the same campaign.
void BM_SaveRead(benchmark::State& state) {
    const SavedWorld world;
    if (!world.ok) return state.SkipWithError("the world could not be built or saved");
    for (auto _ : state) {
        if (Save_Read(Save_SlotPath(0)) != 0) state.SkipWithError("the save was refused");
    }
}
BENCHMARK(BM_SaveRead)->Unit(benchmark::kMillisecond);
}  // namespace
