/*
 * Refreshes terrain each frame for the battle and sailing screens. On the battle screen, the
 * camera's cell fixes a 21 x 40 window of ground cells, and the terrain map is reloaded when the
 * window nears its area's edge. A camera move either rebuilds every cell, or moves the torus
 * origin and reclassifies only the cells that entered. Corner lights are then smoothed, cell
 * effects run, tiles of the 11 x 28-cell ground image are shaded, and the radar is updated. On the
 * sailing screen, 37 x 37 blocks of 16 pixels are blitted along and redrawn at the edges.
 */
#include "seamap/terrain_refresh.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/locks.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "runtime/camera.h"
#include "runtime/effects.h"
#include "runtime/terrain_map.h"
#include "seamap/geo_chunks.h"
#include "seamap/sea_tiles.h"
#include "seamap/terrain_classify.h"
#include "seamap/terrain_grid.h"
#include "seamap/terrain_radar.h"
#include "seamap/terrain_shade.h"

int32_t gCameraPrevX = 0;
int32_t gCameraPrevY = 0;
Surface* gSailViewSurface = nullptr;
TerrainRefreshCounts gTerrainRefreshCounts{};

namespace {
constexpr int32_t kColumns = 21;
constexpr int32_t kRows = 40;
// 11 image columns of 64 view columns give gGroundBuffer's 704 byte rows, and 28 image rows of 32
// view rows give its 896 bytes per row.
constexpr int32_t kImageColumns = 11;  // cells across the ground image
constexpr int32_t kImageRows = 28;
// The image starts at the camera's cell column and the row north of the camera's cell.
constexpr int32_t kImageFirstColumn = 5;
constexpr int32_t kImageFirstRow = 3;
constexpr int32_t kSailBlocks = 37;
// One sail block spans 40 cells of 1024 units.
constexpr int32_t kSailBlock = 40960;
constexpr int32_t kSailBlockPixels = 16;

bool HaveWindow() {
    // Cells are touched only when the grid was created with exactly this window size and buffer.
    return gGroundOrigin && gGroundColumns == kColumns && gGroundRows == kRows &&
           gGroundBuffer.size() == static_cast<size_t>(kGroundBufferRows) * kGroundBufferRowBytes;
}

GroundCell* CellOfWindow(int32_t column, int32_t row) {
    GroundCell* cell = gGroundOrigin;
    // Each call costs column + row link steps.
    for (int32_t i = 0; i < column; ++i) cell = cell->east;
    for (int32_t j = 0; j < row; ++j) cell = cell->south;
    return cell;
}

void ClearMap() {
    const SurfaceDesc& map = gTerrainMapDesc;
    if (!map.pixels) return;
    // Clears height x pitch bytes, which is the whole map including row padding.
    std::memset(map.pixels, 0, static_cast<size_t>(map.height) * static_cast<size_t>(map.pitch));
}

void ReloadMap(bool fine) {
    Terrain_PlaceArea(gCameraX, gCameraY);
    ClearMap();
    if (fine) {
        Geo_DrawFine(gTerrainMapRect, gTerrainArea.left, gTerrainArea.top);
    } else {
        Geo_DrawCoarse(gTerrainMapRect, gTerrainArea.left, gTerrainArea.top);
    }
    gTerrainRefreshCounts.mapReloaded = true;
}

bool WindowNearAreaEdge() {
    // Two cells of margin on each side. Across, the window spans 21 x 1024 = 21504 units, and
    // 21504 + 2048 = 23552. Down, it spans 40 x 1024 = 40960, and 40960 + 2048 = 43008.
    return gGroundWindowX - 2048 <= gTerrainArea.left || gTerrainArea.right <= gGroundWindowX + 23552 ||
           gGroundWindowY - 2048 <= gTerrainArea.top || gTerrainArea.bottom <= gGroundWindowY + 43008;
}

void Classify(GroundCell* cell, int32_t mapX, int32_t mapY, int32_t column, int32_t row) {
    // Window cells are 4 map pixels apart, matching the block step that Terrain_ClassifyCell
    // samples.
    Terrain_ClassifyCell(&gTerrainMapDesc, cell, mapX + 4 * column, mapY + 4 * row);
    ++gTerrainRefreshCounts.cellsClassified;
}

void CellEffects(GroundCell* cell, int32_t column, int32_t row) {
    // The last column and row of the window get no effects.
    if (column >= kColumns - 1 || row >= kRows - 1) return;
    Fx_CellEffects(cell, gGroundWindowX + column * kCellSize, gGroundWindowY + row * kCellSize);
}

uint8_t Mean(uint8_t a, uint8_t b, uint8_t c, uint8_t d) { return static_cast<uint8_t>((a + b + c + d) >> 2); }

// One light per lattice point: the four lights meeting at each inner cell's NW corner take their mean.
void SmoothShared() {
    // Each inner lattice point is the NW corner of exactly one inner cell, so every inner point is
    // averaged once, and the mean is written to all four cells that share it.
    for (int32_t row = 1; row < kRows - 1; ++row) {
        for (int32_t column = 1; column < kColumns - 1; ++column) {
            GroundCell* cell = CellOfWindow(column, row);
            GroundCell* northWest = cell->north->west;
            const uint8_t mean = Mean(cell->lightNW, cell->west->lightNE, cell->north->lightSW, northWest->lightSE);
            cell->lightNW = cell->west->lightNE = cell->north->lightSW = northWest->lightSE = mean;
        }
    }
}

// Each inner cell's own four lights take the mean at their corners, reading neighbours as they stand.
void SmoothOwn() {
    for (int32_t row = 1; row < kRows - 1; ++row) {
        for (int32_t column = 1; column < kColumns - 1; ++column) {
            GroundCell* c = CellOfWindow(column, row);
            // Only this cell's corners are written, so a neighbour's matching corner keeps its old
            // value, while cells later in row order read corners already changed here.
            c->lightNW = Mean(c->west->lightNE, c->north->lightSW, c->north->west->lightSE, c->lightNW);
            c->lightNE = Mean(c->north->east->lightSW, c->east->lightNW, c->north->lightSE, c->lightNE);
            c->lightSW = Mean(c->south->lightNW, c->west->lightSE, c->south->west->lightNE, c->lightSW);
            c->lightSE = Mean(c->south->east->lightNW, c->south->lightNE, c->east->lightSW, c->lightSE);
        }
    }
}

void ShadeImageTile(int32_t imageColumn, int32_t imageRow) {
    // Example: image tile (2, 4) shades window cell (7, 7) into byte row 128 at byte 128, since
    // byte rows are view columns.
    Terrain_ShadeTile(CellOfWindow(kImageFirstColumn + imageColumn, kImageFirstRow + imageRow), imageColumn * 64,
                      imageRow * 32);
    ++gTerrainRefreshCounts.tilesShaded;
}

void ShadeAll() {
    for (int32_t column = 0; column < kImageColumns; ++column) {
        for (int32_t row = 0; row < kImageRows; ++row) ShadeImageTile(column, row);
    }
}

void FullRebuild(int32_t mapX, int32_t mapY) {
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column)
            Classify(CellOfWindow(column, row), mapX, mapY, column, row);
    }
    SmoothShared();
    // Shading comes after smoothing because it reads the corner lights.
    ShadeAll();
    for (int32_t row = 0; row < kRows - 1; ++row) {
        for (int32_t column = 0; column < kColumns - 1; ++column) CellEffects(CellOfWindow(column, row), column, row);
    }
    Fx_DrawTerrainEffects(nullptr);
}

