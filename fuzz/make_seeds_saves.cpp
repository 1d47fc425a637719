/*
 * Makes save_sections seeds from every file already in the save_game folder. It cuts out the byte
 * range from the towns' start to their end and writes what remains under the same file name.
 */
#include "fuzz/make_seeds_saves.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/save_round_trip.h"
#include "fuzz/seed_file.h"

void SaveSectionSeeds(const std::filesystem::path& corpus) {
    for (const auto& entry : std::filesystem::directory_iterator(corpus / "save_game")) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<uint8_t> save{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const auto start = static_cast<std::ptrdiff_t>(Fuzz_SaveTownsStart(save));
        const auto end = static_cast<std::ptrdiff_t>(Fuzz_SaveTownsEnd(save));
        // Both offsets are measured on the whole save, before anything is erased.
        save.erase(save.begin() + start, save.begin() + end);
        Seed_Save(corpus / "save_sections" / entry.path().filename(), save);
    }
}
