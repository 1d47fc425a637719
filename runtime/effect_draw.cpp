// The draw routines of effects: they draw into the world view's draw target at a screen point.
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/gfx/anim_draw.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/shell/app_shell.h"
#include "runtime/camera.h"
#include "runtime/draw_target.h"
#include "runtime/effects.h"
#include "runtime/world_hooks.h"

namespace {
// A frame flagged as plain gives null, so the composite and smoke draws skip it; only
// Fx_DrawSeaCreature draws such an object, from its plainFrame.
const AnimNode* FrameNode(const WorldObject* object) {
    if (object->anim.flags & OBJ_ANIM_PLAIN_FRAME) return nullptr;
    return object->anim.frame;
}

// The table is passed straight to the composite draw; an empty span is what Fx_DrawPlain and the
// plain projectile case use.
void DrawComposite(const WorldObject* object, int32_t sx, int32_t sy, std::span<const uint8_t> table) {
    if (const AnimNode* frame = FrameNode(object)) {
        Anim_DrawCompositeLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, frame, sx, sy, table);
    }
}

void DrawBlended(const WorldObject* object, int32_t sx, int32_t sy) {
    if (const AnimNode* frame = FrameNode(object)) {
        Anim_DrawCompositeBlended(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, frame, sx, sy, gBlendTable);
    }
}

// Each resolved part of the current frame, plainly or through the blend table.
void DrawSmokeParts(const WorldObject* object, int32_t sx, int32_t sy, bool blended) {
    const AnimNode* frame = FrameNode(object);
    if (!frame) return;
    const AnimNode* part = frame->firstChild;
    // The loop is bounded by childCount as well as by null, so it never reads past the frame's own
    // parts.
    for (int32_t i = 0; part && i < frame->childCount; ++i, part = part->next) {
        // Parts with no sprite, or not yet resolved, are skipped and leave no gap in the loop.
        if (!part->sprite || (part->flags & ANIM_UNRESOLVED)) continue;
        if (blended) {
            Sprite_DrawBlendedLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, part->sprite, sx + part->x,
                                     sy + part->y, gBlendTable);
        } else {
            Sprite_DrawLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, part->sprite, sx + part->x, sy + part->y);
        }
    }
}

// Writes one byte per pixel, two pixels side by side; the caller must keep column + 1 and row
// inside the surface.
void PutPair(const SurfaceDesc& desc, int32_t column, int32_t row, uint8_t colour) {
    uint8_t* at = desc.pixels + static_cast<size_t>(row) * desc.pitch + column;
    at[0] = colour;
    at[1] = colour;
}
}  // namespace

// Fx_DrawSprite and Fx_DrawPlain both go through DrawComposite and differ only in passing the
// blend table or an empty one.
void Fx_DrawSprite(WorldObject* object, int32_t sx, int32_t sy) { DrawComposite(object, sx, sy, gBlendTable); }
void Fx_DrawTranslucent(WorldObject* object, int32_t sx, int32_t sy) { DrawBlended(object, sx, sy); }
void Fx_DrawCreature(WorldObject* object, int32_t sx, int32_t sy) { DrawBlended(object, sx, sy); }
void Fx_DrawPlain(WorldObject* object, int32_t sx, int32_t sy) { DrawComposite(object, sx, sy, {}); }

void Fx_DrawProjectile(WorldObject* object, int32_t sx, int32_t sy) {
    // Debris under water shows through.
    if ((object->flags & OF_LIST_A) || object->z == 0) {
        DrawComposite(object, sx, sy, {});
    } else {
        DrawBlended(object, sx, sy);
    }
}

void Fx_DrawSmoke(WorldObject* object, int32_t sx, int32_t sy) { DrawSmokeParts(object, sx, sy, false); }
void Fx_DrawSmokeShaded(WorldObject* object, int32_t sx, int32_t sy) { DrawSmokeParts(object, sx, sy, true); }

