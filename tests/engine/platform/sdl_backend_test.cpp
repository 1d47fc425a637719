// The SDL back-end's pointer on SDL's dummy video driver, fed synthetic motion: in a window the
// drawn pointer goes to the system pointer's place mapped into the picture, and the system
// pointer is hidden only over the picture; full screen only the motion counts.
#include "engine/platform/sdl_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/sdl_synthetic_input.h"

namespace {
MouseState MoveTo(SdlBackend& sdl, int x, int y, int xrel, int yrel) {
    EXPECT_TRUE(Sdl_PushMouseMotion(x, y, xrel, yrel));
    std::vector<WindowEvent> events;
    sdl.PumpEvents(events);
    return sdl.ReadMouse();
}

TEST(SdlBackend, InAWindowThePointerIsMappedThroughTheScalingAndLetterbox) {
    SdlBackend sdl(true);
    ASSERT_TRUE(sdl.OpenWindow("Pointer", 800, 600));
    sdl.SetSystemCursorVisible(false);
    struct Case {
        int windowWidth, windowHeight;
        int x, y;
        int32_t pictureX, pictureY;
        bool onPicture;
    };
    const Case cases[] = {
        {800, 600, 10, 20, 10, 20, true},        {1600, 1200, 801, 601, 400, 300, true},
        {1600, 1300, 801, 651, 400, 300, true},  {1600, 1300, 700, 20, 350, 0, false},
        {1200, 600, 199, 300, 0, 300, false},    {1200, 600, 999, 599, 799, 599, true},
        {1200, 600, 1100, 100, 799, 100, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Sdl_ResizeWindow(sdl.WindowId(), c.windowWidth, c.windowHeight));
        // The relative motion SDL reports beside the place plays no part in a window.
        MouseState state = MoveTo(sdl, c.x, c.y, 37, -11);
        EXPECT_TRUE(state.absolute);
        EXPECT_EQ(state.x, c.pictureX) << c.windowWidth << "x" << c.windowHeight << " at " << c.x << "," << c.y;
        EXPECT_EQ(state.y, c.pictureY) << c.windowWidth << "x" << c.windowHeight << " at " << c.x << "," << c.y;
        EXPECT_EQ(state.dx, 0);
        EXPECT_EQ(Sdl_SystemPointerShown(), !c.onPicture) << c.x << "," << c.y;
    }
    EXPECT_FALSE(sdl.ReadMouse().absolute) << "no motion since: the input thread keeps its place";
    sdl.SetSystemCursorVisible(true);
    MoveTo(sdl, 600, 300, 0, 0);
    EXPECT_TRUE(Sdl_SystemPointerShown()) << "an inactive game leaves the pointer shown everywhere";
}

TEST(SdlBackend, APressInAWindowNamesThePicturePixelUnderThePointer) {
    SdlBackend sdl(true);
    ASSERT_TRUE(sdl.OpenWindow("Pointer", 800, 600));
    ASSERT_TRUE(Sdl_ResizeWindow(sdl.WindowId(), 1600, 1300));
    ASSERT_TRUE(Sdl_PushMouseButton(0, true, 801, 651));
    std::vector<WindowEvent> events;
    sdl.PumpEvents(events);
    auto press = std::find_if(events.begin(), events.end(),
                              [](const WindowEvent& e) { return e.message == WindowMessage::MouseDown; });
    ASSERT_NE(press, events.end());
    EXPECT_EQ(press->lParam, 400 | (300 << 16));
    MouseState state = sdl.ReadMouse();
    EXPECT_EQ(state.buttons[0], 0x80);
    EXPECT_TRUE(state.absolute) << "the press lands where the pointer is";
    EXPECT_EQ(state.x, 400);
    EXPECT_EQ(state.y, 300);
}

TEST(SdlBackend, FullScreenTheMotionCountsAndNotThePlace) {
    SdlBackend sdl(false);
    ASSERT_TRUE(sdl.OpenWindow("Pointer", 800, 600));
    sdl.SetSystemCursorVisible(false);
    MouseState state = MoveTo(sdl, 700, 500, 3, -2);
    EXPECT_FALSE(state.absolute);
    EXPECT_EQ(state.dx, 3);
    EXPECT_EQ(state.dy, -2);
    EXPECT_FALSE(Sdl_SystemPointerShown());
}
}  // namespace

