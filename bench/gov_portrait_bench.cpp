// The governor portrait in an audience frame: one step of the clip (a 160 x 140 frame read and
// decoded through the clip source from a clip of our Smacker writer) and the portrait's copy into
// an 800 x 600 back buffer, as a share of the port's 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/display_device.h"
#include "engine/platform/clock.h"
#include "engine/platform/surface.h"
#include "engine/video/smacker_writer.h"
#include "portservices/gov_portrait.h"

namespace {
constexpr const char* kClipPath = "video/G18/g18neut.smk";
constexpr int32_t kClipFrames = 120;
constexpr double kPortFrameMs = 1000.0 / 60.0;

// Frames of full 4 x 4 blocks, as a portrait's face mostly is, changing from frame to frame.
std::vector<uint8_t> PortraitClip() {
    SmackerClip clip;
    clip.width = kGovClipWidth;
    clip.height = kGovClipHeight;
    clip.frameMs = 66;
    for (int32_t f = 0; f < kClipFrames; ++f) {
        SmackerFrame frame;
        for (int32_t y = 0; y < kGovClipHeight; ++y)
            for (int32_t x = 0; x < kGovClipWidth; ++x)
                frame.pixels.push_back(static_cast<uint8_t>(16 + (x * 3 + y * 5 + f * 7) % 200));
        clip.frames.push_back(std::move(frame));
    }
    clip.frames[0].palette = Palette{};
    return Smk_Write(clip);
}

bool WriteClipFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brinemark_gov_portrait_bench";
    std::filesystem::create_directories(folder / "video" / "G18");
    File_SetGameFolder(folder);
    return File_Write(kClipPath, PortraitClip());
}

void OpenClip() {
    GovTalk_StartPortraitClip(kClipPath);
    GovTalk_StepClip();
}

void BM_GovPortraitClipStepAndCopy(benchmark::State& state) {
    if (!WriteClipFolder()) {
        state.SkipWithError("the clip could not be written");
        return;
    }
    FakeClock clock{1000};
    Sys_SetClock(&clock);
    Surface* back = Surface_Create(800, 600);
    gBackBuffer = back;
    GovTalk_SetClipSource(nullptr);
    GovTalk_ClearClipFrame();
    const ClipRect element{320, 200, 320 + kGovClipWidth - 1, 200 + kGovClipHeight - 1};
    double totalMs = 0;
    OpenClip();
    for (auto _ : state) {
        clock.Advance(100);  // every step finds its frame due
        const auto start = std::chrono::steady_clock::now();
        const bool playing = GovTalk_StepClip();
        GovTalk_DrawClip(nullptr, nullptr, &element);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Reopened outside the timing: the step measured is a frame's.
        if (!playing) {
            state.PauseTiming();
            OpenClip();
            state.ResumeTiming();
        }
    }
    state.counters["share_of_16.7ms_%"] = 100.0 * totalMs / static_cast<double>(state.iterations()) / kPortFrameMs;
    GovTalk_ClearClipFrame();
    gBackBuffer = nullptr;
    Surface_Release(back);
    Sys_SetClock(nullptr);
}
BENCHMARK(BM_GovPortraitClipStepAndCopy)->Unit(benchmark::kMicrosecond);
}  // namespace
