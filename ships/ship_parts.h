#pragma once
// The parts of a ship's picture on the battle and port screens: masts and gun decks drawn with
// their damage pictures, the flag and deck animations and the overlays at the anchor points.
#include <cstdint>

#include "engine/platform/surface.h"

struct AnimNode;
struct ShipObject;
struct SpriteFrame;

// 0 for the part's own picture, 1 or 2 for the first or second damage picture of the mast or
// deck the part id shows (mast parts 1..4, deck parts 15..20); 0 for other parts.
int32_t Ship_DamageStage(const ShipObject* ship, int32_t partId);
// The frame a sprite part shows at a damage stage: that many frames after its own in its entry of
// the class's sprite bank, or its own frame when the bank has no such frame.
const SpriteFrame* Ship_DamageFrame(const ShipObject* ship, const AnimNode& part, int32_t stage);
// Every part of the ship's current frame at (x, y). A ship (not a rowing boat) with a sink depth
// has its sprite parts and flag lowered by it, the part below its picture's former bottom edge
// drawn through the battle screen's water colour table.
void Ship_DrawParts(ShipObject* ship, const SurfaceDesc& desc, const ClipRect& clip, int32_t x, int32_t y);
