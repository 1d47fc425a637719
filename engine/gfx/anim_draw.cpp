/*
 * Draws the parts of one animation frame, choosing for each resolved leaf child one of four
 * mirrored blit routines by its flip bits, or the blended variant when a table is given and the
 * part is marked blended. The Surface drawers and the Locked drawers (working on a SurfaceDesc)
 * share a single part walk, ForEachPart, which places each part with saturating addition. The
 * frame-index entry points first look up the frame node of animation n, then hand it to the
 * matching composite drawer, drawing nothing when either index is out of range.
 */
#include "engine/gfx/anim_draw.h"

#include <algorithm>
#include <limits>

#include "engine/gfx/sprite_blit.h"

namespace {
using SurfaceDraw = void (*)(Surface*, const ClipRect*, const SpriteFrame*, int32_t, int32_t);
using SurfaceBlend = void (*)(Surface*, const ClipRect*, const SpriteFrame*, int32_t, int32_t,
                              std::span<const uint8_t>);
using LockedDraw = void (*)(const SurfaceDesc&, const ClipRect*, const SpriteFrame*, int32_t, int32_t);
using LockedBlend = void (*)(const SurfaceDesc&, const ClipRect*, const SpriteFrame*, int32_t, int32_t,
                             std::span<const uint8_t>);

// Indexed by SpriteFlip.
constexpr SurfaceDraw kSurfaceDraw[4] = {Sprite_Draw, Sprite_DrawMirrorX, Sprite_DrawMirrorY, Sprite_DrawMirrorXY};
// Each table keeps the order of kSurfaceDraw: index 0 plain, 1 mirrored in X, 2 in Y, 3 in both.
// The flip value is two bits, so it always falls within the four entries.
constexpr SurfaceBlend kSurfaceBlend[4] = {Sprite_DrawBlended, Sprite_DrawBlendedMirrorX, Sprite_DrawBlendedMirrorY,
                                           Sprite_DrawBlendedMirrorXY};
constexpr LockedDraw kLockedDraw[4] = {Sprite_DrawLocked, Sprite_DrawMirrorXLocked, Sprite_DrawMirrorYLocked,
                                       Sprite_DrawMirrorXYLocked};
constexpr LockedBlend kLockedBlend[4] = {Sprite_DrawBlendedLocked, Sprite_DrawBlendedMirrorXLocked,
                                         Sprite_DrawBlendedMirrorYLocked, Sprite_DrawBlendedMirrorXYLocked};

// Part offsets come from the file and may lie anywhere in the int32 range: the sum saturates, so
// a part placed far off stays far off instead of wrapping round onto the surface.
int32_t PartPosition(int32_t at, int32_t offset) {
    // The sum is done in 64 bits and clamped. For example, at = 100 with offset = INT32_MAX gives
    // 2147483747, which clamps to 2147483647; at = -10 with offset = INT32_MIN clamps to
    // INT32_MIN.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{at} + offset, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Calls draw(part, flip, x, y) for every drawable part of a frame drawn at (x, y): its resolved
// leaf children, each at its own position.
template <typename Draw>
void ForEachPart(const AnimNode* frame, int32_t x, int32_t y, Draw draw) {
    if (!frame) return;
    // Children are consecutive in the node array, so they are indexed from firstChild. A
    // childCount of zero or less draws nothing.
    for (int32_t i = 0; i < frame->childCount; ++i) {
        const AnimNode& part = frame->firstChild[i];
        // Only resolved leaves with a sprite are drawn; a list or group child is skipped, not
        // descended into.
        if (Anim_Kind(part) != ANIM_KIND_LEAF || (part.flags & ANIM_UNRESOLVED) || !part.sprite) continue;
        // Masking with 0x1800 and shifting by 11 gives 0..3. For example, flags 0x1000 give 2,
        // which the tables map to mirrored in Y.
        draw(part, (part.flags & ANIM_FLIP_MASK) >> kAnimFlipShift, PartPosition(x, part.x), PartPosition(y, part.y));
    }
}

bool Blended(const AnimNode& part, std::span<const uint8_t> table) {
    // An empty table turns blending off for every part, even those flagged ANIM_BLENDED.
    return !table.empty() && (part.flags & ANIM_BLENDED);
}

const AnimNode* FrameOf(const AnimBank* bank, int32_t n, int32_t frame) {
    // n must name an animation, that is, one of the first animCount nodes.
    if (!bank || n < 0 || n >= bank->animCount) return nullptr;
    const AnimNode& anim = bank->nodes[static_cast<size_t>(n)];
    // The frame index runs over the animation's consecutive children. With 4 frames, frame 4 or -1
    // gives null.
    if (frame < 0 || frame >= anim.childCount) return nullptr;
    return anim.firstChild + frame;
}
}  // namespace

void Anim_DrawComposite(Surface* surface, const ClipRect* clip, const AnimNode* frame, int32_t x, int32_t y,
                        std::span<const uint8_t> table) {
    ForEachPart(frame, x, y, [&](const AnimNode& part, int flip, int32_t px, int32_t py) {
        if (Blended(part, table)) {
            kSurfaceBlend[flip](surface, clip, part.sprite, px, py, table);
        } else {
            kSurfaceDraw[flip](surface, clip, part.sprite, px, py);
        }
    });
}

void Anim_DrawCompositeLocked(const SurfaceDesc& desc, const ClipRect* clip, const AnimNode* frame, int32_t x,
                              int32_t y, std::span<const uint8_t> table) {
    ForEachPart(frame, x, y, [&](const AnimNode& part, int flip, int32_t px, int32_t py) {
        if (Blended(part, table)) {
            kLockedBlend[flip](desc, clip, part.sprite, px, py, table);
        } else {
            kLockedDraw[flip](desc, clip, part.sprite, px, py);
        }
    });
}

void Anim_DrawCompositeBlended(const SurfaceDesc& desc, const ClipRect* clip, const AnimNode* frame, int32_t x,
                               int32_t y, std::span<const uint8_t> table) {
    // Without a table nothing is drawn at all; Anim_DrawCompositeLocked would fall back to plain
    // drawing instead.
    if (table.empty()) return;
    ForEachPart(frame, x, y, [&](const AnimNode& part, int flip, int32_t px, int32_t py) {
        // ANIM_BLENDED is not checked here: every part goes through the blended routine.
        kLockedBlend[flip](desc, clip, part.sprite, px, py, table);
    });
}

void Anim_DrawFrame(Surface* surface, const ClipRect* clip, const AnimBank* bank, int32_t n, int32_t frame, int32_t x,
                    int32_t y, std::span<const uint8_t> table) {
    // When FrameOf finds no frame, the call draws nothing and reports nothing.
    if (const AnimNode* node = FrameOf(bank, n, frame)) Anim_DrawComposite(surface, clip, node, x, y, table);
}

void Anim_DrawFrameLocked(const SurfaceDesc& desc, const ClipRect* clip, const AnimBank* bank, int32_t n, int32_t frame,
                          int32_t x, int32_t y, std::span<const uint8_t> table) {
    if (const AnimNode* node = FrameOf(bank, n, frame)) Anim_DrawCompositeLocked(desc, clip, node, x, y, table);
}

void Anim_DrawFrameBlended(const SurfaceDesc& desc, const ClipRect* clip, const AnimBank* bank, int32_t n,
                           int32_t frame, int32_t x, int32_t y, std::span<const uint8_t> table) {
    if (const AnimNode* node = FrameOf(bank, n, frame)) Anim_DrawCompositeBlended(desc, clip, node, x, y, table);
}
