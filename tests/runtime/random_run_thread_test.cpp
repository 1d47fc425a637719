// A seeded random-input run of the whole program on the demo folder (real main loop and threads,
// fake clock) with the world's invariants checked as it goes. CI plays a short run of a fixed
// seed; scripts/random_run.sh plays long ones through BRINEMARK_RANDOM_SEED and
// BRINEMARK_RANDOM_FRAMES.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/world_object.h"
#include "tests/support/random_run.h"

namespace {
constexpr uint32_t kCiSeed = 2;
constexpr int64_t kCiFrames = 1500;

int64_t FromEnvironment(const char* name, int64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::stoll(text) : fallback;
}

TEST(RandomRun, SeededRandomPlayKeepsTheWorldWholeAndEverySaveReadsBack) {
    const auto seed = static_cast<uint32_t>(FromEnvironment("BRINEMARK_RANDOM_SEED", kCiSeed));
    const int64_t frames = FromEnvironment("BRINEMARK_RANDOM_FRAMES", kCiFrames);
    const RandomRunReport report = RandomRun_Play(seed, frames);
    EXPECT_EQ(report.failure, "");
    EXPECT_EQ(report.frames, frames) << "seed " << seed;
    EXPECT_GT(report.savesReadBack, 0) << "seed " << seed;
    for (uint32_t screen : {SCREEN_STARTUP, SCREEN_SEA_MAP, SCREEN_SAILING, SCREEN_BATTLE, SCREEN_LOGBOOK})
        EXPECT_TRUE(report.screensSeen & screen) << "seed " << seed << " never reached screen " << screen;
    Obj_DestroyAll();
    gCampaign = CampaignState{};
    gSceneMode = 0;
}
}  // namespace
