/*
 * Advances the active objects each frame, moves them along their heading, re-buckets them onto the
 * ground and keeps their depth key. Obj_UpdateAll snapshots the active list and hands each entry
 * to UpdateOne. UpdateOne runs the object's update hook, puts it on one of two render lists, steps
 * its animation and refreshes its draw key. Obj_Move changes position by a shift that depends on
 * the screen, then calls Obj_UpdateBucket when the object changes cell or crosses a cell diagonal.
 * Obj_UpdateBucket uses Obj_SlopeAt to set the slope flag and direction.
 */
#include "runtime/object_update.h"

#include <climits>
#include <vector>

#include "engine/gfx/anim_draw.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "runtime/render_list.h"
#include "runtime/world_object.h"

namespace {
// Kept between frames so the snapshot reuses its capacity instead of allocating each frame.
std::vector<WorldObject*> sWalk;

// A throttled object is due only on steps whose low bits match its phase. With phaseMask 3 and
// phase 2 it runs on steps 2, 6, 10 and so on. A new object is always due once, whatever its
// phase.
bool IsDue(const WorldObject* object) {
    if (!(object->flags & OF_THROTTLED) || (object->flags & OF_NEW)) return true;
    const uint8_t step = static_cast<uint8_t>(gStepCounter.load());
    return (object->phase & object->phaseMask) == (step & object->phaseMask);
}

// OF_NEW is cleared before the hook runs, so the first-pass exemption lasts one pass. A hook
// returning false skips drawing and animation for this frame.
void UpdateOne(WorldObject* object) {
    if (!IsDue(object)) return;
    object->flags &= ~OF_NEW;
    if (object->update && !object->update(object)) return;
    if (object->flags & OF_DESTROYED) return;
    const bool taken = Render_AddSorted((object->flags & OF_LIST_A) ? gRenderListA : gRenderListB, object);
    // The animation advances when the object was taken for drawing, or when it does not ask to
    // animate only while drawn.
    if ((taken || !(object->flags & OF_ANIM_IF_DRAWN)) && object->anim.anim &&
        !(object->anim.flags & OBJ_ANIM_PLAIN_FRAME)) {
        Anim_Step(object->anim);
    }
    if (taken) Obj_UpdateDrawKey(object);
}

// The fixed-point shift of a move on the current screen; -1 where objects do not move.
int MoveShift() {
    switch (gScreenId.load()) {
        case SCREEN_BATTLE: return 15;
        case SCREEN_SAILING: return 9;
        case SCREEN_SEA_MAP: return 2;
        default: return -1;
    }
}

// Cosine reads the table 64 entries further on, a quarter of the 256 angle steps.
int64_t Sine(uint8_t angle) { return gSineTable[angle]; }
int64_t Cosine(uint8_t angle) { return gSineTable[angle + 64]; }

// Bits 4..9 give the sub-cell point, 0..63. The result is true when the move crosses either cell
// diagonal, x = y or x + y = 64. For example, old (160, 320) gives (10, 20), below x = y, and new
// (480, 320) gives (30, 20), so the move crossed.
bool CrossedDiagonal(int32_t oldX, int32_t oldY, int32_t newX, int32_t newY) {
    const int32_t ox = (oldX >> 4) & 63;
    const int32_t oy = (oldY >> 4) & 63;
    const int32_t nx = (newX >> 4) & 63;
    const int32_t ny = (newY >> 4) & 63;
    return (ox < oy && nx > ny) || (ox > oy && nx < ny) || (ox < 64 - oy && nx > 64 - ny) ||
           (ox > 64 - oy && nx < 64 - ny);
}

// On equal heights the direction is left as it was. Otherwise it takes the below value when a is
// lower, else the above value.
SlopeResult Compare(int32_t a, int32_t b, uint8_t below, uint8_t above, uint8_t* direction) {
    if (a == b) return SlopeResult::Flat;
    *direction = a < b ? below : above;
    return SlopeResult::Slope;
}
}  // namespace

void Obj_UpdateAll() {
    // Walk a snapshot: what an update destroys or carries is skipped, and records destroyed on the
    // way stay off their free lists until the walk ends, so no entry turns into a new object.
    sWalk.clear();
    WorldObject* object = gActiveObjects;
    // The snapshot takes at most gActiveCount entries, even if the list runs longer.
    for (int32_t i = 0; object && i < gActiveCount; ++i, object = object->next) sWalk.push_back(object);
    Obj_BeginWalk();
    for (WorldObject* entry : sWalk) {
        if (entry->flags & (OF_DESTROYED | OF_CARRIED)) continue;
        UpdateOne(entry);
    }
    Obj_EndWalk();
}

