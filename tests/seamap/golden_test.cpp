// Ground, radar and sea pictures drawn from the demo terrain, compared byte for byte with the
// small BMPs in tests/seamap/golden (golden_picture.h tells how to rewrite them).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/gfx/palette.h"
#include "runtime/radar_scale.h"
#include "runtime/terrain_map.h"
#include "seamap/geo_chunks.h"
#include "seamap/sea_palette.h"
#include "seamap/sea_tiles.h"
#include "seamap/terrain_classify.h"
#include "seamap/terrain_grid.h"
#include "seamap/terrain_radar.h"
#include "seamap/terrain_shade.h"
#include "seamap/terrain_strip.h"
#include "tests/seamap/golden_picture.h"
#include "tools/demo_terrain.h"

namespace {

class GoldenTest : public ::testing::Test {
protected:
    // Seeding with 1 and building the fade table from the grey golden palette before each test
    // fixes every input that shading reads, which a byte-for-byte comparison needs.
    void SetUp() override {
        Rand_Seed(1);
        gFadeTable = Pal_BuildShadeTable(GoldenGreyPalette());
    }
    // Puts back each global the tests set: water texture and size, view image, grid and chunk
    // slots. The sea variant source goes back to the cycle counter, so a later test never draws
    // from a stale texture, grid or fixed variant.
    void TearDown() override {
        gFadeTable.clear();
        gWaterTexture.clear();
        gWaterTextureWidth = gWaterTextureHeight = 0;
        gBattleViewImage = {};
        gSeaVariantSource = Math_ReadCycleCounter;
        Terrain_DestroyGrid();
        Geo_FreeChunkSlots();
    }
};

// Four corner heights and the flags of one ground cell, copied field by field into a GroundCell by
// DrawShapes.
struct CellShape {
    int32_t nw, ne, sw, se;
    uint32_t flags;
};

// Five cells: flat and flipped, raised, split NE-SW, split NW-SE, and a NW-SE split whose west
// edge projects upside down.
constexpr CellShape kShapes[5] = {
    {0, 0, 0, 0, CELL_FLIPPED},          {-8192, -8192, -8192, -8192, 0},
    {0, -8192, 0, 0, CELL_SPLIT_NE_SW},  {-8192, 0, 0, -8192, CELL_SPLIT_NW_SE},
    {0, 0, -16384, 0, CELL_SPLIT_NW_SE},
};

// Loads the ground atlas as the water texture, makes a 21 by 40 grid and fills its first ten cells
// by cycling kShapes twice, so cells k and k + 5 share a shape but not a tile position. Each cell
// is shaded twice at 64 k, with 0 and with 32, before the strip is drawn from cell 0 with its top
// at `top`.
std::vector<uint8_t> DrawShapes(int32_t top) {
    gWaterTexture = Demo_GroundAtlas(&gWaterTextureWidth, &gWaterTextureHeight);
    Terrain_CreateGrid(21, 40);
    std::vector<uint8_t> view(static_cast<size_t>(kViewPitch) * kViewImageRows, 0);
    gBattleViewImage = view;
    for (int32_t k = 0; k < 10; ++k) {
        GroundCell* cell = &gGroundCells[static_cast<size_t>(k)];
        const CellShape& shape = kShapes[k % 5];
        cell->heightNW = shape.nw;
        cell->heightNE = shape.ne;
        cell->heightSW = shape.sw;
        cell->heightSE = shape.se;
        cell->flags = shape.flags;
        // Tile x cycles every 12 cells and tile y steps by 7 atlas rows of 64: cell 0 reads (0,
        // 192), cell 9 reads (288, 4224).
        cell->tileX = 32 * (k % 12);
        cell->tileY = 64 * (3 + 7 * k);
        // Four different corner lights, so shading that swaps corners changes the picture's bytes.
        cell->lightNW = 255;
        cell->lightNE = 215;
        cell->lightSW = 235;
        cell->lightSE = 195;
        // Runs after the tile coordinates are filled in and before shading, which then uses the
        // cell as set here.
        Terrain_SetTileAddress(cell);
        Terrain_ShadeTile(cell, 64 * k, 0);
        Terrain_ShadeTile(cell, 64 * k, 32);
    }
    Terrain_DrawStrip(&gGroundCells[0], 0, top, 0);
    return view;
}

// Cuts `rows` rows of `columns` bytes from column 0, starting at firstRow, out of a view whose
// rows lie kViewPitch bytes apart.
std::vector<uint8_t> Crop(const std::vector<uint8_t>& view, int32_t firstRow, int32_t rows, int32_t columns) {
    return CropPicture(view.data(), kViewPitch, 0, firstRow, columns, rows);
}

TEST_F(GoldenTest, CellsOfEveryShape) {
    const std::vector<uint8_t> view = DrawShapes(70);
    ExpectGolden("strip_shapes.bmp", Crop(view, 2, 140, 320), 320, 140);
}

// A top of -20 starts the strip above the view, so the crop starts at row 0. A top of 560 runs it
// past the last rows, and the crop covers rows 530 to 580.
TEST_F(GoldenTest, CellsClippedAtTheFirstAndLastRows) {
    const std::vector<uint8_t> top = DrawShapes(-20);
    ExpectGolden("strip_clipped_top.bmp", Crop(top, 0, 48, 320), 320, 48);
    const std::vector<uint8_t> bottom = DrawShapes(560);
    ExpectGolden("strip_clipped_bottom.bmp", Crop(bottom, 530, 51, 320), 320, 51);
}

TEST_F(GoldenTest, RadarOfTheDemoIsland) {
    Terrain_CreateGrid(21, 40);
    // Places the demo island in the first chunk slot, the only one the radar is shown reading
    // here.
    gMapChunkSlots[0] = Demo_IslandShape(1650);
    gRadarScale = 1024;
    gRadarRedraw = true;
    // The view centred on the island's west shore: sea, shallows, beach and grass.
    Terrain_UpdateRadar(kDemoIslandX - 480000 - 4768, kDemoIslandY - 9184);
    ExpectGolden("radar_island.bmp", gRadarLand->memory, kRadarSide, kRadarSide);
    // TearDown does not reset the radar scale, so it goes back to 512 here, after the non-fatal
    // comparison.
    gRadarScale = 512;
}

TEST_F(GoldenTest, SeaBlocksAlongTheDemoCoast) {
    gWaterTexture = Demo_SeaTexture(&gWaterTextureWidth, &gWaterTextureHeight);
    // A fixed variant of 0x20 in place of the cycle counter keeps the chosen sea variants the same
    // on every run; TearDown puts the counter back.
    gSeaVariantSource = [] { return uint32_t{0x20}; };
    Sea_BuildPalette();
    std::vector<uint8_t> map(320 * 320, 0);
    // A 320 by 320 map of one byte per pixel, pitch 320, with the zeroed vector as its memory.
    SurfaceDesc mapDesc{320, 320, 320, 8, map.data()};
    gMapChunkSlots[0] = Demo_IslandShape(0);
    // The island's west coast: the map's origin 160 coarse pixels west of its middle.
    Geo_DrawChunks(&mapDesc, WorldRect{0, 0, 320, 320}, 0, kDemoIslandX - 2560 * 300, kDemoIslandY - 2560 * 160,
                   gSeaCodeColours);
    // Sea_DrawCell reads the coast from this descriptor; it is cleared at the end because the
    // vector it points into dies with the test.
    gTerrainMapDesc = mapDesc;
    Surface* view = Surface_Create(128, 128);
    // Sixty-four 16-pixel cells fill the 128 square. The second pair of coordinates runs 0 to 112,
    // and the first pair's y starts six cells (96) lower.
    for (int32_t row = 0; row < 8; ++row) {
        for (int32_t column = 0; column < 8; ++column)
            Sea_DrawCell(view, 16 * column, 16 * (6 + row), 16 * column, 16 * row);
    }
    ExpectGolden("sea_blocks.bmp", view->memory, 128, 128);
    Surface_Release(view);
    gTerrainMapDesc = SurfaceDesc{};
}

}  // namespace
