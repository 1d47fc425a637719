// The present step from the 8-bit front buffer into the window's texture: ours (only the rows
// that changed since the last frame, converted straight into the texture) beside what a port
// would do with SDL alone (SDL_BlitSurface to a 32-bit surface, then SDL_UpdateTexture), on a
// frame where every pixel changed and on one where only the cursor and a few rows did; and the
// whole step into a window drawn on the processor, through the texture or straight into the
// window's surface.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/platform/sdl_reference_present.h"

namespace {
constexpr int32_t kWidth = 800, kHeight = 600;

Palette Colours() {
    Palette palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2), 0};
    return palette;
}

struct Frames {
    Surface* a = Surface_Create(kWidth, kHeight, 8);
    Surface* b = Surface_Create(kWidth, kHeight, 8);
    Palette palette = Colours();
    explicit Frames(bool everyPixel);
    Frames(const Frames&) = delete;
    Frames& operator=(const Frames&) = delete;
    ~Frames() {
        Surface_Release(a);
        Surface_Release(b);
    }
};

// b differs from a in every pixel.
void MakeEveryPixelChange(Frames& f) {
    for (uint8_t& p : f.a->memory) p = static_cast<uint8_t>(Rand_Next());
    for (size_t i = 0; i < f.b->memory.size(); ++i) f.b->memory[i] = static_cast<uint8_t>(f.a->memory[i] + 1);
}

// b is a with a 32 x 32 cursor moved by a few pixels and three text rows changed.
void MakeFewRowsChange(Frames& f) {
    for (uint8_t& p : f.a->memory) p = static_cast<uint8_t>(Rand_Next());
    f.b->memory = f.a->memory;
    auto square = [](Surface* s, int32_t left, int32_t top) {
        for (int32_t y = top; y < top + 32; ++y)
            for (int32_t x = left; x < left + 32; ++x) s->memory[static_cast<size_t>(y * s->pitch + x)] = 7;
    };
    square(f.a, 400, 300);
    square(f.b, 403, 302);
    for (int32_t y : {20, 21, 580})
        for (int32_t x = 100; x < 300; ++x) ++f.b->memory[static_cast<size_t>(y * f.b->pitch + x)];
}

Frames::Frames(bool everyPixel) {
    Rand_Seed(7);
    if (everyPixel)
        MakeEveryPixelChange(*this);
    else
        MakeFewRowsChange(*this);
}

// Each pass presents a, then b: two frames, each one changed against the one before.
void RunOurs(benchmark::State& state, bool everyPixel) {
    Frames f(everyPixel);
    SdlPresentReference present(*f.a, f.palette);
    std::vector<uint32_t> ours, sdl;
    if (!present.OurPresent(*f.a, f.palette) || !present.ReadTexture(ours) || !present.SdlPresent() ||
        !present.ReadTexture(sdl) || ours != sdl) {
        state.SkipWithError("SDL refused the texture, or the two paths drew different pixels");
        return;
    }
    for (auto _ : state) {
        present.OurPresent(*f.b, f.palette);
        present.OurPresent(*f.a, f.palette);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void RunSdl(benchmark::State& state, bool everyPixel) {
    Frames f(everyPixel);
    SdlPresentReference present(*f.a, f.palette);
    for (auto _ : state) {
        if (!present.SdlPresent() || !present.SdlPresent()) {
            state.SkipWithError("SDL refused the blit or the texture");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// The whole step into a window drawn on the processor: through the texture and the software
// renderer's copy, or straight into the window's surface.
void RunWindow(benchmark::State& state, bool everyPixel, bool onSurface) {
    Frames f(everyPixel);
    SdlPresentReference present(*f.a, f.palette);
    auto step = [&](const Surface& frame) {
        return onSurface ? present.SurfacePresent(frame, f.palette) : present.TextureToWindowPresent(frame, f.palette);
    };
    for (auto _ : state) {
        if (!step(*f.b) || !step(*f.a)) {
            state.SkipWithError("SDL refused the surface or the texture");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_PresentEveryPixelChanged(benchmark::State& state) { RunOurs(state, true); }
void BM_SdlPresentEveryPixelChanged(benchmark::State& state) { RunSdl(state, true); }
void BM_PresentFewRowsChanged(benchmark::State& state) { RunOurs(state, false); }
void BM_SdlPresentFewRowsChanged(benchmark::State& state) { RunSdl(state, false); }
void BM_WindowThroughTextureEveryPixelChanged(benchmark::State& state) { RunWindow(state, true, false); }
void BM_WindowSurfaceEveryPixelChanged(benchmark::State& state) { RunWindow(state, true, true); }
void BM_WindowThroughTextureFewRowsChanged(benchmark::State& state) { RunWindow(state, false, false); }
void BM_WindowSurfaceFewRowsChanged(benchmark::State& state) { RunWindow(state, false, true); }
}  // namespace

BENCHMARK(BM_PresentEveryPixelChanged);
BENCHMARK(BM_SdlPresentEveryPixelChanged);
BENCHMARK(BM_PresentFewRowsChanged);
BENCHMARK(BM_SdlPresentFewRowsChanged);
BENCHMARK(BM_WindowThroughTextureEveryPixelChanged);
BENCHMARK(BM_WindowSurfaceEveryPixelChanged);
BENCHMARK(BM_WindowThroughTextureFewRowsChanged);
BENCHMARK(BM_WindowSurfaceFewRowsChanged);