void Obj_Move(WorldObject* object) {
    const int shift = MoveShift();
    if (shift < 0) return;
    const bool keepBucket = object->flags & OF_KEEP_BUCKET;
    // A throttled object runs only once every phaseMask + 1 steps, so it moves that many steps'
    // distance at once. With phaseMask 3 it moves four times as far.
    const int64_t times = (object->flags & OF_THROTTLED) ? object->phaseMask + 1 : 1;
    const int64_t speed = object->speed;
    const int32_t oldX = object->x;
    const int32_t oldY = object->y;
    object->x += static_cast<int32_t>(((Sine(object->heading) * speed) >> shift) * times);
    object->y -= static_cast<int32_t>(((Cosine(object->heading) * speed) >> shift) * times);
    // In battle the climb uses speed >> 4, so height changes at a sixteenth of the ground scale.
    if (shift == 15) {
        object->z += static_cast<int32_t>(((Sine(object->climb) * (speed >> 4)) >> 15) * times);
    } else {
        object->z += static_cast<int32_t>(((Sine(object->climb) * speed) >> shift) * times);
    }
    if (keepBucket) return;
    // A cell spans 1024 units (bits 10 and up), split into 64 sub-steps of 16.
    const bool newCell = (oldX >> 10) != (object->x >> 10) || (oldY >> 10) != (object->y >> 10);
    if (newCell || CrossedDiagonal(oldX, oldY, object->x, object->y)) Obj_UpdateBucket(object);
}

// Split bit 1 divides the cell along x + y = 64, and bit 2 along x = y; bit 1 wins when both are
// set. The sub-cell point picks the triangle, whose corner heights are compared. An unsplit cell
// with neither pair of corners equal gives Unchanged, so the caller keeps its slope state.
SlopeResult Obj_SlopeAt(const GroundCellShape& shape, int32_t subX, int32_t subY, uint8_t* direction) {
    const int32_t c0 = shape.corners[0];
    const int32_t c1 = shape.corners[1];
    const int32_t c2 = shape.corners[2];
    const int32_t c3 = shape.corners[3];
    if (shape.split & 1) {
        if (subX < 64 - subY) return Compare(c0, c1, 96, 224, direction);
        return Compare(c3, c1, 224, c3 == c2 ? 128 : 96, direction);
    }
    if (shape.split & 2) {
        if (subX > subY) return Compare(c1, c0, 160, 32, direction);
        return Compare(c2, c0, 32, 160, direction);
    }
    if (c0 == c1) return Compare(c0, c2, 128, 0, direction);
    if (c0 == c2) return Compare(c0, c1, 64, 192, direction);
    return SlopeResult::Unchanged;
}

void Obj_UpdateBucket(WorldObject* object) {
    // Throttled objects are never re-bucketed.
    if (object->flags & OF_THROTTLED) return;
    const uint32_t screen = gScreenId.load();
    if (screen == SCREEN_SAILING) {
        object->groundCell = nullptr;
        object->terrainCode = Hook_TerrainClassAt(object->x, object->y);
        object->flags &= ~OF_ON_SLOPE;
        return;
    }
    if (screen != SCREEN_BATTLE) return;
    object->groundCell = Hook_TerrainCellAt(object->x, object->y);
    // Off the ground grid the cell becomes null and the terrain code and slope state are left as
    // they were.
    if (!object->groundCell) return;
    object->terrainCode = Hook_TerrainClassAt(object->x, object->y);
    GroundCellShape shape{};
    // A failing hook keeps the old slope. Without a hook the shape stays zeroed, and all-equal
    // corners give Flat.
    if (gRuntimeHooks.groundCellShape && !gRuntimeHooks.groundCellShape(object->groundCell, &shape)) return;
    // The current direction is passed in, since Flat leaves it untouched.
    uint8_t direction = object->slopeDirection;
    switch (Obj_SlopeAt(shape, (object->x >> 4) & 63, (object->y >> 4) & 63, &direction)) {
        case SlopeResult::Flat: object->flags &= ~OF_ON_SLOPE; break;
        case SlopeResult::Slope:
            object->flags |= OF_ON_SLOPE;
            object->slopeDirection = direction;
            break;
        case SlopeResult::Unchanged: break;
    }
}

// The key is y plus 32 times the sprite's vertical extent. For a plain frame with y 1000 and
// height 40, that is 1000 + 20 * 32 = 1640.
void Obj_UpdateDrawKey(WorldObject* object) {
    if (object->anim.flags & OBJ_ANIM_PLAIN_FRAME) {
        if (!object->plainFrame) return;
        object->drawKey = static_cast<int32_t>(object->y + int64_t{object->plainFrame->height / 2} * 32);
        return;
    }
    const AnimNode* frame = object->anim.frame;
    if (!frame) return;
    int32_t minY = INT32_MAX;
    Anim_GetMinOffsets(frame, nullptr, &minY);
    object->drawKey = static_cast<int32_t>(object->y + (int64_t{minY} + frame->y) * 32);
}
