/*
 * Maps each public draw routine to a Drawing that names the flip, the blit operation, the handling
 * of a surface-backed frame, and the table or colour, then sends it down one of two paths.
 * DrawOnSurface copies or skips frames that have an owner through CopySurfaceFrame. For RLE frames
 * it takes gDisplayLock, locks the destination, draws through DrawRle and unlocks. DrawOnLocked
 * draws RLE frames only, onto a surface its caller has already locked, and DrawRle fills a
 * BlitState and leaves the pixel work to Sprite_BlitRle.
 */
#include "engine/gfx/sprite_blit.h"

#include <algorithm>

#include "engine/core/locks.h"
#include "engine/gfx/draw_internal.h"

namespace {
// What the surface forms do with a surface-backed frame.
enum class SurfaceFrameCopy { Skip, Keyed, Unkeyed };

// Settings for one draw; colour carries the fill colour for silhouettes and the level for shadows.
struct Drawing {
    SpriteFlip flip;
    BlitOp op;
    SurfaceFrameCopy surfaceFrame;
    std::span<const uint8_t> table = {};
    uint8_t colour = 0;
};

// Copies the visible part of the frame's rectangle from its entry's surface.
void CopySurfaceFrame(Surface* dst, const ClipRect* clip, const SpriteFrame& frame, int32_t x, int32_t y, bool keyed) {
    // A surface-backed frame whose entry has no surface draws nothing.
    Surface* src = frame.owner->surface;
    if (!src) return;
    ClipRect c = Gfx_ClipToArea(clip, dst->width, dst->height);
    // Source edges are trimmed by how far the clip cuts into the frame. At x = -3 with clip left
    // 0, left moves from frame.left 10 to 13 and the copy lands at column 0.
    int64_t left = int64_t{frame.left} + std::max<int64_t>(0, int64_t{c.left} - x);
    int64_t top = int64_t{frame.top} + std::max<int64_t>(0, int64_t{c.top} - y);
    // right and bottom are one past the last source column and row. Frame.right 19 with width 10
    // at x = 95 and clip right 99 overhangs by 5, so right is 20 - 5 = 15 and columns 10 to 14
    // land on 95 to 99.
    int64_t right = int64_t{frame.right} + 1 - std::max<int64_t>(0, int64_t{x} + frame.width - (int64_t{c.right} + 1));
    int64_t bottom =
        int64_t{frame.bottom} + 1 - std::max<int64_t>(0, int64_t{y} + frame.height - (int64_t{c.bottom} + 1));
    // A frame wholly outside the clip returns before the display lock is taken.
    if (right <= left || bottom <= top) return;
    LockGuard display(gDisplayLock);
    Surface_BltFast(dst, std::max(x, c.left), std::max(y, c.top), src, static_cast<int32_t>(left),
                    static_cast<int32_t>(top), static_cast<int32_t>(right), static_cast<int32_t>(bottom), keyed);
}

void DrawRle(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame& frame, int32_t x, int32_t y,
             const Drawing& how) {
    // Only 8-bit destinations are drawn; other depths are passed over without a trace.
    if (dst.bitCount != 8) return;
    BlitState state;
    Sprite_SetBlitTarget(state, dst, clip);
    Sprite_SetBlitFrame(state, frame, x, y);
    state.table = how.table;
    state.colour = how.colour;
    Sprite_BlitRle(state, how.flip, how.op);
}

void DrawOnSurface(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                   const Drawing& how) {
    if (!dst || !frame) return;
    // A frame with an owner takes its pixels from its entry's surface, and such frames never reach
    // DrawRle.
    if (frame->owner) {
        if (how.surfaceFrame != SurfaceFrameCopy::Skip)
            CopySurfaceFrame(dst, clip, *frame, x, y, how.surfaceFrame == SurfaceFrameCopy::Keyed);
        return;
    }
    // The display lock is held across Surface_Lock, the draw and Surface_Unlock. A failed lock
    // returns with nothing drawn, and the guard still releases the display lock.
    LockGuard display(gDisplayLock);
    SurfaceDesc desc;
    if (Surface_Lock(dst, &desc) != SURFACE_OK) return;
    DrawRle(desc, clip, *frame, x, y, how);
    Surface_Unlock(dst);
}

void DrawOnLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                  const Drawing& how) {
    // Null frames and frames with an owner draw nothing here.
    if (frame && !frame->owner) DrawRle(dst, clip, *frame, x, y, how);
}

