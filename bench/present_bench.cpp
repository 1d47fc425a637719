// The present step: the 8-bit back buffer through the palette into 32-bit window pixels, ours
// beside SDL's own conversion of the same picture.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/platform/present.h"
#include "engine/platform/sdl_reference_present.h"

namespace {
struct Picture {
    Surface* surface;
    Palette palette;
};

Picture MakeScreen() {
    Picture p{Surface_Create(800, 600, 8), {}};
    Rand_Seed(7);
    for (uint8_t& b : p.surface->memory) b = static_cast<uint8_t>(Rand_Next());
    for (int i = 0; i < 256; ++i)
        p.palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2), 0};
    return p;
}

void BM_PresentConvert(benchmark::State& state) {
    Picture p = MakeScreen();
    std::vector<uint32_t> window(800 * 600);
    for (auto _ : state) {
        Present_ConvertToArgb(*p.surface, p.palette, window.data(), 800 * 4);
        benchmark::DoNotOptimize(window.data());
    }
    Surface_Release(p.surface);
}
BENCHMARK(BM_PresentConvert);

void BM_SdlBlitPalettedToArgb(benchmark::State& state) {
    Picture p = MakeScreen();
    SdlPresentReference reference(*p.surface, p.palette);
    for (auto _ : state) benchmark::DoNotOptimize(reference.Blit());
    Surface_Release(p.surface);
}
BENCHMARK(BM_SdlBlitPalettedToArgb);
}  // namespace
