#pragma once
// Ships meeting ships and shores: the ship across the way and the waypoint around it, hull
// contacts with their push, turn, slow-down and side damage, keeping two ships together, and
// running aground.
#include <cstdint>

#include "engine/gfx/math.h"

struct ShipObject;

ShipObject* Ship_FindBlockingShip(ShipObject* ship, MathPoint point);
int32_t Ship_SteerAround(ShipObject* ship, ShipObject* blocker, MathPoint point, int32_t offset, int32_t range);
// The first contact whose hull holds one of the five points: its index 0..4 and the distance.
bool Ship_FindHullContact(ShipObject* ship, const MathPoint points[5], ShipObject** outShip, int32_t* outIndex,
                          int32_t* outDistance, const ShipObject* excluded);
// Pushes and turns the ship and any ship its next hull touches; the move goes ahead in any case.
bool Ship_ResolveContact(ShipObject* ship, MathPoint next, uint8_t heading);
bool Ship_IsInContact(const ShipObject* ship, const ShipObject* other);
// Two hulls touching: the sound, what the ships' orders make of it, and the side damage.
void Combat_ShipContact(ShipObject* ship, ShipObject* other);
void Ship_KeepAlongside(ShipObject* ship, ShipObject* partner);
// True when the ship grounded or ran into the shore this tick.
bool Ship_CheckGrounding(ShipObject* ship, bool bowOnly);
void Ship_HitShore(ShipObject* ship);
void Combat_GroundingDamage(ShipObject* ship);
// The middle of the land sector around the ship, probed at that distance.
uint8_t Ship_ShoreBearing(const ShipObject* ship, int32_t probeDistance);
