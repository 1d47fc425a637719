#pragma once
// Drawing a ship on the sea map, the sailing, battle and port screens, and its speed gauge.
#include <cstdint>

#include "engine/platform/surface.h"

struct ShipObject;
struct WorldObject;

// The draw routine of every ship, into the world view's draw target.
void Ship_Draw(WorldObject* object, int32_t screenX, int32_t screenY);
// The speed bar of the sailing and battle panels, into a locked surface.
void Ship_DrawSpeedGauge(const ShipObject* ship, const SurfaceDesc& desc, const ClipRect& rect);
