#include "runtime/render_list.h"

#include <algorithm>
#include <cstring>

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

namespace {
bool sListsDrawn = true;

constexpr int32_t kFramelessMargin = 200;
constexpr int32_t kSortNearDistance = 5120;
constexpr uint32_t kPickNearestDistance = 40960;
constexpr uint32_t kShipInPortFlag = 0x400;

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
    return sx + w >= view.left && sx - w < view.right && sy + h >= view.top && sy - h < view.bottom;
}

void InsertAt(RenderList& list, int32_t index, WorldObject* object, int32_t sx, int32_t sy) {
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

// The byte of the draw target under the mouse, or -1 when the mouse is off it.
int32_t ByteUnderMouse() {
    const SurfaceDesc& desc = gWorldDrawTarget.desc;
    const int32_t x = gMouseX.load();
    const int32_t y = gMouseY.load();
    if (!desc.pixels || x < 0 || y < 0 || x >= desc.width || y >= desc.height) return -1;
    return desc.pixels[static_cast<size_t>(y) * desc.pitch + x];
}

void DrawEntries(const RenderList& list, bool listB) {
    for (int32_t i = 0; i < list.count; ++i) {
        const RenderListEntry& entry = list.entries[i];
        WorldObject* object = entry.object;
        if (!(object->screenMask & gScreenId.load()) || !object->draw) continue;
        const int32_t before = ByteUnderMouse();
        object->draw(object, entry.screenX, entry.screenY);
        if (before == ByteUnderMouse()) continue;
        if (object->type == OBJ_MAP_MARKER || (listB && object->type == OBJ_SHIP)) gPickedObject = object;
    }
}
}  // namespace

void Render_ResetLists(bool drawn) {
    sListsDrawn = drawn;
    gRenderListA.count = 0;
    gRenderListB.count = 0;
}

bool Render_AddSorted(RenderList& list, WorldObject* object) {
    if (!Offerable(list, object)) return false;
    int32_t sx = 0;
    int32_t sy = 0;
    Render_WorldToScreen(object->x, object->y, &sx, &sy);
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
    if (hasNode ? !VisibleIn(object, sx, sy, screen) : !VisibleIn(object, sx, sy, gViewRect)) return false;
    list.entries[list.count++] = {object, sx, sy};
    return true;
}

bool Render_DrawsBefore(const WorldObject* a, const WorldObject* b) {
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
            if (a->y == b->y && t == 48 && u == 49) return true;
            if (a->y == b->y && t == 49 && u == 48) return false;
        }
    }
    return a->y < b->y;
}

void Render_DrawAndPick() {
    gPickedObject = nullptr;
    std::stable_sort(
        gRenderListB.entries.begin(), gRenderListB.entries.begin() + gRenderListB.count,
        [](const RenderListEntry& a, const RenderListEntry& b) { return Render_DrawsBefore(a.object, b.object); });
    if (gBackBuffer) {
        LockGuard lock(gDisplayLock);
        SurfaceDesc back{};
        if (Surface_Lock(gBackBuffer, &back) == SURFACE_OK) {
            const WorldDrawTarget saved = gWorldDrawTarget;
            gWorldDrawTarget = {back, gViewRect};
            DrawEntries(gRenderListA, false);
            DrawEntries(gRenderListB, true);
            gWorldDrawTarget = saved;
            Surface_Unlock(gBackBuffer);
        }
    }
    if (gScreenId.load() != SCREEN_SAILING || gPickedObject) return;
    int32_t x = 0;
    int32_t y = 0;
    Render_ScreenToWorld(gMouseX.load(), gMouseY.load(), &x, &y);
    gPickedObject =
        Obj_FindNearestOfMask((1u << OBJ_SHIP) | (1u << OBJ_MAP_MARKER), x, y, kPickNearestDistance, kShipInPortFlag);
}
