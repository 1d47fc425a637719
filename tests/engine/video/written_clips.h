#pragma once
// Advisor clips made by our Smacker writer: frame f of a clip shows pixel (x, y) as
// ClipPixel(seed + f, x, y), never 0, so that every pixel of a decoded frame is told apart.
#include <cstdint>
#include <vector>

#include "engine/video/smacker_writer.h"

namespace written_clips {

inline uint8_t ClipPixel(int32_t frame, int32_t x, int32_t y) {
    // Solid 4 x 4 blocks on the left half and varied pixels on the right, so both block kinds occur.
    if (x < 40) return static_cast<uint8_t>(1 + (frame * 37 + x / 4 * 5 + y / 4) % 250);
    return static_cast<uint8_t>(1 + (frame * 13 + x * 7 + y * 3) % 250);
}

inline SmackerClip MakeClip(int32_t width, int32_t height, int32_t frames, int32_t seed, uint32_t frameMs = 60) {
    SmackerClip clip;
    clip.width = width;
    clip.height = height;
    clip.frameMs = frameMs;
    for (int32_t f = 0; f < frames; ++f) {
        SmackerFrame frame;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) frame.pixels.push_back(ClipPixel(seed + f, x, y));
        clip.frames.push_back(std::move(frame));
    }
    clip.frames[0].palette = Palette{};
    return clip;
}

// What the advisor picture holds after frame f: the clip's top-left 76 x 96 pixels.
inline std::vector<uint8_t> PictureOf(int32_t frame) {
    std::vector<uint8_t> picture;
    for (int32_t y = 0; y < 96; ++y)
        for (int32_t x = 0; x < 76; ++x) picture.push_back(ClipPixel(frame, x, y));
    return picture;
}

}  // namespace written_clips
