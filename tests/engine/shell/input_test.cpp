/*
 * Tests pointer input and the software cursor through GuiFixture, which supplies the headless
 * back-end and a display; every test starts with the pointer at 400,300. Poll feeds in device
 * motion and a button value, and the tests check the pointer position, the clip, and the press,
 * release and drag edges. The cursor tests draw on the back buffer and check the area saved under
 * the cursor. A saved area is put back only after Input_CursorFlipped reports that the frame with
 * the cursor was shown.
 */
#include "engine/shell/input.h"

#include <gtest/gtest.h>

#include "engine/gfx/draw.h"
#include "engine/platform/sdl_backend.h"
#include "engine/platform/sdl_synthetic_input.h"
#include "engine/platform/surface.h"
#include "engine/shell/display.h"
#include "tests/support/gui_fixture.h"
#include "tools/demo_data.h"

namespace {
class InputTest : public GuiFixture {
protected:
    InputTest() { Input_SetMousePos(400, 300); }
};

TEST_F(InputTest, MotionMovesThePointerTwiceTheDeviceMotionAndStopsAtTheClip) {
    // Motion of 15,-10 device units moves the pointer by +30,-20 pixels, so 400,300 becomes
    // 430,280.
    EXPECT_TRUE(Poll(15, -10));
    EXPECT_EQ(gMouseX.load(), 430);
    EXPECT_EQ(gMouseY.load(), 280);
    EXPECT_EQ(gMousePrevX.load(), 400);
    // A huge move stops at the 800 by 600 clip, at 0 and 599.
    EXPECT_TRUE(Poll(-1000, 1000));
    EXPECT_EQ(gMouseX.load(), 0);
    EXPECT_EQ(gMouseY.load(), 599);
    EXPECT_FALSE(Poll(0, 0)) << "no motion, no move";
}

TEST_F(InputTest, InsideOutClipBoundsConfineThePointerToTheirMiddle) {
    // Left 100 lies past right 80, and top 50 past bottom 40, so the clip shrinks to their
    // midpoints, 90 and 45, and every move lands there.
    Input_SetMouseClipBounds(100, 50, 80, 40);
    ClipRect clip;
    Input_GetMouseClip(&clip);
    EXPECT_EQ(clip.left, 90);
    EXPECT_EQ(clip.right, 90);
    EXPECT_EQ(clip.top, 45);
    EXPECT_EQ(clip.bottom, 45);
    Poll(50, 50);
    EXPECT_EQ(gMouseX.load(), 90);
    EXPECT_EQ(gMouseY.load(), 45);
}

TEST_F(InputTest, ReleaseAfterAMoveOfMoreThanFifteenPixelsIsADragRelease) {
    struct Case {
        int32_t move;  // pixels, in steps of 2 device units plus one odd step
        uint8_t edge;
    };
    // A move of 15 pixels still gives a plain release, while 16 gives a drag release: the
    // threshold is more than fifteen.
    for (Case c : {Case{15, MOUSE_LEFT_RELEASED}, Case{16, MOUSE_LEFT_DRAG_RELEASED}}) {
        Input_SetMousePos(100, 100);
        Poll(0, 0, 1);
        EXPECT_EQ(gMouseEdges.load(), MOUSE_LEFT_PRESSED);
        EXPECT_EQ(gMousePressX.load(), 100);
        // Move exactly c.move pixels: device units move two pixels each, the rest goes by position.
        Input_SetMousePos(100 + c.move, 100);
        Poll(0, 0, 1);
        // Button value 1 holds the left button and 0 releases everything, so the second Poll
        // produces the release edge.
        Poll(0, 0, 0);
        EXPECT_EQ(gMouseEdges.load(), c.edge) << "moved " << c.move;
        EXPECT_EQ(gMouseButtons.load(), 0);
    }
}

TEST_F(InputTest, RightButtonHasItsOwnEdgesAndPressPosition) {
    Input_SetMousePos(200, 150);
    Poll(0, 0, 2);
    EXPECT_EQ(gMouseEdges.load(), MOUSE_RIGHT_PRESSED);
    EXPECT_EQ(gMouseRightPressX.load(), 200);
    // With the right button (value 2) held, a 20-unit move of 40 pixels sets the right-drag flag,
    // and the release becomes a drag release.
    Poll(0, 20, 2);
    EXPECT_EQ(gMouseButtons.load(), MOUSE_RIGHT | MOUSE_RIGHT_DRAGGED);
    Poll(0, 0, 0);
    EXPECT_EQ(gMouseEdges.load(), MOUSE_RIGHT_DRAG_RELEASED);
}

TEST_F(InputTest, MouseIsFrozenWhileInactiveAndDoesNotJumpOnReturn) {
    Flags_Set(FLAG_APP_INACTIVE);
    // While inactive, both the motion and the pressed button byte are ignored; after return, a
    // poll with no motion leaves the pointer at 400,300.
    driver.backend.ScriptMouse({100, 60, 0, {0x80, 0, 0, 0}});
    Input_ThreadPass();
    EXPECT_EQ(gMouseX.load(), 400);
    EXPECT_EQ(gMouseButtons.load(), 0);
    Flags_Clear(FLAG_APP_INACTIVE);
    driver.backend.ScriptMouse({0, 0, 0, {}});
    Input_ThreadPass();
    EXPECT_EQ(gMouseX.load(), 400);
    EXPECT_EQ(gMouseY.load(), 300);
}

TEST_F(InputTest, APlaceFromTheBackEndIsTakenAsItIsWithinTheClip) {
    // An absolute state puts the pointer at its x,y and ignores its own 50,50 motion; outside a
    // clip the place is clamped, so 500,10 becomes 300,50.
    MouseState state{50, 50, 0, {}};
    state.absolute = true;
    state.x = 123;
    state.y = 456;
    driver.backend.ScriptMouse(state);
    EXPECT_TRUE(Input_PollMouse());
    EXPECT_EQ(gMouseX.load(), 123) << "not moved by the motion, nor doubled";
    EXPECT_EQ(gMouseY.load(), 456);
    Input_SetMouseClipBounds(100, 50, 300, 200);
    state.x = 500;
    state.y = 10;
    driver.backend.ScriptMouse(state);
    Input_PollMouse();
    EXPECT_EQ(gMouseX.load(), 300);
    EXPECT_EQ(gMouseY.load(), 50);
}

TEST_F(InputTest, InAnSdlWindowThePointerIsWhereTheSystemPointerIsOnThePicture) {
    SdlBackend sdl(true);
    ASSERT_TRUE(sdl.OpenWindow("Pointer", 800, 600));
    // 1600 x 1300 shows the picture twice its size between bars of 50 above and below.
    ASSERT_TRUE(Sdl_ResizeWindow(sdl.WindowId(), 1600, 1300));
    Sys_SetBackend(&sdl);
    // The system pointer is at 1201,251; taking off the 50-pixel bar and halving gives 600 and 100
    // after integer division.
    ASSERT_TRUE(Sdl_PushMouseMotion(1201, 251, 1, 1));
    std::vector<WindowEvent> events;
    sdl.PumpEvents(events);
    bool moved = Input_PollMouse();
    // The driver's back-end is put back before any expectation can fail, so nothing uses the local
    // SDL back-end once it is destroyed.
    Sys_SetBackend(&driver.backend);
    EXPECT_TRUE(moved);
    EXPECT_EQ(gMouseX.load(), 600);
    EXPECT_EQ(gMouseY.load(), 100);
}

class CursorTest : public InputTest {
protected:
    static constexpr uint8_t kGround = 7;
    CursorTest() {
        Gfx_ClearSurface(gBackBuffer, kGround);
        Input_SetCursor(8);
    }
    uint8_t Pixel(int32_t x, int32_t y) const {
        return gBackBuffer->memory[static_cast<size_t>(y) * gBackBuffer->pitch + x];
    }
};

TEST_F(CursorTest, SaveUnderIsCutAtTheScreenEdges) {
    struct Case {
        int32_t x;
        int32_t savedX;
        int32_t savedWidth;
    };
    // At x -5 the 32-wide save starts at 0 and keeps 27 columns; at 790 it keeps the 10 up to the
    // edge; at 300 it keeps all 32. The height is 20 from 580, which just reaches 600.
    for (Case c : {Case{-5, 0, 27}, Case{790, 790, 10}, Case{300, 300, 32}}) {
        Input_SetMousePos(c.x, 580);
        Input_DrawCursor(gBackBuffer, true);
        EXPECT_EQ(gCursorSave.x, c.savedX) << c.x;
        EXPECT_EQ(gCursorSave.width, c.savedWidth) << c.x;
        EXPECT_EQ(gCursorSave.y, 580);
        EXPECT_EQ(gCursorSave.height, 20);
        // Reporting the frame as shown lets the next case save afresh.
        Input_CursorFlipped();
    }
}

TEST_F(CursorTest, CursorIsDrawnAtThePointerAndPutsBackWhatItCovered) {
    Input_SetMousePos(-5, 100);
    Input_DrawCursor(gBackBuffer, true);
    Input_CursorFlipped();
    // The pointer's bottom row is its outline, eight pixels from x = -5.
    EXPECT_EQ(Pixel(0, 111), kDemoCursorOutline);
    EXPECT_EQ(Pixel(2, 111), kDemoCursorOutline);
    EXPECT_EQ(Pixel(3, 111), kGround);
    EXPECT_EQ(Pixel(1, 110), kDemoCursorColour);
    Input_SetMousePos(400, 300);
    Input_DrawCursor(gBackBuffer, false);
    // The old area comes back here only because Input_CursorFlipped ran after the first draw.
    EXPECT_EQ(Pixel(0, 111), kGround) << "the old place is restored";
    EXPECT_EQ(Pixel(400, 311), kDemoCursorOutline);
}

TEST_F(CursorTest, ShapeZeroOrBeyondTheBankHidesTheCursorAndForgetsTheSaveUnder) {
    // Shape 0 and the first index past the bank both hide the cursor and drop the save, so a later
    // draw over a cleared buffer puts nothing back at 100,111.
    for (int shape : {0, kDemoCursorShapes}) {
        Input_SetCursor(8);
        Input_SetMousePos(100, 100);
        Input_DrawCursor(gBackBuffer, true);
        Input_CursorFlipped();
        ASSERT_GT(gCursorSave.width, 0);
        Input_SetCursor(shape);
        Input_DrawCursor(gBackBuffer, false);
        EXPECT_EQ(gCursorSave.width, 0) << shape;
        Gfx_ClearSurface(gBackBuffer, kGround);
        Input_SetCursor(8);
        Input_SetMousePos(200, 200);
        Input_DrawCursor(gBackBuffer, false);
        EXPECT_EQ(Pixel(100, 111), kGround) << "nothing old is put back";
    }
}

TEST_F(CursorTest, InputThreadLeavesTheCursorAloneUntilTheDrawnFrameIsShown) {
    Input_SetMousePos(100, 100);
    Input_DrawCursor(gBackBuffer, true);
    Input_SetMousePos(300, 100);
    // Until the frame with the cursor at 100,100 is reported shown, a draw at 300,100 leaves the
    // buffer untouched.
    Input_DrawCursor(gBackBuffer, false);
    EXPECT_EQ(Pixel(300, 111), kGround);
    Input_CursorFlipped();
    Input_DrawCursor(gBackBuffer, false);
    EXPECT_EQ(Pixel(300, 111), kDemoCursorOutline);
}
}  // namespace
