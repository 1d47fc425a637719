#include <gtest/gtest.h>

#include "engine/platform/key_latch.h"
#include "tests/support/headless_driver.h"

namespace {
int gRightSeen = 0;

void PollingStep() {
    if (Key_DownOrPressed(VKEY_RIGHT)) ++gRightSeen;
}
void PollingInit() {
    gScreenStep = PollingStep;
    gScreenId = SCREEN_SAILING;
    gFrameRate = 60;
}

// The main loop's pump sets the latch: a tap scripted within one frame reaches the next step.
TEST(KeyLatchPump, TheMainLoopsPumpLatchesATapForTheNextStep) {
    HeadlessDriver driver;
    ASSERT_TRUE(driver.Start());
    gNextScreenInit = PollingInit;
    driver.RunFrames(2);
    gRightSeen = 0;
    const uint64_t frame = driver.backend.FramesPresented();
    driver.backend.Script(frame, {WindowMessage::KeyDown, VKEY_RIGHT, 0});
    driver.backend.Script(frame, {WindowMessage::KeyUp, VKEY_RIGHT, 0});
    driver.RunFrames(3);
    EXPECT_EQ(gRightSeen, 1);
    EXPECT_TRUE(driver.Close().has_value());
}
}  // namespace
