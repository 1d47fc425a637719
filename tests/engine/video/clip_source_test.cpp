// Advisor clips read from the game folder and decoded by FFmpeg, played by the advisor steps on
// the fake clock.
#include <gtest/gtest.h>

#include "engine/core/flags.h"
#include "engine/files/game_folder.h"
#include "engine/platform/clock.h"
#include "engine/video/advisor.h"
#include "engine/video/clip_source.h"
#include "tests/engine/video/written_clips.h"
#include "tests/support/temp_folder.h"

using written_clips::MakeClip;
using written_clips::PictureOf;

namespace {
class GameFolderClipTest : public ::testing::Test {
protected:
    // The clock starts at 1,000 ticks, and a null clip source makes the advisor read clips from
    // the temp game folder.
    void SetUp() override {
        gFlags = 0;
        Sys_SetClock(&clock);
        File_SetGameFolder(folder.path());
        Advisor_SetClipSource(nullptr);
        Advisor_ResetSlots(true);
        gAdvisorPicture.fill(0);
    }
    void TearDown() override {
        Advisor_Shutdown();
        Sys_SetClock(nullptr);
    }

    // Plays every queued clip to its end on the calling thread.
    static void PlayAll() {
        for (int pass = 0; pass < 100000; ++pass) {
            if (Advisor_StepClip()) continue;
            if (!Advisor_StartNextClip()) return;
        }
        ADD_FAILURE() << "the advisor never went idle";
    }

    std::vector<uint8_t> Picture() const { return {gAdvisorPicture.begin(), gAdvisorPicture.end()}; }

    FakeClock clock{1000};
    TempFolder folder;
};
}  // namespace

// The first step shows frame 0. Three more frame times must pass before frame 3, so the clock ends
// at least 3 x 60 ticks past its start.
TEST_F(GameFolderClipTest, AWrittenClipPlaysToItsLastFrame) {
    folder.write("gfx/ad/cnk/cnahoy2.smk", Smk_Write(MakeClip(76, 96, 4, 0)));
    Advisor_RequestClip("gfx/ad/cnk/cnahoy2.smk", false, true, nullptr, 0);
    ASSERT_TRUE(Advisor_StartNextClip());
    ASSERT_NE(gAdvisorPlaying->clip, nullptr);
    EXPECT_TRUE(Advisor_StepClip());
    EXPECT_EQ(Picture(), PictureOf(0));
    PlayAll();
    EXPECT_EQ(Picture(), PictureOf(3));
    EXPECT_STREQ(gAdvisorLastPath.data(), "gfx/ad/cnk/cnahoy2.smk");
    EXPECT_GE(clock.Ticks(), 1000u + 3 * 60) << "frames came at the clip's rate";
}

// The 120 x 128 clip is cut to the picture's size; with seed 5 and two frames, the last frame is
// 6.
TEST_F(GameFolderClipTest, ALargerClipIsClippedToThePicture) {
    folder.write("gfx/ad/sm/smsink.smk", Smk_Write(MakeClip(120, 128, 2, 5)));
    Advisor_RequestClip("gfx/ad/sm/smsink.smk", false, true, nullptr, 0);
    PlayAll();
    EXPECT_EQ(Picture(), PictureOf(6));
}

// A missing file, a bad header and a file cut to 200 bytes each start their turn, end on the first
// step and leave the picture filled with 3. A good clip then still plays, ending on frame 9.
TEST_F(GameFolderClipTest, WhatCannotBePlayedEndsItsTurnAndLeavesThePicture) {
    std::vector<uint8_t> clip = Smk_Write(MakeClip(76, 96, 3, 0));
    folder.write("gfx/ad/qm/notaclip.smk", {'S', 'M', 'K', '2', 1, 2, 3});
    folder.write("gfx/ad/qm/cut.smk", std::vector<uint8_t>(clip.begin(), clip.begin() + 200));
    folder.write("gfx/ad/qm/qyes.smk", Smk_Write(MakeClip(76, 96, 1, 9)));
    for (const char* path : {"gfx/ad/qm/missing.smk", "gfx/ad/qm/notaclip.smk", "gfx/ad/qm/cut.smk"}) {
        SCOPED_TRACE(path);
        gAdvisorPicture.fill(3);
        Advisor_RequestClip(path, false, true, nullptr, 0);
        ASSERT_TRUE(Advisor_StartNextClip());
        EXPECT_FALSE(Advisor_StepClip());
        EXPECT_EQ(gAdvisorPicture[0], 3);
        EXPECT_TRUE(Advisor_IsIdle());
    }
    Advisor_RequestClip("gfx/ad/qm/qyes.smk", false, true, nullptr, 0);
    PlayAll();
    EXPECT_EQ(Picture(), PictureOf(9));
}

// Cutting 2,000 bytes off a six-frame clip drops its last frame; play stops where the frames end
// and the advisor goes idle.
TEST_F(GameFolderClipTest, AClipCutShortEndsWhereItsFramesEnd) {
    std::vector<uint8_t> clip = Smk_Write(MakeClip(76, 96, 6, 0));
    ASSERT_GT(clip.size(), 2000u);
    clip.erase(clip.end() - 2000, clip.end());
    folder.write("gfx/ad/fm/fmrest1.smk", clip);
    Advisor_RequestClip("gfx/ad/fm/fmrest1.smk", false, true, nullptr, 0);
    PlayAll();
    EXPECT_TRUE(Advisor_IsIdle());
    EXPECT_NE(Picture(), PictureOf(5)) << "the last frame is not in the file";
}