TEST(SdlBackend, APressAndReleaseInOnePumpAreReadOneAfterTheOther) {
    SdlBackend sdl(true);
    ASSERT_TRUE(sdl.OpenWindow("Click", 800, 600));
    ASSERT_TRUE(Sdl_PushMouseButton(0, true, 400, 300));
    ASSERT_TRUE(Sdl_PushMouseButton(0, false, 400, 300));
    ASSERT_TRUE(Sdl_PushMouseButton(1, true, 400, 300));
    std::vector<WindowEvent> events;
    sdl.PumpEvents(events);
    const uint8_t reads[][2] = {{0x80, 0}, {0, 0}, {0, 0x80}, {0, 0x80}};
    for (const auto& read : reads) {
        MouseState state = sdl.ReadMouse();
        EXPECT_EQ(state.buttons[0], read[0]);
        EXPECT_EQ(state.buttons[1], read[1]);
    }
}

// A drag begun at once: the press and the motion after it come in one pump, and the press must be
// read where the button went down (on a slider's thumb), the motion a read later.
TEST(SdlBackend, APressFollowedAtOnceByMotionIsReadWhereTheButtonWentDown) {
    SdlBackend sdl(true);
    ASSERT_TRUE(sdl.OpenWindow("Drag", 800, 600));
    ASSERT_TRUE(Sdl_PushMouseMotion(670, 300, 0, 0));
    ASSERT_TRUE(Sdl_PushMouseButton(0, true, 675, 300));
    ASSERT_TRUE(Sdl_PushMouseMotion(690, 302, 15, 2));
    ASSERT_TRUE(Sdl_PushMouseMotion(700, 305, 10, 3));
    std::vector<WindowEvent> events;
    sdl.PumpEvents(events);
    const MouseState press = sdl.ReadMouse();
    EXPECT_EQ(press.buttons[0], 0x80);
    EXPECT_TRUE(press.absolute);
    EXPECT_EQ(press.x, 675);
    EXPECT_EQ(press.y, 300);
    const MouseState drag = sdl.ReadMouse();
    EXPECT_EQ(drag.buttons[0], 0x80);
    EXPECT_TRUE(drag.absolute);
    EXPECT_EQ(drag.x, 700);
    EXPECT_EQ(drag.y, 305);
    EXPECT_FALSE(sdl.ReadMouse().absolute) << "no motion since";
}

// A fast flick: the last motion and the release come in one pump. The motion is read with the
// button still held, so a drag follows the pointer to where it let go, and the release a read later.
TEST(SdlBackend, TheMotionBeforeAReleaseInOnePumpIsReadWithTheButtonHeld) {
    SdlBackend sdl(true);
    ASSERT_TRUE(sdl.OpenWindow("Flick", 800, 600));
    ASSERT_TRUE(Sdl_PushMouseButton(0, true, 600, 300));
    std::vector<WindowEvent> events;
    sdl.PumpEvents(events);
    EXPECT_EQ(sdl.ReadMouse().buttons[0], 0x80);
    ASSERT_TRUE(Sdl_PushMouseMotion(640, 302, 40, 2));
    ASSERT_TRUE(Sdl_PushMouseMotion(700, 305, 60, 3));
    ASSERT_TRUE(Sdl_PushMouseButton(0, false, 700, 305));
    ASSERT_TRUE(Sdl_PushMouseButton(1, true, 700, 305));
    ASSERT_TRUE(Sdl_PushMouseButton(1, false, 700, 305));
    sdl.PumpEvents(events);
    const MouseState drag = sdl.ReadMouse();
    EXPECT_EQ(drag.buttons[0], 0x80);
    EXPECT_TRUE(drag.absolute);
    EXPECT_EQ(drag.x, 700);
    EXPECT_EQ(drag.y, 305);
    // A click where the pointer already is adds no read of its own before its release.
    const uint8_t reads[][2] = {{0, 0}, {0, 0x80}, {0, 0}};
    for (const auto& read : reads) {
        const MouseState state = sdl.ReadMouse();
        EXPECT_EQ(state.buttons[0], read[0]);
        EXPECT_EQ(state.buttons[1], read[1]);
    }
}
