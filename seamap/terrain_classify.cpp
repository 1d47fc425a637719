/*
 * Builds one ground cell from the terrain-code map. Terrain_ClassifyCell samples a 5 x 5 grid of
 * blocks around the cell, and Terrain_JoinCorners makes corner heights agree where blocks meet.
 * The inner 3 x 3 samples then give the corner heights, raises and open-water flags, the averaged
 * corner lights, the half classes with a tile pick, and the split flag. The steps must run in this
 * order because each reads what the one before wrote: the split tests use the raised heights, and
 * the tile address is set last from the final tileX and tileY.
 */
#include "seamap/terrain_classify.h"

#include "seamap/terrain_tiles.h"

namespace {
constexpr int32_t kRaise = 12288;  // a corner ringed by class 4 stands 48 rows higher
constexpr uint8_t kWaterClass = 12;

// Row-major index into the 5 x 5 sample array; column 2, row 3 gives 3 * 5 + 2 = 17.
size_t Index(int column, int row) { return static_cast<size_t>(row * 5 + column); }

bool AllClass(uint8_t a, uint8_t b, uint8_t c, uint8_t wanted) { return a == wanted && b == wanted && c == wanted; }
bool AllWater(uint8_t a, uint8_t b, uint8_t c) { return a >= kWaterClass && b >= kWaterClass && c >= kWaterClass; }

// One corner of the cell: raised when ringed by class 4, marked open water when ringed by water.
void RaiseOrWet(GroundCell* cell, uint8_t edgeClass, uint8_t a, uint8_t b, uint8_t c, int32_t* height,
                uint32_t waterFlag, bool restOnIt) {
    // The raise needs two things: the centre's north or south edge on this corner's side must be
    // class 4, and so must all three other edges at the corner. Subtracting lifts the corner
    // because heights grow more negative upward.
    if (edgeClass == 4 && AllClass(a, b, c, 4)) *height -= kRaise;
    // Water needs all four edges meeting at the corner to be class 12 or above. Any raise is
    // applied first, so restHeight takes the raised height.
    if (edgeClass >= kWaterClass && AllWater(a, b, c)) {
        cell->flags |= waterFlag;
        // Only the NW corner passes restOnIt. restHeight starts as the mean of the four corners
        // and becomes the NW height whenever that corner is open water; Terrain_AnimateWater later
        // adds its wave to this value.
        if (restOnIt) cell->restHeight = *height;
    }
}

// Each corner is judged by the four edge classes that meet at it: the centre's north or south
// edge, the centre's west or east edge, and the two edges of the diagonal neighbour sample that
// face the centre.
void RaiseAndWetCorners(GroundCell* cell, const InnerSamples& s) {
    const uint8_t north = s[kC].edgeClass[kNorth];
    const uint8_t south = s[kC].edgeClass[kSouth];
    const uint8_t west = s[kC].edgeClass[kWest];
    const uint8_t east = s[kC].edgeClass[kEast];
    RaiseOrWet(cell, north, west, s[kNW].edgeClass[kEast], s[kNW].edgeClass[kSouth], &cell->heightNW, CELL_WATER_NW,
               true);
    RaiseOrWet(cell, north, east, s[kNE].edgeClass[kWest], s[kNE].edgeClass[kSouth], &cell->heightNE, CELL_WATER_NE,
               false);
    RaiseOrWet(cell, south, west, s[kSW].edgeClass[kEast], s[kSW].edgeClass[kNorth], &cell->heightSW, CELL_WATER_SW,
               false);
    RaiseOrWet(cell, south, east, s[kSE].edgeClass[kWest], s[kSE].edgeClass[kNorth], &cell->heightSE, CELL_WATER_SE,
               false);
}

// Integer mean that drops the remainder: 10, 20, 30 and 41 sum to 101, and 101 >> 2 gives 25.
uint8_t MeanLight(uint8_t a, uint8_t b, uint8_t c, uint8_t d) { return static_cast<uint8_t>((a + b + c + d) >> 2); }

void CornerLights(GroundCell* cell, const InnerSamples& s) {
    const auto light = [&s](size_t sample, int corner) { return s[sample].cornerLight[static_cast<size_t>(corner)]; };
    // Each corner light averages the four samples touching that lattice point, each giving its own
    // corner that faces the point. For NW these are the NW sample's SE corner, the W sample's NE,
    // the N sample's SW and the centre's NW.
    cell->lightNW = MeanLight(light(kNW, kCornerSE), light(kW, kCornerNE), light(kN, kCornerSW), light(kC, kCornerNW));
    cell->lightNE = MeanLight(light(kN, kCornerSE), light(kNE, kCornerSW), light(kC, kCornerNE), light(kE, kCornerNW));
    cell->lightSW = MeanLight(light(kW, kCornerSE), light(kC, kCornerSW), light(kSW, kCornerNE), light(kS, kCornerNW));
    cell->lightSE = MeanLight(light(kC, kCornerSE), light(kE, kCornerSW), light(kS, kCornerNE), light(kSE, kCornerNW));
}

// The tile choice sees land-locked water (class 10) and every water class as deep water.
InnerSamples ForPicking(InnerSamples samples) {
    // This works on the by-value copy, so class0 and class1 keep the real classes; class 11 passes
    // through unchanged.
    for (TerrainSample& sample : samples) {
        for (uint8_t& terrainClass : sample.edgeClass) {
            if (terrainClass == 10 || terrainClass >= kWaterClass) terrainClass = kWaterClass;
        }
    }
    return samples;
}

void ClassesAndTile(GroundCell* cell, const InnerSamples& samples) {
    const TerrainSample& centre = samples[kC];
    const uint8_t west = centre.edgeClass[kWest];
    const uint8_t east = centre.edgeClass[kEast];
    const InnerSamples picking = ForPicking(samples);
    const GroundCell& c = *cell;
    // The centre sample's split decides which edge feeds each half. For NE-SW, class0 is the west
    // edge, which is what Terrain_ClassInCell returns for the NW triangle. For NW-SE, class0 is
    // the east edge, returned for the NE triangle.
    if (centre.split == SAMPLE_SPLIT_NE_SW) {
        cell->class0 = west;
        cell->class1 = east;
        Terrain_PickTileAntiDiagonal(cell, picking);
        // The flag is set only when all three named corner pairs differ; otherwise SplitByHeights
        // decides from the heights alone.
        if (c.heightNW != c.heightSE && c.heightNW != c.heightSW && c.heightNE != c.heightSE) {
            cell->flags |= CELL_SPLIT_NE_SW;
        }
    } else if (centre.split == SAMPLE_SPLIT_NW_SE) {
        cell->class0 = east;
        cell->class1 = west;
        Terrain_PickTileDiagonal(cell, picking);
        if (c.heightSW != c.heightNE && c.heightNW != c.heightSW && c.heightNE != c.heightSE) {
            cell->flags |= CELL_SPLIT_NW_SE;
        }
    } else {
        // Without a split, both halves take the west edge class.
        cell->class0 = cell->class1 = west;
        Terrain_PickTileWhole(cell, picking);
    }
}

// A surface that is not a plane along one axis is split along the diagonal of equal corners.
void SplitByHeights(GroundCell* cell) {
    // planeX holds when both the north and south edges are level, so the cell slopes only
    // north-south and stays a plane; planeY is the same test for the west and east edges.
    const bool planeX = cell->heightNW == cell->heightNE && cell->heightSW == cell->heightSE;
    const bool planeY = cell->heightNW == cell->heightSW && cell->heightNE == cell->heightSE;
    if (planeX || planeY) return;
    // The flag is OR-ed in, so a flag already set by ClassesAndTile stays. Example: NW 0, NE -256,
    // SW -512, SE 0 fails both plane tests, and NW equals SE, giving CELL_SPLIT_NW_SE.
    cell->flags |= cell->heightNW == cell->heightSE ? CELL_SPLIT_NW_SE : CELL_SPLIT_NE_SW;
}
}  // namespace

