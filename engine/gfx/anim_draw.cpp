#include "engine/gfx/anim_draw.h"

#include "engine/gfx/sprite_blit.h"

namespace {
using SurfaceDraw = void (*)(Surface*, const ClipRect*, const SpriteFrame*, int32_t, int32_t);
using SurfaceBlend = void (*)(Surface*, const ClipRect*, const SpriteFrame*, int32_t, int32_t,
                              std::span<const uint8_t>);
using LockedDraw = void (*)(const SurfaceDesc&, const ClipRect*, const SpriteFrame*, int32_t, int32_t);
using LockedBlend = void (*)(const SurfaceDesc&, const ClipRect*, const SpriteFrame*, int32_t, int32_t,
                             std::span<const uint8_t>);

// Indexed by SpriteFlip.
constexpr SurfaceDraw kSurfaceDraw[4] = {Sprite_Draw, Sprite_DrawMirrorX, Sprite_DrawMirrorY,
                                         Sprite_DrawMirrorXY};
constexpr SurfaceBlend kSurfaceBlend[4] = {Sprite_DrawBlended, Sprite_DrawBlendedMirrorX,
                                           Sprite_DrawBlendedMirrorY, Sprite_DrawBlendedMirrorXY};
constexpr LockedDraw kLockedDraw[4] = {Sprite_DrawLocked, Sprite_DrawMirrorXLocked, Sprite_DrawMirrorYLocked,
                                       Sprite_DrawMirrorXYLocked};
constexpr LockedBlend kLockedBlend[4] = {Sprite_DrawBlendedLocked, Sprite_DrawBlendedMirrorXLocked,
                                         Sprite_DrawBlendedMirrorYLocked, Sprite_DrawBlendedMirrorXYLocked};

// Calls draw(part, flip) for every drawable part of a frame: its resolved leaf children.
template <typename Draw>
void ForEachPart(const AnimNode* frame, Draw draw) {
    if (!frame) return;
    for (int32_t i = 0; i < frame->childCount; ++i) {
        const AnimNode& part = frame->firstChild[i];
        if (Anim_Kind(part) != ANIM_KIND_LEAF || (part.flags & ANIM_UNRESOLVED) || !part.sprite) continue;
        draw(part, (part.flags & ANIM_FLIP_MASK) >> kAnimFlipShift);
    }
}

bool Blended(const AnimNode& part, std::span<const uint8_t> table) {
    return !table.empty() && (part.flags & ANIM_BLENDED);
}

const AnimNode* FrameOf(const AnimBank* bank, int32_t n, int32_t frame) {
    if (!bank || n < 0 || n >= bank->animCount) return nullptr;
    const AnimNode& anim = bank->nodes[static_cast<size_t>(n)];
    if (frame < 0 || frame >= anim.childCount) return nullptr;
    return anim.firstChild + frame;
}
}  // namespace

void Anim_DrawComposite(Surface* surface, const ClipRect* clip, const AnimNode* frame, int32_t x, int32_t y,
                        std::span<const uint8_t> table) {
    ForEachPart(frame, [&](const AnimNode& part, int flip) {
        if (Blended(part, table)) {
            kSurfaceBlend[flip](surface, clip, part.sprite, x + part.x, y + part.y, table);
        } else {
            kSurfaceDraw[flip](surface, clip, part.sprite, x + part.x, y + part.y);
        }
    });
}

void Anim_DrawCompositeLocked(const SurfaceDesc& desc, const ClipRect* clip, const AnimNode* frame, int32_t x,
                              int32_t y, std::span<const uint8_t> table) {
    ForEachPart(frame, [&](const AnimNode& part, int flip) {
        if (Blended(part, table)) {
            kLockedBlend[flip](desc, clip, part.sprite, x + part.x, y + part.y, table);
        } else {
            kLockedDraw[flip](desc, clip, part.sprite, x + part.x, y + part.y);
        }
    });
}

void Anim_DrawCompositeBlended(const SurfaceDesc& desc, const ClipRect* clip, const AnimNode* frame,
                               int32_t x, int32_t y, std::span<const uint8_t> table) {
    if (table.empty()) return;
    ForEachPart(frame, [&](const AnimNode& part, int flip) {
        kLockedBlend[flip](desc, clip, part.sprite, x + part.x, y + part.y, table);
    });
}

void Anim_DrawFrame(Surface* surface, const ClipRect* clip, const AnimBank* bank, int32_t n, int32_t frame,
                    int32_t x, int32_t y, std::span<const uint8_t> table) {
    if (const AnimNode* node = FrameOf(bank, n, frame)) Anim_DrawComposite(surface, clip, node, x, y, table);
}

void Anim_DrawFrameLocked(const SurfaceDesc& desc, const ClipRect* clip, const AnimBank* bank, int32_t n,
                          int32_t frame, int32_t x, int32_t y, std::span<const uint8_t> table) {
    if (const AnimNode* node = FrameOf(bank, n, frame))
        Anim_DrawCompositeLocked(desc, clip, node, x, y, table);
}

void Anim_DrawFrameBlended(const SurfaceDesc& desc, const ClipRect* clip, const AnimBank* bank, int32_t n,
                           int32_t frame, int32_t x, int32_t y, std::span<const uint8_t> table) {
    if (const AnimNode* node = FrameOf(bank, n, frame))
        Anim_DrawCompositeBlended(desc, clip, node, x, y, table);
}
