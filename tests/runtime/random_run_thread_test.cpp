// A seeded random-input run of the whole program on the demo folder (real main loop and threads,
// fake clock) with the world's invariants checked as it goes. CI plays a short run of a fixed
// seed; scripts/random_run.sh plays long ones through BRINEMARK_RANDOM_SEED and
// BRINEMARK_RANDOM_FRAMES.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/shell/app_shell.h"
#include "tests/support/random_run.h"

namespace {
constexpr uint32_t kCiSeed = 1;
constexpr int64_t kCiFrames = 3000;

int64_t FromEnvironment(const char* name, int64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::stoll(text) : fallback;
}

// What a run must show besides unbroken checks: its whole length, a save read back, the screens a
// campaign reaches and a party ashore. Empty when all is there.
std::string Shortfall(const RandomRunReport& report, int64_t frames) {
    if (!report.failure.empty()) return report.failure;
    if (report.frames != frames) return "the run stopped after " + std::to_string(report.frames) + " frames";
    if (report.savesReadBack == 0) return "no save was read back";
    for (uint32_t screen :
         {SCREEN_STARTUP, SCREEN_SEA_MAP, SCREEN_SAILING, SCREEN_BATTLE, SCREEN_PILLAGE, SCREEN_PORT, SCREEN_LOGBOOK})
        if (!(report.screensSeen & screen)) return "never reached screen " + std::to_string(screen);
    if (report.landBattleFrames == 0) return "no party went ashore";
    return {};
}

// The run changes the whole game's state, so it plays in a process of its own: the other tests of
// the program start from the state they expect.
void PlayAndExit(uint32_t seed, int64_t frames) {
    const std::string shortfall = Shortfall(RandomRun_Play(seed, frames), frames);
    if (!shortfall.empty()) std::fprintf(stderr, "seed %u: %s\n", seed, shortfall.c_str());
    std::fflush(stderr);
    std::_Exit(shortfall.empty() ? 0 : 1);
}

TEST(RandomRun, SeededRandomPlayKeepsTheWorldWholeAndEverySaveReadsBack) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto seed = static_cast<uint32_t>(FromEnvironment("BRINEMARK_RANDOM_SEED", kCiSeed));
    const int64_t frames = FromEnvironment("BRINEMARK_RANDOM_FRAMES", kCiFrames);
    EXPECT_EXIT(PlayAndExit(seed, frames), ::testing::ExitedWithCode(0), "") << "seed " << seed;
}
}  // namespace
