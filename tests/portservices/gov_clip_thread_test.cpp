// The headless run of the real main loop: the display thread steps the governor portrait's clips
// while another thread, as the audience's handlers do, starts clips and sets speech, the windows
// are drawn every frame and a pause comes and goes. What is presented is always blank or one whole
// decoded frame.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/locks.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/smacker_writer.h"
#include "portservices/gov_portrait.h"
#include "runtime/pause_window.h"
#include "tests/support/headless_driver.h"
#include "tests/support/screen_element.h"

namespace {
constexpr int32_t kLeft = 600;
constexpr int32_t kTop = 20;
constexpr int32_t kFrames = 3;
const std::vector<std::string> kPaths = {"video/G3/g3neut.smk", "video/G3/g3ang.smk", "video/G3/g3fre2.smk"};

uint8_t Pixel(int32_t frame, int32_t x, int32_t y) {
    return static_cast<uint8_t>(1 + (frame * 41 + (x < 80 ? x / 4 * 3 + y / 4 : x * 5 + y * 7)) % 250);
}

std::vector<uint8_t> Write(int32_t seed) {
    SmackerClip clip;
    clip.width = kGovClipWidth;
    clip.height = kGovClipHeight;
    clip.frameMs = 30;
    for (int32_t f = 0; f < kFrames; ++f) {
        SmackerFrame frame;
        for (int32_t y = 0; y < kGovClipHeight; ++y)
            for (int32_t x = 0; x < kGovClipWidth; ++x) frame.pixels.push_back(Pixel(seed + f, x, y));
        clip.frames.push_back(std::move(frame));
    }
    clip.frames[0].palette = Palette{};
    return Smk_Write(clip);
}

std::vector<uint8_t> Region(const Surface& frame) {
    std::vector<uint8_t> region;
    for (int32_t y = kTop; y < kTop + kGovClipHeight; ++y) {
        auto row = frame.memory.begin() + static_cast<ptrdiff_t>(y) * frame.pitch + kLeft;
        region.insert(region.end(), row, row + kGovClipWidth);
    }
    return region;
}

bool Shows(const std::vector<uint8_t>& region, int32_t frame) {
    for (int32_t y = 0; y < kGovClipHeight; ++y)
        for (int32_t x = 0; x < kGovClipWidth; ++x)
            if (region[static_cast<size_t>(y * kGovClipWidth + x)] != Pixel(frame, x, y)) return false;
    return true;
}

// Blank, or a whole frame of one of the clips (clip c's frames are seeds 10 c .. 10 c + 2).
bool BlankOrWhole(const std::vector<uint8_t>& region) {
    if (region == std::vector<uint8_t>(region.size(), 0)) return true;
    for (size_t c = 0; c < kPaths.size(); ++c)
        for (int32_t f = 0; f < kFrames; ++f)
            if (Shows(region, static_cast<int32_t>(c) * 10 + f)) return true;
    return false;
}

}  // namespace

TEST(GovClipThread, ClipsStartedFromAnotherThreadPlayWholeFramesThroughDrawsAndAPause) {
    HeadlessDriver driver;
    for (size_t c = 0; c < kPaths.size(); ++c) driver.folder.write(kPaths[c], Write(static_cast<int32_t>(c) * 10));
    GovTalk_SetClipSource(nullptr);
    GovTalk_ClearClipFrame();
    gGameHooks.stepGovernorClip = GovTalk_StepClip;
    ASSERT_TRUE(driver.Start());
    Test_OpenScreenElement({kLeft, kTop, kLeft + kGovClipWidth - 1, kTop + kGovClipHeight - 1},
                           [](UiElement* portrait) { Ui_InstallDrawFn(portrait, GovTalk_DrawClip); });

    std::atomic<bool> handlersDone = false;
    std::thread handlers([&handlersDone] {
        for (int i = 0; i < 30; ++i) {
            {
                LockGuard lock(gUiLock);
                GovTalk_StartPortraitClip(kPaths[static_cast<size_t>(i) % kPaths.size()].c_str());
                GovTalk_SetSpeech("Audio\\Speech\\Pirate\\pirg1.wav");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        handlersDone = true;
    });
    int torn = 0;
    int shown = 0;
    bool paused = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!handlersDone && std::chrono::steady_clock::now() < deadline) {
        driver.RunFrames(1);
        const std::vector<uint8_t> region = Region(driver.backend.LastFrame());
        if (!BlankOrWhole(region)) ++torn;
        if (region[0] != 0) ++shown;
        if (!paused && shown > 0) {
            paused = true;
            Screen_Pause();
            driver.RunFrames(2);
            Screen_Unpause();
        }
    }
    handlers.join();
    EXPECT_TRUE(handlersDone);
    // The clip asked for last plays after the one playing then and ends on its last frame.
    const int32_t lastFrame = 20 + kFrames - 1;
    EXPECT_TRUE(driver.RunFramesUntil([&] { return Shows(Region(driver.backend.LastFrame()), lastFrame); }, 2000));
    EXPECT_EQ(torn, 0) << "every presented portrait is blank or one whole decoded frame";
    EXPECT_TRUE(driver.Close().has_value());
    // The display thread reads the hook until it ends.
    Sys_StopThreads();
    gGameHooks.stepGovernorClip = nullptr;
    GovTalk_ClearClipFrame();
    LockGuard lock(gUiLock);
    Ui_DestroyAllWindows();
}
