/*
 * Checks terrain classification from the raw code map down to the texture address of a cell.
 * CodeMap drives the whole path through Terrain_ClassifyCell on a uniform 64 x 64 map. The later
 * tests call the inner steps directly with hand-built samples: block sampling, corner lighting,
 * corner joining, the three tile pickers, the pair tile and the tile address. Random tile choices
 * are pinned with Rand_Seed, and the water texture globals are set and cleared inside the one test
 * that needs them.
 */
#include "seamap/terrain_classify.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "seamap/terrain_tiles.h"

namespace {

// A 64 x 64 terrain-code map of one code; the cell under test has its block at (28, 28).
struct CodeMap {
    // Every byte of the row-major 64 x 64 map starts as the same code.
    explicit CodeMap(uint8_t code) : pixels(64 * 64, code) {}
    // The rectangle is half-open (right and bottom excluded) and is not clipped, so callers keep
    // it within 0..64.
    void Fill(int left, int top, int right, int bottom, uint8_t code) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) pixels[static_cast<size_t>(y * 64 + x)] = code;
        }
    }
    GroundCell Classify() {
        // The descriptor points at pixels without copying, so Fill calls made between Classify
        // calls show up in the next result.
        SurfaceDesc desc{64, 64, 64, 8, pixels.data()};
        GroundCell cell;
        Terrain_ClassifyCell(&desc, &cell, 28, 28);
        return cell;
    }
    std::vector<uint8_t> pixels;
};

TEST(GroundClassification, OpenWaterIsFlatWetAndLitAtTheFirstLevel) {
    // The water tile row is chosen at random among rows 58 to 65; seeding keeps the run
    // repeatable, and the checks accept any of those rows as long as tileY is a whole multiple of
    // 64.
    Rand_Seed(7);
    const GroundCell cell = CodeMap(0).Classify();
    EXPECT_EQ(cell.class0, 12);
    EXPECT_EQ(cell.class1, 12);
    // OR-ing the four heights is zero only when every corner is zero.
    EXPECT_EQ(cell.heightNW | cell.heightNE | cell.heightSW | cell.heightSE, 0);
    EXPECT_EQ(cell.flags, CELL_WATER_NW | CELL_WATER_NE | CELL_WATER_SW | CELL_WATER_SE);
    EXPECT_EQ(cell.restHeight, cell.heightNW);
    EXPECT_EQ(cell.lightNW, 115);
    EXPECT_EQ(cell.lightSE, 115);
    EXPECT_EQ(cell.tileX, 0);
    EXPECT_GE(cell.tileY, 58 * 64);
    EXPECT_LT(cell.tileY, 66 * 64);
    EXPECT_EQ(cell.tileY % 64, 0);
}

TEST(GroundClassification, ClassFourRingRaisesEveryCorner) {
    CodeMap map(64 + 2);  // class 4 at height level 2
    const GroundCell cell = map.Classify();
    for (int32_t height : {cell.heightNW, cell.heightNE, cell.heightSW, cell.heightSE})
        EXPECT_EQ(height, -64 * 256 - 12288);
    EXPECT_EQ(cell.restHeight, -64 * 256);
    // All four corners are equal, so neither diagonal split is set.
    EXPECT_EQ(cell.flags & (CELL_SPLIT_NE_SW | CELL_SPLIT_NW_SE), 0u);
    EXPECT_EQ(cell.lightNW, 205);
}

TEST(GroundClassification, SplitOfABlockByItsMidpointClasses) {
    const struct {
        uint8_t north;
        uint32_t split;
    } cases[] = {{88, SAMPLE_SPLIT_NE_SW}, {96, SAMPLE_SPLIT_NW_SE}};
    for (const auto& c : cases) {
        // The map is 4 x 4 with index row * 4 + column; the south midpoint stays code 0, which
        // samples as class 12.
        uint8_t pixels[16] = {};
        pixels[2 * 4 + 1] = 88;  // west: class 1
        pixels[1 * 4 + 2] = c.north;
        pixels[2 * 4 + 3] = 96;  // east: class 2
        SurfaceDesc desc{4, 4, 4, 8, pixels};
        TerrainSample sample;
        Terrain_SampleBlock(&desc, &sample, 0, 0);
        EXPECT_EQ(sample.split, c.split);
        EXPECT_EQ(sample.edgeClass[kSouth], 12);
    }
}

TEST(GroundClassification, ClassThreeBesideClassTwoHasNoTransitionArt) {
    CodeMap map(96);               // class 2
    // The east half, columns 32 to 63 on every row, becomes code 112.
    map.Fill(32, 0, 64, 64, 112);  // class 3 from the east neighbour on
    const GroundCell cell = map.Classify();
    // Class 3 next to class 2 picks shape column 2 in row band 86, drawn flipped.
    EXPECT_EQ(cell.tileY, 86 * 64);
    EXPECT_EQ(cell.tileX, 2 * 32);
    EXPECT_NE(cell.flags & CELL_FLIPPED, 0u);
}

