#include "fuzz/fuzz_support.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/files/game_folder.h"
#include "engine/files/memory_files.h"

namespace {
std::filesystem::path gScratch;

void RemoveScratch() {
    std::error_code error;
    std::filesystem::remove_all(gScratch, error);
}

std::filesystem::path MakeScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brinemark-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot create a scratch folder under %s\n", pattern.c_str());
        std::abort();
    }
    // A folder changed moments ago is listed again at each miss, in case it changes again within its
    // time's step. Dated back, the fresh folder's listing serves the many data files a world setup
    // misses from the start, as it would an hour later.
    std::error_code error;
    std::filesystem::last_write_time(pattern, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1),
                                     error);
    return pattern;
}
}  // namespace

void Fuzz_UseScratchGameFolder() {
    if (!gScratch.empty()) return;
    gScratch = MakeScratch();
    std::atexit(RemoveScratch);
    File_SetGameFolder(gScratch);
}

void Fuzz_WriteGameFile(std::string_view gamePath, std::span<const uint8_t> bytes) {
    Fuzz_UseScratchGameFolder();
    std::filesystem::path path = gScratch / std::filesystem::path(gamePath);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
    File_FolderChanged(path.parent_path());
}

void Fuzz_HoldGameFile(std::string_view gamePath, std::span<const uint8_t> bytes) {
    Fuzz_UseScratchGameFolder();
    File_HoldInMemory(gamePath, bytes);
}

void Fuzz_Mismatch(const char* what) {
    std::fprintf(stderr, "round trip differs: %s\n", what);
    std::abort();
}
