/*
 * Lights ground texels through the fade table, whose row is the texel and whose column is the
 * light level. A battle cell's tile is read through its row pointer and stride and written as 64
 * rows of 32 bytes into gGroundBuffer. A sea block takes one of eight 16-texel variants of the
 * water texture and is clipped into a locked target. Either draws nothing when the table, source
 * or destination fails its checks.
 */
#include "seamap/terrain_shade.h"

#include <algorithm>
#include <cstdint>

#include "engine/gfx/math.h"
#include "engine/gfx/palette.h"

VariantSource gSeaVariantSource = Math_ReadCycleCounter;

namespace {
constexpr int32_t kTileColumns = 64;
constexpr int32_t kTileTexels = 32;
constexpr int32_t kSeaSide = 16;
constexpr int32_t kSeaVariants = 8;

bool HaveShadeTable() { return gFadeTable.size() >= kColourTableSize; }

// The cell's texel rows must lie wholly inside the texture loaded now, whatever it was classified on.
bool TileInsideTexture(const GroundCell& cell) {
    const auto begin = reinterpret_cast<uintptr_t>(gWaterTexture.data());
    const auto end = begin + gWaterTexture.size();
    const auto first = reinterpret_cast<uintptr_t>(cell.tileRow);
    // last starts column 63's texels, and the stride may be negative, so both ends are checked
    // against both bounds.
    const auto last = first + static_cast<uintptr_t>(static_cast<intptr_t>(kTileColumns - 1) * cell.tileStride);
    return first >= begin && last >= begin && first + kTileTexels <= end && last + kTileTexels <= end;
}

// Truncated steps can undershoot a dark corner by a fraction, so the level is kept in the table.
uint8_t Lit(uint8_t texel, int32_t light) {
    // Light is held in 1/256 levels.
    return gFadeTable[static_cast<size_t>(texel) * 256 + static_cast<size_t>(std::clamp(light >> 8, 0, 255))];
}
}  // namespace

void Terrain_ShadeTile(const GroundCell* cell, int32_t byteRow, int32_t offset) {
    if (!cell || !cell->tileRow || !HaveShadeTable() || !TileInsideTexture(*cell)) return;
    if (byteRow < 0 || offset < 0 || byteRow + kTileColumns > kGroundBufferRows ||
        offset + kTileTexels > kGroundBufferRowBytes ||
        gGroundBuffer.size() < static_cast<size_t>(kGroundBufferRows) * kGroundBufferRowBytes) {
        return;
    }
    // Each buffer row is one tile column, stepping from the NW light toward the NE, and along a
    // row the 32 texels run from the north light to the south. Example: lightNW 100 and lightNE
    // 164 give startStep (64 * 256) >> 6 = 256, one level per row.
    const int32_t startStep = ((cell->lightNE - cell->lightNW) * 256) >> 6;
    const int32_t endStep = ((cell->lightSE - cell->lightSW) * 256) >> 6;
    int32_t start = cell->lightNW * 256;
    int32_t end = cell->lightSW * 256;
    for (int32_t j = 0; j < kTileColumns; ++j) {
        const uint8_t* texels = cell->tileRow + static_cast<ptrdiff_t>(j) * cell->tileStride;
        uint8_t* out = gGroundBuffer.data() + static_cast<size_t>(byteRow + j) * kGroundBufferRowBytes + offset;
        const int32_t step = (end - start) >> 5;
        int32_t light = start;
        for (int32_t i = 0; i < kTileTexels; ++i, light += step) out[i] = Lit(texels[i], light);
        start += startStep;
        end += endStep;
    }
}

void Terrain_ShadeSeaTile(const GroundCell& lights, const SurfaceDesc* target, int32_t x, int32_t y) {
    if (!target || !target->pixels || !HaveShadeTable()) return;
    // Variants lie side by side, 16 texels apart, in the texture's first 16 rows. Example: 0x35
    // gives (0x35 >> 4) & 7 = 3, so texels 48..63 are used.
    const int32_t variant = static_cast<int32_t>((gSeaVariantSource() >> 4) & 7);
    if (gWaterTextureWidth < kSeaSide * kSeaVariants || gWaterTextureHeight < kSeaSide ||
        gWaterTexture.size() < static_cast<size_t>(gWaterTextureWidth) * gWaterTextureHeight) {
        return;
    }
    // Unlike the battle tile, rows run north to south and each row runs west to east: start goes
    // from NW to SW and end from NE to SE.
    const int32_t startStep = ((lights.lightSW - lights.lightNW) * 256) >> 4;
    const int32_t endStep = ((lights.lightSE - lights.lightNE) * 256) >> 4;
    int32_t start = lights.lightNW * 256;
    int32_t end = lights.lightNE * 256;
    for (int32_t j = 0; j < kSeaSide; ++j, start += startStep, end += endStep) {
        const int32_t row = y + j;
        // Rows and pixels outside the target are skipped one by one, so a block may straddle the
        // edge.
        if (row < 0 || row >= target->height) continue;
        const uint8_t* texels = gWaterTexture.data() + static_cast<size_t>(j) * gWaterTextureWidth + variant * kSeaSide;
        uint8_t* out = target->pixels + static_cast<size_t>(row) * static_cast<size_t>(target->pitch);
        const int32_t step = (end - start) >> 4;
        int32_t light = start;
        for (int32_t i = 0; i < kSeaSide; ++i, light += step) {
            if (x + i >= 0 && x + i < target->width) out[x + i] = Lit(texels[i], light);
        }
    }
}
