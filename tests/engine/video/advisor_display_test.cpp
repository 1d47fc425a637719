// The display thread's passes while an advisor clip plays, driven one by one on the fake clock.
#include "engine/gfx/palette.h"
#include "engine/shell/display.h"
#include "runtime/screen_fade.h"
#include "tests/engine/video/fake_clips.h"
#include "tests/support/headless_driver.h"

using fake_clips::AdvisorTest;
using fake_clips::gLibrary;

namespace {
class AdvisorDisplayTest : public AdvisorTest {
protected:
    void SetUp() override {
        AdvisorTest::SetUp();
        Sys_SetClock(&driver.clock);
        SystemDesc desc;
        desc.title = kProgramTitle;
        ASSERT_EQ(Disp_Open(desc), 0);
        Pal_FillRange(gCurrentPalette, 0, 255, 0);
        Pal_FillRange(gFadeTarget, 0, 255, 0);
        gFadeTarget[1] = {200, 0, 0, 0};
    }

    // Passes until the clip has closed (bounded); the number of passes. While the clip plays no
    // pass touches the fade; the pass that closes the clip goes on to the fade's next step.
    static int PassesUntilClipEnds() {
        int passes = 0;
        while (gAdvisorPlaying && passes < 100000) {
            EXPECT_TRUE(Flags_Any(FLAG_FADING));
            EXPECT_EQ(gCurrentPalette[1].red, 0) << "pass " << passes;
            Disp_ThreadPass();
            ++passes;
        }
        return passes;
    }

    HeadlessDriver driver;
};
}  // namespace

TEST_F(AdvisorDisplayTest, AFadeWaitsForTheClipAndJumpsToItsTargetOnceItsDeadlineHasPassed) {
    gLibrary.clips["gfx/ad/cm/mload.smk"] = {4, 1100, 10};
    Request("gfx/ad/cm/mload.smk");
    Disp_ThreadPass();
    ASSERT_EQ(Playing(), "gfx/ad/cm/mload.smk");
    Screen_StartFade(15);
    uint32_t start = driver.clock.Ticks();
    int passes = PassesUntilClipEnds();
    // Each pass with no frame due waited a millisecond: the clip's 3,300 ms took about as many.
    EXPECT_GE(driver.clock.Ticks() - start, 3300u);
    EXPECT_GE(passes, 3000);
    EXPECT_FALSE(Flags_Any(FLAG_FADING));
    EXPECT_EQ(gCurrentPalette[1].red, 200) << "past the 3,000 ms deadline the fade jumps";
}

TEST_F(AdvisorDisplayTest, AFadeAfterAShortClipStepsAsUsual) {
    gLibrary.clips["gfx/ad/qm/qyes.smk"] = {2, 100, 10};
    Request("gfx/ad/qm/qyes.smk");
    Disp_ThreadPass();
    Screen_StartFade(15);
    PassesUntilClipEnds();
    EXPECT_TRUE(Flags_Any(FLAG_FADING));
    EXPECT_EQ(gCurrentPalette[1].red, 14) << "one step of fifteen";
}
