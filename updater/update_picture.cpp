/*
 * Decodes the carried 8-bit BMP into an index buffer plus palette, and copies it row by row into
 * the window's frame.
 */
#include "updater/update_picture.h"

#include <algorithm>
#include <cstring>

#include "engine/files/bmp.h"

std::optional<UpdPicture> UpdPicture_Load(std::span<const uint8_t> bmp) {
    BmpHeader header;
    // A non-null result from Bmp_ReadHeader counts as failure, as does any depth other than 8
    // bits.
    if (Bmp_ReadHeader(bmp, header) != nullptr || header.bitCount != 8) return std::nullopt;
    UpdPicture picture;
    picture.width = header.width;
    picture.height = header.height;
    picture.pixels.assign(static_cast<size_t>(header.width) * static_cast<size_t>(header.height), 0);
    Bmp_ReadColours(bmp, header, picture.palette);
    if (!Bmp_DecodePixels(bmp, header, picture.pixels, static_cast<size_t>(header.width))) return std::nullopt;
    return picture;
}

void UpdPicture_Draw(const UpdPicture& picture, Surface& surface) {
    int32_t width = std::min(picture.width, surface.width);
    int32_t height = std::min(picture.height, surface.height);
    // Rows are read with the picture's own stride. A 400 by 300 picture on the 320 by 240 frame
    // copies 240 rows of 320 bytes, each read from offset y * 400.
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(&surface.memory[static_cast<size_t>(y) * static_cast<size_t>(surface.pitch)],
                    &picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width)],
                    static_cast<size_t>(width));
}