Drawing Copy(SpriteFlip flip) {
    // Keying depends on the flip alone.
    bool keyed = flip == FLIP_NONE || flip == FLIP_X;
    return {flip, BlitOp::Copy, keyed ? SurfaceFrameCopy::Keyed : SurfaceFrameCopy::Unkeyed};
}

Drawing Blend(SpriteFlip flip, std::span<const uint8_t> table) {
    // Blends never copy surface-backed frames, and the table is handed on to the cores unchecked.
    return {flip, BlitOp::Blend, SurfaceFrameCopy::Skip, table};
}
}  // namespace

void Sprite_Draw(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y) {
    DrawOnSurface(dst, clip, frame, x, y, Copy(FLIP_NONE));
}

void Sprite_DrawMirrorX(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y) {
    DrawOnSurface(dst, clip, frame, x, y, Copy(FLIP_X));
}

void Sprite_DrawMirrorY(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y) {
    DrawOnSurface(dst, clip, frame, x, y, Copy(FLIP_Y));
}

void Sprite_DrawMirrorXY(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y) {
    DrawOnSurface(dst, clip, frame, x, y, Copy(FLIP_XY));
}

void Sprite_DrawLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y) {
    DrawOnLocked(dst, clip, frame, x, y, Copy(FLIP_NONE));
}

void Sprite_DrawMirrorXLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                              int32_t y) {
    DrawOnLocked(dst, clip, frame, x, y, Copy(FLIP_X));
}

void Sprite_DrawMirrorYLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                              int32_t y) {
    DrawOnLocked(dst, clip, frame, x, y, Copy(FLIP_Y));
}

void Sprite_DrawMirrorXYLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                               int32_t y) {
    DrawOnLocked(dst, clip, frame, x, y, Copy(FLIP_XY));
}

void Sprite_DrawBlended(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                        std::span<const uint8_t> table) {
    DrawOnSurface(dst, clip, frame, x, y, Blend(FLIP_NONE, table));
}

void Sprite_DrawBlendedMirrorX(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                               std::span<const uint8_t> table) {
    DrawOnSurface(dst, clip, frame, x, y, Blend(FLIP_X, table));
}

void Sprite_DrawBlendedMirrorY(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                               std::span<const uint8_t> table) {
    DrawOnSurface(dst, clip, frame, x, y, Blend(FLIP_Y, table));
}

void Sprite_DrawBlendedMirrorXY(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                                std::span<const uint8_t> table) {
    DrawOnSurface(dst, clip, frame, x, y, Blend(FLIP_XY, table));
}

void Sprite_DrawBlendedLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                              int32_t y, std::span<const uint8_t> table) {
    DrawOnLocked(dst, clip, frame, x, y, Blend(FLIP_NONE, table));
}

void Sprite_DrawBlendedMirrorXLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                                     int32_t y, std::span<const uint8_t> table) {
    DrawOnLocked(dst, clip, frame, x, y, Blend(FLIP_X, table));
}

void Sprite_DrawBlendedMirrorYLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                                     int32_t y, std::span<const uint8_t> table) {
    DrawOnLocked(dst, clip, frame, x, y, Blend(FLIP_Y, table));
}

void Sprite_DrawBlendedMirrorXYLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                                      int32_t y, std::span<const uint8_t> table) {
    DrawOnLocked(dst, clip, frame, x, y, Blend(FLIP_XY, table));
}

void Sprite_DrawShadow(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                       uint8_t level, std::span<const uint8_t> table) {
    // The shadow level travels in the Drawing's colour field.
    DrawOnSurface(dst, clip, frame, x, y, {FLIP_NONE, BlitOp::Shadow, SurfaceFrameCopy::Skip, table, level});
}

void Sprite_DrawShadowLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                             int32_t y, uint8_t level, std::span<const uint8_t> table) {
    DrawOnLocked(dst, clip, frame, x, y, {FLIP_NONE, BlitOp::Shadow, SurfaceFrameCopy::Skip, table, level});
}

void Sprite_DrawSilhouette(Surface* dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x, int32_t y,
                           uint8_t colour) {
    // The surface form copies surface-backed frames keyed and unfilled, while the locked form
    // below passes them over.
    DrawOnSurface(dst, clip, frame, x, y, {FLIP_NONE, BlitOp::Fill, SurfaceFrameCopy::Keyed, {}, colour});
}

void Sprite_DrawSilhouetteLocked(const SurfaceDesc& dst, const ClipRect* clip, const SpriteFrame* frame, int32_t x,
                                 int32_t y, uint8_t colour) {
    DrawOnLocked(dst, clip, frame, x, y, {FLIP_NONE, BlitOp::Fill, SurfaceFrameCopy::Skip, {}, colour});
}
