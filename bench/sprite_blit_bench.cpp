// The RLE copy blit of a 64 x 64 sprite with transparent runs, beside SDL's own run-length
// colour-key blit of the same picture between 8-bit surfaces: whole, clipped, and mirrored (SDL
// has no mirrored surface blit, so that one runs alone).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/gfx/sprite_blit_core.h"
#include "engine/platform/sdl_reference_blit.h"

namespace {
constexpr int32_t kSide = 64;
constexpr uint8_t kKey = 255;
constexpr int32_t kDestWidth = 640, kDestHeight = 480;
constexpr int32_t kX = 100, kY = 100;
// Cuts 20 columns off the left and 30 rows off the bottom of the sprite at (kX, kY).
constexpr ClipRect kClip{120, 0, kDestWidth - 1, kY + kSide - 31};

// A round sprite with a checker of holes and a clear border, as unit sprites have.
std::vector<uint8_t> Picture() {
    std::vector<uint8_t> picture(kSide * kSide);
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            int32_t dx = x - kSide / 2, dy = y - kSide / 2;
            bool outside = dx * dx + dy * dy > 30 * 30;
            bool hole = (x / 5 + y / 7) % 4 == 0;
            picture[y * kSide + x] = outside || hole ? kKey : static_cast<uint8_t>(1 + (x * 3 + y * 5) % 250);
        }
    }
    return picture;
}

// The frame as a loaded bank holds it: its stream and its run index.
struct OurBlit {
    std::vector<uint8_t> stream;
    RleRunIndex index;
    std::vector<uint8_t> dest;
    BlitState state;
    explicit OurBlit(const ClipRect& clip) : dest(kDestWidth * kDestHeight, 0) {
        std::vector<uint8_t> picture = Picture();
        stream = Sprite_EncodeRle(picture, kSide, kSide, kKey);
        index = Sprite_IndexRleRuns(stream.data(), kSide);
        state.bits = dest.data();
        state.pitch = kDestWidth;
        state.width = kDestWidth;
        state.height = kDestHeight;
        state.clip = clip;
        state.frameData = stream.data();
        state.frameWidth = kSide;
        state.frameHeight = kSide;
        state.frameIndex = &index;
        state.x = kX;
        state.y = kY;
    }
};

const ClipRect kWhole{0, 0, kDestWidth - 1, kDestHeight - 1};

void RunOurs(benchmark::State& state, const ClipRect& clip, SpriteFlip flip) {
    OurBlit blit(clip);
    for (auto _ : state) {
        Sprite_BlitRle(blit.state, flip, BlitOp::Copy);
        benchmark::ClobberMemory();
    }
}

// Skips the run unless SDL drew exactly the pixels that our blitter draws.
void RunSdl(benchmark::State& state, const ClipRect& clip) {
    std::vector<uint8_t> picture = Picture();
    SdlKeyBlitPtr sdl = SdlRef_CreateKeyBlit(picture, kSide, kSide, kKey, kDestWidth, kDestHeight);
    if (!sdl) {
        state.SkipWithError("SDL refused the surfaces");
        return;
    }
    SdlRef_SetClip(*sdl, clip);
    SdlRef_Blit(*sdl, kX, kY);
    OurBlit ours(clip);
    Sprite_BlitRle(ours.state, FLIP_NONE, BlitOp::Copy);
    SurfaceDesc dest = SdlRef_Destination(*sdl);
    for (int32_t y = 0; y < kDestHeight; ++y) {
        if (std::memcmp(dest.pixels + y * dest.pitch, ours.dest.data() + y * kDestWidth, kDestWidth) != 0) {
            state.SkipWithError("SDL and our blitter drew different pixels");
            return;
        }
    }
    for (auto _ : state) {
        SdlRef_Blit(*sdl, kX, kY);
        benchmark::ClobberMemory();
    }
}

void BM_RleCopy64(benchmark::State& state) { RunOurs(state, kWhole, FLIP_NONE); }
void BM_SdlRleKeyBlit64(benchmark::State& state) { RunSdl(state, kWhole); }
void BM_RleCopy64Clipped(benchmark::State& state) { RunOurs(state, kClip, FLIP_NONE); }
void BM_SdlRleKeyBlit64Clipped(benchmark::State& state) { RunSdl(state, kClip); }
void BM_RleCopy64MirrorX(benchmark::State& state) { RunOurs(state, kWhole, FLIP_X); }
void BM_RleCopy64MirrorXClipped(benchmark::State& state) { RunOurs(state, kClip, FLIP_X); }
}  // namespace

BENCHMARK(BM_RleCopy64);
BENCHMARK(BM_SdlRleKeyBlit64);
BENCHMARK(BM_RleCopy64Clipped);
BENCHMARK(BM_SdlRleKeyBlit64Clipped);
BENCHMARK(BM_RleCopy64MirrorX);
BENCHMARK(BM_RleCopy64MirrorXClipped);
