#pragma once
// Plain sprites for the demo folder's banks: frames of one colour each.
#include <cmath>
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

// An 8-bit picture being painted; colour 0 stays transparent in its RLE frame.
struct DemoCanvas {
    DemoCanvas(int32_t w, int32_t h, uint8_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}
    void Set(int32_t x, int32_t y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y * width + x)] = colour;
    }
    void Disc(double cx, double cy, double r, uint8_t colour) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Set(x, y, colour);
    }
    void Rect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t colour) {
        for (int32_t y = top; y <= bottom; ++y)
            for (int32_t x = left; x <= right; ++x) Set(x, y, colour);
    }
    // A line from the middle toward a byte angle (0 north, 64 east).
    void Ray(double cx, double cy, int32_t angle, double from, double to, uint8_t colour) {
        const double a = angle * 6.283185307179586 / 256;
        for (double t = from; t <= to; t += 0.25)
            Set(static_cast<int32_t>(std::lround(cx + t * std::sin(a))),
                static_cast<int32_t>(std::lround(cy - t * std::cos(a))), colour);
    }
    RleFrameImage Frame() const { return {width, height, Sprite_EncodeRle(pixels, width, height, 0)}; }
    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels;
};
