/*
 * Chooses and draws the coast-transition tile for one 16x16 block of the terrain-code map.
 * Sea_ClassifyCell samples eight ring bytes around a point. When any sample is low, it works out
 * corner lights from wider samples and replaces the low bytes by 32. It then tries kMatchers in
 * order: each one spells the ring as letters and looks the word up in a pattern table that gives a
 * column and row. A success also sets the shared gSeaTileSheet, which Sea_DrawCell reads right
 * after classifying. Sea_LoadTiles builds gTerrainMap, the palette and the 30 sheets, and the free
 * functions release them under gDisplayLock.
 */
#include "seamap/sea_tiles.h"

#include <string>
#include <string_view>

#include "engine/core/debug_link.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/files/surface_files.h"
#include "runtime/terrain_map.h"
#include "runtime/terrain_sample.h"
#include "seamap/sea_palette.h"
#include "seamap/terrain_grid.h"
#include "seamap/terrain_shade.h"

std::array<Surface*, kSeaTileSheets> gSeaTiles{};
int32_t gSeaTileSheet = 0;
const std::array<const char*, kSeaTileSheets> kSeaTileFiles = {
    "tiles/d4-d5.bmp",   "tiles/d3-d5.bmp",   "tiles/d3-d4.bmp",   "tiles/d2-d5.bmp",   "tiles/d2-d4.bmp",
    "tiles/d2-d3.bmp",   "tiles/d1-d5.bmp",   "tiles/d1-d4.bmp",   "tiles/d1-d3.bmp",   "tiles/d1-d2.bmp",
    "tiles/sea125.bmp",  "tiles/sea135.bmp",  "tiles/sea145.bmp",  "tiles/sea235.bmp",  "tiles/sea245.bmp",
    "tiles/j-sd1.bmp",   "tiles/j-sd5.bmp",   "tiles/j-c-sd1.bmp", "tiles/j-c-sd5.bmp", "tiles/g-c-sd1.bmp",
    "tiles/g-c-sd5.bmp", "tiles/g-j.bmp",     "tiles/m-sd1.bmp",   "tiles/m-c-sd1.bmp", "tiles/m-c-sd5.bmp",
    "tiles/d-c-sd1.bmp", "tiles/d-c-sd5.bmp", "tiles/m-d.bmp",     "tiles/m-g.bmp",     "tiles/j-m.bmp",
};

