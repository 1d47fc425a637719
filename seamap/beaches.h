#pragma once
// The beach table shared by the sea map, the sailing screen and the buried treasures: one entry
// per record of "Data/Beaches.dat", with the landing point of "Data/Econ/SailingBeachCoords.txt".
// A beach is referred to by its position k in the table; as a place it is 85 + k.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr const char* kBeachesPath = "Data/Beaches.dat";
constexpr const char* kBeachLandingPath = "Data/Econ/SailingBeachCoords.txt";
constexpr int32_t kFirstBeachPlace = 85;

struct BeachEntry {
    int32_t x;
    int32_t y;
    int32_t landingX;  // 0, 0 when the text gives none
    int32_t landingY;
    int32_t id;  // the record's own id, matched by the text
};
extern std::vector<BeachEntry> gBeaches;
extern int32_t gBeachCount;

// The beach of a place number (85 + k), or null when it names no beach of the table.
const BeachEntry* Beach_FromPlace(int32_t place);

// Start-up: reads the table and its landing points; 1 always (missing files are skipped).
int32_t Sail_LoadBeaches();
// World tear-down: empties the table.
void Beach_FreeTable();

// The landing text read over the table: each line "id x y" gives the first entry with that id its
// landing point. Reading stops at the first line that is not three numbers.
void Beach_ApplyLandingText(std::string_view text, std::string_view name);
std::string Beach_FormatLandingText(std::span<const std::array<int32_t, 3>> rows);
