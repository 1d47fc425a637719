// The sailing view as exact bytes of the back buffer: the sea blitted at the camera's offset, the
// glints of the effects and the circles round the nearby town.
#include "seamap/sail_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy/econ_tables.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "runtime/camera.h"
#include "runtime/effects.h"
#include "runtime/render_list.h"
#include "runtime/world_object.h"
#include "seamap/sail_screen.h"
#include "seamap/terrain_refresh.h"

namespace {
constexpr int32_t kViewWidth = 100;
constexpr int32_t kViewHeight = 80;
constexpr int32_t kViewUnits = 2560;  // world units per view pixel
// Untouched pixels keep this value, so any other value marks a write.
constexpr uint8_t kViewBackground = 7;

// Neighbours differ by 3 across and 7 down, so a blit from the wrong offset shows.
uint8_t SeaByte(int32_t x, int32_t y) { return static_cast<uint8_t>((x * 3 + y * 7) & 0xFF); }

std::vector<uint32_t> gCounter;
size_t gCounterAt = 0;
// Replays the listed values in order and returns 0 once they run out; gCounterAt also counts how
// many reads were made.
uint32_t FakeCounter() { return gCounterAt < gCounter.size() ? gCounter[gCounterAt++] : 0; }

class SailViewTest : public ::testing::Test {
protected:
    SailViewTest() {
        Obj_DestroyAll();
        Render_ResetLists();
        gScreenId = SCREEN_SAILING;
        gCameraX = gCameraY = 0;
        // The render rectangle and the sea view both cover the whole 100 x 80 back buffer unless a
        // test narrows gSailViewRect.
        gViewRect = {0, 0, kViewWidth - 1, kViewHeight - 1};
        gSailViewRect = gViewRect;
        back = Surface_Create(kViewWidth, kViewHeight);
        gBackBuffer = back;
        Surface_ColourFill(back, 0, 0, kViewWidth, kViewHeight, kViewBackground);
        // The sparkle code reads this hook, so the columns it picks come from gCounter.
        gSailSparkleCounter = FakeCounter;
        gCounter.clear();
        gCounterAt = 0;
        // 255 is the value with which the no-town case below draws no circles.
        gSailCircledTown = 255;
        gSailSelectedFleet = nullptr;
    }
    ~SailViewTest() override {
        gBackBuffer = nullptr;
        Surface_Release(back);
        Surface_Release(gSailViewSurface);
        gSailViewSurface = nullptr;
        Obj_DestroyAll();
        // Puts back the real counter for later tests.
        gSailSparkleCounter = Math_ReadCycleCounter;
        gSailCircledTown = 255;
        gScreenId = 0;
    }
    uint8_t At(int32_t x, int32_t y) {
        SurfaceDesc desc{};
        // Locks for each single read and returns 0 if the lock fails.
        if (Surface_Lock(back, &desc) != SURFACE_OK) return 0;
        const uint8_t value = desc.pixels[y * desc.pitch + x];
        Surface_Unlock(back);
        return value;
    }
    WorldObject* Glint(int32_t screenX, int32_t screenY, int32_t age) {
        WorldObject* effect = Obj_Create(OBJ_EFFECT);
        // With the camera at 0, a pixel position times 2560 is the world position, so the glint
        // lands on that pixel.
        effect->x = screenX * kViewUnits;
        effect->y = screenY * kViewUnits;
        effect->flags |= OF_GLINT;
        // The effect's speed field carries the glint's age.
        effect->speed = age;
        return effect;
    }
    Surface* back = nullptr;
};

TEST(SailViewOffsets, OnePixelPer2560UnitsWrappingInto16To31) {
    const struct {
        int32_t camera;
        int32_t offset;
    } cases[] = {{0, 16}, {7'680, 19}, {81'920, 16}, {38'400, 31}, {40'960, 16}};
    for (const auto& c : cases) EXPECT_EQ(Sail_ViewOffset(c.camera), c.offset) << c.camera;
}

TEST_F(SailViewTest, TheSeaIsBlittedFromTheCamerasOffsetToTheElementsCorner) {
    gSailViewSurface = Surface_Create(kSailViewSide, kSailViewSide);
    SurfaceDesc sea{};
    ASSERT_EQ(Surface_Lock(gSailViewSurface, &sea), SURFACE_OK);
    for (int32_t y = 0; y < sea.height; ++y)
        for (int32_t x = 0; x < sea.width; ++x) sea.pixels[y * sea.pitch + x] = SeaByte(x, y);
    Surface_Unlock(gSailViewSurface);
    gCameraX = 7'680;   // offset 19
    gCameraY = 81'920;  // offset 16
    // A 10 x 8 target at (4, 2); its top-left takes the sea pixel at the offsets (19, 16).
    const ClipRect rect = {4, 2, 13, 9};
    Sail_DrawView(nullptr, &rect, &rect);
    for (int32_t y = 2; y <= 9; ++y)
        for (int32_t x = 4; x <= 13; ++x) ASSERT_EQ(At(x, y), SeaByte(19 + x - 4, 16 + y - 2)) << x << "," << y;
    EXPECT_EQ(At(3, 2), kViewBackground);
    EXPECT_EQ(At(14, 9), kViewBackground);
    EXPECT_EQ(At(4, 10), kViewBackground);
}

TEST_F(SailViewTest, AGlintWritesTwoPairsInItsAgesColourAtTheCountersColumns) {
    Glint(5, 3, 2);
    gCounter = {0, 1, 0, 0};  // row 0: x and x + 1; row 1: x twice
    Sail_DrawSparkles();
    // Age 2 gives colour 205 here, while age 0 gives 185 below. Row 1 writes column 5 twice, so
    // (6, 4) is left alone.
    EXPECT_EQ(At(5, 3), 205);
    EXPECT_EQ(At(6, 3), 205);
    EXPECT_EQ(At(5, 4), 205);
    EXPECT_EQ(At(6, 4), kViewBackground);
    EXPECT_EQ(At(4, 3), kViewBackground);
    // One counter read for each written pixel.
    EXPECT_EQ(gCounterAt, 4u);
}

// A glint draws only when its four pixels lie inside the view; a view that does not fill the
// screen keeps glints off the frame above or beside it.
TEST_F(SailViewTest, GlintsWhoseFourPixelsAreNotAllInTheViewAreSkipped) {
    const ClipRect wholeSurface = {0, 0, kViewWidth - 1, kViewHeight - 1};
    const ClipRect inset = {4, 6, kViewWidth - 5, kViewHeight - 7};
    // A glint covers x to x + 1 and y to y + 1, so x must run from the view's left to one short of
    // its right. With the whole surface, 99 fails and 98 passes; with the inset, whose right is
    // 95, 95 fails and 94 passes; the rows work the same way.
    const struct {
        ClipRect view;
        int32_t x;
        int32_t y;
        bool drawn;
    } cases[] = {{wholeSurface, -1, 10, false},
                 {wholeSurface, 10, -1, false},
                 {wholeSurface, kViewWidth - 1, 10, false},
                 {wholeSurface, 10, kViewHeight - 1, false},
                 {wholeSurface, 0, 0, true},
                 {wholeSurface, kViewWidth - 2, kViewHeight - 2, true},
                 {inset, 10, 5, false},
                 {inset, 3, 10, false},
                 {inset, kViewWidth - 5, 10, false},
                 {inset, 10, kViewHeight - 7, false},
                 {inset, 4, 6, true},
                 {inset, kViewWidth - 6, kViewHeight - 8, true}};
    for (const auto& c : cases) {
        Obj_DestroyAll();
        Surface_ColourFill(back, 0, 0, kViewWidth, kViewHeight, kViewBackground);
        gSailViewRect = c.view;
        Glint(c.x, c.y, 0);
        // Counters of 1 put both pixels of each row at column x + 1, so a drawn glint shows at (x
        // + 1, y + 1).
        gCounter = {1, 1, 1, 1};
        gCounterAt = 0;
        Sail_DrawSparkles();
        if (c.drawn) {
            EXPECT_EQ(At(c.x + 1, c.y + 1), 185) << c.x << "," << c.y;
        }
        // A skipped glint reads no counter values, so the bounds check comes before any column is
        // chosen.
        EXPECT_EQ(gCounterAt, c.drawn ? 4u : 0u) << c.x << "," << c.y;
    }
}

TEST_F(SailViewTest, OnlyEffectsThatAskForAGlintGetOne) {
    // The glint flag is cleared straight after creation, leaving an ordinary effect.
    Glint(5, 5, 0)->flags &= ~OF_GLINT;
    Sail_DrawSparkles();
    EXPECT_EQ(At(5, 5), kViewBackground);
    EXPECT_EQ(At(6, 5), kViewBackground);
}

TEST_F(SailViewTest, TheNearbyTownGetsTwoCirclesClippedToTheView) {
    // Town 3 sits at view pixel (40, 40), since the camera is at 0.
    gTownIconPos[3] = {40u * kViewUnits, 40u * kViewUnits, 0};
    gSailCircledTown = 3;
    const ClipRect rect = {0, 0, kViewWidth - 1, kViewHeight - 1};
    Sail_DrawView(nullptr, &rect, &rect);
    for (int32_t radius : {27, 28}) {
        EXPECT_EQ(At(40 + radius, 40), kNearbyTownCircleColour) << radius;
        EXPECT_EQ(At(40 - radius, 40), kNearbyTownCircleColour) << radius;
        EXPECT_EQ(At(40, 40 + radius), kNearbyTownCircleColour) << radius;
    }
    EXPECT_EQ(At(40 + 26, 40), kViewBackground);
    EXPECT_EQ(At(40 + 29, 40), kViewBackground);
    EXPECT_EQ(At(40, 40), kViewBackground);

    Surface_ColourFill(back, 0, 0, kViewWidth, kViewHeight, kViewBackground);
    // Narrowing the sea view to x 0..59 clips the right point at 67 but not the left one at 13,
    // even though the rectangle passed to Sail_DrawView is unchanged.
    gSailViewRect = {0, 0, 59, kViewHeight - 1};
    Sail_DrawView(nullptr, &rect, &rect);
    EXPECT_EQ(At(40 + 27, 40), kViewBackground) << "outside the view";
    EXPECT_EQ(At(40 - 27, 40), kNearbyTownCircleColour);
}

TEST_F(SailViewTest, ASelectedFleetOrNoTownDrawsNoCircles) {
    gTownIconPos[3] = {40u * kViewUnits, 40u * kViewUnits, 0};
    const ClipRect rect = {0, 0, kViewWidth - 1, kViewHeight - 1};
    // With the default town 255 nothing is circled.
    Sail_DrawView(nullptr, &rect, &rect);
    EXPECT_EQ(At(40 + 27, 40), kViewBackground);
    WorldObject fleet{};
    // A selected fleet suppresses the circles even with town 3 set.
    gSailSelectedFleet = &fleet;
    gSailCircledTown = 3;
    Sail_DrawView(nullptr, &rect, &rect);
    EXPECT_EQ(At(40 + 27, 40), kViewBackground);
    gSailSelectedFleet = nullptr;
}
}  // namespace