TEST(GroundClassification, ASteppedCellIsSplitAcrossItsHeights) {
    CodeMap map(96);
    map.Fill(32, 0, 64, 28, 98);  // north-east of the cell, two levels up: only its NE corner rises
    GroundCell cell = map.Classify();
    EXPECT_EQ(cell.heightNE, -64 * 256);
    EXPECT_EQ(cell.heightNW | cell.heightSW | cell.heightSE, 0);
    // Only the NE corner is raised, so the NW-SE diagonal puts it alone in its own triangle.
    EXPECT_EQ(cell.flags & (CELL_SPLIT_NE_SW | CELL_SPLIT_NW_SE), CELL_SPLIT_NW_SE);
    // Raised along a whole side it is a plane and stays whole.
    map.Fill(0, 0, 64, 28, 98);
    cell = map.Classify();
    EXPECT_EQ(cell.heightNW, -64 * 256);
    EXPECT_EQ(cell.flags & (CELL_SPLIT_NE_SW | CELL_SPLIT_NW_SE), 0u);
}

TEST(GroundLight, SlopeTableAndWaterLight) {
    const struct {
        int32_t ne, sw, se;
        std::array<uint8_t, 4> light;
    } cases[] = {
        {0, 0, 0, {205, 205, 205, 205}},     {0, 0, -32, {205, 205, 205, 161}},  {0, 0, 32, {205, 205, 205, 161}},
        {-32, 32, 32, {73, 117, 117, 117}},  {32, -32, 0, {255, 255, 255, 255}}, {-32, -32, 0, {205, 183, 227, 205}},
        {32, 32, -32, {161, 205, 205, 255}}, {0, 32, -32, {161, 205, 205, 249}},
    };
    // NW stays at 64 and the other three corners are offsets from it; a flat cell lights every
    // corner at 205, and a drop or a rise of 32 at SE alone both give SE 161.
    for (const auto& c : cases) {
        TerrainSample sample;
        sample.edgeClass = {2, 2, 2, 2};
        sample.cornerHeight = {64, 64 + c.ne, 64 + c.sw, 64 + c.se};
        Terrain_SampleLight(&sample);
        EXPECT_EQ(sample.cornerLight, c.light) << c.ne << " " << c.sw << " " << c.se;
    }
    TerrainSample water;
    // Edges of class 12 and 16 make this a water sample; the loop repeats because the SE light is
    // drawn from gWaterLight on each call.
    water.edgeClass = {12, 2, 16, 2};
    water.split = SAMPLE_SPLIT_NE_SW;
    for (int i = 0; i < 20; ++i) {
        Terrain_SampleLight(&water);
        const auto& light = water.cornerLight;
        EXPECT_EQ(light[kCornerNW], 115);
        EXPECT_NE(std::find(gWaterLight.begin(), gWaterLight.end(), light[kCornerSE]), gWaterLight.end());
        // NE is the floored mean of the fixed 115 and SE; for example, an SE of 125 would give
        // (115 + 125) >> 1 = 120.
        EXPECT_EQ(light[kCornerNE], (115 + light[kCornerSE]) >> 1);
        EXPECT_EQ(light[kCornerSW], light[kCornerNE]);
    }
}

TEST(GroundLight, CornersJoinAtTheirHighestNeighbour) {
    // The 25 samples form a 5 x 5 grid indexed row * 5 + column, so 12 is the centre and 6, 7, 8,
    // 11, 13, 16, 17, 18 surround it.
    std::array<TerrainSample, 25> samples{};
    samples[0].cornerHeight[kCornerSE] = 96;   // outer ring, meets the inner north-west block
    samples[12].cornerHeight[kCornerNE] = 64;  // the centre's north-east corner
    Terrain_JoinCorners(samples);
    // Sample 0's SE corner is the same point as sample 6's NW corner, and the larger value, 96
    // against 0, is copied to both.
    EXPECT_EQ(samples[6].cornerHeight[kCornerNW], 96);
    EXPECT_EQ(samples[0].cornerHeight[kCornerSE], 96);
    EXPECT_EQ(samples[7].cornerHeight[kCornerSE], 64);
    EXPECT_EQ(samples[8].cornerHeight[kCornerSW], 64);
    EXPECT_EQ(samples[13].cornerHeight[kCornerNW], 64);
    // Sample 18's NW corner is the centre's SE corner, which nobody raised, so it stays 0.
    EXPECT_EQ(samples[18].cornerHeight[kCornerNW], 0);
}

