#pragma once
// The battle screen's window of ground cells: a torus of cells scrolled by moving its origin, the
// lit ground image, the radar land surfaces, and the class and height queries inside cells.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/platform/surface.h"
#include "runtime/radar_scale.h"

enum : uint32_t {
    CELL_SPLIT_NE_SW = 0x1,
    CELL_SPLIT_NW_SE = 0x2,
    CELL_FLIPPED = 0x4,
    CELL_WATER_NW = 0x400000,
    CELL_WATER_NE = 0x800000,
    CELL_WATER_SW = 0x1000000,
    CELL_WATER_SE = 0x2000000,
};

struct GroundCell {
    GroundCell* west = nullptr;
    GroundCell* north = nullptr;
    GroundCell* east = nullptr;
    GroundCell* south = nullptr;
    // Raise of the corners in view rows x 256, negative upward.
    int32_t heightNW = 0;
    int32_t heightNE = 0;
    int32_t heightSW = 0;
    int32_t heightSE = 0;
    int32_t restHeight = 0;
    uint32_t flags = 0;
    int32_t tileX = -1;
    int32_t tileY = -1;
    const uint8_t* tileRow = nullptr;
    int32_t tileStride = 0;
    uint8_t class0 = 0;
    uint8_t class1 = 0;
    uint8_t lightNW = 0;
    uint8_t lightNE = 0;
    uint8_t lightSW = 0;
    uint8_t lightSE = 0;
};

constexpr int32_t kCellSize = 1024;
constexpr int32_t kGroundBufferRows = 704;
constexpr int32_t kGroundBufferRowBytes = 896;

extern std::vector<GroundCell> gGroundCells;
extern GroundCell* gGroundOrigin;
extern int32_t gGroundWindowX;
extern int32_t gGroundWindowY;
extern uint32_t gGroundColumns;
extern uint32_t gGroundRows;
// The lit ground, column-wise: byte row r is view column r, byte b of it view row b.
extern std::vector<uint8_t> gGroundBuffer;
// The ground texture the screen loaded (8-bit texels, top row first) and its size.
extern std::vector<uint8_t> gWaterTexture;
extern int32_t gWaterTextureWidth;
extern int32_t gWaterTextureHeight;
extern Palette gGroundPalette;
// Palette index of each terrain class on the radar.
extern const std::array<uint8_t, 17> gTerrainClassColours;

// Builds the window of columns x rows linked cells, the zeroed ground image and the radar surfaces
// (with gGroundPalette from the game palette), after freeing any previous ones.
void Terrain_CreateGrid(uint32_t columns, uint32_t rows);
void Terrain_DestroyGrid();
// The cell holding a world point, null outside the window or without one.
GroundCell* Terrain_CellAt(int32_t x, int32_t y);
uint8_t Terrain_ClassInCell(const GroundCell* cell, int32_t x, int32_t y);
int32_t Terrain_HeightInCell(const GroundCell* cell, int32_t x, int32_t y);
// Raise of the ground in view rows (negative upward); 0 off the battle screen or the window.
int32_t Terrain_HeightAt(int32_t x, int32_t y);
