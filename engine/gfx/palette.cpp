/*
 * Holds the global palettes, the fade state and the two colour tables, and the routines that work
 * on them. A fade is driven in two stages: Pal_FadeRates computes a per-channel step once from the
 * current and target palettes and a step count, then Pal_FadeStep is called repeatedly until it
 * returns true. The tables are flat 256 × 256 byte arrays: the blend table is indexed by two
 * colour indexes, the shade table by a colour index and a brightness level. Each table entry is
 * found with Pal_NearestIndex. The file routines move palettes and tables between disk and memory,
 * with fixed sizes.
 */
#include "engine/gfx/palette.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/debug_link.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"

Palette gCurrentPalette{};
Palette gFadeTarget{};
Palette gScreenPalette{};
Palette gFadeRates{};
std::atomic<uint32_t> gFadeDeadline{0};
std::vector<uint8_t> gBlendTable;
std::vector<uint8_t> gFadeTable;

namespace {
// Four bytes per entry (red, green, blue, flags), the layout Pal_WritePalette writes and
// Pal_LoadGamePalette reads.
constexpr size_t kPaletteFileSize = 1024;

// Any channel other than 0 or 1 gives blue, so the flags byte is never reached and fades leave it
// alone.
uint8_t* Channel(PaletteEntry& entry, int channel) {
    return channel == 0 ? &entry.red : channel == 1 ? &entry.green : &entry.blue;
}

// The +1 rounds the rate up, so `steps` steps always reach the target. For example, 10 to 200 in 4
// steps gives 190 / 4 + 1 = 48, which visits 58, 106, 154 and then 200 (clamped). A distance of 3
// gives a rate of 1 and arrives in 3 steps.
uint8_t ChannelRate(int current, int target, int steps) {
    int distance = std::abs(target - current);
    if (distance == 0) return 0;
    // A one-step fade of a full channel would need 256, which a byte cannot hold; 255 still
    // reaches the target because the step stops there.
    return static_cast<uint8_t>(std::min(distance / steps + 1, 255));
}

// The clamp to the target stops a step from overshooting. A rate of 0 leaves the channel
// unchanged.
uint8_t StepToward(int current, int target, int rate) {
    if (current < target) return static_cast<uint8_t>(std::min(current + rate, target));
    if (current > target) return static_cast<uint8_t>(std::max(current - rate, target));
    return static_cast<uint8_t>(current);
}

PaletteEntry EntryOfValue(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}
}  // namespace

void Pal_FadeRates(const Palette& current, const Palette& target, Palette& rates, int steps) {
    // A step count of 0 or below is treated as 1, which avoids dividing by zero and makes every
    // rate large enough to arrive in one step.
    steps = std::max(steps, 1);
    for (size_t i = 0; i < rates.size(); ++i) {
        PaletteEntry from = current[i];
        PaletteEntry to = target[i];
        for (int c = 0; c < 3; ++c) *Channel(rates[i], c) = ChannelRate(*Channel(from, c), *Channel(to, c), steps);
    }
}

// A channel with rate 0 never moves, so it counts as arrived only if it already equals the target.
bool Pal_FadeStep(Palette& current, const Palette& target, const Palette& rates) {
    bool arrived = true;
    for (size_t i = 0; i < current.size(); ++i) {
        PaletteEntry to = target[i];
        PaletteEntry rate = rates[i];
        for (int c = 0; c < 3; ++c) {
            uint8_t* value = Channel(current[i], c);
            *value = StepToward(*value, *Channel(to, c), *Channel(rate, c));
            // There is no early exit: every channel is stepped even after one is found short of
            // its target.
            arrived = arrived && *value == *Channel(to, c);
        }
    }
    return arrived;
}

void Pal_FillRange(Palette& palette, int first, int last, uint32_t value) {
    // The range is clamped to the palette. A first index above the last leaves everything
    // unchanged.
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(palette.size()) - 1);
    for (int i = first; i <= last; ++i) palette[static_cast<size_t>(i)] = EntryOfValue(value);
}

