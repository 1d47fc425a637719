/*
 * Draws the battle screen's radar and world-view overlays into the back buffer. Battle_DrawRadar
 * copies the radar's land picture, locks the surface once and lets Battle_DrawRadarMarks layer
 * ships, lifeboats, land units, buildings and finally the rings. Battle_DrawView draws the land
 * view, then the drag rectangle and time marks over it. Every world position goes through
 * Battle_RadarPoint, which divides the offset from the radar origin by gRadarScale, so a scale of
 * zero or less leaves only the land picture. Both draw routines hold gDisplayLock until the
 * unlock, and the helpers expect a surface that is already locked.
 */
#include "battle/battle_radar.h"

#include <bit>

#include "battle/battle_panel.h"
#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/mouse_state.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "runtime/land_records.h"
#include "runtime/land_view.h"
#include "runtime/radar_scale.h"
#include "runtime/screen_state.h"
#include "runtime/world_object.h"
#include "ships/land_panel.h"

namespace {
// World distance of the view's reach; divided by gRadarScale it gives the ring radius in radar
// pixels, e.g. 10,240 / 512 = 20 px.
constexpr int32_t kRingReach = 10'240;
constexpr uint8_t kRingColour = 0;
constexpr uint8_t kRingHighlight = 253;
constexpr int32_t kMarkInset = 3;
constexpr int32_t kMarkSpacing = 5;
// Frame indices into the marker bank entry; DrawShipMarkers checks each against the entry's frame
// count before use.
constexpr size_t kOwnShipMarker = 0;
constexpr size_t kOtherShipMarker = 4;
constexpr uint8_t kOwnDotColour = 255;
constexpr uint8_t kOtherDotColour = 58;
constexpr uint8_t kLastRadarUnitKind = 18;
constexpr uint16_t kTimeMarkEntry = 22;
constexpr uint16_t kRadarMarkerEntry = 24;
constexpr uint8_t kDragColour = 254;
constexpr uint8_t kDragEraseColour = 0;

// Every ship that is not carried and lands inside the radar square gets its side's marker frame
// centred on its radar pixel; if the bank entry has too few frames for the index, that ship is
// skipped instead of reading past the frames.
void DrawShipMarkers(const SurfaceDesc& desc, const ClipRect* clip, const ClipRect& rect, MathPoint origin,
                     const SpriteBankEntry* markers) {
    if (!markers) return;
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        MathPoint at;
        if ((o->flags & OF_CARRIED) || !Battle_RadarPoint({o->x, o->y}, origin, rect.left, rect.top, &at)) continue;
        const size_t index = o->side == kSidePlayer ? kOwnShipMarker : kOtherShipMarker;
        if (index >= markers->frames.size()) continue;
        const SpriteFrame& frame = markers->frames[index];
        // Half the frame size is subtracted so that the sprite's centre, not its corner, sits on
        // the point; for a 5 px frame integer division makes the offset 2.
        Sprite_DrawLocked(desc, clip, &frame, at.x - frame.width / 2, at.y - frame.height / 2);
    }
}

// One pixel per lifeboat, drawn as a zero-length line; unlike ships, lifeboats are not tested for
// the carried flag.
void DrawLifeboatDots(const SurfaceDesc& desc, const ClipRect* clip, const ClipRect& rect, MathPoint origin) {
    for (WorldObject* o = gObjectTypes[OBJ_LIFEBOAT].first; o; o = o->nextOfType) {
        MathPoint at;
        if (!Battle_RadarPoint({o->x, o->y}, origin, rect.left, rect.top, &at)) continue;
        const uint8_t colour = o->side == kSidePlayer ? kOwnDotColour : kOtherDotColour;
        Gfx_DrawLineLocked(&desc, clip, at.x, at.y, at.x, at.y, colour);
    }
}

// A land unit counts as on the field only with kind at most 18, not carried, active, and neither
// taken aboard nor inside a building; every object of the land-unit list is read through
// Land_AsUnit.
bool UnitOnRadar(const WorldObject* o) {
    const LandUnit* unit = Land_AsUnit(o);
    return unit->kind <= kLastRadarUnitKind && !(o->flags & OF_CARRIED) && Unit_IsActive(unit) &&
           !Unit_IsTakenAboard(unit) && !Unit_IsInsideBuilding(unit);
}

