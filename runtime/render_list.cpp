/*
 * Collects the objects a screen's view will draw into two fixed-capacity lists, then draws them to
 * find the object under the pointer. Each step, Render_ResetLists empties both lists and objects
 * are offered through Render_AddSorted or Render_AddVisible. List A keeps arrival order; list B is
 * stable-sorted by Render_DrawsBefore just before drawing. Picking draws every entry while
 * watching the one byte under the point, so the last pickable object to change it wins.
 * Render_PickAtClick repeats this on two scratch pictures of different grounds.
 */
#include "runtime/render_list.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/locks.h"
#include "engine/gfx/math.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "runtime/camera.h"
#include "runtime/draw_target.h"
#include "runtime/land_records.h"
#include "runtime/object_select.h"
#include "runtime/render_order.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"

RenderList gRenderListA;
RenderList gRenderListB;
WorldObject* gPickedObject = nullptr;
PickPoint gPickPoint = {-1, -1};

namespace {
// When false, InsertByDepth only appends; Render_ResetLists sets it.
bool sListsDrawn = true;

// An object without a current frame counts as visible up to 200 pixels beyond each edge of the
// view.
constexpr int32_t kFramelessMargin = 200;
// Only pairs closer than this use the type rules of Render_DrawsBefore.
constexpr int32_t kSortNearDistance = 5120;
constexpr uint32_t kPickNearestDistance = 40960;
constexpr uint32_t kShipInPortFlag = 0x400;
constexpr uint8_t kScratchGround = 0x55;

// Requires a draw routine, the current screen's bit in screenMask and a free slot; a list holding
// 2048 entries refuses more.
bool Offerable(const RenderList& list, const WorldObject* object) {
    return object->draw && (object->screenMask & gScreenId.load()) && list.count < kRenderListCapacity;
}

// The half extents an object draws over, or false when it has no current frame.
bool HalfExtents(const WorldObject* object, int32_t* w, int32_t* h) {
    if (object->anim.flags & OBJ_ANIM_PLAIN_FRAME) {
        if (!object->plainFrame) return false;
        *w = object->plainFrame->width;
        *h = object->plainFrame->height;
        return true;
    }
    if (!object->anim.frame) return false;
    *w = object->anim.frame->x;
    *h = object->anim.frame->y;
    return true;
}

bool VisibleIn(const WorldObject* object, int32_t sx, int32_t sy, const ClipRect& view) {
    int32_t w = 0;
    int32_t h = 0;
    if (!HalfExtents(object, &w, &h)) {
        return view.left - kFramelessMargin < sx && sx < view.right + kFramelessMargin &&
               view.top - kFramelessMargin < sy && sy < view.bottom + kFramelessMargin;
    }
    // A framed object is visible when its box overlaps the view. Example: with half width 10, sx =
    // -5 passes against left 0, since -5 + 10 >= 0.
    return sx + w >= view.left && sx - w < view.right && sy + h >= view.top && sy - h < view.bottom;
}

void InsertAt(RenderList& list, int32_t index, WorldObject* object, int32_t sx, int32_t sy) {
    // Shifts the entries from index onward up by one; callers come here only after Offerable found
    // room.
    std::copy_backward(list.entries.begin() + index, list.entries.begin() + list.count,
                       list.entries.begin() + list.count + 1);
    list.entries[index] = {object, sx, sy};
    ++list.count;
}

void InsertByDepth(RenderList& list, WorldObject* object, int32_t sx, int32_t sy) {
    if (!sListsDrawn) {
        list.entries[list.count++] = {object, sx, sy};
        return;
    }
    // The object goes after the last entry reported as Anchor before any End. With no Anchor it
    // goes first.
    int32_t anchor = -1;
    for (int32_t i = 0; i < list.count; ++i) {
        const ScanStep step = Render_InsertStep(object, list.entries[i].object);
        if (step == ScanStep::End) break;
        if (step == ScanStep::Anchor) anchor = i;
    }
    InsertAt(list, anchor + 1, object, sx, sy);
}

bool PairIs(const WorldObject* a, const WorldObject* b, uint32_t typeA, uint32_t typeB) {
    return a->type == typeA && b->type == typeB;
}

// The byte of the draw target at the point, or -1 off it.
int32_t ByteAt(int32_t x, int32_t y) {
    const SurfaceDesc& desc = gWorldDrawTarget.desc;
    if (!desc.pixels || x < 0 || y < 0 || x >= desc.width || y >= desc.height) return -1;
    return desc.pixels[static_cast<size_t>(y) * desc.pitch + x];
}

// The object drawn last over a point, and its place in the drawing order.
struct Pick {
    WorldObject* object = nullptr;
    int32_t order = -1;
};

void DrawEntries(const RenderList& list, bool listB, int32_t x, int32_t y, int32_t* order, Pick* pick) {
    // order counts every entry, skipped ones too, and carries on from list A into list B, so a
    // list B entry outranks every list A entry.
    for (int32_t i = 0; i < list.count; ++i, ++*order) {
        const RenderListEntry& entry = list.entries[i];
        WorldObject* object = entry.object;
        if (!(object->screenMask & gScreenId.load()) || !object->draw) continue;
        const int32_t before = ByteAt(x, y);
        object->draw(object, entry.screenX, entry.screenY);
        if (before == ByteAt(x, y)) continue;
        // Map markers are picked from either list, ships only from list B. A later match replaces
        // an earlier one.
        if (object->type == OBJ_MAP_MARKER || (listB && object->type == OBJ_SHIP)) *pick = {object, *order};
    }
}

// Both lists drawn into the picture through the view's clip: the pickable object whose drawing
// changed the byte at the point last.
Pick DrawListsAndPick(const SurfaceDesc& picture, int32_t x, int32_t y) {
    const WorldDrawTarget saved = gWorldDrawTarget;
    gWorldDrawTarget = {picture, gViewRect};
    int32_t order = 0;
    Pick pick;
    DrawEntries(gRenderListA, false, x, y, &order, &pick);
    DrawEntries(gRenderListB, true, x, y, &order, &pick);
    gWorldDrawTarget = saved;
    return pick;
}

void SortListB() {
    // Stable, so entries Render_DrawsBefore cannot order keep their insertion order.
    std::stable_sort(
        gRenderListB.entries.begin(), gRenderListB.entries.begin() + gRenderListB.count,
        [](const RenderListEntry& a, const RenderListEntry& b) { return Render_DrawsBefore(a.object, b.object); });
}

// The pick for the point; the sailing screen takes the nearest ship or marker when none was drawn
// over it.
void SetPick(WorldObject* drawn, int32_t x, int32_t y) {
    gPickedObject = drawn;
    gPickPoint = {x, y};
    if (gScreenId.load() != SCREEN_SAILING || drawn) return;
    // When nothing was drawn over the point on the sailing screen, the nearest ship or map marker
    // within 40960 of its world position is taken.
    int32_t worldX = 0;
    int32_t worldY = 0;
    Render_ScreenToWorld(x, y, &worldX, &worldY);
    gPickedObject = Obj_FindNearestOfMask((1u << OBJ_SHIP) | (1u << OBJ_MAP_MARKER), worldX, worldY,
                                          kPickNearestDistance, kShipInPortFlag);
}
}  // namespace