// Uses the squared distance in RGB and ignores the flags byte. An empty palette gives index 0.
uint8_t Pal_NearestIndex(const Palette& palette, int red, int green, int blue) {
    size_t best = 0;
    int bestDistance = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        int dr = palette[i].red - red;
        int dg = palette[i].green - green;
        int db = palette[i].blue - blue;
        int distance = dr * dr + dg * dg + db * db;
        // Strictly nearer only, so the lowest index wins a tie.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<uint8_t>(best);
}

// Entry a*256+b is the palette index nearest to the truncated average of colours a and b. For
// example, red 255 and red 0 average to 127. The table is symmetric, and building it takes 65,536
// nearest-colour searches.
std::vector<uint8_t> Pal_BuildBlendTable(const Palette& palette) {
    std::vector<uint8_t> table(kColourTableSize);
    for (size_t a = 0; a < 256; ++a) {
        for (size_t b = 0; b < 256; ++b) {
            const PaletteEntry& x = palette[a];
            const PaletteEntry& y = palette[b];
            table[a * 256 + b] =
                Pal_NearestIndex(palette, (x.red + y.red) / 2, (x.green + y.green) / 2, (x.blue + y.blue) / 2);
        }
    }
    return table;
}

// Level 255 subtracts nothing, so it maps near the colour itself. Level 0 subtracts 255, which
// clamps every channel to 0. For example, a red of 200 at level 155 becomes 100.
std::vector<uint8_t> Pal_BuildShadeTable(const Palette& palette) {
    std::vector<uint8_t> table(kColourTableSize);
    for (size_t c = 0; c < 256; ++c) {
        for (int level = 0; level < 256; ++level) {
            int darken = 255 - level;
            const PaletteEntry& e = palette[c];
            table[c * 256 + static_cast<size_t>(level)] = Pal_NearestIndex(
                palette, std::max(e.red - darken, 0), std::max(e.green - darken, 0), std::max(e.blue - darken, 0));
        }
    }
    return table;
}

bool Pal_LoadGamePalette(std::string_view path) {
    // The buffer starts zeroed, so a short or missing file leaves the unread entries zero. The
    // palette is filled even when the file does not open.
    std::vector<uint8_t> bytes(kPaletteFileSize, 0);
    bool opened = File_ReadInto(path, bytes).has_value();
    for (size_t i = 0; i < gScreenPalette.size(); ++i)
        gScreenPalette[i] = {bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
    // Whatever the file holds, entries 0 and 255 are overwritten, with the value's low three bytes
    // as red, green and blue.
    gScreenPalette[0] = EntryOfValue(0x00000000);
    gScreenPalette[255] = EntryOfValue(0x00FFFFFF);
    return opened;
}

bool Pal_WritePalette(std::string_view path, const Palette& palette) {
    std::vector<uint8_t> bytes;
    bytes.reserve(kPaletteFileSize);
    for (const PaletteEntry& e : palette) bytes.insert(bytes.end(), {e.red, e.green, e.blue, e.flags});
    return File_Write(path, bytes);
}

std::optional<std::vector<uint8_t>> Pal_ReadColourTable(std::string_view path) {
    std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(path);
    if (!bytes) return std::nullopt;
    // A table must cover every pair of byte indexes (a*256+b), so only the exact size is accepted.
    if (bytes->size() != kColourTableSize) {
        Debug_Printf("Colour table %s has %zu bytes instead of %zu; ignored.\n", std::string(path).c_str(),
                     bytes->size(), kColourTableSize);
        return std::nullopt;
    }
    return bytes;
}

bool Pal_WriteColourTable(std::string_view path, std::span<const uint8_t> table) {
    // The size is checked first, so a wrong-size table is never written.
    return table.size() == kColourTableSize && File_Write(path, table);
}

void Pal_SetFadeTarget(const Palette& target) {
    LockGuard lock(gDisplayLock);
    gFadeTarget = target;
}
