#pragma once
// With BRINEMARK_WRITE_GOLDENS set, a save a test made also becomes a seed of the saved games' fuzz
// target. Header only, so that the threaded tests, built alone under ThreadSanitizer, use it too.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

inline void SeedFuzzCorpus(const std::vector<uint8_t>& save, const char* name) {
    if (!std::getenv("BRINEMARK_WRITE_GOLDENS")) return;
    const std::filesystem::path seed =
        std::filesystem::path(BRINEMARK_TEST_SOURCE_DIR) / "../../fuzz/corpus/save_game" / name;
    std::ofstream(seed, std::ios::binary)
        .write(reinterpret_cast<const char*>(save.data()), static_cast<std::streamsize>(save.size()));
}
