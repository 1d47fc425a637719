// The real main loop, headless, on a test screen that sets up the sailing view over the demo world
// and shows it: each camera move is brought in by the loop's camera update, the sea blocks drawn
// are those the move scrolled in, and the presented frames at a few steps match golden pictures.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/files/bmp.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "game/startup.h"
#include "runtime/camera.h"
#include "runtime/clock.h"
#include "runtime/terrain_map.h"
#include "runtime/world_hooks.h"
#include "seamap/sea_palette.h"
#include "seamap/sea_tiles.h"
#include "seamap/terrain_grid.h"
#include "seamap/terrain_refresh.h"
#include "seamap/terrain_shade.h"
#include "tests/seamap/golden_picture.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_terrain.h"

namespace {
constexpr int32_t kMapSide = 1200;
constexpr int32_t kBlocks = 37;
constexpr int32_t kBlockPixels = 16;
constexpr int32_t kViewSide = kBlocks * kBlockPixels;
constexpr int32_t kBlock = 40960;
// The island's middle is the north-west corner of this block.
constexpr int32_t kIslandBlockX = kDemoIslandX / kBlock;
constexpr int32_t kIslandBlockY = kDemoIslandY / kBlock;
// The view's first block is one west and north of the camera's, so the camera block 17 west and
// north of a point puts that point in the middle block of the view.
constexpr int32_t kToViewMiddle = 17;
// The compared part of a frame: the view's middle block row and the one below it, which cross the
// island's middle, the whole view wide.
constexpr int32_t kCropTop = 18 * kBlockPixels;
constexpr int32_t kCropRows = 2 * kBlockPixels;
// Tile sheets of 9 columns and 68 rows of tiles, enough for every tile the matchers choose.
constexpr int32_t kSheetColumns = 9;
constexpr int32_t kSheetRows = 68;

std::vector<uint8_t> GreyPaletteFile() {
    std::vector<uint8_t> bytes(1024, 0);
    for (size_t i = 0; i < 256; ++i) bytes[i * 4] = bytes[i * 4 + 1] = bytes[i * 4 + 2] = static_cast<uint8_t>(i);
    return bytes;
}

// Opaque tiles of one grey per sheet and row, with a corner mark whose grey tells the column.
Surface* TileSheet(int32_t sheet) {
    Surface* surface = Surface_Create(kSheetColumns * kBlockPixels, kSheetRows * kBlockPixels);
    for (int32_t row = 0; row < kSheetRows; ++row) {
        for (int32_t column = 0; column < kSheetColumns; ++column) {
            const int32_t left = column * kBlockPixels;
            const int32_t top = row * kBlockPixels;
            const uint32_t body = 1 + static_cast<uint32_t>(sheet * 29 + row * 7) % 90;
            Surface_ColourFill(surface, left, top, left + kBlockPixels, top + kBlockPixels, body);
            Surface_ColourFill(surface, left, top, left + 4, top + 4, 100 + 40 * static_cast<uint32_t>(column % 4));
        }
    }
    Surface_SetColourKey(surface, 0, 0);
    return surface;
}

uint32_t gVariantDraws = 0;
// The sea blocks take their texture variants in turn instead of from the processor's clock.
uint32_t NextVariant() { return (gVariantDraws++) << 4; }

void ShowView() {
    LockGuard lock(gDisplayLock);
    Surface_BltFast(gBackBuffer, 0, 0, gSailViewSurface, 0, 0, kViewSide, kViewSide, false);
}

void LeaveSailing() {
    LockGuard lock(gDisplayLock);
    Surface_Release(gSailViewSurface);
    gSailViewSurface = nullptr;
    for (Surface*& sheet : gSeaTiles) {
        Surface_Release(sheet);
        sheet = nullptr;
    }
    Surface_Unlock(gTerrainMap);
    Surface_Release(gTerrainMap);
    gTerrainMap = nullptr;
    gTerrainMapDesc = SurfaceDesc{};
    gWaterTexture.clear();
    gSeaVariantSource = Math_ReadCycleCounter;
}

// What the sailing screen does for its sea when it opens.
void SailingSeaInit() {
    gScreenExit = LeaveSailing;
    gScreenStep = ShowView;
    gScreenId = SCREEN_SAILING;
    gDate.year = 1660;
    gVariantDraws = 0;
    gSeaVariantSource = NextVariant;
    {
        LockGuard lock(gDisplayLock);
        gTerrainMap = Surface_Create(kMapSide, kMapSide);
        Surface_Lock(gTerrainMap, &gTerrainMapDesc);
        for (int32_t sheet = 0; sheet < kSeaTileSheets; ++sheet)
            gSeaTiles[static_cast<size_t>(sheet)] = TileSheet(sheet);
        gSailViewSurface = Surface_Create(kViewSide, kViewSide);
    }
    gTerrainMapRect = WorldRect{0, 0, kMapSide, kMapSide};
    Sea_BuildPalette();
    gWaterTexture = File_LoadBmp("gfx/watertextures.bmp", nullptr, &gWaterTextureWidth, &gWaterTextureHeight)
                        .value_or(std::vector<uint8_t>{});
    // The island's middle just east of the view's middle row: its west half and coast in sight.
    gCameraX = gCameraGoalX = (kIslandBlockX - kToViewMiddle - 19) * kBlock + 20000;
    gCameraY = gCameraGoalY = (kIslandBlockY - kToViewMiddle) * kBlock + 20000;
    Terrain_Refresh(true);
}

class SailMainLoopTest : public ::testing::Test {
protected:
    SailMainLoopTest() { Game_InstallHooks(); }
    void TearDown() override {
        driver.Close();
        gRuntimeHooks = RuntimeHooks{};
    }
    // Moves the camera goal and runs one frame, whose camera update brings the sea in line.
    void Move(int32_t dx, int32_t dy) {
        gCameraGoalX = gCameraX + dx;
        gCameraGoalY = gCameraY + dy;
        ASSERT_FALSE(driver.RunFrames(1));
        EXPECT_EQ(gCameraX, gCameraGoalX);
        EXPECT_EQ(gCameraY, gCameraGoalY);
    }
    void ExpectFrame(const char* golden) {
        const Surface frame = driver.backend.LastFrame();
        ASSERT_GE(frame.width, kViewSide);
        ASSERT_GE(frame.height, kCropTop + kCropRows);
        ExpectGolden(golden, CropPicture(frame.memory.data(), frame.pitch, 0, kCropTop, kViewSide, kCropRows),
                     kViewSide, kCropRows);
    }
    HeadlessDriver driver;
};

TEST_F(SailMainLoopTest, TheCameraMovingOverTheDemoWorldRedrawsTheBlocksThatScrolledIn) {
    ASSERT_TRUE(Demo_WriteTerrain());
    driver.folder.write("data/palette.dat", GreyPaletteFile());
    ASSERT_TRUE(driver.Start());
    Rand_Seed(1);
    gNextScreenInit = SailingSeaInit;
    ASSERT_FALSE(driver.RunFrames(1));
    ASSERT_EQ(gScreenId.load(), SCREEN_SAILING);
    ASSERT_FALSE(gWaterTexture.empty()) << "the demo sea texture was loaded";
    EXPECT_EQ(gTerrainRefreshCounts.tilesShaded, kBlocks * kBlocks) << "the set-up drew the whole view";
    EXPECT_EQ(Terrain_ClassAt(kDemoIslandX, kDemoIslandY), Terrain_ClassOfCode(92)) << "the island is on the map";
    ExpectFrame("sail_start.bmp");

    const struct {
        const char* what;
        int32_t dx;
        int32_t dy;
        int32_t drawn;
        const char* golden;
    } steps[] = {
        {"one block east", kBlock, 0, kBlocks, "sail_one_block_east.bmp"},
        {"one block south", 0, kBlock, kBlocks, nullptr},
        // A move west or north also redraws the column or row next to the new one.
        {"one block west", -kBlock, 0, 2 * kBlocks, nullptr},
        {"one block north", 0, -kBlock, 2 * kBlocks, nullptr},
        {"one block south-east", kBlock, kBlock, 2 * kBlocks - 1, nullptr},
        {"one block north-west", -kBlock, -kBlock, 4 * kBlocks - 4, nullptr},
        {"thirty-six blocks east", 36 * kBlock, 0, 36 * kBlocks, nullptr},
        {"thirty-six blocks back west", -36 * kBlock, 0, kBlocks * kBlocks, nullptr},
        {"thirty-eight blocks east", 38 * kBlock, 0, kBlocks * kBlocks, "sail_jump_east.bmp"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Move(step.dx, step.dy);
        EXPECT_EQ(gTerrainRefreshCounts.tilesShaded, step.drawn);
        if (step.golden) ExpectFrame(step.golden);
    }

    SCOPED_TRACE("inside a block");
    const int32_t previousX = gCameraPrevX;
    Move(10000, 10000);
    EXPECT_EQ(gTerrainRefreshCounts.tilesShaded, 0);
    EXPECT_EQ(gCameraPrevX, previousX) << "the previous camera stays where it was";

    // West block by block until the camera nears the west edge of the painted area and the map
    // reloads; a reload changes nothing in what one step redraws.
    const int32_t areaLeft = gTerrainArea.left;
    int moves = 0;
    do {
        SCOPED_TRACE(moves);
        Move(-kBlock, 0);
        ++moves;
        EXPECT_EQ(gTerrainRefreshCounts.tilesShaded, 2 * kBlocks);
    } while (!gTerrainRefreshCounts.mapReloaded && moves < 100 && !HasFatalFailure());
    EXPECT_TRUE(gTerrainRefreshCounts.mapReloaded);
    EXPECT_LT(gTerrainArea.left, areaLeft);
    ExpectFrame("sail_after_reload.bmp");
}
}  // namespace
