#include "engine/platform/present.h"

#include <array>

void Present_ConvertToArgb(const Surface& front, const Palette& palette, uint32_t* out,
                           int32_t outPitch) {
    std::array<uint32_t, 256> lookup;
    for (size_t i = 0; i < lookup.size(); ++i) {
        const PaletteEntry& e = palette[i];
        lookup[i] = 0xFF000000u | (uint32_t{e.red} << 16) | (uint32_t{e.green} << 8) | e.blue;
    }
    for (int32_t y = 0; y < front.height; ++y) {
        const uint8_t* from = front.memory.data() + static_cast<size_t>(y) * front.pitch;
        auto* to = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) +
                                               static_cast<size_t>(y) * outPitch);
        for (int32_t x = 0; x < front.width; ++x) to[x] = lookup[from[x]];
    }
}
