#pragma once
// The pictures and palettes the present tests draw: each index its own colour, the pixels of a
// picture running through the indices so that a misplaced row or column shows.
#include <cstdint>

#include "engine/platform/surface.h"

inline Palette PresentTest_Colours(uint8_t shift) {
    Palette palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<uint8_t>(i + shift), static_cast<uint8_t>(3 * i), static_cast<uint8_t>(255 - i),
                      static_cast<uint8_t>(i)};
    return palette;
}

inline Surface PresentTest_Picture(int32_t width, int32_t height, uint8_t seed) {
    Surface* made = Surface_Create(width, height, 8);
    Surface picture = *made;
    Surface_Release(made);
    for (size_t i = 0; i < picture.memory.size(); ++i) picture.memory[i] = static_cast<uint8_t>(i * 7 + seed);
    return picture;
}
