#pragma once
// The sea map's banks: the screen bank "gfx/ms2/ms2.spb" (also the layout's image bank), the
// animation sprite bank and the animation bank of the flag buttons and map ships.
#include <cstdint>

struct SpriteBank;
struct SpriteFrame;
struct AnimBank;

constexpr const char* kMapBankPath = "gfx/ms2/ms2.spb";
constexpr const char* kMapAnimSpritesPath = "gfx/ms2/ms2Animation.spb";
constexpr const char* kMapAnimBankPath = "gfx/ms2/ms2Animation.anb";
constexpr const char* kMapLayoutPath = "gfx/ms2/ms2.kxt";
constexpr const char* kMapGlyphsPath = "gfx/ms2/fonts.spb";
constexpr const char* kMapFontTablePath = "gfx/ms2/ms.fst";

// Entries of the screen bank. The charts are single RLE frames drawn opaque (no colour 0).
enum MapBankEntry : uint16_t {
    MAPBANK_CHART = 0,         // the unzoomed chart, 721 x 481
    MAPBANK_CHART_ZOOMED = 1,  // the zoomed chart, 1,582 x 1,056
    MAPBANK_LEGEND = 2,        // drawn over the unzoomed chart
    MAPBANK_GAUGES = 3,        // frames 0..4: rations, rum, fruits, cattle, crew (gauge id - 90)
    MAPBANK_FLAGS = 4,         // frame = nation 0..6 (no nation, 7, shown as 6)
    MAPBANK_FLEET = 5,         // frame 0 cruising, 1 at anchor
    MAPBANK_TOWN = 6,          // frames 0 plain, 1 highlighted or hovered, 2 found, 3 destination
    MAPBANK_TOWN9 = 7,         // town 9's own marker, the same four frames
    MAPBANK_TREASURE = 8,      // frame 0 plain, 1 hovered
    MAPBANK_MARKERS = 9,       // wind arrows and other fleets' markers: strength level + 10 k
    MAPBANK_BUTTONS = 10,      // panel pictures: 0..13 filter values, 14 button, 15 button pressed
    MAPBANK_BACKDROP = 11,     // the panel's background
};
constexpr int32_t kMapChartWidth = 721;
constexpr int32_t kMapChartHeight = 481;
constexpr int32_t kMapZoomedWidth = 1582;
constexpr int32_t kMapZoomedHeight = 1056;
// World units per chart pixel, unzoomed and zoomed.
constexpr int32_t kMapUnitsX = 340859;
constexpr int32_t kMapUnitsY = 340623;
constexpr int32_t kMapZoomUnitsX = 155347;
constexpr int32_t kMapZoomUnitsY = 155151;
// Animations of the animation bank: one per ship class (frame 1 the map sprite), then the flags.
constexpr int32_t kMapFlagAnimFirst = 6;
constexpr int32_t kMapFlagCount = 5;
// The town whose marker has a picture of its own.
constexpr int32_t kMapOwnTownPicture = 9;

extern SpriteBank* gMapBank;
extern SpriteBank* gMapAnimSprites;
extern AnimBank* gMapAnimBank;

// The frame of a screen-bank entry, loading the entry on demand; null when it is not there.
const SpriteFrame* Map_BankFrame(uint16_t entry, int32_t frame);
void Map_LoadBanks();
void Map_FreeBanks();
