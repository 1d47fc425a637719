/*
 * Draws the pictured ship into the back buffer as one frame of its class's animation for the
 * current view angle, each part with the damage frame its condition calls for, and eases that
 * angle toward a target a few steps at a time. The ship is looked up afresh from gShipViewShip on
 * every draw, so a ship that is gone or is not a ship draws nothing.
 */
#include "ships/ship_view_picture.h"

#include <algorithm>

#include "engine/core/locks.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/math.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit_core.h"
#include "runtime/world_object.h"
#include "ships/ship_banks.h"
#include "ships/ship_object.h"
#include "ships/ship_parts.h"

ObjRef gShipViewShip;
uint8_t gShipViewAngle = 0;
uint8_t gShipViewTargetAngle = 0;

namespace {
constexpr uint8_t kTurnStep = 4;
constexpr uint32_t kPictureDirections = 64;

ShipObject* PicturedShip() {
    WorldObject* object = Obj_Resolve(gShipViewShip);
    return object && object->type == OBJ_SHIP ? Ship_From(object) : nullptr;
}

// The first frame of the class's animation for the picture's direction; null when the class has
// no bank or the bank no such animation.
const AnimNode* PictureFrame(const ShipObject* ship) {
    if (ship->shipClass >= gShipBanks.anims.size()) return nullptr;
    const AnimBank* bank = gShipBanks.anims[ship->shipClass];
    // The 256-step angle picks one of 64 directions, which must lie within both the bank's
    // animation count and its node list.
    const int32_t direction = Math_AngleToSector(gShipViewAngle, kPictureDirections);
    if (!bank || direction >= bank->animCount || static_cast<size_t>(direction) >= bank->nodes.size()) return nullptr;
    const AnimNode& animation = bank->nodes[static_cast<size_t>(direction)];
    return animation.childCount > 0 ? animation.firstChild : nullptr;
}

void BlitParts(const ShipObject* ship, const AnimNode* frame, const ClipRect& rect) {
    // Arithmetic shifts, as the picture's centre is worked out for any rectangle.
    const int32_t centreX = (rect.left + rect.right) >> 1;
    // The anchor sits a quarter of the height below the middle: top 0 and bottom 200 give 50 + 100
    // = 150.
    const int32_t centreY = ((rect.bottom - rect.top) >> 2) + ((rect.top + rect.bottom) >> 1);
    for (int32_t i = 0; i < frame->childCount; ++i) {
        const AnimNode& part = frame->firstChild[i];
        if (Anim_Kind(part) != ANIM_KIND_LEAF) continue;
        const SpriteFrame* sprite = Ship_DamageFrame(ship, part, Ship_DamageStage(ship, part.tag));
        if (!sprite || !sprite->stream) continue;
        Sprite_SetBlitFrame(gBlitState, *sprite, part.x + centreX, part.y + centreY);
        Sprite_BlitCore();
    }
}
}  // namespace

uint8_t ShipView_TurnToward(uint8_t angle, uint8_t target) {
    const auto d = static_cast<uint8_t>(target - angle);
    if (d == 0) return angle;
    // Angle 250 toward 2 gives d 8 and moves up to 254; toward 240, d is 246 and it moves down to
    // 246.
    if (d >= 128) return 256 - d <= kTurnStep ? target : static_cast<uint8_t>(angle - kTurnStep);
    return d <= kTurnStep ? target : static_cast<uint8_t>(angle + kTurnStep);
}

void Pillage_DrawShipDamage(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    const ShipObject* ship = PicturedShip();
    if (!ship || !rect || !gBackBuffer) return;
    const AnimNode* frame = PictureFrame(ship);
    if (!frame) return;
    ClipRect bounds = *rect;
    if (clip) {
        bounds = {std::max(rect->left, clip->left), std::max(rect->top, clip->top), std::min(rect->right, clip->right),
                  std::min(rect->bottom, clip->bottom)};
    }
    if (bounds.left > bounds.right || bounds.top > bounds.bottom) return;
    // The display lock covers the surface lock and the blits; parts are placed from the unclipped
    // rectangle and only cut by the clipped bounds, so a clipped picture does not shift.
    LockGuard lock(gDisplayLock);
    SurfaceDesc back{};
    if (Surface_Lock(gBackBuffer, &back) != SURFACE_OK) return;
    Sprite_SetBlitTarget(gBlitState, back, &bounds);
    BlitParts(ship, frame, *rect);
    Surface_Unlock(gBackBuffer);
}