// The listed neighbourhoods: C, E, S, SE unsplit and each all A (class 1) or all B (class 8).
TEST(GroundTiles, ListedPickerCases) {
    constexpr int32_t kBandBA = 18 * 64;  // intruder 8 on ground 1
    constexpr int32_t kBandAB = 67 * 64;  // intruder 1 on ground 8
    const struct {
        int pattern;  // E, S, SE as bits 2, 1, 0 (set: B)
        int column;   // 0 whole, 1 split NE-SW, 2 split NW-SE
        int32_t shape;
        bool flipped;
        int32_t tileY;  // -1: a plain tile of A
    } cases[] = {
        {0, 0, 0, false, -1},     {0, 1, 0, false, -1},      {0, 2, 0, false, -1},      {1, 0, 1, true, kBandBA},
        {1, 1, 1, true, kBandBA}, {1, 2, 1, true, kBandBA},  {2, 0, 6, true, kBandBA},  {2, 1, 10, true, kBandAB},
        {2, 2, 6, true, kBandBA}, {3, 0, 7, false, kBandBA}, {3, 1, 7, false, kBandBA}, {3, 2, 7, false, kBandBA},
        {4, 0, 8, true, kBandBA}, {4, 1, 9, false, kBandAB}, {4, 2, 4, true, kBandBA},  {5, 0, 2, true, kBandBA},
        {5, 1, 2, true, kBandBA}, {5, 2, 11, true, kBandBA}, {6, 0, 3, true, kBandBA},  {6, 1, 4, false, kBandAB},
        {6, 2, 9, true, kBandBA}, {7, 0, 3, true, kBandBA},  {7, 1, 4, false, kBandAB}, {7, 2, 9, true, kBandBA},
    };
    for (const auto& c : cases) {
        InnerSamples samples{};
        for (TerrainSample& sample : samples) sample.edgeClass = {1, 1, 1, 1};
        // For the split columns the centre's east edge becomes class 8, so the centre itself mixes
        // both grounds; the whole column keeps it all class 1.
        if (c.column != 0) samples[kC].edgeClass[kEast] = 8;
        samples[kE].edgeClass.fill(c.pattern & 4 ? 8 : 1);
        samples[kS].edgeClass.fill(c.pattern & 2 ? 8 : 1);
        samples[kSE].edgeClass.fill(c.pattern & 1 ? 8 : 1);
        GroundCell cell;
        // The column chooses which of the three pickers runs, since they are called directly
        // rather than through a classification.
        if (c.column == 0) Terrain_PickTileWhole(&cell, samples);
        if (c.column == 1) Terrain_PickTileAntiDiagonal(&cell, samples);
        if (c.column == 2) Terrain_PickTileDiagonal(&cell, samples);
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " column " << c.column);
        EXPECT_EQ(cell.tileX, 32 * c.shape);
        EXPECT_EQ((cell.flags & CELL_FLIPPED) != 0, c.flipped);
        if (c.tileY < 0) {
            // A plain tile of class 1 may land on any row from 10 to 19.
            EXPECT_GE(cell.tileY, 10 * 64);
            EXPECT_LT(cell.tileY, 20 * 64);
        } else {
            EXPECT_EQ(cell.tileY, c.tileY);
        }
    }
}

TEST(GroundTiles, SameGroundGivesAPlainTileOfTheIntruder) {
    GroundCell cell;
    // With 12 as the second argument the result is a water tile in column 0; the checks do not
    // depend on the 7.
    Terrain_TileForPair(&cell, 10, 12, 7);
    EXPECT_EQ(cell.tileX, 0);
    EXPECT_GE(cell.tileY, 58 * 64);
    EXPECT_LT(cell.tileY, 66 * 64);
    Terrain_TileForPair(&cell, 3, 2, 7);
    // With 3 and 2 the third argument picks column 7 * 32, and the row is the fallback.
    EXPECT_EQ(cell.tileX, 7 * 32);
    EXPECT_EQ(cell.tileY, kFallbackTileY);
}

TEST(GroundTiles, TileAddressOnlyInsideTheTexture) {
    // A 64 x 128 texture of zeros; the globals are cleared at the end so later tests see no
    // texture.
    gWaterTexture.assign(64 * 128, 0);
    gWaterTextureWidth = 64;
    gWaterTextureHeight = 128;
    const struct {
        int32_t x, y;
        uint32_t flags;
        ptrdiff_t first;  // -1: not shaded
        int32_t stride;
    } cases[] = {
        {32, 64, 0, 64 * 64 + 32, 64}, {32, 64, CELL_FLIPPED, 127 * 64 + 32, -64}, {33, 0, 0, -1, 0}, {0, 65, 0, -1, 0},
        {0, kFallbackTileY, 0, -1, 0},
    };
    for (const auto& c : cases) {
        GroundCell cell;
        cell.tileX = c.x;
        cell.tileY = c.y;
        cell.flags = c.flags;
        Terrain_SetTileAddress(&cell);
        if (c.first < 0) {
            EXPECT_EQ(cell.tileRow, nullptr);
        } else {
            EXPECT_EQ(cell.tileRow - gWaterTexture.data(), c.first);
            EXPECT_EQ(cell.tileStride, c.stride);
        }
    }
    gWaterTexture.clear();
    gWaterTextureWidth = gWaterTextureHeight = 0;
}

}  // namespace
