#pragma once
// Reading the beach table: "Data/Beaches.dat" and the landing points of
// "Data/Econ/SailingBeachCoords.txt".
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/beach_table.h"

constexpr const char* kBeachesPath = "Data/Beaches.dat";
constexpr const char* kBeachLandingPath = "Data/Econ/SailingBeachCoords.txt";

// Start-up: reads the table and its landing points; 1 always (missing files are skipped).
int32_t Sail_LoadBeaches();
// World tear-down: empties the table.
void Beach_FreeTable();

// The landing text read over the table: each line "id x y" gives the first entry with that id its
// landing point. Reading stops at the first line that is not three numbers.
void Beach_ApplyLandingText(std::string_view text, std::string_view name);
std::string Beach_FormatLandingText(std::span<const std::array<int32_t, 3>> rows);
