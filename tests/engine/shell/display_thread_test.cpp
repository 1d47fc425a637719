/*
 * Tests the display thread's palette work. Some tests drive it one pass at a time with
 * Disp_ThreadPass on the fake clock; others start the real thread with Disp_StartThreads to check
 * wake-ups and suspension, and those end with Sys_StopThreads. The fixture opens a display and
 * sets the current palette and the fade target to zero, except target entry 1 at red 200, so every
 * fade moves only that entry.
 */
#include <gtest/gtest.h>

#include "engine/core/locks.h"
#include "engine/gfx/palette.h"
#include "engine/shell/display.h"
#include "runtime/screen_fade.h"
#include "tests/support/headless_driver.h"

namespace {
// Waits (on the real clock, bounded) until the condition holds.
template <typename Condition>
bool Eventually(Condition condition) {
    // Sleeps 1 ms up to 5000 times, then checks once more, so a condition met during the last
    // sleep still counts.
    for (int i = 0; i < 5000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}

class DisplayThreadTest : public ::testing::Test {
protected:
    DisplayThreadTest() {
        SystemDesc desc;
        desc.title = kProgramTitle;
        EXPECT_EQ(Disp_Open(desc), 0);
        Pal_FillRange(gCurrentPalette, 0, 255, 0);
        Pal_FillRange(gFadeTarget, 0, 255, 0);
        gFadeTarget[1] = {200, 0, 0, 0};
    }
    HeadlessDriver driver;
};
}  // namespace

// The display thread is driven pass by pass here, on the fake clock.
TEST_F(DisplayThreadTest, AFifteenStepFadeArrivesInItsFifteenthPass) {
    // Screen_StartFade(60) gives entry 1 a rate of 14, so 14 passes reach 14 * 14 = 196; the
    // fifteenth pass stops at 200, not 210, and ends the fade.
    Screen_StartFade(60);
    ASSERT_TRUE(Flags_Any(FLAG_FADING));
    EXPECT_EQ(gFadeRates[1].red, 14);
    for (int pass = 1; pass <= 14; ++pass) {
        Disp_ThreadPass();
        ASSERT_TRUE(Flags_Any(FLAG_FADING)) << "pass " << pass;
        EXPECT_EQ(gCurrentPalette[1].red, 14 * pass);
        EXPECT_EQ(gDisplay->palette[1].red, 14 * pass) << "each step reaches the display";
    }
    Disp_ThreadPass();
    EXPECT_FALSE(Flags_Any(FLAG_FADING));
    EXPECT_EQ(gCurrentPalette[1].red, 200);
    EXPECT_EQ(gDisplay->palette[1].red, 200);
}

TEST_F(DisplayThreadTest, AFadePastItsDeadlineJumpsToTheTarget) {
    Screen_StartFade(15);
    Disp_ThreadPass();
    EXPECT_EQ(gCurrentPalette[1].red, 14);
    // Moving 3001 ticks passes the deadline, which Screen_StartFade sets 3000 ticks ahead, so the
    // next pass goes straight to the target and clears both the fading and the dirty flags.
    driver.clock.Advance(3001);
    Disp_ThreadPass();
    EXPECT_FALSE(Flags_Any(FLAG_FADING | FLAG_PALETTE_DIRTY));
    EXPECT_EQ(gCurrentPalette[1].red, 200);
    EXPECT_EQ(gDisplay->palette[1].red, 200);
}

TEST_F(DisplayThreadTest, StartingAFadeClearsTheFadeOutFlagAndSetsTheDeadline) {
    Flags_Set(FLAG_FADING_OUT);
    Screen_StartFade(15);
    EXPECT_FALSE(Flags_Any(FLAG_FADING_OUT));
    EXPECT_EQ(gFadeDeadline.load(), driver.clock.Ticks() + 3000);
}

TEST_F(DisplayThreadTest, ADirtyPaletteIsGivenOnce) {
    gCurrentPalette[3] = {9, 9, 9, 0};
    Flags_Set(FLAG_PALETTE_DIRTY);
    Disp_ThreadPass();
    EXPECT_FALSE(Flags_Any(FLAG_PALETTE_DIRTY));
    EXPECT_EQ(gDisplay->palette[3].green, 9);
}

TEST_F(DisplayThreadTest, TheRunningThreadFinishesAFadeAndSleepsUntilWokenAgain) {
    Disp_StartThreads();
    Screen_StartFade(15);
    ASSERT_TRUE(Eventually([] { return !Flags_Any(FLAG_FADING); }));
    EXPECT_EQ(gCurrentPalette[1].red, 200);

    // Many wake-ups racing with the thread's decision to sleep: none is lost.
    for (int i = 0; i < 200; ++i) {
        {
            // The thread reads the palette under this lock while it gives it to the display.
            LockGuard lock(gDisplayLock);
            // Each round writes a new value, so every wake-up has a fresh palette to hand over.
            gCurrentPalette[2].green = static_cast<uint8_t>(i);
        }
        Flags_Set(FLAG_PALETTE_DIRTY);
        Disp_WakeThread();
        // The dirty flag must clear after each wake-up; a wake-up the thread missed would leave it
        // set until Eventually times out.
        ASSERT_TRUE(Eventually([] { return !Flags_Any(FLAG_PALETTE_DIRTY); })) << "wake " << i;
    }
    Sys_StopThreads();
}

TEST_F(DisplayThreadTest, ASuspendedThreadWaitsUntilResumed) {
    Disp_StartThreads();
    Disp_SuspendThread();
    Flags_Set(FLAG_PALETTE_DIRTY);
    Disp_WakeThread();
    // After 20 ms the flag must still be set; only after Disp_ResumeThread may the thread clear
    // it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(Flags_Any(FLAG_PALETTE_DIRTY)) << "a suspended thread does nothing";
    Disp_ResumeThread();
    EXPECT_TRUE(Eventually([] { return !Flags_Any(FLAG_PALETTE_DIRTY); }));
    Sys_StopThreads();
}
