#include "seamap/terrain_tiles.h"

#include <cstddef>

#include "engine/core/random.h"

const std::array<PlainTiles, 17> gPlainTiles = {{{10, 0},
                                                 {10, 10},
                                                 {7, 20},
                                                 {5, 27},
                                                 {8, 32},
                                                 {7, 40},
                                                 {7, 47},
                                                 {4, 54},
                                                 {10, 66},
                                                 {10, 76},
                                                 {8, 58},
                                                 {10, 76},
                                                 {8, 58},
                                                 {8, 58},
                                                 {8, 58},
                                                 {8, 58},
                                                 {8, 58}}};

namespace {
constexpr int32_t S = 87;  // same ground: a plain tile instead

// Band numbers, one row per intruding class, one column per ground class.
constexpr int32_t kBandRows[13][17] = {
    {S, 10, 20, 27, 32, 40, 47, 54, 66, 76, 58, 76, 58, 58, 58, 58, 58},
    {0, S, 21, 28, 33, 41, 48, 55, 67, 77, 59, 77, 59, 59, 59, 59, 59},
    {1, 11, S, 86, 34, 86, 49, 86, 68, 78, 60, 78, 60, 60, 60, 60, 60},
    {2, 12, 86, S, 86, 42, 86, 86, 69, 79, 86, 79, 86, 86, 86, 86, 86},
    {3, 13, 22, 86, S, 43, 50, 86, 70, 80, 61, 80, 61, 61, 61, 61, 61},
    {4, 14, 86, 29, 35, S, 86, 86, 71, 81, 62, 81, 62, 62, 62, 62, 62},
    {5, 15, 23, 86, 36, 86, S, 86, 72, 82, 63, 82, 63, 63, 63, 63, 63},
    {6, 16, 86, 86, 86, 86, 86, S, 73, 83, 86, 83, 86, 86, 86, 86, 86},
    {8, 18, 25, 30, 38, 45, 52, 56, S, 85, 64, 85, 64, 64, 64, 64, 64},
    {9, 19, 26, 31, 39, 46, 53, 57, 75, S, 65, S, 65, 65, 65, 65, 65},
    {7, 17, 24, 86, 37, 44, 51, 86, 74, 84, S, 84, S, S, S, S, S},
    {9, 19, 26, 31, 39, 46, 53, 57, 75, S, 65, S, 65, 65, 65, 65, 65},
    {7, 17, 24, 86, 37, 44, 51, 86, 74, 84, S, 84, S, S, S, S, S},
};

constexpr std::array<int32_t, 17 * 17> BuildBands() {
    std::array<int32_t, 17 * 17> bands{};
    for (int intruder = 0; intruder < 17; ++intruder) {
        const int row = intruder < 12 ? intruder : 12;
        for (int ground = 0; ground < 17; ++ground) bands[intruder + 17 * ground] = kBandRows[row][ground] * kTileRows;
    }
    return bands;
}

// A tile choice: plain ground A, or a shape with its flip and the band's order.
struct Choice {
    bool plain;
    int32_t shape;
    bool flipped;
    bool groundIsIntruder;  // band (intruder A, ground B) instead of (intruder B, ground A)
};

enum TileColumn { kWhole = 0, kSplitNeSw = 1, kSplitNwSe = 2 };

// By the kinds of E, S and SE (A = the class of C's west, B = the other), bit 2 E, bit 1 S, bit 0 SE.
constexpr Choice kChoices[8][3] = {
    {{true, 0, false, false}, {true, 0, false, false}, {true, 0, false, false}},
    {{false, 1, true, false}, {false, 1, true, false}, {false, 1, true, false}},
    {{false, 6, true, false}, {false, 10, true, true}, {false, 6, true, false}},
    {{false, 7, false, false}, {false, 7, false, false}, {false, 7, false, false}},
    {{false, 8, true, false}, {false, 9, false, true}, {false, 4, true, false}},
    {{false, 2, true, false}, {false, 2, true, false}, {false, 11, true, false}},
    {{false, 3, true, false}, {false, 4, false, true}, {false, 9, true, false}},
    {{false, 3, true, false}, {false, 4, false, true}, {false, 9, true, false}},
};

// One rule for every neighbourhood: the four west midpoints (C, E, S, SE) are read as A where they
// hold C's west class and as B otherwise, B being C's east class for a split cell, else the first
// other class met among E, S, SE. The listed neighbourhoods come out as the atlas draws them; a
// third class counts as B.
void PickTile(GroundCell* cell, const InnerSamples& samples, TileColumn column) {
    const uint8_t a = samples[kC].edgeClass[kWest];
    uint8_t b = column == kWhole ? a : samples[kC].edgeClass[kEast];
    if (b == a) column = kWhole;
    int pattern = 0;
    for (size_t neighbour : {kE, kS, kSE}) {
        const uint8_t seen = samples[neighbour].edgeClass[kWest];
        pattern <<= 1;
        if (seen == a) continue;
        pattern |= 1;
        if (b == a) b = seen;
    }
    const Choice& choice = kChoices[pattern][column];
    if (choice.plain) {
        Terrain_PlainTile(cell, a);
        return;
    }
    if (choice.groundIsIntruder) {
        Terrain_TileForPair(cell, a, b, choice.shape);
    } else {
        Terrain_TileForPair(cell, b, a, choice.shape);
    }
    if (choice.flipped) cell->flags |= CELL_FLIPPED;
}
}  // namespace

const std::array<int32_t, 17 * 17> gTransitionBands = BuildBands();

void Terrain_PlainTile(GroundCell* cell, uint8_t terrainClass) {
    const PlainTiles& tiles = gPlainTiles[terrainClass < 17 ? terrainClass : 0];
    const int draw = Rand_Next();
    cell->tileX = 0;
    cell->tileY = kTileRows * (tiles.firstBand + draw % tiles.variants);
}

void Terrain_TileForPair(GroundCell* cell, uint8_t intruder, uint8_t ground, int32_t shape) {
    const int32_t tileY = gTransitionBands[static_cast<size_t>(intruder % 17 + 17 * (ground % 17))];
    if (tileY == kSameGroundTileY) {
        Terrain_PlainTile(cell, intruder);
        return;
    }
    cell->tileX = kTileWidth * shape;
    cell->tileY = tileY;
}

void Terrain_PickTileWhole(GroundCell* cell, const InnerSamples& samples) { PickTile(cell, samples, kWhole); }
void Terrain_PickTileDiagonal(GroundCell* cell, const InnerSamples& samples) { PickTile(cell, samples, kSplitNwSe); }
void Terrain_PickTileAntiDiagonal(GroundCell* cell, const InnerSamples& samples) {
    PickTile(cell, samples, kSplitNeSw);
}