// Moves the part of the ground image that stays in view against the camera's move.
void MoveImage(int32_t moveColumns, int32_t moveRows) {
    // A column of cells is 64 byte rows, and a row of cells is 32 bytes within each byte row.
    const int32_t rowShift = std::abs(moveColumns) * 64;
    const int32_t byteShift = std::abs(moveRows) * 32;
    const size_t length = static_cast<size_t>(kGroundBufferRowBytes - byteShift);
    const auto copyRow = [&](int32_t to, int32_t from) {
        uint8_t* base = gGroundBuffer.data();
        // Example with moveColumns 1 and moveRows -2: byte row 0 receives 832 bytes from byte row
        // 64, written from offset 64, leaving the first 64 bytes of each kept row for new tiles.
        uint8_t* target = base + static_cast<size_t>(to) * kGroundBufferRowBytes + (moveRows < 0 ? byteShift : 0);
        const uint8_t* source =
            base + static_cast<size_t>(from) * kGroundBufferRowBytes + (moveRows > 0 ? byteShift : 0);
        std::memmove(target, source, length);
    };
    if (moveColumns >= 0) {
        // A forward move copies from higher byte rows, so ascending order reads each source before
        // it is overwritten; a backward move uses descending order for the same reason. memmove
        // handles the overlap within a row.
        for (int32_t row = 0; row + rowShift < kGroundBufferRows; ++row) copyRow(row, row + rowShift);
    } else {
        for (int32_t row = kGroundBufferRows - 1; row - rowShift >= 0; --row) copyRow(row, row - rowShift);
    }
}

bool NewColumn(int32_t index, int32_t move, int32_t count) {
    // Example with count 21: a move of 2 makes indices 19 and 20 new, and a move of -2 makes 0 and
    // 1 new.
    return move > 0 ? index >= count - move : move < 0 && index < -move;
}