namespace {
constexpr uint8_t kLowLimit = 40;
constexpr uint8_t kLowReplacement = 32;
constexpr int32_t kTileSide = 16;

struct Offset {
    int32_t dx;
    int32_t dy;
};

// The ring in matcher order: TR, R1, R2, BR, BL, L2, L1, TL.
constexpr Offset kRing[8] = {{11, 2}, {11, 6}, {11, 9}, {10, 12}, {6, 12}, {4, 9}, {4, 6}, {4, 2}};

// Eight samples per corner (NW, NE, SW, SE).
constexpr Offset kCornerSamples[4][8] = {
    {{4, 2}, {4, 6}, {-5, 2}, {-5, 6}, {-5, -7}, {4, -7}, {-6, -4}, {6, -4}},
    {{11, 2}, {11, 6}, {11, -7}, {10, -4}, {22, -4}, {20, -7}, {20, 6}, {20, 2}},
    {{4, 9}, {6, 12}, {4, 18}, {-5, 18}, {-5, 22}, {4, 22}, {-5, 9}, {-6, 12}},
    {{10, 12}, {11, 9}, {22, 12}, {20, 9}, {20, 22}, {20, 18}, {11, 18}, {11, 22}},
};

struct TwoValueRow {
    std::string_view word;
    int32_t row;
};

// The first entry whose word fits gives the row, so the order of entries decides between words
// that could both fit.
constexpr TwoValueRow kTwoValueRows[] = {
    {"EEEEEEEE", 0},  {"FFFFFFFF", 1},  {"FFEEFFFF", 2},  {"FFFFEEFF", 3},  {"EEFFFFFF", 4},  {"FFFFFFEE", 5},
    {"EEEEFFFF", 6},  {"FFFFEEEE", 7},  {"FFFEEFFF", 8},  {"EFFFFFFE", 9},  {"FFFFFEEF", 10}, {"FEEFFFFF", 11},
    {"FEEEEFFF", 12}, {"FFFEEEEF", 13}, {"EEEFFFFE", 14}, {"EFFFFEEE", 15}, {"EEEEEEFF", 16}, {"FFEEEEEE", 17},
    {"EEEEFFEE", 18}, {"EEFFEEEE", 19}, {"EEFFFFEE", 20}, {"FFEEEEFF", 21}, {"FFFFEEEF", 22}, {"FEEEFFFF", 23},
    {"EFEEEEEE", 24}, {"EEEEEEFE", 25}, {"EFFFFFEE", 26}, {"EEFFFFFE", 27}, {"EEFFFEEE", 28}, {"EEEFFFEE", 29},
    {"EEEFFEEE", 30}, {"FEEEEEEF", 31}, {"EEEEEFFE", 32}, {"EFFEEEEE", 33}, {"FFFEEEFF", 34}, {"FFEEEFFF", 35},
    {"FFFFFEEE", 36}, {"EEEFFFFF", 37}, {"FFEEEEEF", 38}, {"FEEEEEFF", 39}, {"EEEEFFFE", 40}, {"EFFFEEEE", 41},
    {"EEEEEFFF", 42}, {"FFFEEEEE", 43}, {"FFEFFFFF", 44}, {"FFFFFEFF", 45}, {"FEFFFFFF", 46}, {"FFFFFFEF", 47},
    {"FFEEFFEE", 48}, {"EEFFEEFF", 49}, {"EEEEEEEF", 50}, {"FEEEEEEE", 51}, {"EEEEFEEE", 52}, {"EEEFEEEE", 53},
    {"FFFFFFFE", 54}, {"EFFFFFFF", 55}, {"FFFFEFFF", 56}, {"FFFEFFFF", 57}, {"EEFEEEEE", 66}, {"EEEEEFEE", 67},
};

struct ThreeValueRow {
    // A '?' from an unmatched byte never equals E, F or G, so only a '-' position accepts it.
    std::string_view word;  // '-' matches any value
    int32_t column;
    int32_t row;
};

constexpr ThreeValueRow kThreeValueRows[] = {
    {"FFEEG-GG", 7, 6},  {"EEFFG-GG", 8, 6},  {"GGGGFFEE", 7, 7},  {"GGGGEEFF", 8, 7},
    {"GFFEEGGG", 7, 12}, {"GEEFFGGG", 8, 12}, {"GGGEEFFG", 7, 13}, {"GGGFFEEG", 8, 13},
    {"FEEGGGGF", 7, 14}, {"EFFGGGGE", 8, 14}, {"EGGGGFFE", 7, 15}, {"FGGGGEEF", 8, 15},
    {"EEGGGGFF", 7, 20}, {"FFGGGGEE", 8, 20}, {"GGFFEEGG", 7, 21}, {"GGEEFFGG", 8, 21},
};

// e, f and g are the bytes spelled E, F and G; g counts only when threeValue is set, and sheet
// becomes gSeaTileSheet on a match.
struct Matcher {
    bool threeValue;
    uint8_t e;
    uint8_t f;
    uint8_t g;
    int32_t sheet;
};

// Tried in order; once one sets a column, the loop in Sea_ClassifyCell stops, so earlier matchers
// win.
constexpr Matcher kMatchers[] = {
    {true, 65, 41, 32, 21}, {true, 64, 65, 32, 15}, {false, 88, 32, 0, 22}, {false, 89, 32, 0, 23},
    {false, 41, 89, 0, 28}, {false, 88, 65, 0, 29}, {false, 64, 32, 0, 15}, {false, 65, 32, 0, 17},
    {false, 41, 32, 0, 19}, {false, 41, 64, 0, 21}, {false, 41, 65, 0, 21},
};

using Ring = std::array<uint8_t, 8>;

bool IsLow(uint8_t byte) { return byte < kLowLimit; }

// The ring as letters; false when a value is none of the matcher's.
bool Spell(const Ring& ring, const Matcher& m, char (&word)[8]) {
    for (size_t i = 0; i < ring.size(); ++i) {
        if (ring[i] == m.e) {
            word[i] = 'E';
        } else if (ring[i] == m.f) {
            word[i] = 'F';
        } else if (m.threeValue && ring[i] == m.g) {
            word[i] = 'G';
        } else {
            word[i] = '?';
            // A two-value matcher fails at the first byte that is neither e nor f; a three-value
            // one keeps spelling.
            if (!m.threeValue) return false;
        }
    }
    return true;
}

bool Fits(std::string_view pattern, const char (&word)[8]) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '-' && pattern[i] != word[i]) return false;
    }
    return true;
}

