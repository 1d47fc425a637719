#pragma once
// With BRINEMARK_WRITE_GOLDENS set, a save a test made also becomes a seed of the saved games' fuzz
// target. Header only, so that the threaded tests, built alone under ThreadSanitizer, use it too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "game/save_game.h"
#include "ships/nav_network.h"

// The fuzz target's world has a sea chart of this many nodes, and a save holds one marker count
// per node of the running chart.
constexpr size_t kFuzzSeedChartNodes = 3;

inline void SeedFuzzCorpus(const std::vector<uint8_t>& save, const char* name) {
    if (!std::getenv("BRINEMARK_WRITE_GOLDENS")) return;
    const std::filesystem::path seed =
        std::filesystem::path(BRINEMARK_TEST_SOURCE_DIR) / "../../fuzz/corpus/save_game" / name;
    std::ofstream(seed, std::ios::binary)
        .write(reinterpret_cast<const char*>(save.data()), static_cast<std::streamsize>(save.size()));
}

// The running game as a seed, for a game played on a larger chart than the fuzz target's: the chart
// is cut to the target's nodes while it is written, so that the seed loads there. Under gUiLock.
inline void SeedFuzzCorpusWithRunningGame(std::string_view name, std::string_view description, const char* seed) {
    if (!std::getenv("BRINEMARK_WRITE_GOLDENS")) return;
    std::vector<NavNode> chart(gSeaChart.begin(), gSeaChart.begin() + std::min(gSeaChart.size(), kFuzzSeedChartNodes));
    gSeaChart.swap(chart);
    const std::vector<uint8_t> save = Save_Encode(name, description);
    gSeaChart.swap(chart);
    SeedFuzzCorpus(save, seed);
}