void Scroll(int32_t moveColumns, int32_t moveRows, int32_t mapX, int32_t mapY) {
    // The origin moves first, so CellOfWindow below addresses the new window. The cells that left
    // one side are the ones now reached on the other side, and they are reclassified.
    for (int32_t i = 0; i < std::abs(moveColumns); ++i)
        gGroundOrigin = moveColumns < 0 ? gGroundOrigin->west : gGroundOrigin->east;
    for (int32_t i = 0; i < std::abs(moveRows); ++i)
        gGroundOrigin = moveRows < 0 ? gGroundOrigin->north : gGroundOrigin->south;
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            if (NewColumn(column, moveColumns, kColumns) || NewColumn(row, moveRows, kRows)) {
                Classify(CellOfWindow(column, row), mapX, mapY, column, row);
            }
        }
    }
    // Lights are smoothed over every inner cell, not only the new ones.
    SmoothOwn();
    for (int32_t row = 0; row < kRows - 1; ++row) {
        for (int32_t column = 0; column < kColumns - 1; ++column) {
            if (NewColumn(column, moveColumns, kColumns) || NewColumn(row, moveRows, kRows)) {
                CellEffects(CellOfWindow(column, row), column, row);
            }
        }
    }
    // A move as wide or as tall as the image leaves nothing to keep, so every tile is shaded
    // again.
    if (std::abs(moveColumns) >= kImageColumns || std::abs(moveRows) >= kImageRows) {
        ShadeAll();
        return;
    }
    MoveImage(moveColumns, moveRows);
    for (int32_t column = 0; column < kImageColumns; ++column) {
        for (int32_t row = 0; row < kImageRows; ++row) {
            if (NewColumn(column, moveColumns, kImageColumns) || NewColumn(row, moveRows, kImageRows)) {
                ShadeImageTile(column, row);
            }
        }
    }
}

void RefreshBattle(bool force) {
    gTerrainRefreshCounts = {};
    // The window starts 5 cells west and 4 north of the camera's cell, which puts the image's
    // first column on the camera's cell.
    gGroundWindowX = ((gCameraX >> 10) - 5) * kCellSize;
    gGroundWindowY = ((gCameraY >> 10) - 4) * kCellSize;
    // The map is reloaded before any cell is classified, so new cells read the updated area.
    if (force || WindowNearAreaEdge()) ReloadMap(true);
    // Moves are counted in whole cells; motion inside one cell changes nothing here.
    const int32_t moveColumns = (gCameraX >> 10) - (gCameraPrevX >> 10);
    const int32_t moveRows = (gCameraY >> 10) - (gCameraPrevY >> 10);
    if (force || moveColumns != 0 || moveRows != 0) {
        int32_t mapX = 0;
        int32_t mapY = 0;
        Terrain_WorldToMap(gGroundWindowX, gGroundWindowY, &mapX, &mapY, true);
        if (HaveWindow()) {
            // A move of at least the window's size leaves no cell to keep, so every cell is
            // rebuilt.
            if (force || std::abs(moveColumns) >= kColumns || std::abs(moveRows) >= kRows) {
                FullRebuild(mapX, mapY);
            } else {
                Scroll(moveColumns, moveRows, mapX, mapY);
            }
        }
        // The previous camera position is stored even when the window is missing, so a later call
        // does not replay this move.
        gCameraPrevX = gCameraX;
        gCameraPrevY = gCameraY;
    }
    Terrain_UpdateRadar(gCameraX, gCameraY);
}

bool CameraNearSailingEdge() {
    // 81920 is two sail blocks. 1597440 is 39 sail blocks: the 37-block view plus that two-block
    // margin.
    return gCameraX - 81920 <= gTerrainArea.left || gCameraY - 81920 <= gTerrainArea.top ||
           gTerrainArea.right <= gCameraX + 1597440 || gTerrainArea.bottom <= gCameraY + 1597440;
}

