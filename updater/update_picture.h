#pragma once
// The window picture: an 8-bit BMP the program carries, kept as pixels and palette.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/platform/surface.h"

struct UpdPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // width x height palette indices, top row first
    Palette palette{};
};

// The picture, or nullopt when the bytes are not an 8-bit BMP.
std::optional<UpdPicture> UpdPicture_Load(std::span<const uint8_t> bmp);
// Copies the picture to (0, 0) of an 8-bit surface at its own size, clipped to the surface.
void UpdPicture_Draw(const UpdPicture& picture, Surface& surface);
