#pragma once
// Palettes, fades and colour tables. The display runs in 256 colours, so colour effects are table
// work: a fade moves the palette toward a target in equal steps, translucency looks up a 64 KB
// table of 50% blends, shading a 64 KB table of darkened colours.
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/platform/surface.h"

constexpr size_t kColourTableSize = 65536;

// The entries last given to the display's palette (written by the display thread).
extern Palette gCurrentPalette;
// Where a fade goes.
extern Palette gFadeTarget;
// Sets where the next fade goes, under the display lock: the display thread may still be stepping
// a fade that reads the target.
void Pal_SetFadeTarget(const Palette& target);
// The current screen's palette, faded in after every screen switch.
extern Palette gScreenPalette;
// Per-channel step of the running fade (fourth byte unused).
extern Palette gFadeRates;
// Tick count after which a running fade is given up.
extern std::atomic<uint32_t> gFadeDeadline;
// The 50% blend table ("data/trans.dat") and the shade table ("data/fade.dat"); empty when absent.
extern std::vector<uint8_t> gBlendTable;
extern std::vector<uint8_t> gFadeTable;

// Per-channel rates: d = |target - current|, rate = d / steps + 1, or 0 when d is 0.
void Pal_FadeRates(const Palette& current, const Palette& target, Palette& rates, int steps);
// One fade step of every channel toward its target; true when every channel has arrived.
bool Pal_FadeStep(Palette& current, const Palette& target, const Palette& rates);
// Sets entries first..last (inclusive) to the 32-bit value (red in the low byte).
void Pal_FillRange(Palette& palette, int first, int last, uint32_t value);
// The index of the palette entry nearest to a colour.
uint8_t Pal_NearestIndex(const Palette& palette, int red, int green, int blue);
// Builds the blend table and the shade table of a palette (65,536 bytes each).
std::vector<uint8_t> Pal_BuildBlendTable(const Palette& palette);
std::vector<uint8_t> Pal_BuildShadeTable(const Palette& palette);

// Start-up loading of the colour tables from the game folder.
// "data/palette.dat" into gScreenPalette (at most 1,024 bytes; what a short file lacks stays zero),
// then entry 0 black and entry 255 white. False when the file cannot be opened.
bool Pal_LoadGamePalette(std::string_view path);
// Writes a palette file (1,024 bytes, red, green, blue, flags per entry).
bool Pal_WritePalette(std::string_view path, const Palette& palette);
// A 65,536-byte table file; nullopt when missing, and any other size is refused (nullopt).
std::optional<std::vector<uint8_t>> Pal_ReadColourTable(std::string_view path);
// Writes a colour table file; false for a table of any size but 65,536 bytes or a failed write.
bool Pal_WriteColourTable(std::string_view path, std::span<const uint8_t> table);
