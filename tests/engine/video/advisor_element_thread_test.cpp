// The headless run of the real main loop: the idle still and then clips written by our Smacker
// writer, played through the advisor queue on the display thread, appear in the frames the main
// loop presents, drawn by a window's picture element.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/locks.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "engine/video/smacker_writer.h"
#include "tests/support/headless_driver.h"
#include "tests/support/screen_element.h"

namespace {
// Where the picture element lies on the screen, away from the cursor in the middle.
constexpr int32_t kLeft = 600;
constexpr int32_t kTop = 20;
constexpr uint8_t kIdleColour = 251;  // no clip pixel takes it

uint8_t ClipPixel(int32_t frame, int32_t x, int32_t y) {
    return static_cast<uint8_t>(1 + (frame * 37 + (x < 40 ? x / 4 * 5 + y / 4 : x * 7 + y * 3)) % 250);
}

struct WrittenClip {
    const char* path;
    int32_t seed;  // frame f shows ClipPixel(seed + f)
    int32_t frames;
};
const WrittenClip kClips[] = {
    {"gfx/ad/cnk/cnahoy1.smk", 0, 3}, {"gfx/ad/qm/qyes.smk", 60, 2}, {"gfx/ad/sm/smsink.smk", 120, 4}};

std::vector<uint8_t> Write(const WrittenClip& written) {
    SmackerClip clip;
    clip.width = 76;
    clip.height = 96;
    clip.frameMs = 40;
    for (int32_t f = 0; f < written.frames; ++f) {
        SmackerFrame frame;
        for (int32_t y = 0; y < 96; ++y)
            for (int32_t x = 0; x < 76; ++x) frame.pixels.push_back(ClipPixel(written.seed + f, x, y));
        clip.frames.push_back(std::move(frame));
    }
    clip.frames[0].palette = Palette{};
    return Smk_Write(clip);
}

// The idle bank: one entry of one 4 x 4 frame.
std::vector<uint8_t> IdleBank() {
    SpriteEntryImage entry;
    entry.name = "_idle.spe";
    std::vector<uint8_t> pixels(16, kIdleColour);
    entry.rleFrames.push_back({4, 4, Sprite_EncodeRle(pixels, 4, 4, 0)});
    entry.width = 4;
    entry.height = 4;
    std::vector<SpriteEntryImage> entries{entry};
    return Sprite_WriteBank01(entries);
}

std::vector<uint8_t> Region(const Surface& frame) {
    std::vector<uint8_t> region;
    for (int32_t y = kTop; y < kTop + 96; ++y) {
        auto row = frame.memory.begin() + static_cast<ptrdiff_t>(y) * frame.pitch + kLeft;
        region.insert(region.end(), row, row + 76);
    }
    return region;
}

bool ShowsFrame(const std::vector<uint8_t>& region, int32_t frame) {
    for (int32_t y = 0; y < 96; ++y)
        for (int32_t x = 0; x < 76; ++x)
            if (region[static_cast<size_t>(y * 76 + x)] != ClipPixel(frame, x, y)) return false;
    return true;
}

// The clip and frame the region shows, if it shows one whole.
std::optional<std::pair<int, int32_t>> Identify(const std::vector<uint8_t>& region) {
    for (int c = 0; c < 3; ++c)
        for (int32_t f = 0; f < kClips[c].frames; ++f)
            if (ShowsFrame(region, kClips[c].seed + f)) return std::pair{c, f};
    return std::nullopt;
}

bool ShowsIdleStill(const std::vector<uint8_t>& region) {
    for (int32_t y = 0; y < 96; ++y)
        for (int32_t x = 0; x < 76; ++x)
            if (region[static_cast<size_t>(y * 76 + x)] != (x < 4 && y < 4 ? kIdleColour : 0)) return false;
    return true;
}

}  // namespace

TEST(AdvisorElementThread, TheIdleStillThenEachClipsFramesAppearInThePresentedFrames) {
    HeadlessDriver driver;
    for (const WrittenClip& clip : kClips) driver.folder.write(clip.path, Write(clip));
    driver.folder.write("gfx/ad/addef.spb", IdleBank());
    Advisor_ResetSlots(true);
    gAdvisorPicture.fill(0);
    ASSERT_TRUE(driver.Start());
    Test_OpenScreenElement({kLeft, kTop, kLeft + 75, kTop + 95}, Advisor_AttachToElement);
    Advisor_ShowIdlePicture();
    driver.RunFrames(1);
    EXPECT_TRUE(ShowsIdleStill(Region(driver.backend.LastFrame())));

    for (const WrittenClip& clip : kClips) Advisor_RequestClip(clip.path, false, false, nullptr, 0);
    std::vector<std::pair<int, int32_t>> seen;  // each change of the shown frame
    int unknown = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool lastShown = false;
    while (!lastShown && std::chrono::steady_clock::now() < deadline) {
        driver.RunFrames(1);
        std::vector<uint8_t> region = Region(driver.backend.LastFrame());
        std::optional<std::pair<int, int32_t>> shown = Identify(region);
        if (!shown) {
            if (!ShowsIdleStill(region)) ++unknown;
            continue;
        }
        if (seen.empty() || seen.back() != *shown) seen.push_back(*shown);
        lastShown = *shown == std::pair{2, kClips[2].frames - 1};
    }
    EXPECT_TRUE(lastShown) << "the last clip's last frame was presented";
    EXPECT_EQ(unknown, 0) << "every presented picture is the idle still or one whole decoded frame";
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_TRUE(seen[i - 1] < seen[i]) << "clips in the order asked, frames forward: " << i;
    EXPECT_TRUE(driver.Close().has_value());
    Advisor_Shutdown();
    LockGuard lock(gUiLock);
    Ui_DestroyAllWindows();
}
