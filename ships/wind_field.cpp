/*
 * Loads, blends and samples the wind grids. Wind_LoadMaps reads the whole file into gWindMaps, or
 * calm maps when the file cannot be used, and copies a weighted pick for the month into
 * gWindCurrent. Wind_StartMonth also points gWindTarget at a pick of the next month. Each
 * Wind_BlendStep then moves every current cell one unit of strength and one byte of direction
 * toward the target. Wind_Sample interpolates the current grid between cell centres as x/y vectors
 * and turns the result back into a heading and a capped strength.
 */
#include "ships/wind_field.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/gfx/math.h"

std::vector<WindMap> gWindMaps;
WindMap gWindCurrent;
const WindMap* gWindTarget = nullptr;

namespace {
// A cell spans 2^23 world units, so a coordinate shifted right by 23 gives its cell and the low 23
// bits give its place inside it.
constexpr int64_t kWindCellSize = int64_t{1} << kWindCellShift;
constexpr int32_t kWindHalfCell = 1 << (kWindCellShift - 1);
constexpr int32_t kCellFractionMask = (1 << kWindCellShift) - 1;

// A map is taken as one view: reading the 156 KB file byte by byte costs more than the rest of its load.
WindMap ReadMap(Reader& r) {
    WindMap map;
    // When the view comes back empty the map keeps its zero defaults; Wind_DecodeMaps then rejects
    // the whole file through r.ok().
    const std::span<const uint8_t> bytes = r.take(kWindMapBytes);
    if (bytes.empty()) return map;
    // Layout: byte 0 holds the chance, bytes 1..3 are reserved, and cells follow from offset 4 at
    // 4 bytes each (strength, direction, two reserved), so cell 2 starts at offset 12.
    map.chance = bytes[0];
    std::copy_n(bytes.begin() + 1, map.reserved.size(), map.reserved.begin());
    for (size_t i = 0; i < kWindCellCount; ++i) {
        const uint8_t* cell = bytes.data() + 4 + 4 * i;
        map.cells[i] = {cell[0], cell[1], {cell[2], cell[3]}};
    }
    return map;
}

void WriteMap(Writer& w, const WindMap& map) {
    // Every byte is written: the 4-byte header and then each cell, mirroring ReadMap so that
    // encoding and decoding round-trip.
    std::array<uint8_t, kWindMapBytes> bytes;
    bytes[0] = map.chance;
    std::copy(map.reserved.begin(), map.reserved.end(), bytes.begin() + 1);
    for (size_t i = 0; i < kWindCellCount; ++i) {
        const WindCell& cell = map.cells[i];
        const std::array<uint8_t, 4> fields = {cell.strength, cell.direction, cell.reserved[0], cell.reserved[1]};
        std::copy(fields.begin(), fields.end(), bytes.begin() + 4 + 4 * i);
    }
    w.bytes(bytes);
}

// a x b / c with a 64-bit product, halves rounded away from zero.
int32_t MulDiv(int32_t a, int64_t b, int64_t c) {
    int64_t product = int64_t{a} * b;
    // Rounds the magnitude so that a negative product rounds like a positive one: a product of -7
    // with c = 2 gives (7 + 1) / 2 = 4, hence -4.
    int64_t magnitude = (std::llabs(product) + c / 2) / c;
    return static_cast<int32_t>(product < 0 ? -magnitude : magnitude);
}

struct WindVector {
    int32_t x = 0;
    int32_t y = 0;
};

WindVector CellVector(int32_t column, int32_t row) {
    // Samples within half a cell of an edge use the edge cell for the missing neighbour.
    column = std::clamp(column, 0, kWindColumns - 1);
    row = std::clamp(row, 0, kWindRows - 1);
    const WindCell& cell = gWindCurrent.cells[static_cast<size_t>(row * kWindColumns + column)];
    const int32_t s = cell.strength;
    // Direction is a 256-step angle, so +64 reads a quarter turn ahead for the cosine part; the
    // shift by 15 removes the table's fixed-point scale.
    return {(s * gSineTable[cell.direction]) >> 15, -((s * gSineTable[cell.direction + 64u]) >> 15)};
}

WindVector Blend(const WindVector& a, const WindVector& b, int32_t t) {
    // Weights (cell - t)/cell and t/cell: t = 0 returns a, and t near a whole cell returns nearly
    // b.
    return {MulDiv(a.x, kWindCellSize - t, kWindCellSize) + MulDiv(b.x, t, kWindCellSize),
            MulDiv(a.y, kWindCellSize - t, kWindCellSize) + MulDiv(b.y, t, kWindCellSize)};
}

// The first of the two neighbouring cells whose centres enclose the coordinate, and the weight
// of the second.
void CellPair(int32_t coordinate, int32_t* first, int32_t* weight) {
    const int32_t cell = coordinate >> kWindCellShift;
    const int32_t fraction = coordinate & kCellFractionMask;
    // Centres lie at half-cell offsets. For the coordinate 3.25 cells, the fraction is below a
    // half, so first = 2 (centre 2.5) and weight = 0.75 of a cell toward cell 3. For 3.75 cells,
    // first = 3 and weight = 0.25.
    if (fraction < kWindHalfCell) {
        *first = cell - 1;
        *weight = fraction + kWindHalfCell;
    } else {
        *first = cell;
        *weight = fraction - kWindHalfCell;
    }
}

void UseCalmMaps(const char* reason) {
    Debug_Printf("Wind file %s %s; the sea stays calm.\n", kWindPath, reason);
    // Sixty maps with zero chance and zero strength everywhere.
    gWindMaps.assign(kWindMapCount, WindMap{});
}
}  // namespace