void Render_ResetLists(bool drawn) {
    sListsDrawn = drawn;
    // Only the counts are reset; old entries stay until overwritten.
    gRenderListA.count = 0;
    gRenderListB.count = 0;
}

bool Render_AddSorted(RenderList& list, WorldObject* object) {
    if (!Offerable(list, object)) return false;
    int32_t sx = 0;
    int32_t sy = 0;
    Render_WorldToScreen(object->x, object->y, &sx, &sy);
    // The sea map skips the throttle and visibility tests. On the battle screen, z raises the
    // object and terrain lowers it unless the object is flat: with z 30 and terrain height 12, sy
    // moves up by 18.
    if (gScreenId.load() != SCREEN_SEA_MAP) {
        if (object->flags & OF_THROTTLED) return false;
        if (gScreenId.load() == SCREEN_BATTLE) {
            sy -= object->z;
            if (!(object->flags & OF_FLAT)) sy += Hook_TerrainHeightAt(object->x, object->y);
        }
        if (!VisibleIn(object, sx, sy, gViewRect)) return false;
    }
    InsertByDepth(list, object, sx, sy);
    return true;
}

bool Render_AddVisible(RenderList& list, WorldObject* object) {
    if (!Offerable(list, object) || (gScreenId.load() != SCREEN_SEA_MAP && (object->flags & OF_THROTTLED))) {
        return false;
    }
    int32_t sx = 0;
    int32_t sy = 0;
    Render_WorldToScreen(object->x, object->y, &sx, &sy);
    const bool hasNode = !(object->anim.flags & OBJ_ANIM_PLAIN_FRAME) && object->anim.frame;
    const ClipRect screen = {0, 0, 800, 600};
    // Objects with an animation frame are tested against the fixed 800 by 600 screen, and the rest
    // against gViewRect.
    if (hasNode ? !VisibleIn(object, sx, sy, screen) : !VisibleIn(object, sx, sy, gViewRect)) return false;
    list.entries[list.count++] = {object, sx, sy};
    return true;
}

