// Unit_Draw: a land unit's marks (captives, the mission's target, purses, prisoners, the selected
// unit's bars, carried items) under the parts of its look.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_blit.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/draw_target.h"
#include "runtime/land_records.h"
#include "runtime/overlay_anim.h"
#include "runtime/town_scene_state.h"
#include "ships/land_objects.h"
#include "ships/unit_kinds.h"

namespace {
// Palette indices of the battle screen.
constexpr uint8_t kMarkBlack = 0;
constexpr uint8_t kMarkStaminaRest = 31;
constexpr uint8_t kMarkHitPoints = 41;
constexpr uint8_t kMarkHitPointsRest = 58;  // also the prisoners' marks
constexpr uint8_t kMarkFullPurse = 60;      // + 1..6: the full purse's rings
constexpr uint8_t kMarkPurse = 67;
constexpr uint8_t kMarkPanic = 165;  // also a free captive
constexpr uint8_t kMarkColour = 188;

constexpr int32_t kMarkWaterRaise = 76;
constexpr int32_t kMarkBarHalfWidth = 8;
constexpr float kMarkBarScale = 16.0f;
constexpr int32_t kMarkBarDrop = 6;
constexpr int32_t kMarkGunBarDrop = 12;
constexpr int32_t kMarkPurseRings = 6;
constexpr int16_t kMarkPanicStance = 2;
constexpr int16_t kMarkNoItem = -1;
constexpr uint16_t kLookPartHidden = 0x400;
constexpr int32_t kLookCrewParts = 4;     // a gun's crew places, as parts tagged 1..4
constexpr int32_t kLookOverlayParts = 2;  // the overlay slots, at points tagged 1..2

using MarkDraw = void (*)(const SurfaceDesc&, const ClipRect*, const SpriteFrame*, int32_t, int32_t);
constexpr MarkDraw kMarkMirrored[4] = {Sprite_DrawLocked, Sprite_DrawMirrorXLocked, Sprite_DrawMirrorYLocked,
                                       Sprite_DrawMirrorXYLocked};

// Where the marks go and whether they blink off this frame.
struct MarkPen {
    int32_t x;
    int32_t y;
    bool blinkOff;
    uint8_t Ink(uint8_t colour) const { return blinkOff ? kMarkBlack : colour; }
};

void MarkLine(int32_t x1, int32_t x2, int32_t y, uint8_t colour) {
    Gfx_DrawLineLocked(&gWorldDrawTarget.desc, &gWorldDrawTarget.clip, x1, y, x2, y, colour);
}

void MarkEllipse(const MarkPen& pen, int32_t radiusX, int32_t radiusY, uint8_t colour) {
    Gfx_FillEllipseLocked(&gWorldDrawTarget.desc, &gWorldDrawTarget.clip, pen.x, pen.y, radiusX, radiusY, colour);
}

// A black ellipse round a coloured one a pixel smaller.
void MarkRing(const MarkPen& pen, int32_t radiusX, int32_t radiusY, uint8_t colour) {
    MarkEllipse(pen, radiusX, radiusY, kMarkBlack);
    MarkEllipse(pen, radiusX - 1, radiusY - 1, pen.Ink(colour));
}

bool MarkIsLandingParty(uint8_t kind) { return kind >= kUnitPirateGreen && kind <= kUnitCannon; }

bool MarkIsMissionTarget(const LandUnit& unit) { return Obj_Resolve(gCampaign.mission.target) == &unit.carried.header; }

// Three lines under a captive: the middle one says whether it is led away.
void DrawCaptiveMarks(const LandUnit& unit, const MarkPen& pen) {
    MarkLine(pen.x - kMarkBarHalfWidth, pen.x + kMarkBarHalfWidth, pen.y + 5, kMarkBlack);
    MarkLine(pen.x - kMarkBarHalfWidth, pen.x + kMarkBarHalfWidth, pen.y + 6,
             unit.ledAsPrisoner ? pen.Ink(kMarkHitPointsRest) : kMarkPanic);
    MarkLine(pen.x - kMarkBarHalfWidth, pen.x + kMarkBarHalfWidth, pen.y + 7, kMarkBlack);
}

void DrawTownMarks(const LandUnit& unit, const MarkPen& pen) {
    if (unit.surrendered) DrawCaptiveMarks(unit, pen);
    if (unit.orderMark && MarkIsMissionTarget(unit)) MarkRing(pen, 8, 4, kMarkColour);
}

// trunc(16 / full x value) pixels, within the bar.
int32_t MarkBarLength(float full, float value) {
    if (full <= 0.0f) return 0;
    const float length = kMarkBarScale / full * value;
    return static_cast<int32_t>(std::clamp(length, 0.0f, 2.0f * kMarkBarHalfWidth + 1));
}

// One line of a bar: `length` pixels of the colour from the left, the rest in the rest colour.
void MarkBarLine(const MarkPen& pen, int32_t y, int32_t length, uint8_t colour, uint8_t rest) {
    MarkLine(pen.x - kMarkBarHalfWidth, pen.x + kMarkBarHalfWidth, y, rest);
    if (length > 0) MarkLine(pen.x - kMarkBarHalfWidth, pen.x - kMarkBarHalfWidth + length - 1, y, colour);
}

// Stamina over hit points between black lines; a panicking unit's stamina line is all panic.
void MarkBars(const LandUnit& unit, const MarkPen& pen) {
    const UnitKindStats stats = Unit_KindStats(unit.kind);
    const int32_t d = pen.y + (unit.kind == kUnitCannon ? kMarkGunBarDrop : kMarkBarDrop);
    MarkLine(pen.x - kMarkBarHalfWidth, pen.x + kMarkBarHalfWidth, d - 1, kMarkBlack);
    if (unit.stance < kMarkPanicStance) {
        MarkLine(pen.x - kMarkBarHalfWidth, pen.x + kMarkBarHalfWidth, d, kMarkPanic);
    } else {
        MarkBarLine(pen, d, MarkBarLength(stats.stamina, unit.stamina), kMarkColour, kMarkStaminaRest);
    }
    MarkLine(pen.x - kMarkBarHalfWidth, pen.x + kMarkBarHalfWidth, d + 1, kMarkBlack);
    MarkBarLine(pen, d + 2, MarkBarLength(static_cast<float>(stats.hitPoints), static_cast<float>(unit.hitPoints)),
                kMarkHitPoints, kMarkHitPointsRest);
    MarkLine(pen.x - kMarkBarHalfWidth, pen.x + kMarkBarHalfWidth, d + 3, kMarkBlack);
}

void DrawPartyMarks(const LandUnit& unit, const MarkPen& pen) {
    if (unit.money > 0) {
        MarkRing(pen, 8, 4, kMarkPurse);
        if (unit.money >= unit.capacity) {
            for (int32_t i = 1; i <= kMarkPurseRings; ++i)
                MarkEllipse(pen, i, i / 2, pen.Ink(static_cast<uint8_t>(kMarkFullPurse + i)));
        }
    }
    if (unit.leadsPrisoners) MarkRing(pen, 9, 5, kMarkHitPointsRest);
    if (unit.carried.header.flags & OF_SELECTED) MarkBars(unit, pen);
    if (unit.carriedItem != kMarkNoItem) MarkEllipse(pen, 7, 3, pen.Ink(kMarkColour));
}

int32_t LookPartAt(int32_t at, int32_t offset) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{at} + offset, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A gun shows a crew man's part only while his place is manned.
bool LookCrewPartShows(const LandUnit& unit, int32_t tag) {
    if (unit.kind != kUnitCannon || tag < 1 || tag > kLookCrewParts) return true;
    return unit.crewPlaces[static_cast<size_t>(tag - 1)] != 0;
}

// A sprite part is drawn mirrored as its flags say; a point (a part without a sprite) tagged 1 or
// 2 draws the unit's overlay of that slot there.
void LookDrawPart(const LandUnit& unit, const AnimNode& part, int32_t x, int32_t y) {
    const int32_t px = LookPartAt(x, part.x);
    const int32_t py = LookPartAt(y, part.y);
    if (Anim_Kind(part) != ANIM_KIND_LEAF) {
        if (part.tag >= 1 && part.tag <= kLookOverlayParts)
            Fx_DrawAnimShadowed(unit.overlays[static_cast<size_t>(part.tag - 1)], px, py);
        return;
    }
    if ((part.flags & kLookPartHidden) || !part.sprite || !LookCrewPartShows(unit, part.tag)) return;
    const auto flip = static_cast<size_t>((part.flags & ANIM_FLIP_MASK) >> kAnimFlipShift);
    kMarkMirrored[flip](gWorldDrawTarget.desc, &gWorldDrawTarget.clip, part.sprite, px, py);
}

void LookDraw(const LandUnit& unit, int32_t x, int32_t y) {
    const AnimNode* frame = unit.carried.header.anim.frame;
    if (!frame || !frame->firstChild) return;
    for (int32_t i = 0; i < frame->childCount; ++i) LookDrawPart(unit, frame->firstChild[i], x, y);
}
}  // namespace

void Unit_Draw(WorldObject* object, int32_t screenX, int32_t screenY) {
    const LandUnit& unit = *Land_AsUnit(object);
    if (!unit.active || unit.insideBuilding) return;
    if (unit.layer) {
        int32_t unusedX = screenX;
        Render_WorldToScreen(object->x, object->y, &unusedX, &screenY);
        screenY -= kMarkWaterRaise;
    }
    const MarkPen pen{screenX, screenY, (unit.orderMark || unit.markCountdown) && gLandBattle.blinkPhase};
    if (!MarkIsLandingParty(unit.kind)) {
        DrawTownMarks(unit, pen);
    } else if (!unit.deadMark) {
        DrawPartyMarks(unit, pen);
    }
    LookDraw(unit, screenX, screenY);
}
