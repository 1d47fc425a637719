#pragma once
// The governor of a town this year, a fake clip source on a fake clock, and the portrait's clip
// emptied before and after each test, for the portrait's tests.
#include <gtest/gtest.h>

#include <string>

#include "economy/year_records.h"
#include "engine/core/random.h"
#include "engine/platform/clock.h"
#include "portservices/gov_portrait.h"
#include "portservices/gov_talk_state.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "tests/engine/video/fake_clips.h"

class GovPortraitTest : public ::testing::Test {
protected:
    static constexpr int kTown = 31;

    GovPortraitTest() {
        gGovernorYears = {};
        gCampaign = CampaignState{};
        gCampaign.currentTown = kTown;
        gDate = {1650, 5, 2, 10, 12, 0, 0};
        gGovTalk = GovernorTalkState{};
        fake_clips::gLibrary = {};
        Sys_SetClock(&clock);
        GovTalk_SetClipSource(&fake_clips::kFakeClips);
        GovTalk_ClearClipFrame();
        Rand_Seed(1);
    }
    ~GovPortraitTest() override {
        GovTalk_ClearClipFrame();
        EXPECT_TRUE(fake_clips::gLibrary.live.empty()) << "every clip opened is closed";
        GovTalk_SetClipSource(nullptr);
        Sys_SetClock(nullptr);
        gCampaign = CampaignState{};
    }

    static GovernorYearRecord& Governor() {
        return gGovernorYears[static_cast<size_t>(kTown)][static_cast<size_t>(Econ_YearSlot(gDate.year))];
    }

    // A fake clip of the given frames, each frameMs long, frame f filled with colour + f.
    static void AddClip(const std::string& path, int32_t frames, uint8_t colour, uint32_t frameMs = 50) {
        fake_clips::gLibrary.clips[path] = {frames, frameMs, colour};
    }

    // Steps until the step says the clip has ended or nothing is left (bounded); the steps taken.
    static int PlayOut() {
        for (int steps = 1; steps < 100000; ++steps)
            if (!GovTalk_StepClip()) return steps;
        ADD_FAILURE() << "the clip never ended";
        return 0;
    }

    static bool FrameIs(uint8_t colour) {
        for (uint8_t pixel : gGovClipFrame)
            if (pixel != colour) return false;
        return true;
    }

    FakeClock clock{5000};
};
