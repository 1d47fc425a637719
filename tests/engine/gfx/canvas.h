#pragma once
// 8-bit drawing targets for the drawing tests: a locked-memory canvas surrounded by guard bytes,
// and helpers that list the pixels set in a canvas or a surface.
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/platform/surface.h"

using PixelSet = std::set<std::pair<int, int>>;

class GuardedCanvas {
public:
    static constexpr uint8_t kGuard = 0xEE;
    static constexpr int kMargin = 4;

    GuardedCanvas(int width, int height)
        : width_(width),
          height_(height),
          pitch_(width + 2 * kMargin),
          memory_(static_cast<size_t>((height + 2 * kMargin) * pitch_), kGuard) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) memory_[Offset(x, y)] = 0;
    }

    SurfaceDesc desc() { return {width_, height_, pitch_, 8, memory_.data() + Offset(0, 0)}; }
    uint8_t at(int x, int y) const { return memory_[Offset(x, y)]; }

    // The pixels inside the canvas that are not 0.
    PixelSet set() const {
        PixelSet pixels;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (at(x, y) != 0) pixels.insert({x, y});
        return pixels;
    }

    // Every byte outside the canvas still holds the guard value.
    bool guardsIntact() const {
        for (int y = -kMargin; y < height_ + kMargin; ++y)
            for (int x = -kMargin; x < width_ + kMargin; ++x) {
                bool inside = x >= 0 && x < width_ && y >= 0 && y < height_;
                if (!inside && memory_[Offset(x, y)] != kGuard) return false;
            }
        return true;
    }

private:
    size_t Offset(int x, int y) const { return static_cast<size_t>((y + kMargin) * pitch_ + x + kMargin); }

    int width_, height_, pitch_;
    std::vector<uint8_t> memory_;
};

struct SurfaceRelease {
    void operator()(Surface* s) const { Surface_Release(s); }
};
using SurfacePtr = std::unique_ptr<Surface, SurfaceRelease>;

inline SurfacePtr MakeSurface(int width, int height, uint32_t bitCount = 8) {
    return SurfacePtr(Surface_Create(width, height, bitCount));
}

// The non-zero pixels of an 8-bit surface.
inline PixelSet SurfacePixels(const Surface* s) {
    PixelSet pixels;
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x)
            if (s->memory[static_cast<size_t>(y * s->pitch + x)] != 0) pixels.insert({x, y});
    return pixels;
}

// The bytes between a row's last pixel and the next row are never drawn into.
inline bool RowPaddingClean(const Surface* s) {
    for (int y = 0; y < s->height; ++y)
        for (int x = s->width * static_cast<int>(s->bitCount / 8); x < s->pitch; ++x)
            if (s->memory[static_cast<size_t>(y * s->pitch + x)] != 0) return false;
    return true;
}

inline PixelSet Translated(const PixelSet& relative, int dx, int dy) {
    PixelSet out;
    for (auto [x, y] : relative) out.insert({x + dx, y + dy});
    return out;
}