void Terrain_JoinCorners(std::array<TerrainSample, 25>& samples) {
    // Lattice points with column and row in 1..4 lie between four samples. Only samples in columns
    // and rows 1..3 are written, so the outer ring supplies heights but keeps its own. At point
    // (1, 1), only sample (1, 1) changes: its NW corner takes the joined value.
    for (int row = 1; row <= 4; ++row) {
        for (int column = 1; column <= 4; ++column) {
            // The lattice point at the north-west corner of block (column, row).
            TerrainSample& nw = samples[Index(column - 1, row - 1)];
            TerrainSample& ne = samples[Index(column, row - 1)];
            TerrainSample& sw = samples[Index(column - 1, row)];
            TerrainSample& se = samples[Index(column, row)];
            const int32_t joined = Terrain_MaxOf4(nw.cornerHeight[kCornerSE], ne.cornerHeight[kCornerSW],
                                                  sw.cornerHeight[kCornerNE], se.cornerHeight[kCornerNW]);
            const auto inner = [](int c, int r) { return c >= 1 && c <= 3 && r >= 1 && r <= 3; };
            if (inner(column - 1, row - 1)) nw.cornerHeight[kCornerSE] = joined;
            if (inner(column, row - 1)) ne.cornerHeight[kCornerSW] = joined;
            if (inner(column - 1, row)) sw.cornerHeight[kCornerNE] = joined;
            if (inner(column, row)) se.cornerHeight[kCornerNW] = joined;
        }
    }
}

