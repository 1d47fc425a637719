#pragma once
// The ship picture of the victory screen's ship panel and the shipyard: the ship drawn whole with
// its damage, turned toward a target angle a few steps a frame.
#include <cstdint>

#include "runtime/object_ref.h"

struct ClipRect;
struct UiElement;

// The ship pictured (empty: nothing drawn) and its angle, 256 steps to a turn.
extern ObjRef gShipViewShip;
extern uint8_t gShipViewAngle;
extern uint8_t gShipViewTargetAngle;

// The angle one frame on: at most 4 steps toward the target, the shorter way round.
uint8_t ShipView_TurnToward(uint8_t angle, uint8_t target);

// A picture element's draw routine: the pictured ship with its masts and gun decks as damaged as
// their condition bytes say.
void Pillage_DrawShipDamage(UiElement* element, const ClipRect* clip, const ClipRect* rect);