bool Render_DrawsBefore(const WorldObject* a, const WorldObject* b) {
    // Pairs farther apart, and near pairs no rule covers, draw in order of y, smaller first.
    if (static_cast<uint32_t>(Math_ApproxDistance(a->x, a->y, b->x, b->y)) < kSortNearDistance) {
        if (PairIs(a, b, OBJ_SHIP, OBJ_SHIP)) return !Render_ShipInFront(a, b);
        if (PairIs(a, b, OBJ_SHIP, OBJ_LAND_UNIT)) return Render_UnitInFrontOfShip(b, a);
        if (PairIs(a, b, OBJ_LAND_UNIT, OBJ_SHIP)) return !Render_UnitInFrontOfShip(a, b);
        const bool aSmall = a->type == OBJ_EFFECT || a->type == OBJ_LAND_UNIT;
        const bool bSmall = b->type == OBJ_EFFECT || b->type == OBJ_LAND_UNIT;
        if (aSmall && b->type == OBJ_BUILDING) return !Render_InFrontOfBuilding(a, b);
        if (bSmall && a->type == OBJ_BUILDING) return Render_InFrontOfBuilding(b, a);
        if (PairIs(a, b, OBJ_BUILDING, OBJ_BUILDING)) {
            const uint32_t t = Land_AsBuilding(a)->buildingType;
            const uint32_t u = Land_AsBuilding(b)->buildingType;
            if (t == 20 && u >= 80) return true;
            if (u == 20 && t >= 80) return false;
            // On the same y, a type 48 building goes before a type 49 one.
            if (a->y == b->y && t == 48 && u == 49) return true;
            if (a->y == b->y && t == 49 && u == 48) return false;
        }
    }
    return a->y < b->y;
}

void Render_DrawAndPick() {
    // One point for the whole pick, the point it is kept for.
    const int32_t x = gMouseX.load();
    const int32_t y = gMouseY.load();
    SortListB();
    Pick pick;
    // With no back buffer or a failed lock nothing is drawn, and SetPick receives no object.
    if (gBackBuffer) {
        LockGuard lock(gDisplayLock);
        SurfaceDesc back{};
        if (Surface_Lock(gBackBuffer, &back) == SURFACE_OK) {
            pick = DrawListsAndPick(back, x, y);
            Surface_Unlock(gBackBuffer);
        }
    }
    SetPick(pick.object, x, y);
}

void Render_PickAtClick(int32_t x, int32_t y) {
    if (x == gPickPoint.x && y == gPickPoint.y) return;
    SortListB();
    LockGuard banks(gSpriteBanks.lock);
    // The view's own ground is not drawn: over two plain grounds, an object whose pixel there has
    // the colour of one of them still changes the other.
    Pick pick;
    for (const uint8_t ground : {kScratchGround, static_cast<uint8_t>(~kScratchGround)}) {
        SurfaceDesc scratch{};
        // The scratch picture is just big enough to hold the point. A negative coordinate leaves
        // it without pixels, so ByteAt returns -1 around every draw and nothing is picked.
        scratch.width = std::max(x + 1, 0);
        scratch.height = std::max(y + 1, 0);
        scratch.pitch = scratch.width;
        std::vector<uint8_t> pixels(static_cast<size_t>(scratch.pitch) * static_cast<size_t>(scratch.height), ground);
        scratch.pixels = pixels.data();
        const Pick drawn = DrawListsAndPick(scratch, x, y);
        // The later drawing order across both passes wins, as within a single pass.
        if (drawn.order > pick.order) pick = drawn;
    }
    SetPick(pick.object, x, y);
}