bool Wind_DecodeMaps(std::span<const uint8_t> image, std::vector<WindMap>& maps) {
    // The maps are decoded into a local vector and moved out only on success, so a failure leaves
    // the caller's maps untouched.
    if (image.size() < kWindFileBytes) return false;
    Reader r(image);
    std::vector<WindMap> decoded;
    decoded.reserve(kWindMapCount);
    for (size_t i = 0; i < kWindMapCount; ++i) decoded.push_back(ReadMap(r));
    if (!r.ok()) return false;
    maps = std::move(decoded);
    return true;
}

std::vector<uint8_t> Wind_EncodeMaps(std::span<const WindMap> maps) {
    Writer w;
    w.reserve(maps.size() * kWindMapBytes);
    for (const WindMap& map : maps) WriteMap(w, map);
    return w.take();
}

bool Wind_WriteMapsFile(std::string_view path, std::span<const WindMap> maps) {
    return File_Write(path, Wind_EncodeMaps(maps));
}

bool Wind_WriteDemoFile(std::string_view path, uint8_t strength, uint8_t direction) {
    WindMap map;
    map.chance = 20;
    for (WindCell& cell : map.cells) {
        cell.strength = strength;
        cell.direction = direction;
    }
    std::vector<WindMap> maps(kWindMapCount, map);
    return Wind_WriteMapsFile(path, maps);
}

void Wind_LoadMaps(int32_t month) {
    // Also clears gWindTarget, so Wind_BlendStep does nothing until Wind_StartMonth sets a target.
    Wind_FreeMaps();
    std::optional<std::vector<uint8_t>> image = File_ReadWhole(kWindPath);
    if (!image) {
        UseCalmMaps("is missing");
    } else if (!Wind_DecodeMaps(*image, gWindMaps)) {
        UseCalmMaps("is too short");
    }
    gWindCurrent = *Wind_PickMonthMap(month);
}

void Wind_FreeMaps() {
    gWindMaps.clear();
    gWindMaps.shrink_to_fit();
    gWindTarget = nullptr;
}

const WindMap* Wind_PickMonthMap(int32_t month) {
    // Picking before any load still finds sixty (calm) maps to choose from.
    if (gWindMaps.size() < kWindMapCount) gWindMaps.assign(kWindMapCount, WindMap{});
    // Months outside 0..11 are clamped; month 3 starts at map 15.
    const size_t first = static_cast<size_t>(std::clamp(month, 0, 11)) * kWindAlternatives;
    uint8_t sum = 0;  // wraps past 255 as the weights add up
    for (size_t i = 0; i < kWindAlternatives; ++i) {
        sum = static_cast<uint8_t>(sum + gWindMaps[first + i].chance);
        // Each alternative is tried with the running sum of chances as its percent. With five
        // chances of 20, the tries use 20, 40, 60, 80 and 100.
        if (Math_PercentChance(sum)) return &gWindMaps[first + i];
    }
    // When no try succeeds, the month's last alternative is used.
    return &gWindMaps[first + kWindAlternatives - 1];
}

void Wind_StartMonth(int32_t month) {
    gWindCurrent = *Wind_PickMonthMap(month);
    // December (11) targets January (0).
    gWindTarget = Wind_PickMonthMap((month + 1) % 12);
}

void Wind_BlendStep() {
    if (gWindTarget == nullptr) return;
    for (size_t i = 0; i < kWindCellCount; ++i) {
        WindCell& cell = gWindCurrent.cells[i];
        const WindCell& goal = gWindTarget->cells[i];
        if (cell.strength < goal.strength)
            ++cell.strength;
        else if (cell.strength > goal.strength)
            --cell.strength;
        // The byte difference picks the shorter turn and wraps. From 250 toward 5 the turn is 11,
        // so the direction counts up through 255 to 0. A turn of exactly 128 counts up.
        const uint8_t turn = static_cast<uint8_t>(goal.direction - cell.direction);
        if (turn > 128)
            --cell.direction;
        else if (turn != 0)
            ++cell.direction;
    }
}

void Wind_Sample(int32_t x, int32_t y, uint8_t* direction, uint8_t* strength) {
    int32_t column = 0;
    int32_t tx = 0;
    int32_t row = 0;
    int32_t ty = 0;
    CellPair(x, &column, &tx);
    CellPair(y, &row, &ty);
    // Bilinear interpolation: two horizontal blends along x, then one vertical blend along y.
    const WindVector upper = Blend(CellVector(column, row), CellVector(column + 1, row), tx);
    const WindVector lower = Blend(CellVector(column, row + 1), CellVector(column + 1, row + 1), tx);
    const WindVector wind = Blend(upper, lower, ty);
    *direction = Math_HeadingTo(wind.x, wind.y, 0, 0);
    *strength = static_cast<uint8_t>(std::min(Math_Distance(wind.x, wind.y, 0, 0), kWindStrengthCap));
}

void Wind_Stub() {}

namespace {
constexpr std::array<const char*, 11> kWindNames = {"Calme",        "Très légère brise", "Légère brise", "Petite brise",
                                                    "Jolie brise",  "Bonne brise",       "Vent frais",   "Grand frais",
                                                    "Coup de vent", "Fort coup de vent", "Tempête"};
}  // namespace

const char* Sail_WindName(uint8_t strength) {
    // Each name covers 16 strength steps: strength 100 gives index 6, "Vent frais".
    return kWindNames[std::min<size_t>(strength / 16u, kWindNames.size() - 1)];
}
