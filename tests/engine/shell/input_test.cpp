#include "engine/shell/input.h"

#include <gtest/gtest.h>

#include "engine/platform/surface.h"
#include "tests/support/headless_driver.h"

namespace {
class InputThreadTest : public ::testing::Test {
protected:
    InputThreadTest() {
        ClipRect screen{0, 0, 799, 599};
        Input_SetMouseClip(&screen);
        Input_SetMousePosition(400, 300);
    }
    HeadlessDriver driver;
};

TEST_F(InputThreadTest, MotionMovesThePointerInsideTheClip) {
    driver.backend.ScriptMouse({30, -20, 0, {}});
    Input_ThreadPass();
    EXPECT_EQ(gMouseX.load(), 430);
    EXPECT_EQ(gMouseY.load(), 280);
    driver.backend.ScriptMouse({-1000, 1000, 0, {}});
    Input_ThreadPass();
    EXPECT_EQ(gMouseX.load(), 0);
    EXPECT_EQ(gMouseY.load(), 599);
}

TEST_F(InputThreadTest, MotionWhileInactiveIsDroppedNotAppliedOnReturn) {
    Flags_Set(FLAG_APP_INACTIVE);
    driver.backend.ScriptMouse({250, 120, 0, {}});
    Input_ThreadPass();
    EXPECT_EQ(gMouseX.load(), 400);
    Flags_Clear(FLAG_APP_INACTIVE);
    Input_ThreadPass();
    EXPECT_EQ(gMouseX.load(), 400) << "the pointer does not jump when the game is active again";
    EXPECT_EQ(gMouseY.load(), 300);
}
}  // namespace
