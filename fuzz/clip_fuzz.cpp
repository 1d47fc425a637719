// Smacker clips as the clip players read them: whatever the bytes, a clip that opens is stepped
// through its frames, each decoded into a portrait-sized picture with its sound taken, and closed.
#include <array>
#include <cstdint>
#include <span>

#include "engine/platform/clip_decoder.h"
#include "fuzz/fuzz_support.h"

namespace {
// Enough frames to pass every seed's; a header claiming more is not played on.
constexpr int32_t kMostFrames = 64;
constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 140;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ClipDecoder* clip = Clip_OpenMemory(std::span<const uint8_t>(data, size), true);
    if (!clip) return 0;
    if (Clip_Width(clip) < 1 || Clip_Height(clip) < 1 || Clip_FrameCount(clip) < 1)
        Fuzz_Mismatch("an opened clip has no picture or no frame");
    static std::array<uint8_t, kWidth * kHeight> picture;
    const int32_t frames = Clip_FrameCount(clip) < kMostFrames ? Clip_FrameCount(clip) : kMostFrames;
    for (int32_t frame = 0; frame < frames; ++frame) {
        if (Clip_CurrentFrame(clip) != frame) Fuzz_Mismatch("the current frame does not follow the steps");
        if (!Clip_DecodeFrame(clip, picture, kWidth, kHeight, kWidth)) break;
        for (int32_t track = 0; track < Clip_TrackCount(clip); ++track) Clip_TakeSound(clip, track);
        Clip_NextFrame(clip);
    }
    Clip_Close(clip);
    return 0;
}