bool RunTwoValue(const Ring& ring, const Matcher& m, SeaTileChoice* choice) {
    char word[8];
    if (!Spell(ring, m, word)) return false;
    for (const TwoValueRow& entry : kTwoValueRows) {
        if (!Fits(entry.word, word)) continue;
        // An all-E or all-F ring is refused when that letter's byte is low. With f = 32, a ring of
        // eight replaced low bytes spells FFFFFFFF and fails at once, without trying later rows.
        if ((entry.row == 0 && IsLow(m.e)) || (entry.row == 1 && IsLow(m.f))) return false;
        const bool varied =
            entry.row == 0 || entry.row == 1 || entry.row == 6 || entry.row == 12 || entry.row == 20 || entry.row == 21;
        // The rows listed take column 1, 2 or 3 at random; every other row takes column 1.
        choice->column = varied ? Rand_Next() % 3 + 1 : 1;
        choice->row = entry.row;
        return true;
    }
    return false;
}

bool RunThreeValue(const Ring& ring, const Matcher& m, SeaTileChoice* choice) {
    char word[8];
    // The result is ignored because Spell only fails for two-value matchers.
    Spell(ring, m, word);
    for (const ThreeValueRow& entry : kThreeValueRows) {
        if (!Fits(entry.word, word)) continue;
        choice->column = entry.column;
        choice->row = entry.row;
        return true;
    }
    return false;
}

uint8_t CornerLight(const SurfaceDesc* map, const Offset (&samples)[8], int32_t x, int32_t y) {
    int32_t sum = 0;
    for (const Offset& at : samples) {
        const uint8_t byte = Terrain_CodeAt(map, x + at.dx, y + at.dy);
        // A low byte adds byte>>3, so 0..4 since it is under 40, and any other byte adds 4. Four
        // samples of 16 (2 each) and four high ones give 24, and 24>>3 = 3 indexes gWaterLight.
        sum += IsLow(byte) ? byte >> 3 : 4;
    }
    return gWaterLight[static_cast<size_t>(sum >> 3)];
}
}  // namespace

bool Sea_ClassifyCell(const SurfaceDesc* map, SeaTileChoice* choice, SeaLights* lights, int32_t x, int32_t y) {
    Ring ring;
    int lowCount = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        ring[i] = Terrain_CodeAt(map, x + kRing[i].dx, y + kRing[i].dy);
        lowCount += IsLow(ring[i]) ? 1 : 0;
    }
    *choice = SeaTileChoice{};
    // A ring of all low bytes gets kAllLowBytes, which is not kNoSeaTile. The matchers and the
    // fallback are then skipped, and Sea_DrawCell draws no tile.
    if (lowCount == 8) choice->column = kAllLowBytes;
    const bool lowNear = lowCount > 0;
    // The lights are written only here; with no low byte near, the caller's lights are left as
    // they were.
    if (lowNear) {
        for (size_t corner = 0; corner < 4; ++corner)
            (*lights)[corner] = CornerLight(map, kCornerSamples[corner], x, y);
        // The lights use the original bytes, so replacement must come after them; after it,
        // matchers naming 32 stand for any low byte.
        for (uint8_t& value : ring) value = IsLow(value) ? kLowReplacement : value;
    }
    for (const Matcher& matcher : kMatchers) {
        if (choice->column != kNoSeaTile) break;
        const bool matched =
            matcher.threeValue ? RunThreeValue(ring, matcher, choice) : RunTwoValue(ring, matcher, choice);
        if (matched) gSeaTileSheet = matcher.sheet;
    }
    // With no match, a random column 1..3 of row 0 on sheet 15 is used.
    if (choice->column == kNoSeaTile) {
        choice->column = Rand_Next() % 3 + 1;
        choice->row = 0;
        gSeaTileSheet = 15;
    }
    return lowNear;
}

