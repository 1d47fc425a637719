#pragma once
// One tick of a ship's movement toward a point on the sea map, the sailing screen and the battle
// screen; the hull outline; the finishing of a ship's placement.
#include <cstdint>

#include "engine/gfx/math.h"

struct ShipObject;
struct HullOutline;

void Ship_MoveOnMap(ShipObject* ship, MathPoint point);
void Ship_MoveOnSailing(ShipObject* ship, MathPoint point, bool newTarget);
void Ship_SteerInBattle(ShipObject* ship, MathPoint point, bool newTarget);

// The class's hull half-length and half-width (rowing boats have their own).
int32_t Ship_HalfLength(const ShipObject* ship);
int32_t Ship_HalfWidth(const ShipObject* ship);
void Ship_UpdateHullOutline(ShipObject* ship);
// The five hull points (bow, port beam, port stern, starboard stern, starboard beam).
void Ship_ComputeHullCorners(HullOutline& outline, int32_t x, int32_t y, uint8_t shipClass, uint8_t heading);
// After a ship is created, restored or put onto a screen: crew recount, picture, near or far,
// outline, place in the ground grid, no radar, and the load recounted from what is aboard.
void Ship_FinishPlacement(ShipObject* ship);
