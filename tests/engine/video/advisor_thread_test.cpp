// Clips written by our Smacker writer play through the advisor queue on the real display thread
// of a headless run, requested from the main thread and from another thread.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/flags.h"
#include "engine/video/advisor.h"
#include "engine/video/smacker_writer.h"
#include "tests/support/headless_driver.h"

namespace {
// Gives each pixel a value from 1 to 250, never 0, that depends on frame, column and row; the left
// 40 columns repeat in runs of four.
uint8_t Pixel(int32_t frame, int32_t x, int32_t y) {
    return static_cast<uint8_t>(1 + (frame * 31 + (x < 40 ? x / 4 : x) * 7 + y) % 250);
}

// Frames are numbered from the seed, so a four-frame clip with seed 40 ends on frame 43. Only the
// first frame carries a palette.
std::vector<uint8_t> WriteClip(int32_t frames, int32_t seed) {
    SmackerClip clip;
    clip.width = 76;
    clip.height = 96;
    clip.frameMs = 40;
    for (int32_t f = 0; f < frames; ++f) {
        SmackerFrame frame;
        for (int32_t y = 0; y < 96; ++y)
            for (int32_t x = 0; x < 76; ++x) frame.pixels.push_back(Pixel(seed + f, x, y));
        clip.frames.push_back(std::move(frame));
    }
    clip.frames[0].palette = Palette{};
    return Smk_Write(clip);
}

// Reads under gAdvisorLock, since the display thread changes these. Returns true only when nothing
// plays or waits, the last path matches and every pixel equals the given frame.
bool PlayedTo(const char* lastPath, int32_t lastFrame) {
    LockGuard lock(gAdvisorLock);
    if (gAdvisorPlaying || gAdvisorQueue || std::string(gAdvisorLastPath.data()) != lastPath) return false;
    for (int32_t y = 0; y < 96; ++y)
        for (int32_t x = 0; x < 76; ++x)
            if (gAdvisorPicture[static_cast<size_t>(y * 76 + x)] != Pixel(lastFrame, x, y)) return false;
    return true;
}
}  // namespace

// The last request's clip, seed 40 with four frames, ends on frame 43. Frames run until that state
// appears or 20 seconds pass, and the other thread is joined before the checks.
TEST(AdvisorThread, QueuedClipsPlayOnTheDisplayThreadOfAHeadlessRun) {
    HeadlessDriver driver;
    driver.folder.write("gfx/ad/cnk/cnahoy1.smk", WriteClip(3, 0));
    driver.folder.write("gfx/ad/qm/qyes.smk", WriteClip(2, 20));
    driver.folder.write("gfx/ad/sm/smsink.smk", WriteClip(4, 40));
    Advisor_ResetSlots(true);
    ASSERT_TRUE(driver.Start());

    Advisor_RequestClip("gfx/ad/cnk/cnahoy1.smk", false, true, nullptr, 0);
    std::thread other([] {
        Advisor_RequestClip("gfx/ad/qm/qyes.smk", false, true, nullptr, 0);
        Advisor_RequestClip("gfx/ad/sm/smsink.smk", false, true, nullptr, 0);
    });
    bool done = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        driver.RunFrames(1);
        done = PlayedTo("gfx/ad/sm/smsink.smk", 43);
    }
    other.join();
    EXPECT_TRUE(done) << "the three clips played, the last one's last frame is in the picture";
    EXPECT_TRUE(driver.Close().has_value());
    Advisor_Shutdown();
}