void Fx_DrawSeaCreature(WorldObject* object, int32_t sx, int32_t sy) {
    const uint32_t screen = gScreenId.load();
    // Sea creatures are drawn only on the sea map, sailing and battle screens; on any other screen
    // the call draws nothing.
    if (screen != SCREEN_SEA_MAP && screen != SCREEN_SAILING && screen != SCREEN_BATTLE) return;
    if (object->anim.flags & OBJ_ANIM_PLAIN_FRAME) {
        if (object->plainFrame) {
            Sprite_DrawLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, object->plainFrame, sx, sy);
        }
        return;
    }
    DrawComposite(object, sx, sy, gBlendTable);
}

void Fx_DrawSparkle(WorldObject* object, int32_t sx, int32_t sy) {
    // The lock is held for the whole pixel write, because this routine writes the surface bytes
    // itself instead of through a sprite routine.
    LockGuard lock(gDisplayLock);
    const SurfaceDesc& desc = gWorldDrawTarget.desc;
    if (!desc.pixels || desc.width < 2 || desc.height < 2) return;
    // The unsigned compare also turns a negative sx into a huge value, so one test rejects both
    // sides. With sx < width − 2, the pixel pair written at sx + 1 ends at width − 2 at most.
    if (static_cast<uint32_t>(sx) >= static_cast<uint32_t>(desc.width - 2) ||
        static_cast<uint32_t>(sy) >= static_cast<uint32_t>(desc.height - 2)) {
        return;
    }
    // The speed field serves as the glint's age and is clamped to 0..8 before it picks the colour.
    const int32_t age = object->speed;
    const uint8_t colour = kGlintRamp[age < 0 ? 0 : (age > 8 ? 8 : age)];
    // Each row's pair starts at sx or sx + 1 at random, so the glint's two rows shift from frame
    // to frame.
    PutPair(desc, sx + (Rand_Next() & 1), sy, colour);
    PutPair(desc, sx + (Rand_Next() & 1), sy + 1, colour);
}

void Fx_DrawTerrainEffect(const WorldObject* object, const ClipRect* clip) {
    // The ground-buffer hook may be absent; then nothing is drawn.
    SurfaceDesc* ground = gRuntimeHooks.groundBuffer ? gRuntimeHooks.groundBuffer() : nullptr;
    const AnimNode* frame = FrameNode(object);
    if (!ground || !ground->pixels || !frame) return;
    // Without a clip the whole ground buffer is the bound.
    const ClipRect whole = {0, 0, ground->width - 1, ground->height - 1};
    const ClipRect* bounds = clip ? clip : &whole;
    // The ground buffer's column and row of the point: 16 world units a column, 32 a row.
    const int32_t column = (object->x >> 4) - (gCameraX >> 4);
    // For example, y = 640 with the camera at 0 gives 640 >> 4 = 40, and halved, row 20.
    const int32_t row = ((object->y >> 4) - (gCameraY >> 4)) >> 1;
    const AnimNode* part = frame->firstChild;
    for (int32_t i = 0; part && i < frame->childCount; ++i, part = part->next) {
        if (!part->sprite || (part->flags & ANIM_UNRESOLVED)) continue;
        // Each part picks plain or blended drawing by its own flag, not by the object's.
        if (part->flags & ANIM_BLENDED) {
            Sprite_DrawBlendedLocked(*ground, bounds, part->sprite, column + part->x, row + part->y, gBlendTable);
        } else {
            Sprite_DrawLocked(*ground, bounds, part->sprite, column + part->x, row + part->y);
        }
    }
}

void Fx_DrawTerrainEffects(const ClipRect* clip) {
    const ObjectTypeEntry& row = gObjectTypes[OBJ_TERRAIN_EFFECT];
    const WorldObject* object = row.first;
    // The walk is bounded by the type's live count as well as by null.
    for (int32_t i = 0; object && i < row.liveCount; ++i, object = object->nextOfType) {
        Fx_DrawTerrainEffect(object, clip);
    }
}
