#pragma once
// The wind over the Caribbean: a coarse grid of cells with a strength and a direction each, five
// alternative grids per month in "data/winds.wmp". The current grid drifts one step per campaign
// hour toward a target grid; ships, smoke and the sea map sample it.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

constexpr const char* kWindPath = "data/winds.wmp";

constexpr int32_t kWindColumns = 31;
constexpr int32_t kWindRows = 21;
constexpr size_t kWindCellCount = kWindColumns * kWindRows;
constexpr size_t kWindMapBytes = 4 + 4 * kWindCellCount;  // 2,608
constexpr size_t kWindAlternatives = 5;
constexpr size_t kWindMapCount = 12 * kWindAlternatives;
constexpr size_t kWindFileBytes = kWindMapCount * kWindMapBytes;  // 156,480
constexpr int32_t kWindCellShift = 23;                            // a cell is 2^23 world units
constexpr int32_t kWindStrengthCap = 160;

struct WindCell {
    uint8_t strength = 0;
    uint8_t direction = 0;  // byte angle the wind blows toward
    std::array<uint8_t, 2> reserved{};
};

struct WindMap {
    uint8_t chance = 0;  // percent weight among the month's five alternatives
    std::array<uint8_t, 3> reserved{};
    std::array<WindCell, kWindCellCount> cells{};
};

// The whole file, month after month, five alternatives each (January first).
extern std::vector<WindMap> gWindMaps;
extern WindMap gWindCurrent;
extern const WindMap* gWindTarget;

// Decodes a file image; false (maps untouched) for an image shorter than the file's size.
bool Wind_DecodeMaps(std::span<const uint8_t> image, std::vector<WindMap>& maps);
std::vector<uint8_t> Wind_EncodeMaps(std::span<const WindMap> maps);
bool Wind_WriteMapsFile(std::string_view path, std::span<const WindMap> maps);
// Demo data: the same steady wind in every cell of every month.
bool Wind_WriteDemoFile(std::string_view path, uint8_t strength, uint8_t direction);

// Start-up: reads the file and makes the pick for the month (0..11) the current grid. A missing
// or short file leaves a calm sea, with a diagnostic line.
void Wind_LoadMaps(int32_t month);
void Wind_FreeMaps();
const WindMap* Wind_PickMonthMap(int32_t month);
// New game and loaded game: current = a pick of the month, target = a pick of the next month.
void Wind_StartMonth(int32_t month);
void Wind_BlendStep();
void Wind_Sample(int32_t x, int32_t y, uint8_t* direction, uint8_t* strength);
// The battle screen's per-frame wind routine: nothing to do.
void Wind_Stub();

// The wind names by wind strength / 16; strengths from 176 keep the last, "Tempête".
const char* Sail_WindName(uint8_t strength);