void DrawLandUnitDots(const SurfaceDesc& desc, const ClipRect* clip, const ClipRect& rect, MathPoint origin) {
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        MathPoint at;
        if (!UnitOnRadar(o) || !Battle_RadarPoint({o->x, o->y}, origin, rect.left, rect.top, &at)) continue;
        const uint8_t colour = o->side == kSidePlayer ? kOwnDotColour : kOtherDotColour;
        Gfx_DrawLineLocked(&desc, clip, at.x, at.y, at.x, at.y, colour);
    }
}

// A building whose anchor point falls outside the square is skipped whole, even if part of its
// outline would lie inside.
void DrawBuildingOutlines(const SurfaceDesc& desc, const ClipRect* clip, const ClipRect& rect, MathPoint origin) {
    for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType) {
        MathPoint at;
        if (Battle_RadarPoint({o->x, o->y}, origin, rect.left, rect.top, &at))
            Bldg_DrawRadarOutline(Land_AsBuilding(o), at.x, at.y, desc, clip);
    }
}

// Draws while the left button drags; on the step the drag is released it draws the same rectangle
// once more in colour 0.
void DrawDrag(const SurfaceDesc& desc, const ClipRect* clip) {
    // Nothing is drawn unless the mouse is over a non-null root window and gCommandTarget resolves
    // to no object.
    if (gUiMouseWindow != gScreenRootWindow || !gScreenRootWindow || Obj_Resolve(gCommandTarget)) return;
    const MathPoint from{gMousePressX.load(), gMousePressY.load()};
    const MathPoint to{gMouseX.load(), gMouseY.load()};
    if (gMouseButtons.load() & MOUSE_LEFT_DRAGGED)
        Battle_DrawDragRectangle(desc, clip, from, to, kDragColour);
    else if (gMouseEdges.load() & MOUSE_LEFT_DRAG_RELEASED)
        Battle_DrawDragRectangle(desc, clip, from, to, kDragEraseColour);
}
}  // namespace

bool Battle_RadarPoint(MathPoint world, MathPoint origin, int32_t left, int32_t top, MathPoint* out) {
    // A positive scale is required: the divisions below use it as the divisor.
    if (gRadarScale <= 0) return false;
    // Unsigned, so that a point left of or above the origin wraps to a large offset and is left out.
    const uint32_t dx = static_cast<uint32_t>(world.x) - static_cast<uint32_t>(origin.x);
    const uint32_t dy = static_cast<uint32_t>(world.y) - static_cast<uint32_t>(origin.y);
    // Side of the shown square in world units, each radar pixel covering gRadarScale of them.
    const uint32_t span = static_cast<uint32_t>(kRadarSide * gRadarScale);
    if (dx >= span || dy >= span) return false;
    // Example: scale 512, origin (1000, 1000), world (6120, 2024) give dx 5120 and dy 1024, so the
    // pixel is (left + 10, top + 2).
    out->x = left + static_cast<int32_t>(dx) / gRadarScale;
    out->y = top + static_cast<int32_t>(dy) / gRadarScale;
    return true;
}

void Battle_DrawRadarRings(const SurfaceDesc& desc, const ClipRect* clip, const ClipRect& rect) {
    if (gRadarScale <= 0) return;
    // The centre rounds up for an even width: left 0 and right 99 give (0 + 99 + 1) / 2 = 50.
    const int32_t cx = (rect.left + rect.right + 1) / 2;
    const int32_t cy = (rect.top + rect.bottom + 1) / 2;
    const int32_t radius = kRingReach / gRadarScale;
    Gfx_DrawCircleLocked(&desc, clip, cx, cy, radius, kRingColour);
    Gfx_DrawCircleLocked(&desc, clip, cx - 1, cy - 1, radius, kRingHighlight);
}

