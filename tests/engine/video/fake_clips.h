#pragma once
// A fake clip source for the advisor tests: clips exist by name, have a frame count and a frame
// time on the fake clock, and decode frame f as a picture filled with (colour + f).
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/platform/clock.h"
#include "engine/video/advisor.h"
#include "engine/video/clip_source.h"

namespace fake_clips {

struct FakeClipInfo {
    int32_t frames = 3;
    uint32_t frameMs = 50;
    uint8_t colour = 10;
};

struct FakeClip {
    FakeClipInfo info;
    int32_t current = 0;
    uint32_t opened = 0;
    std::vector<ClipTrackPcm> sound;
};

struct FakeLibrary {
    std::map<std::string, FakeClipInfo> clips;
    std::vector<std::string> opened;                          // every open asked for, in order
    std::vector<bool> withSound;                              // whether each open asked for sound
    std::map<std::string, std::vector<ClipTrackPcm>> sounds;  // handed over by clips opened with sound
    std::list<FakeClip> live;                                 // clips open now
};
inline FakeLibrary gLibrary;

inline FakeClip* Fake(void* clip) { return static_cast<FakeClip*>(clip); }

inline const ClipSource kFakeClips = {
    [](const char* path, bool withSound) -> void* {
        gLibrary.opened.push_back(path);
        gLibrary.withSound.push_back(withSound);
        auto found = gLibrary.clips.find(path);
        if (found == gLibrary.clips.end()) return nullptr;
        std::vector<ClipTrackPcm> sound = withSound ? gLibrary.sounds[path] : std::vector<ClipTrackPcm>{};
        return &gLibrary.live.emplace_back(FakeClip{found->second, 0, Sys_GetTicks(), std::move(sound)});
    },
    [](void* clip) { gLibrary.live.remove_if([clip](const FakeClip& c) { return &c == clip; }); },
    [](void* clip) { return Fake(clip)->info.frames; },
    [](void* clip) { return Fake(clip)->current; },
    [](void* clip) {
        FakeClip* fake = Fake(clip);
        return Sys_GetTicks() - fake->opened >= static_cast<uint32_t>(fake->current) * fake->info.frameMs;
    },
    [](void* clip, std::span<uint8_t> pixels, int32_t width, int32_t height, int32_t pitch) {
        for (int32_t y = 0; y < height; ++y)
            std::fill_n(pixels.begin() + y * pitch, width,
                        static_cast<uint8_t>(Fake(clip)->info.colour + Fake(clip)->current));
        return true;
    },
    [](void* clip) { ++Fake(clip)->current; },
    [](void* clip) { return std::exchange(Fake(clip)->sound, {}); },
};

// Every advisor test starts with free slots, a blank picture and the fake source on a fake clock,
// and ends with every fake clip closed.
class AdvisorTest : public ::testing::Test {
protected:
    void SetUp() override {
        gFlags = 0;
        gLibrary = {};
        Sys_SetClock(&clock);
        Advisor_SetClipSource(&kFakeClips);
        Advisor_ResetSlots(true);
        gAdvisorNextSlot = 0;
        gAdvisorLastPath.fill(0);
        gAdvisorPicture.fill(0);
        gAdvisorHooks = {};
    }
    void TearDown() override {
        Advisor_Shutdown();
        EXPECT_TRUE(gLibrary.live.empty()) << "every clip opened is closed";
        Advisor_SetClipSource(nullptr);
        Sys_SetClock(nullptr);
        gAdvisorHooks = {};
        gFlags = 0;
    }

    static void Request(const char* path, bool toFront = false) {
        Advisor_RequestClip(path, toFront, false, nullptr, 0);
    }

    // The queued paths from the head.
    static std::vector<std::string> Queue() {
        std::vector<std::string> paths;
        for (const AdvisorClipSlot* slot = gAdvisorQueue; slot; slot = slot->next)
            paths.emplace_back(slot->path.data());
        return paths;
    }

    static std::string Playing() { return gAdvisorPlaying ? gAdvisorPlaying->path.data() : ""; }

    // Runs the display thread's clip steps until the advisor has nothing to play (bounded).
    static void PlayAll() {
        for (int pass = 0; pass < 100000; ++pass) {
            if (Advisor_StepClip()) continue;
            if (!Advisor_StartNextClip()) return;
        }
        ADD_FAILURE() << "the advisor never went idle";
    }

    FakeClock clock{10000};
};

}  // namespace fake_clips
