#include "ships/ship_view_picture.h"

ObjRef gShipViewShip;
uint8_t gShipViewAngle = 0;
uint8_t gShipViewTargetAngle = 0;

namespace {
constexpr uint8_t kTurnStep = 4;
}  // namespace

uint8_t ShipView_TurnToward(uint8_t angle, uint8_t target) {
    const auto d = static_cast<uint8_t>(target - angle);
    if (d == 0) return angle;
    if (d >= 128) return 256 - d <= kTurnStep ? target : static_cast<uint8_t>(angle - kTurnStep);
    return d <= kTurnStep ? target : static_cast<uint8_t>(angle + kTurnStep);
}

void Pillage_DrawShipDamage(UiElement*, const ClipRect*, const ClipRect*) {}
