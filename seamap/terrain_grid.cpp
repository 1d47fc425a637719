/*
 * Holds the battle screen's window of ground cells as a torus linked in four directions, together
 * with the ground image buffer, the loaded ground texture and the radar surfaces. It also answers
 * class and height queries at world points. Terrain_CreateGrid allocates and links the cells, and
 * Terrain_DestroyGrid frees them. Terrain_CellAt walks links from gGroundOrigin, so scrolling only
 * needs the origin moved. Terrain_HeightAt combines that lookup with a bilinear height, which
 * split cells replace per triangle.
 */
#include "seamap/terrain_grid.h"

#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"

std::vector<GroundCell> gGroundCells;
GroundCell* gGroundOrigin = nullptr;
int32_t gGroundWindowX = 0;
int32_t gGroundWindowY = 0;
uint32_t gGroundColumns = 0;
uint32_t gGroundRows = 0;
std::vector<uint8_t> gGroundBuffer;
std::vector<uint8_t> gWaterTexture;
int32_t gWaterTextureWidth = 0;
int32_t gWaterTextureHeight = 0;
Palette gGroundPalette{};
const std::array<uint8_t, 17> gTerrainClassColours = {99,  140, 122, 168, 33,  168, 3,   16, 153,
                                                      235, 192, 235, 172, 176, 180, 184, 188};

namespace {
void LinkCells(uint32_t columns, uint32_t rows) {
    // Cells are stored row-major, so (column, row) is element row * columns + column.
    const auto at = [columns](uint32_t column, uint32_t row) { return &gGroundCells[row * columns + column]; };
    for (uint32_t row = 0; row < rows; ++row) {
        for (uint32_t column = 0; column < columns; ++column) {
            GroundCell* cell = at(column, row);
            // Edges wrap: with 21 columns, column 0's west is column 20 and column 20's east is
            // column 0. Rows wrap the same way.
            cell->west = at((column + columns - 1) % columns, row);
            cell->east = at((column + 1) % columns, row);
            cell->north = at(column, (row + rows - 1) % rows);
            cell->south = at(column, (row + 1) % rows);
        }
    }
}

// Corner values interpolated by the point's place in the cell, in 64ths.
int32_t Along(int32_t from, int32_t to, int32_t steps) { return from + (((to - from) * steps) >> 6); }

// Both triangle formulas weight by v, not by the distance to the diagonal, as units stand on them.
int32_t TowardDiagonal(int32_t top, int32_t diagonal, int32_t v) { return top - (((top - diagonal) * v) >> 6); }
int32_t AwayFromDiagonal(int32_t diagonal, int32_t bottom, int32_t v) {
    return diagonal - (((diagonal - bottom) * v) >> 6);
}
}  // namespace

void Terrain_CreateGrid(uint32_t columns, uint32_t rows) {
    Terrain_DestroyGrid();
    if (columns > 0 && rows > 0) {
        // Zero columns or rows leave no cells and a null origin, so Terrain_CellAt returns null;
        // the buffer and radar surfaces are still created.
        gGroundCells.assign(static_cast<size_t>(columns) * rows, GroundCell{});
        gGroundColumns = columns;
        gGroundRows = rows;
        LinkCells(columns, rows);
        gGroundOrigin = gGroundCells.data();
    }
    gGroundBuffer.assign(static_cast<size_t>(kGroundBufferRows) * kGroundBufferRowBytes, 0);
    gGroundPalette = gScreenPalette;
    gRadarLand = Surface_Create(kRadarSide, kRadarSide);
    gRadarLandSpare = Surface_Create(kRadarSide, kRadarSide);
}

void Terrain_DestroyGrid() {
    gGroundCells.clear();
    gGroundCells.shrink_to_fit();
    gGroundOrigin = nullptr;
    gGroundColumns = 0;
    gGroundRows = 0;
    gGroundBuffer.clear();
    gGroundBuffer.shrink_to_fit();
    Surface_Release(gRadarLand);
    Surface_Release(gRadarLandSpare);
    gRadarLand = nullptr;
    gRadarLandSpare = nullptr;
}

GroundCell* Terrain_CellAt(int32_t x, int32_t y) {
    if (!gGroundOrigin) return nullptr;
    // Masking with ~(kCellSize - 1) rounds down to a cell boundary because kCellSize is a power of
    // two. The 64-bit difference cannot overflow.
    const int64_t dx = int64_t{x & ~(kCellSize - 1)} - gGroundWindowX;
    const int64_t dy = int64_t{y & ~(kCellSize - 1)} - gGroundWindowY;
    if (dx < 0 || dy < 0 || dx >= int64_t{gGroundColumns} * kCellSize || dy >= int64_t{gGroundRows} * kCellSize) {
        return nullptr;
    }
    GroundCell* cell = gGroundOrigin;
    // The origin is the window's top-left cell wherever it sits in the torus, so links, not vector
    // indices, find the cell. Example: with window x 5120, x 7000 rounds to 6144, which is one
    // step east.
    for (int64_t i = 0; i < dx / kCellSize; ++i) cell = cell->east;
    for (int64_t i = 0; i < dy / kCellSize; ++i) cell = cell->south;
    return cell;
}

uint8_t Terrain_ClassInCell(const GroundCell* cell, int32_t x, int32_t y) {
    // Bits 4 to 9 give the position inside the 1024-unit cell in 64ths.
    const int32_t u = (x >> 4) & 63;
    const int32_t v = (y >> 4) & 63;
    if (cell->flags & CELL_SPLIT_NE_SW) return u < 64 - v ? cell->class0 : cell->class1;
    // 1008 masks those same bits without shifting, so this compares u with v.
    if (cell->flags & CELL_SPLIT_NW_SE) return (x & 1008) > (y & 1008) ? cell->class0 : cell->class1;
    return cell->class1;
}

int32_t Terrain_HeightInCell(const GroundCell* cell, int32_t x, int32_t y) {
    const int32_t u = (x >> 4) & 63;
    const int32_t v = (y >> 4) & 63;
    const int32_t top = Along(cell->heightNW, cell->heightNE, u);
    const int32_t bottom = Along(cell->heightSW, cell->heightSE, u);
    // The bilinear value comes first. Split cells replace it by the formula for the triangle the
    // point lies in, and a point exactly on the diagonal takes the diagonal value.
    int32_t height = Along(top, bottom, v);
    if (cell->flags & CELL_SPLIT_NE_SW) {
        const int32_t diagonal = Along(cell->heightSW, cell->heightNE, u);
        height = u < 64 - v    ? TowardDiagonal(top, diagonal, v)
                 : u == 64 - v ? diagonal
                               : AwayFromDiagonal(diagonal, bottom, v);
    } else if (cell->flags & CELL_SPLIT_NW_SE) {
        const int32_t diagonal = Along(cell->heightNW, cell->heightSE, u);
        height = u > v ? TowardDiagonal(top, diagonal, v) : u == v ? diagonal : AwayFromDiagonal(diagonal, bottom, v);
    }
    // Shifting by 8 turns rows x 256 into view rows.
    return height >> 8;
}

int32_t Terrain_HeightAt(int32_t x, int32_t y) {
    if (gScreenId.load() != SCREEN_BATTLE) return 0;
    const GroundCell* cell = Terrain_CellAt(x, y);
    return cell ? Terrain_HeightInCell(cell, x, y) : 0;
}
