// The land view with the terrain's hooks installed: the strips land in the 768-pitch battle view
// image and the view's rows reach the back surface from the image's third row.
#include <gtest/gtest.h>

#include <vector>

#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "runtime/camera.h"
#include "runtime/land_view.h"
#include "runtime/render_list.h"
#include "runtime/world_hooks.h"
#include "seamap/terrain.h"
#include "seamap/terrain_grid.h"
#include "seamap/terrain_strip.h"

namespace {

class TerrainLandViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Hooks left by another test are cleared before the terrain installs its own.
        gRuntimeHooks = RuntimeHooks{};
        Render_ResetLists();
        Terrain_CreateGrid(21, 40);
        // Flat cells: every view pixel shows one byte of the lit ground image.
        for (size_t i = 0; i < gGroundBuffer.size(); ++i) {
            // Each byte depends on both its row and its column, so a read from the wrong place
            // usually shows up as a mismatch.
            gGroundBuffer[i] =
                static_cast<uint8_t>((i / kGroundBufferRowBytes) * 7 + (i % kGroundBufferRowBytes) * 3 + 1);
        }
        image.assign(static_cast<size_t>(kViewPitch) * kViewImageRows, 0);
        back = Surface_Create(800, 600);
        gBackBuffer = back;
        Terrain_InstallRuntimeHooks();
        // The mouse starts outside the 800 x 600 back surface, so no strip is under it unless a
        // test moves it.
        gMouseX = 1000;
        gMouseY = 1000;
    }
    void TearDown() override {
        gBackBuffer = nullptr;
        Surface_Release(back);
        gBattleViewImage = {};
        gRuntimeHooks = RuntimeHooks{};
        Terrain_DestroyGrid();
        gCameraX = gCameraY = 0;
    }
    uint8_t Back(int32_t x, int32_t y) const { return back->memory[static_cast<size_t>(y) * back->pitch + x]; }
    // The ground byte a flat view shows at view pixel (x, y) for the camera.
    static uint8_t Expected(int32_t x, int32_t y) {
        // Camera x in 16-unit steps picks the buffer row and camera y in 32-unit steps picks the
        // texel; for a camera at (48, 160), view pixel (x, y) reads row x + 3 and texel y + 37.
        const int32_t column = x + ((gCameraX >> 4) & 63);
        const int32_t texel = y + 32 + ((gCameraY >> 5) & 31);
        return gGroundBuffer[static_cast<size_t>(column) * kGroundBufferRowBytes + texel];
    }
    std::vector<uint8_t> image;
    Surface* back = nullptr;
    const ClipRect view = {16, 8, 16 + 607, 8 + 575};
};

TEST_F(TerrainLandViewTest, WithoutTheViewImageNothingIsDrawn) {
    // SetUp never sets gBattleViewImage, so there is no image to draw into and the back surface
    // stays zero.
    Render_DrawLandView(view);
    EXPECT_EQ(Back(16, 8), 0);
    EXPECT_EQ(Back(300, 300), 0);
}

TEST_F(TerrainLandViewTest, StripsFillTheViewImageAndItsGroundRowsReachTheBackSurface) {
    struct Case {
        int32_t cameraX, cameraY;
    };
    // The last camera, 1008 and 992, gives the largest offsets, 63 and 31.
    const Case cases[] = {{0, 0}, {48, 160}, {64 * 16 - 16, 32 * 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "camera " << c.cameraX << "," << c.cameraY);
        gCameraX = c.cameraX;
        gCameraY = c.cameraY;
        std::fill(image.begin(), image.end(), 0);
        // The checks read image afterwards, so the view image must point into image's own storage.
        gBattleViewImage = image;
        Render_DrawLandView(view);
        for (int32_t y = 0; y < kLandViewHeight; ++y) {
            for (int32_t x = 0; x < kLandViewWidth; ++x) {
                // View row y is image row y + 2.
                ASSERT_EQ(image[static_cast<size_t>(y + 2) * kViewPitch + x], Expected(x, y)) << x << "," << y;
                ASSERT_EQ(Back(view.left + x, view.top + y), Expected(x, y)) << x << "," << y;
            }
        }
        EXPECT_EQ(Back(view.left - 1, view.top), 0) << "left of the view";
        EXPECT_EQ(Back(view.right + 1, view.top), 0) << "right of the view";
        EXPECT_EQ(Back(view.left, view.bottom + 1), 0) << "below the view";
    }
}

TEST_F(TerrainLandViewTest, TheStripUnderTheMouseGivesTheGroundPoint) {
    gCameraX = 48;
    gCameraY = 160;
    gBattleViewImage = image;
    gMouseX = view.left + 5;
    gMouseY = view.top + 7;
    gMouseGroundX = -1;
    Render_DrawLandView(view);
    // Each view column covers 16 world units, so 5 columns right of a camera at 48 is ground x
    // 128.
    EXPECT_EQ(gMouseGroundX, 48 + 5 * 16);
    // Image row 7 is view row 5, so the byte probed under the mouse must still hold the strip's
    // texel.
    EXPECT_EQ(image[7 * kViewPitch + 5], Expected(5, 5)) << "the probed byte keeps the strip's texel";
}
}  // namespace
