/*
 * Converts world points to pixels of the terrain-code map in gTerrainMapDesc and classifies them,
 * at a scale set by the current screen. Terrain_PlaceArea must run for the current camera first:
 * Terrain_WorldToMap and Terrain_ClassAt measure from gTerrainArea's top-left and report whether a
 * point lies inside it. A code read from the map splits into a class (its top five bits, through
 * the table) and a height (its low three bits times 32).
 */
#include "runtime/terrain_map.h"

#include <algorithm>
#include <array>

#include "engine/shell/app_shell.h"
#include "runtime/terrain_sample.h"

Surface* gTerrainMap = nullptr;
SurfaceDesc gTerrainMapDesc{};
WorldRect gTerrainArea{};
WorldRect gTerrainMapRect{};

namespace {
// Class of each terrain code (code >> 3); codes past the table read as class 0.
constexpr std::array<uint8_t, 20> kClassOfCode = {12, 13, 14, 15, 16, 0, 0, 10, 4, 5, 8, 1, 2, 7, 3, 6, 9, 0, 0, 0};
// A 4-pixel battle block is 4 x 256 = 1024 world units, the step Terrain_PlaceArea snaps the
// camera to with & ~1023.
constexpr int32_t kBattleUnitsPerPixel = 256;
constexpr int32_t kSailingUnitsPerPixel = 2560;
// The sailing map is read at the middle of the 16-pixel block a point falls in.
constexpr int32_t kSailingSampleOffset = 8;
// One 16-pixel sailing block: 16 x 2560 = 40960 world units.
constexpr int32_t kSailingBlock = 40960;

// Rounds toward negative infinity, not toward zero. For example, -1 / 256 gives quotient 0 and
// remainder -1, so the result is -1. A point just left of the area therefore lands on pixel -1,
// off the map, instead of on pixel 0.
int32_t FloorDiv(int32_t value, int32_t divisor) {
    const int32_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Right and bottom edges are exclusive, matching WorldRect.
bool InsideArea(int32_t x, int32_t y) {
    return x >= gTerrainArea.left && x < gTerrainArea.right && y >= gTerrainArea.top && y < gTerrainArea.bottom;
}
}  // namespace

// For example, code 91 has row 11 and class 1. Rows 20..31 (codes 160..255) fall past the table
// and read as class 0.
uint8_t Terrain_ClassOfCode(uint8_t code) {
    const size_t row = code >> 3;
    return row < kClassOfCode.size() ? kClassOfCode[row] : 0;
}

// Levels 0..7 give heights 0..224. For example, code 91 has low bits 3 and height 96.
int32_t Terrain_HeightOfCode(uint8_t code) { return (code & 7) * 32; }

uint8_t Terrain_CodeAtPixel(int32_t mapX, int32_t mapY) { return Terrain_CodeAt(&gTerrainMapDesc, mapX, mapY); }

bool Terrain_WorldToMap(int32_t x, int32_t y, int32_t* mapX, int32_t* mapY, bool align) {
    // 64-bit differences: a point far outside the area must not wrap into it.
    const int64_t dx = static_cast<int64_t>(x) - gTerrainArea.left;
    const int64_t dy = static_cast<int64_t>(y) - gTerrainArea.top;
    const uint32_t screen = gScreenId.load();
    // The battle branch runs only when both offsets fit in 32 bits. Otherwise the outputs keep
    // whatever the caller put in, as on any other screen.
    if (screen == SCREEN_BATTLE && dx >= INT32_MIN && dx <= INT32_MAX && dy >= INT32_MIN && dy <= INT32_MAX) {
        *mapX = FloorDiv(static_cast<int32_t>(dx), kBattleUnitsPerPixel);
        *mapY = FloorDiv(static_cast<int32_t>(dy), kBattleUnitsPerPixel);
        // Clearing the low two bits snaps to the top-left of the 4 x 4 block. For example, dx 1300
        // gives pixel 5, which aligns to 4.
        if (align) {
            *mapX &= ~3;
            *mapY &= ~3;
        }
    } else if (screen == SCREEN_SAILING) {
        *mapX = static_cast<int32_t>(dx / kSailingUnitsPerPixel);
        *mapY = static_cast<int32_t>(dy / kSailingUnitsPerPixel);
        if (align) {
            *mapX &= ~15;
            *mapY &= ~15;
        }
    }
    // The result depends only on the world point, not on the screen.
    return InsideArea(x, y);
}

uint8_t Terrain_ClassAt(int32_t x, int32_t y) {
    // Seeded with the world point, which is what gets read on screens where Terrain_WorldToMap
    // leaves its outputs alone.
    int32_t mapX = x;
    int32_t mapY = y;
    if (!Terrain_WorldToMap(x, y, &mapX, &mapY, false)) return kClassOutside;
    if (gScreenId.load() == SCREEN_SAILING) {
        mapX += kSailingSampleOffset;
        mapY += kSailingSampleOffset;
    }
    return Terrain_ClassOfCode(Terrain_CodeAtPixel(mapX, mapY));
}

void Terrain_ClampGoal(int32_t* x, int32_t* y) {
    *x = std::clamp(*x, 0, kWorldWidth);
    *y = std::clamp(*y, 0, kWorldHeight);
}

void Terrain_PlaceArea(int32_t cameraX, int32_t cameraY) {
    const uint32_t screen = gScreenId.load();
    if (screen == SCREEN_BATTLE) {
        // 163840 / 256 = 640 pixels, the width of the battle map. The area follows the camera in
        // 1024-unit steps.
        gTerrainArea.left = (cameraX & ~1023) - 75776;
        gTerrainArea.top = (cameraY & ~1023) - 65536;
        gTerrainArea.right = gTerrainArea.left + 163840;
        gTerrainArea.bottom = gTerrainArea.top + 163840;
    } else if (screen == SCREEN_SAILING) {
        // The camera is reduced to its 40960-unit block. For example, cameraX 100000 gives 97
        // after the shift and block 2, so left = (2 - 19) x 40960 = -696320. The span of 3072000
        // is 75 blocks, which is 1200 pixels at 2560 units each.
        const int32_t blockX = (cameraX >> 10) / 40;
        const int32_t blockY = (cameraY >> 10) / 40;
        gTerrainArea.left = (blockX - 19) * kSailingBlock;
        gTerrainArea.top = (blockY - 19) * kSailingBlock;
        gTerrainArea.right = gTerrainArea.left + 3072000;
        gTerrainArea.bottom = gTerrainArea.top + 3072000;
    }
}
