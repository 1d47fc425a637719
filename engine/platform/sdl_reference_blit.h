#pragma once
// SDL's own run-length colour-key blit between 8-bit surfaces, set up once and then run in a loop,
// so the benchmarks can set our sprite blitters beside it.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/platform/surface.h"

struct SdlKeyBlit;
struct SdlKeyBlitDeleter {
    void operator()(SdlKeyBlit* blit) const;
};
using SdlKeyBlitPtr = std::unique_ptr<SdlKeyBlit, SdlKeyBlitDeleter>;

// A width x height sprite (rows top first) whose pixels equal to `key` are transparent, RLE
// accelerated, and a zeroed destination of destWidth x destHeight; null when SDL refuses.
SdlKeyBlitPtr SdlRef_CreateKeyBlit(std::span<const uint8_t> sprite, int32_t width, int32_t height, uint8_t key,
                                   int32_t destWidth, int32_t destHeight);
// Limits later blits to the inclusive rectangle.
void SdlRef_SetClip(SdlKeyBlit& blit, const ClipRect& clip);
void SdlRef_Blit(SdlKeyBlit& blit, int32_t x, int32_t y);
// The destination's memory, for checking that both blitters drew the same pixels.
SurfaceDesc SdlRef_Destination(SdlKeyBlit& blit);