void Terrain_SetTileAddress(GroundCell* cell) {
    // The vector must also hold width x height bytes, so a texture whose size fields disagree with
    // its data leaves the cell without a tile instead of pointing past the buffer.
    const bool inside = cell->tileX >= 0 && cell->tileY >= 0 && cell->tileX + kTileWidth <= gWaterTextureWidth &&
                        cell->tileY + kTileRows <= gWaterTextureHeight &&
                        gWaterTexture.size() >= static_cast<size_t>(gWaterTextureWidth) * gWaterTextureHeight;
    if (!inside) {
        cell->tileRow = nullptr;
        cell->tileStride = 0;
        return;
    }
    const bool flipped = (cell->flags & CELL_FLIPPED) != 0;
    // A flipped tile starts at its last row and steps back one texture width per row, so readers
    // walking tileStride see it upside down. With tileY 32, the first row read is 32 + kTileRows -
    // 1.
    const int32_t firstRow = flipped ? cell->tileY + kTileRows - 1 : cell->tileY;
    cell->tileRow = gWaterTexture.data() + static_cast<size_t>(firstRow) * gWaterTextureWidth + cell->tileX;
    cell->tileStride = flipped ? -gWaterTextureWidth : gWaterTextureWidth;
}

void Terrain_ClassifyCell(const SurfaceDesc* desc, GroundCell* cell, int32_t mapX, int32_t mapY) {
    // The links belong to the window's torus and must survive the reset. The reset clears every
    // other field, putting tileX and tileY back to -1.
    GroundCell* const links[4] = {cell->west, cell->north, cell->east, cell->south};
    *cell = GroundCell{};
    cell->west = links[0];
    cell->north = links[1];
    cell->east = links[2];
    cell->south = links[3];

    std::array<TerrainSample, 25> all;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Blocks are 4 map pixels apart, so the 5 x 5 grid spans offsets -8 to +8 around the
            // cell's own block on each axis.
            Terrain_SampleBlock(desc, &all[Index(column, row)], mapX + 4 * (column - 2), mapY + 4 * (row - 2));
        }
    }
    Terrain_JoinCorners(all);
    InnerSamples samples;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Only the joined inner 3 x 3 is kept, stored row-major as row * 3 + column.
            samples[static_cast<size_t>(row * 3 + column)] = all[Index(column + 1, row + 1)];
        }
    }
    // Lights are sampled after joining, and only for the kept samples.
    for (TerrainSample& sample : samples) Terrain_SampleLight(&sample);

    const auto& corner = samples[kC].cornerHeight;
    // A corner height of 3 becomes -768, that is 3 view rows up.
    cell->heightNW = -256 * corner[kCornerNW];
    cell->heightNE = -256 * corner[kCornerNE];
    cell->heightSW = -256 * corner[kCornerSW];
    cell->heightSE = -256 * corner[kCornerSE];
    // Example: corner heights 2, 2, 3, 3 give -512, -512, -768, -768; they sum to -2560, and -2560
    // >> 2 is -640.
    cell->restHeight = (cell->heightNW + cell->heightNE + cell->heightSW + cell->heightSE) >> 2;
    RaiseAndWetCorners(cell, samples);
    CornerLights(cell, samples);
    ClassesAndTile(cell, samples);
    SplitByHeights(cell);
    // A coordinate still at -1 means no picker set it, so the cell uses the tile at column 0 and
    // row kFallbackTileY.
    if (cell->tileX == -1 || cell->tileY == -1) {
        cell->tileX = 0;
        cell->tileY = kFallbackTileY;
    }
    Terrain_SetTileAddress(cell);
}