void Battle_DrawRadarMarks(const SurfaceDesc& desc, const ClipRect* clip, const ClipRect& rect, MathPoint origin,
                           const SpriteBankEntry* markers) {
    // Call order is paint order, so each layer covers the ones before it and the rings end up on
    // top of every mark.
    DrawShipMarkers(desc, clip, rect, origin, markers);
    DrawLifeboatDots(desc, clip, rect, origin);
    DrawLandUnitDots(desc, clip, rect, origin);
    DrawBuildingOutlines(desc, clip, rect, origin);
    Battle_DrawRadarRings(desc, clip, rect);
}

void Battle_DrawDragRectangle(const SurfaceDesc& desc, const ClipRect* clip, MathPoint from, MathPoint to,
                              uint8_t colour) {
    // The corners need no ordering, so a drag up or to the left draws the same four sides.
    Gfx_DrawLineLocked(&desc, clip, from.x, from.y, to.x, from.y, colour);
    Gfx_DrawLineLocked(&desc, clip, to.x, from.y, to.x, to.y, colour);
    Gfx_DrawLineLocked(&desc, clip, to.x, to.y, from.x, to.y, colour);
    Gfx_DrawLineLocked(&desc, clip, from.x, to.y, from.x, from.y, colour);
}

int32_t Battle_TimeMarkCount(uint32_t stepsPerFrame) {
    // bit_width counts the marks: 2 steps give 2, 3 give 2, 4 give 3, 8 give 4; 0 and 1 give none.
    if (stepsPerFrame <= 1) return 0;
    return std::bit_width(stepsPerFrame);
}

void Battle_DrawTimeMarks(const SurfaceDesc& desc, const ClipRect* clip, const SpriteFrame* mark, const ClipRect& rect,
                          uint32_t stepsPerFrame) {
    if (!mark) return;
    const int32_t count = Battle_TimeMarkCount(stepsPerFrame);
    // Marks run rightward along the top edge, the i-th at (left + 3 + 5i, top + 3).
    for (int32_t i = 0; i < count; ++i)
        Sprite_DrawLocked(desc, clip, mark, rect.left + kMarkInset + i * kMarkSpacing, rect.top + kMarkInset);
}

// Under the display lock throughout, the back buffer locked once for every mark.
void Battle_DrawRadar(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    // With no rect or back buffer, it returns before taking the display lock.
    if (!rect || !gBackBuffer) return;
    LockGuard lock(gDisplayLock);
    // The land picture is copied while the back buffer is still unlocked; the marks are then drawn
    // over it into locked memory. With no picture, whatever the buffer held stays underneath.
    if (gRadarLand)
        Surface_BltFast(gBackBuffer, rect->left, rect->top, gRadarLand, 0, 0, kRadarSide, kRadarSide, false);
    SurfaceDesc desc;
    // If the lock fails, nothing is drawn over the picture; the guard still releases gDisplayLock.
    if (Surface_Lock(gBackBuffer, &desc) != SURFACE_OK) return;
    Battle_DrawRadarMarks(desc, clip, *rect, {gRadarOriginX, gRadarOriginY}, Battle_ScreenBankEntry(kRadarMarkerEntry));
    Surface_Unlock(gBackBuffer);
}

void Battle_DrawView(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    if (!rect) return;
    // The land view is drawn before gDisplayLock is taken; only the overlays after it run under
    // the lock.
    Render_DrawLandView(*rect);
    if (!gBackBuffer) return;
    const SpriteBankEntry* marks = Battle_ScreenBankEntry(kTimeMarkEntry);
    // Only the first frame of the time-mark entry is used; a missing or empty entry passes null,
    // and Battle_DrawTimeMarks then draws nothing.
    const SpriteFrame* mark = marks && !marks->frames.empty() ? &marks->frames[0] : nullptr;
    LockGuard lock(gDisplayLock);
    SurfaceDesc desc;
    if (Surface_Lock(gBackBuffer, &desc) != SURFACE_OK) return;
    DrawDrag(desc, clip);
    Battle_DrawTimeMarks(desc, clip, mark, *rect, gStepsPerFrame.load());
    Surface_Unlock(gBackBuffer);
}
