#pragma once
// Where a computer group leader sails: the interception point around its target, keeping away,
// the course corrections of a move point, and a beaten ship blowing itself up.
#include <cstdint>

#include "engine/gfx/math.h"

struct ShipObject;

constexpr int32_t kFormationSlotsPerRay = 50;
constexpr int32_t kFormationRays = 5;

// The byte heading from (fromX, fromY) toward (toX, toY), taken on coordinates divided by 16.
uint8_t Ai_HeadingTo(int32_t toX, int32_t toY, int32_t fromX, int32_t fromY);
// Slot i of the formation around the target: point i mod 50 of ray i / 50.
MathPoint Ai_FormationSlot(const ShipObject* target, int32_t slot);
// The interception point for ship around target: the best-scoring slot, slot 0 when none scores.
MathPoint Ai_PickFormationPoint(const ShipObject* ship, const ShipObject* target);
// Pushes a move away from the target, or nothing, or a run into the nearest town.
void Ai_StandOff(ShipObject* ship, ShipObject* target);
// Course corrections of a move point, each keeping the distance from the ship to the point.
void Ai_AvoidWindEye(const ShipObject* ship, MathPoint& point);
void Ai_AvoidCrowding(const ShipObject* ship, MathPoint& point);
void Ai_ClearOfLand(const ShipObject* ship, MathPoint& point);
// A beaten ship close to its target, or losing a boarding fight, may blow itself up.
void Ai_ConsiderSelfDestruct(ShipObject* ship, const ShipObject* target);
