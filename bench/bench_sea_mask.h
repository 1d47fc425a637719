#pragma once
// The sea mask of the benchmark worlds: open sea with square islands, one every 120 cells each way.
#include <cstddef>
#include <cstdint>

#include "runtime/campaign_map.h"

inline bool Bench_IsLandCell(int32_t cx, int32_t cy) {
    return cx % 120 >= 70 && cx % 120 < 100 && cy % 120 >= 70 && cy % 120 < 100;
}

inline void Bench_BuildSeaMask() {
    constexpr size_t kMaskRowBytes = kSeaMaskRowWords * 4;
    gExploredMask.bytes.assign(kMaskRowBytes * kSeaMaskHeight, 0);
    for (int32_t cy = 0; cy < kSeaMaskHeight; ++cy) {
        for (int32_t cx = 0; cx < kSeaMaskWidth; ++cx) {
            if (Bench_IsLandCell(cx, cy)) continue;
            gExploredMask.bytes[static_cast<size_t>(cy) * kMaskRowBytes + static_cast<size_t>(cx / 8)] |=
                static_cast<uint8_t>(0x80 >> (cx % 8));
        }
    }
}