void Sea_DrawCell(Surface* target, int32_t mapX, int32_t mapY, int32_t x, int32_t y) {
    if (!target) return;
    SeaTileChoice choice;
    SeaLights lights{};
    // The +8 moves the sample point from the block's corner; classifying happens before the
    // display lock is taken.
    const bool lowNear = Sea_ClassifyCell(&gTerrainMapDesc, &choice, &lights, mapX + 8, mapY + 8);
    LockGuard lock(gDisplayLock);
    if (lowNear) {
        SurfaceDesc desc;
        // When the lock fails, shading is skipped but the tile is still drawn.
        if (Surface_Lock(target, &desc) == SURFACE_OK) {
            GroundCell corners;
            corners.lightNW = lights[0];
            corners.lightNE = lights[1];
            corners.lightSW = lights[2];
            corners.lightSE = lights[3];
            Terrain_ShadeSeaTile(corners, &desc, x, y);
            Surface_Unlock(target);
        }
    }
    // A column below 0 (no tile, or a block all of low bytes) draws no tile.
    if (choice.column < 0 || choice.row < 0 || gSeaTileSheet < 0 || gSeaTileSheet >= kSeaTileSheets) return;
    Surface* sheet = gSeaTiles[static_cast<size_t>(gSeaTileSheet)];
    if (!sheet) return;
    // Column 2 and row 6 give the source rectangle (32,96)-(48,112).
    const int32_t left = choice.column * kTileSide;
    const int32_t top = choice.row * kTileSide;
    Surface_BltFast(target, x, y, sheet, left, top, left + kTileSide, top + kTileSide, true);
}

int32_t Sea_LoadTiles(int32_t width, int32_t height) {
    // Any previous map and sheets are released first, so repeated loads do not keep old surfaces.
    Sea_FreeTiles();
    {
        LockGuard lock(gDisplayLock);
        gTerrainMap = Surface_Create(width, height);
        gTerrainMapDesc = SurfaceDesc{};
        // The map stays locked for its lifetime, and Sea_FreeTerrainMap unlocks it; a failed lock
        // leaves an empty descriptor.
        if (gTerrainMap && Surface_Lock(gTerrainMap, &gTerrainMapDesc) != SURFACE_OK) gTerrainMapDesc = SurfaceDesc{};
    }
    if (gTerrainMap) gTerrainMapRect = WorldRect{0, 0, width, height};
    // Builds the sea code colours and gCodePalette before the sheets are loaded.
    Sea_BuildPalette();
    int32_t loaded = 0;
    for (size_t i = 0; i < gSeaTiles.size(); ++i) {
        const std::string path = std::string("gfx/ss/") + kSeaTileFiles[i];
        Surface* sheet = nullptr;
        if (!File_LoadBmpSurface(path, &sheet) || !sheet) {
            Debug_Printf("Sea tile sheet %s could not be read; its tiles are not drawn.\n", path.c_str());
            continue;
        }
        LockGuard lock(gDisplayLock);
        // Colour 0 of each sheet is the transparent key that Surface_BltFast uses.
        Surface_SetColourKey(sheet, 0, 0);
        gSeaTiles[i] = sheet;
        ++loaded;
    }
    return loaded;
}

void Sea_FreeTerrainMap() {
    LockGuard lock(gDisplayLock);
    if (gTerrainMap) {
        // The map is unlocked before it is released, matching the lock taken when it was made.
        Surface_Unlock(gTerrainMap);
        Surface_Release(gTerrainMap);
        gTerrainMap = nullptr;
    }
    gTerrainMapDesc = SurfaceDesc{};
}

void Sea_FreeTiles() {
    LockGuard lock(gDisplayLock);
    Sea_FreeTerrainMap();
    for (Surface*& sheet : gSeaTiles) {
        Surface_Release(sheet);
        sheet = nullptr;
    }
}
