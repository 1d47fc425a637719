#pragma once
// The loading screen shown between two screens: a picture chosen by the screen that comes next,
// a framed box telling the date, the fleet's place, the wind and the flag, and "Chargement...".
#include <cstdint>
#include <span>
#include <string>

#include "engine/gfx/font.h"
#include "engine/platform/surface.h"
#include "engine/shell/app_shell.h"

// The pictures, by the choice Loading_ChoosePicture makes.
enum : int {
    LOADING_DEFAULT = 0,
    LOADING_SEA_MAP = 1,
    LOADING_PORT = 2,
    LOADING_SAILING = 3,
    LOADING_TOWN_BATTLE = 4,
    LOADING_SEA_BATTLE = 5,
    LOADING_VICTORY = 6,
    LOADING_BEACH = 7,
};
constexpr int kLoadingPictureCount = 8;
extern const char* const kLoadingPicturePaths[kLoadingPictureCount];

constexpr const char* kLoadingFontsPath = "gfx/ld/fonts.spb";
constexpr const char* kLoadingKerningPath = "gfx/ld/small.spa";
constexpr const char* kLoadingWord = "Chargement...";

// A battle within this approximate distance of a town (or with the flagship in port) shows the
// town battle picture.
constexpr int32_t kTownBattleRange = 81'920;
// World units per mile.
constexpr int32_t kUnitsPerMile = 81'920;

// The picture for the screen whose init routine is `next`.
int Loading_ChoosePicture(ScreenRoutine next);
// The box's lines for a picture choice, joined by line feeds (Windows-1252); empty for choice 0.
std::string Loading_BoxText(int choice);

// The box around a text w pixels wide and h high (inclusive right and bottom as drawn).
struct LoadingBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
LoadingBox Loading_BoxRect(int32_t textWidth, int32_t textHeight);

// The raw kerning profile of ".spa": margins by glyph and row, two bytes each. A file whose size
// is not exactly glyphs x line height x 2 is refused (false, one line).
bool Loading_ReadKerning(std::span<const uint8_t> file, const SpriteBankEntry* glyphs, KerningProfile* out);
std::vector<uint8_t> Loading_WriteKerning(const KerningProfile& profile);

// Draws the loading screen for the screen named in gNextScreenInit and fades to its picture.
void Screen_ShowLoading();
