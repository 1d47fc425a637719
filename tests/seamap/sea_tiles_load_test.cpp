// Loading and freeing the sailing screen's terrain map and its 30 tile sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/files/bmp.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "runtime/terrain_map.h"
#include "seamap/sea_tiles.h"
#include "tests/support/temp_folder.h"

namespace {
// Sheets are 64 pixels square; the load test only checks that each loads, not how it is cut into
// tiles.
constexpr int32_t kSheetSide = 64;

// Every pixel of sheet i is i + 1, so no sheet's pixels use colour 0. The 256 palette entries are
// value-initialised. The file goes under gfx/ss/ by its name in kSeaTileFiles.
void WriteSheet(size_t index) {
    std::vector<uint8_t> pixels(kSheetSide * kSheetSide, static_cast<uint8_t>(index + 1));
    std::vector<PaletteEntry> colours(256);
    File_Write(std::string("gfx/ss/") + kSeaTileFiles[index], Bmp_Write({kSheetSide, kSheetSide}, colours, pixels));
}

class SeaTilesLoadTest : public ::testing::Test {
protected:
    // The game folder is pointed at the temporary folder first, so every File_Write and the load
    // read that folder.
    SeaTilesLoadTest() {
        File_SetGameFolder(folder.path());
        File_CreateFolder("gfx/ss/tiles");
    }
    // Freeing in the destructor clears the tile globals even when an assertion ends a test early,
    // so the next test starts without them.
    ~SeaTilesLoadTest() override { Sea_FreeTiles(); }
    TempFolder folder;
};

TEST_F(SeaTilesLoadTest, TheMapIsMadeAndLockedAndEverySheetLoadsWithColourZeroTransparent) {
    for (size_t i = 0; i < kSeaTileFiles.size(); ++i) WriteSheet(i);
    // Every sheet was written, so the count of loaded sheets equals kSeaTileSheets. The 1200 by
    // 1200 terrain map is made and its pixels stay locked, as checked below.
    EXPECT_EQ(Sea_LoadTiles(1200, 1200), kSeaTileSheets);
    ASSERT_NE(gTerrainMap, nullptr);
    EXPECT_NE(gTerrainMapDesc.pixels, nullptr);
    EXPECT_EQ(gTerrainMapDesc.width, 1200);
    EXPECT_EQ(gTerrainMapDesc.height, 1200);
    for (size_t i = 0; i < gSeaTiles.size(); ++i) {
        ASSERT_NE(gSeaTiles[i], nullptr) << kSeaTileFiles[i];
        EXPECT_TRUE(gSeaTiles[i]->hasColourKey) << kSeaTileFiles[i];
    }
    // Freeing resets the map, its locked pixel pointer and each sheet slot to null.
    Sea_FreeTiles();
    EXPECT_EQ(gTerrainMap, nullptr);
    EXPECT_EQ(gTerrainMapDesc.pixels, nullptr);
    for (Surface* sheet : gSeaTiles) EXPECT_EQ(sheet, nullptr);
}

TEST_F(SeaTilesLoadTest, AMissingSheetStaysEmptyAndDrawsNoTileWhileTheOthersLoad) {
    for (size_t i = 0; i < kSeaTileFiles.size(); ++i)
        if (i != 15) WriteSheet(i);
    // With sheet 15 not written, the load counts one fewer and its neighbours still load.
    EXPECT_EQ(Sea_LoadTiles(1200, 1200), kSeaTileSheets - 1);
    EXPECT_EQ(gSeaTiles[15], nullptr);
    EXPECT_NE(gSeaTiles[14], nullptr);
    // A block whose ring is all 64 takes a tile of sheet 15: with the sheet missing it gets none.
    for (int32_t y = 0; y < gTerrainMapDesc.height; ++y)
        std::fill_n(gTerrainMapDesc.pixels + static_cast<size_t>(y) * static_cast<size_t>(gTerrainMapDesc.pitch),
                    gTerrainMapDesc.width, uint8_t{64});
    // Starting from 0 shows that the 15 read afterwards was chosen by Sea_DrawCell itself.
    gSeaTileSheet = 0;
    Surface* target = Surface_Create(16, 16);
    // Colour 9 marks pixels that nothing drew over.
    Surface_ColourFill(target, 0, 0, 16, 16, 9);
    Sea_DrawCell(target, 100, 100, 0, 0);
    EXPECT_EQ(gSeaTileSheet, 15);
    SurfaceDesc desc{};
    ASSERT_EQ(Surface_Lock(target, &desc), SURFACE_OK);
    EXPECT_EQ(desc.pixels[0], 9);
    Surface_Unlock(target);
    Surface_Release(target);
}
}  // namespace
