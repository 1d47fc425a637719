#pragma once
// Plain sprites for the demo folder's banks: frames of one colour each.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/sprite_bank_file.h"

// A frame of one colour; keep colours clear of 0, the banks' transparent colour.
inline RleFrameImage DemoSprites_Solid(int32_t width, int32_t height, uint8_t colour) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    return {width, height, Sprite_EncodeRle(pixels, width, height, 0)};
}

// An entry of `count` solid frames coloured firstColour, firstColour + 1, ..., starting over after
// 100 so that long entries stay within the palette.
inline SpriteEntryImage DemoSprites_Frames(const char* name, int32_t count, int32_t width, int32_t height,
                                           uint8_t firstColour) {
    SpriteEntryImage entry;
    entry.name = name;
    for (int32_t i = 0; i < count; ++i)
        entry.rleFrames.push_back(DemoSprites_Solid(width, height, static_cast<uint8_t>(firstColour + i % 100)));
    return entry;
}