void RefreshSailing(bool force) {
    if (force || CameraNearSailingEdge()) ReloadMap(false);
    // Moves are counted in sail blocks, each 40 camera cells.
    const int32_t moveColumns = (gCameraX >> 10) / 40 - (gCameraPrevX >> 10) / 40;
    const int32_t moveRows = (gCameraY >> 10) / 40 - (gCameraPrevY >> 10) / 40;
    if (!force && moveColumns == 0 && moveRows == 0) return;
    int32_t mapX = 0;
    int32_t mapY = 0;
    Terrain_WorldToMap(gCameraX, gCameraY, &mapX, &mapY, true);
    // The view starts one block west and north of the camera's map position.
    mapX -= kSailBlockPixels;
    mapY -= kSailBlockPixels;
    const int32_t dc = std::abs(moveColumns);
    const int32_t dr = std::abs(moveRows);
    // A move of 37 blocks or more leaves nothing to keep.
    const bool whole = force || dc > kSailBlocks - 1 || dr > kSailBlocks - 1;
    if (!whole && gSailViewSurface) {
        LockGuard lock(gDisplayLock);
        const int32_t side = kSailBlocks * kSailBlockPixels;
        const int32_t left = moveColumns > 0 ? dc * kSailBlockPixels : 0;
        const int32_t top = moveRows > 0 ? dr * kSailBlockPixels : 0;
        // The surface is blitted onto itself, shifted by whole blocks against the move.
        Surface_BltFast(gSailViewSurface, moveColumns < 0 ? dc * kSailBlockPixels : 0,
                        moveRows < 0 ? dr * kSailBlockPixels : 0, gSailViewSurface, left, top,
                        left + side - dc * kSailBlockPixels, top + side - dr * kSailBlockPixels, false);
    }
    for (int32_t row = 0; row < kSailBlocks; ++row) {
        for (int32_t column = 0; column < kSailBlocks; ++column) {
            // A move west or north also redraws the first column or row that the blit kept.
            const bool newColumn = moveColumns > 0 ? column >= kSailBlocks - dc : moveColumns < 0 && column <= dc;
            const bool newRow = moveRows > 0 ? row >= kSailBlocks - dr : moveRows < 0 && row <= dr;
            if (!whole && !newColumn && !newRow) continue;
            Sea_DrawCell(gSailViewSurface, mapX + kSailBlockPixels * column, mapY + kSailBlockPixels * row,
                         kSailBlockPixels * column, kSailBlockPixels * row);
            ++gTerrainRefreshCounts.tilesShaded;
        }
    }
    // Reached only when something moved or force was set.
    gCameraPrevX = gCameraX;
    gCameraPrevY = gCameraY;
}
}  // namespace

void Terrain_Refresh(bool force) {
    // Other screens do nothing. The battle branch resets the counts inside RefreshBattle.
    const uint32_t screen = gScreenId.load();
    if (screen == SCREEN_BATTLE) {
        RefreshBattle(force);
    } else if (screen == SCREEN_SAILING) {
        gTerrainRefreshCounts = {};
        RefreshSailing(force);
    }
}

void Terrain_AnimateWater(uint8_t phase, uint8_t amplitude) {
    if (!gGroundOrigin) return;
    const auto sine = [](int32_t angle) { return gSineTable[static_cast<size_t>(angle & 255)]; };
    // The four steps come from sines at offsets 0, 32, 64 and 96 of the 256-step table.
    const int32_t a = (sine(phase) * 16) >> 15;
    const int32_t d = (sine(phase + 32) * 16) >> 15;
    const int32_t c = (sine(phase + 64) * 16) >> 15;
    const int32_t b = (sine(phase + 96) * 16) >> 15;
    // The step counter advances both starting phases by 4 per step, so the waves travel over time.
    const int32_t k = 4 * static_cast<int32_t>(gStepCounter.load() & 255);
    int32_t p = ((gCameraX >> 10) * (c - d) + k) & 255;
    int32_t q = ((gCameraY >> 10) * (b - a) + k) & 255;
    // Covers 13 columns by 30 rows, starting at window cell (4, 3).
    GroundCell* rowStart = CellOfWindow(4, 3);
    for (int32_t row = 0; row < 30 && rowStart; ++row, rowStart = rowStart->south) {
        int32_t r1 = p;
        int32_t r2 = q;
        GroundCell* cell = rowStart;
        for (int32_t column = 0; column < 13 && cell; ++column, cell = cell->east) {
            GroundCell* north = cell->north;
            GroundCell* west = cell->west;
            GroundCell* northWest = north ? north->west : nullptr;
            // A lattice point moves only when all four cells around it flag that corner as open
            // water.
            if (north && west && northWest && (cell->flags & CELL_WATER_NW) && (north->flags & CELL_WATER_SW) &&
                (west->flags & CELL_WATER_NE) && (northWest->flags & CELL_WATER_SE)) {
                // The height is restHeight plus the sum of the two sines scaled by amplitude /
                // 128. It is written to all four cells so the shared corner keeps one value.
                const int32_t h = cell->restHeight + (((sine(r2) + sine(r1)) * amplitude) >> 7);
                cell->heightNW = north->heightSW = west->heightNE = northWest->heightSE = h;
            }
            // Phases step by a and d per column and by c and b per row, always kept within 0..255.
            r1 = (r1 - a) & 255;
            r2 = (r2 - d) & 255;
        }
        p = (p + c) & 255;
        q = (q + b) & 255;
    }
}
