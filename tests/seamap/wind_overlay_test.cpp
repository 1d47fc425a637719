/*
 * Checks Wind_OverlayArrows, which turns the wind field into arrows for a view rectangle. On the
 * full map the arrows sit on a fixed lattice; with FLAG_MAP_ZOOMED there is one arrow per wind
 * cell, placed from the camera. Each test fills every cell with one strength and direction, and
 * the fixture clears the flags and camera afterwards.
 */
#include "seamap/wind_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/flags.h"
#include "runtime/camera.h"
#include "ships/wind_field.h"

namespace {
class WindOverlayTest : public ::testing::Test {
protected:
    WindOverlayTest() { gFlags = 0; }
    ~WindOverlayTest() override {
        gFlags = 0;
        gCameraX = gCameraY = 0;
    }
    static void SteadyWind(uint8_t strength, uint8_t direction) {
        for (WindCell& cell : gWindCurrent.cells) cell = {strength, direction, {}};
    }
    const ClipRect view{10, 20, 607, 575};
};

TEST_F(WindOverlayTest, ArrowPictureAndMirroringByDirection) {
    struct Case {
        uint8_t direction;
        int32_t frame;
        bool mirrorX, mirrorY;
    };
    // Strength 96: level 6; the arrow turns in steps k of a sixteenth, mirrored into the other quarters.
    const Case cases[] = {{0, 6, false, false},   {64, 46, false, false}, {96, 26, false, true},
                          {128, 6, false, true},  {192, 46, true, true},  {224, 26, true, false},
                          {16, 16, false, false}, {240, 16, true, false}};
    for (const Case& c : cases) {
        SteadyWind(96, c.direction);
        const std::vector<WindArrow> arrows = Wind_OverlayArrows(view);
        ASSERT_FALSE(arrows.empty());
        EXPECT_NEAR(arrows[0].frame, c.frame, 1) << int{c.direction};
        EXPECT_EQ(arrows[0].mirrorX, c.mirrorX) << int{c.direction};
        EXPECT_EQ(arrows[0].mirrorY, c.mirrorY) << int{c.direction};
    }
}

TEST_F(WindOverlayTest, FullMapLatticeAndCalm) {
    SteadyWind(40, 64);
    const std::vector<WindArrow> arrows = Wind_OverlayArrows(view);
    // The first arrow sits 24 pixels inside the view's left and top, and the lattice spacing is
    // 49.
    ASSERT_EQ(arrows.size(), 150u);  // 15 columns by 10 rows
    EXPECT_EQ(arrows[0].x, 34);
    EXPECT_EQ(arrows[0].y, 44);
    EXPECT_EQ(arrows[1].x, 34 + 49);
    EXPECT_EQ(arrows[15].y, 44 + 49);
    EXPECT_EQ(arrows[0].frame, 2 + 40);
    SteadyWind(15, 64);
    // Strength 15 gives no arrows at all.
    EXPECT_TRUE(Wind_OverlayArrows(view).empty());
}

TEST_F(WindOverlayTest, ZoomedMapOneArrowPerCellFromTheCamera) {
    Flags_Set(FLAG_MAP_ZOOMED);
    SteadyWind(50, 0);
    gCameraX = 3 * (1 << 23) + 1000;
    gCameraY = 2 * (1 << 23) + 5000;
    const std::vector<WindArrow> arrows = Wind_OverlayArrows(view);
    ASSERT_FALSE(arrows.empty());
    // The centre of the camera's cell, shifted by the camera.
    EXPECT_EQ(arrows[0].x, 10 + (3 * (1 << 23) + (1 << 22)) / 155347 - gCameraX / 155347);
    EXPECT_EQ(arrows[0].y, 20 + (2 * (1 << 23) + (1 << 22)) / 155151 - gCameraY / 155151);
    // One wind cell is about 8388608 / 155347, or 54 pixels, so neighbouring arrows are about 54
    // pixels apart.
    EXPECT_NEAR(arrows[1].x - arrows[0].x, 54, 1);
    for (const WindArrow& arrow : arrows) {
        EXPECT_LT(arrow.x, view.right + 53);
        EXPECT_LT(arrow.y, view.bottom + 54);
    }
}
}  // namespace
