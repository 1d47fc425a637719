#pragma once
// Drawing sprite frames onto 8-bit surfaces. Each routine has a surface form, which takes
// gDisplayLock and locks the surface for the one draw, and a locked form for a caller that holds
// gDisplayLock and has locked the surface itself (to draw many frames under one lock).
//
// A null clip stands for the whole destination, and every clip is clamped to the destination.
// RLE frames are decoded by the cores (sprite_blit_core.h). Surface-backed frames are copied from
// their entry's surface, unmirrored and unfilled, by the surface forms of the copies and of the
// silhouette; every other routine, and every locked form, passes them over.
//
// Blend tables are 65,536 bytes; with a shorter table the blended and shadowed routines draw nothing.
#include <cstdint>
#include <span>

#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit_core.h"
#include "engine/platform/surface.h"

// Copies. Surface-backed frames: Sprite_Draw and Sprite_DrawMirrorX skip the colour key's pixels,
// Sprite_DrawMirrorY and Sprite_DrawMirrorXY copy every pixel.
void Sprite_Draw(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y);
void Sprite_DrawMirrorX(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y);
void Sprite_DrawMirrorY(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y);
void Sprite_DrawMirrorXY(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y);
void Sprite_DrawLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y);
void Sprite_DrawMirrorXLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                              int32_t y);
void Sprite_DrawMirrorYLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                              int32_t y);
void Sprite_DrawMirrorXYLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                               int32_t y);

// 50% blends through a table: d = table[s * 256 + d] unmirrored, table[d * 256 + s] mirrored.
void Sprite_DrawBlended(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                        std::span<const uint8_t> table);
void Sprite_DrawBlendedMirrorX(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                               std::span<const uint8_t> table);
void Sprite_DrawBlendedMirrorY(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                               std::span<const uint8_t> table);
void Sprite_DrawBlendedMirrorXY(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                                std::span<const uint8_t> table);
void Sprite_DrawBlendedLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                              int32_t y, std::span<const uint8_t> table);
void Sprite_DrawBlendedMirrorXLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                                     int32_t y, std::span<const uint8_t> table);
void Sprite_DrawBlendedMirrorYLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                                     int32_t y, std::span<const uint8_t> table);
void Sprite_DrawBlendedMirrorXYLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                                      int32_t y, std::span<const uint8_t> table);

// Under every opaque pixel of the frame: d = table[level * 256 + d].
void Sprite_DrawShadow(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                       uint8_t level, std::span<const uint8_t> table);
void Sprite_DrawShadowLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                             int32_t y, uint8_t level, std::span<const uint8_t> table);

// Every opaque pixel of the frame in one colour. Surface-backed frames are copied as they are.
void Sprite_DrawSilhouette(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                           uint8_t colour);
void Sprite_DrawSilhouetteLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                                 int32_t y, uint8_t colour);
