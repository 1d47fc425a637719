/*
 * Tests the main loop with the headless driver and real input and display threads. Each test sets
 * gNextScreenInit, runs frames with RunFrames and reads the tallies in gCounts, kept by the screen
 * routines and the game hooks. The hooks are installed before Start, and the shutdown hook also
 * stops the threads and closes the display. The tests cover the order of a screen switch, switches
 * held back by an init, a fade or a pause, multi-step frames, inactivity, the frame limiter,
 * closing the window, saving a frame, and two ends of the process run as death tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/file_library.h"
#include "engine/gfx/palette.h"
#include "engine/shell/display.h"
#include "engine/video/advisor.h"
#include "runtime/screen_fade.h"
#include "tests/support/headless_driver.h"

namespace {
// Tallies reset by each fixture before the driver starts.
struct Counts {
    int exits = 0;
    int inits = 0;
    int steps = 0;
    int clockTicks = 0;
    int cameraUpdates = 0;
    int shutdowns = 0;
    std::string listResets;  // one letter a reset: 'd' for a step the frame draws, 'u' for one it does not
};
Counts gCounts;

void CountingExit() { ++gCounts.exits; }
void CountingStep() { ++gCounts.steps; }

// A screen whose palette has colour 1 red and whose step paints the back buffer with colour 1.
void RedScreenStep() {
    ++gCounts.steps;
    Surface_ColourFill(gBackBuffer, 0, 0, 800, 600, 1);
}
// The exit routine lets the next switch show that it ran; the screen palette is black except
// colour 1, which the switch fades in to red.
void RedScreenInit() {
    ++gCounts.inits;
    gScreenExit = CountingExit;
    gScreenStep = RedScreenStep;
    gScreenId = SCREEN_STARTUP;
    gFrameRate = 60;
    Pal_FillRange(gScreenPalette, 0, 255, 0);
    gScreenPalette[1] = {255, 0, 0, 0};
}
void SecondScreenInit() {
    ++gCounts.inits;
    gScreenStep = CountingStep;
    gScreenId = SCREEN_SEA_MAP;
}
// Requests a further switch from inside an init, which must wait for the next frame.
void InitThatRequestsAnotherSwitch() {
    RedScreenInit();
    gNextScreenInit = SecondScreenInit;
}
// A screen whose first step asks for a clip (one that cannot be opened: it ends at once).
void ClipAskingStep() {
    ++gCounts.steps;
    Advisor_RequestClip("gfx/ad/none.smk", false, false, nullptr, 0);
    // The step replaces itself after asking, so only the switch's bare step asks for the clip.
    gScreenStep = CountingStep;
}
void ClipAskingInit() {
    ++gCounts.inits;
    gScreenStep = ClipAskingStep;
    gScreenId = SCREEN_SEA_MAP;
}
void MultiStepInit() {
    ++gCounts.inits;
    gScreenStep = CountingStep;
    // The switch overwrites these 8 steps per frame with 1; the multi-step flag stays and takes
    // effect once the steps are set again.
    gStepsPerFrame = 8;
    Flags_Set(FLAG_MULTI_STEP);
}

void InstallCountingHooks() {
    gGameHooks.startFade = Screen_StartFade;
    gGameHooks.waitFade = Screen_WaitFade;
    gGameHooks.advanceClock = [] { ++gCounts.clockTicks; };
    gGameHooks.updateCamera = [](bool force) {
        // Every camera update in these tests must come without force.
        EXPECT_FALSE(force);
        ++gCounts.cameraUpdates;
    };
    gGameHooks.resetRenderLists = [](bool drawn) { gCounts.listResets += drawn ? 'd' : 'u'; };
    gGameHooks.shutdown = [] {
        ++gCounts.shutdowns;
        // Stops the threads and closes the display, so a close of the window leaves gDisplay null.
        Sys_StopThreads();
        Disp_Close();
    };
}

class MainLoopTest : public ::testing::Test {
protected:
    MainLoopTest() {
        gCounts = {};
        InstallCountingHooks();
        // Start runs before each test body, so every test sets gNextScreenInit on a program that
        // is already running.
        EXPECT_TRUE(driver.Start());
    }
    HeadlessDriver driver;
};
}  // namespace

TEST_F(MainLoopTest, AScreenSwitchRunsExitInitBareStepAndFadesThePaletteIn) {
    gNextScreenInit = RedScreenInit;
    // RunFrames returns no value while the program runs on; a value is the program's exit code.
    ASSERT_FALSE(driver.RunFrames(1));
    EXPECT_EQ(gCounts.inits, 1);
    // A switch runs the init, one bare step, then the frame's full step: two steps, but one clock
    // tick, one camera update and a step counter of 1.
    EXPECT_EQ(gCounts.steps, 2) << "one bare step after the init, one full step";
    EXPECT_EQ(gCounts.clockTicks, 1) << "the bare step does not tick the clock";
    EXPECT_EQ(gCounts.cameraUpdates, 1);
    EXPECT_EQ(gStepCounter.load(), 1u);
    EXPECT_FALSE(Flags_Any(FLAG_SCREEN_SWITCH | FLAG_FADING));
    EXPECT_EQ(gCurrentPalette[1].red, 255);
    EXPECT_EQ(gNextScreenInit.load(), nullptr);

    driver.RunFrames(1);
    // The next frame shows the step's fill: index 1 in the frame, and red for it in the presented
    // palette.
    EXPECT_EQ(driver.backend.LastFrame().memory[0], 1);
    EXPECT_EQ(driver.backend.LastPalette()[1].red, 255);

    gNextScreenInit = SecondScreenInit;
    driver.RunFrames(1);
    EXPECT_EQ(gCounts.exits, 1) << "the red screen's exit ran before the next init";
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
}

TEST_F(MainLoopTest, ASwitchRequestedWhileAnInitRunsIsKeptForTheNextFrame) {
    gNextScreenInit = InitThatRequestsAnotherSwitch;
    driver.RunFrames(1);
    EXPECT_EQ(gScreenId.load(), SCREEN_STARTUP);
    EXPECT_EQ(gNextScreenInit.load(), SecondScreenInit);
    driver.RunFrames(1);
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
}

TEST_F(MainLoopTest, ASwitchWaitsWhileAFadeRunsAndTheOldScreenKeepsStepping) {
    gNextScreenInit = RedScreenInit;
    driver.RunFrames(1);
    int stepsBefore = gCounts.steps;

    // With the display thread suspended the fading flag cannot clear, so the switch stays pending.
    Disp_SuspendThread();  // the fade cannot end until the thread runs again
    Flags_Set(FLAG_FADING);
    gNextScreenInit = SecondScreenInit;
    driver.RunFrames(2);
    EXPECT_EQ(gScreenId.load(), SCREEN_STARTUP);
    EXPECT_TRUE(Flags_Any(FLAG_SCREEN_SWITCH));
    EXPECT_EQ(gCounts.steps, stepsBefore + 2);

    Disp_ResumeThread();
    // Resuming and then waiting for the fade lets the next frame carry out the switch.
    Screen_WaitFade();
    driver.RunFrames(1);
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
    EXPECT_FALSE(Flags_Any(FLAG_SCREEN_SWITCH));
}

TEST_F(MainLoopTest, AClipAskedForByTheSwitchsBareStepPlaysOnceTheSwitchEnds) {
    gNextScreenInit = ClipAskingInit;
    ASSERT_FALSE(driver.RunFrames(1));
    EXPECT_FALSE(Flags_Any(FLAG_SCREEN_SWITCH));
    bool idle = Advisor_IsIdle();
    // Allows up to 200 frames for the display thread to take the clip and the advisor to become
    // idle.
    for (int frame = 0; frame < 200 && !idle; ++frame) {
        ASSERT_FALSE(driver.RunFrames(1));
        idle = Advisor_IsIdle();
    }
    EXPECT_TRUE(idle) << "the display thread took the clip";
    // Clears the advisor's slots so no clip state is left for the next test.
    Advisor_ResetSlots(true);
}

TEST_F(MainLoopTest, StepsPerFrameStartAtOneAfterASwitchAndMultiStepRunsThemAll) {
    gNextScreenInit = MultiStepInit;
    driver.RunFrames(1);
    EXPECT_EQ(gStepsPerFrame.load(), 1u) << "whatever the init stored";
    EXPECT_EQ(gStepCounter.load(), 1u);
    EXPECT_EQ(gCounts.listResets, "dd") << "the switch's bare step and the frame's one step are drawn";

    gStepsPerFrame = 8;
    gCounts.clockTicks = 0;
    gCounts.listResets.clear();
    driver.RunFrames(1);
    // With 8 steps and multi-step on, the clock ticks eight times and the counter goes from 1 to
    // 9; seven list resets are undrawn and the last is drawn.
    EXPECT_EQ(gCounts.clockTicks, 8);
    EXPECT_EQ(gStepCounter.load(), 9u);
    EXPECT_EQ(gCounts.listResets, "uuuuuuud") << "only the last step's lists are drawn";

    Flags_Clear(FLAG_MULTI_STEP);
    driver.RunFrames(1);
    // With multi-step off, the frame runs one step, taking the counter from 9 to 10, although
    // gStepsPerFrame still holds 8.
    EXPECT_EQ(gStepCounter.load(), 10u);
}

TEST_F(MainLoopTest, PausedFramesAreDrawnButNothingStepsOrSwitches) {
    gNextScreenInit = RedScreenInit;
    driver.RunFrames(1);
    Flags_Set(FLAG_PAUSED);
    gNextScreenInit = SecondScreenInit;
    uint64_t frames = driver.backend.FramesPresented();
    int steps = gCounts.steps;
    // Paused frames are still presented, three for three, but no step runs and the pending switch
    // waits for the pause to end.
    driver.RunFrames(3);
    EXPECT_EQ(driver.backend.FramesPresented(), frames + 3);
    EXPECT_EQ(gCounts.steps, steps);
    EXPECT_EQ(gScreenId.load(), SCREEN_STARTUP);

    Flags_Clear(FLAG_PAUSED);
    driver.RunFrames(1);
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
}

TEST_F(MainLoopTest, AnInactiveApplicationNeitherStepsNorDraws) {
    gNextScreenInit = RedScreenInit;
    driver.RunFrames(1);
    // Activate with 0 makes the application inactive: no frame is presented, no step runs and the
    // system cursor shows; Activate with 1 runs a step and hides it again.
    driver.backend.Script(0, {WindowMessage::Activate, 0, 0});
    uint64_t frames = driver.backend.FramesPresented();
    int steps = gCounts.steps;
    driver.RunFrames(3);
    EXPECT_TRUE(Flags_Any(FLAG_APP_INACTIVE));
    EXPECT_EQ(driver.backend.FramesPresented(), frames);
    EXPECT_EQ(gCounts.steps, steps);
    EXPECT_TRUE(driver.backend.SystemCursorVisible());

    driver.backend.Script(0, {WindowMessage::Activate, 1, 0});
    driver.RunFrames(1);
    EXPECT_FALSE(Flags_Any(FLAG_APP_INACTIVE));
    EXPECT_EQ(gCounts.steps, steps + 1);
    EXPECT_FALSE(driver.backend.SystemCursorVisible());
}

TEST_F(MainLoopTest, TheFrameLimiterSleepsTheRestOfTheFrameBudget) {
    gNextScreenInit = RedScreenInit;
    driver.RunFrames(1);
    struct Case {
        uint32_t rate;
        bool limiter;
        uint32_t minimum;
    };
    // Each rate must take at least its whole frame budget on the fake clock: 1000/15 = 66, 1000/20
    // = 50 and 1000/60 = 16 ms.
    for (Case c : {Case{15, true, 66}, Case{20, true, 50}, Case{60, true, 16}}) {
        gFrameRate = c.rate;
        uint32_t start = driver.clock.Ticks();
        driver.RunFrames(1);
        EXPECT_GE(driver.clock.Ticks() - start, c.minimum) << c.rate;
    }
    // With the limiter flag cleared, a frame at rate 15 finishes in less than its 66 ms budget.
    Flags_Clear(FLAG_FRAME_LIMITER);
    gFrameRate = 15;
    uint32_t start = driver.clock.Ticks();
    driver.RunFrames(1);
    EXPECT_LT(driver.clock.Ticks() - start, 66u);
}

TEST_F(MainLoopTest, ClosingTheWindowShutsDownOnceAndReturnsZero) {
    gNextScreenInit = RedScreenInit;
    driver.RunFrames(1);
    driver.backend.Script(0, {WindowMessage::Close, 0, 0});
    driver.backend.Script(0, {WindowMessage::Destroy, 0, 0});
    // Close and Destroy, both queued at frame 0, end the loop within five frames with code 0; the
    // shutdown hook runs once.
    std::optional<int> code = driver.RunFrames(5);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(gCounts.shutdowns, 1);
    EXPECT_TRUE(Flags_Any(FLAG_QUITTING));
    EXPECT_EQ(gDisplay, nullptr);
}

TEST_F(MainLoopTest, APresentedFrameCanBeSavedAsABmp) {
    gNextScreenInit = RedScreenInit;
    driver.RunFrames(2);
    ASSERT_TRUE(driver.SaveLastFrame("frame.bmp"));
    std::vector<uint8_t> bmp = driver.folder.read("frame.bmp");
    // The file is 54 header bytes, then 256 four-byte palette entries (1078 bytes in all), then
    // one byte per pixel. Colour 1's red is at 54 + 4 + 2, and the first pixel byte holds index 1.
    ASSERT_EQ(bmp.size(), 1078u + 800u * 600u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[54 + 4 * 1 + 2], 255) << "colour 1 is red (stored blue, green, red)";
    EXPECT_EQ(bmp[1078], 1);
}

// Without a shutdown routine nothing but the shell itself stops the input and display threads;
// a thread still running when the program ends takes the process down.
TEST(MainLoopEnd, TheThreadsAreJoinedWhenTheMainLoopReturns) {
    // The threadsafe style runs the child in a fresh run of the test binary, as this process
    // already has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            HeadlessDriver driver;
            driver.backend.Script(0, {WindowMessage::Close, 0, 0});
            int code = Sys_WinMain();
            Disp_Close();
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

// A window system library that loses its display (the server gone, the window destroyed from
// outside) ends the process from inside the event pump, with the input and display threads running.
TEST(MainLoopEnd, ALostDisplayEndsTheProgramWithoutAnAbort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child starts the program and loses the display after two frames; it must end with code 1
    // during the next frame, so reaching exit(2) or aborting fails the test.
    EXPECT_EXIT(
        {
            HeadlessDriver driver;
            if (!driver.Start()) std::exit(3);
            driver.RunFrames(2);
            driver.backend.LoseDisplay(1);
            driver.RunFrames(1);
            std::exit(2);
        },
        ::testing::ExitedWithCode(1), "");
}
