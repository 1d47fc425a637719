/*
 * Builds two demo campaign files with the campaign's own writers: officer name lists and a sea
 * mask. The name lists cycle a few fixed names across every row each column expects. The sea mask
 * marks every cell outside three fixed rectangular islands, and DemoCampaign_IsLand is the one
 * land test that the mask and outside callers share.
 */
#include "tools/demo_campaign.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "runtime/campaign_map.h"
#include "runtime/campaign_names.h"

namespace {
constexpr std::array<std::string_view, 6> kFirstNames = {"Jean", "Pieter", "Diego", "Thomas", "Anne", "Mary"};
constexpr std::array<std::string_view, 6> kSurnames = {"Lebrun", "de Vries", "Morales", "Hawkins", "Bonny", "Read"};
// Each mask row is padded to whole 32-bit words, so a row takes kSeaMaskRowWords times 4 bytes
// whatever the width.
constexpr size_t kRowBytes = kSeaMaskRowWords * 4;

struct Island {
    int32_t left, top, right, bottom;  // cells, inclusive
};
constexpr std::array<Island, 3> kIslands = {{{200, 150, 420, 260}, {700, 500, 760, 540}, {1200, 800, 1500, 1000}}};
}  // namespace

bool DemoCampaign_IsLand(int32_t cx, int32_t cy) {
    for (const Island& island : kIslands) {
        if (cx >= island.left && cx <= island.right && cy >= island.top && cy <= island.bottom) return true;
    }
    return false;
}

// Every row of the game's name tables holds a name (the few names repeat), so that whatever row
// a draw picks, the officer has one.
template <size_t N>
std::vector<std::string_view> EveryRow(const std::array<std::string_view, N>& names, int rows) {
    std::vector<std::string_view> words;
    // With six names, row 7 gives names[1], so a table longer than the list just repeats it.
    for (int row = 0; row < rows; ++row) words.push_back(names[static_cast<size_t>(row) % N]);
    return words;
}

bool DemoCampaign_WriteOfficerNames() {
    const std::vector<std::string_view> firstNames = EveryRow(kFirstNames, kOfficerFirstNameRows);
    const std::vector<std::string_view> surnames = EveryRow(kSurnames, kOfficerSurnameRows);
    for (int column = 0; column < kOfficerNameColumns; ++column) {
        if (!Camp_WriteOfficerNames(column, false, firstNames)) return false;
        if (!Camp_WriteOfficerNames(column, true, surnames)) return false;
    }
    return true;
}

bool DemoCampaign_WriteSeaMask() {
    std::vector<uint8_t> rows(kRowBytes * kSeaMaskHeight, 0);
    for (int32_t cy = 0; cy < kSeaMaskHeight; ++cy) {
        for (int32_t cx = 0; cx < kSeaMaskWidth; ++cx) {
            if (DemoCampaign_IsLand(cx, cy)) continue;
            // Sea bits are packed most significant first: cell 13 lands in byte 1 under mask 0x80
            // >> 5 = 0x04, while land cells stay 0.
            rows[static_cast<size_t>(cy) * kRowBytes + static_cast<size_t>(cx / 8)] |=
                static_cast<uint8_t>(0x80 >> (cx & 7));
        }
    }
    // The folder is made first, and if that fails nothing is written.
    return File_CreateFolder("gfx/ms2") && File_Write(kSeaMaskPath, Camp_EncodeExploredMask(rows));
}
