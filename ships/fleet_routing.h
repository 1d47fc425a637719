#pragma once
// Routing whole fleets over the sea chart: to a town, to a landing point, to a free point.
#include <cstdint>

struct ShipObject;

// True for computer fleets, false for the player's.
bool Fleet_SendToTown(ShipObject* ship, uint8_t town);
bool Fleet_SendToPortPoint(ShipObject* ship, int32_t x, int32_t y);
bool Fleet_RouteToPoint(ShipObject* ship, int32_t x, int32_t y);
void Fleet_SendToDestination(ShipObject* ship);
// Gives up the ship's berth in the town, if it holds one.
void Fleet_FreeBerth(ShipObject* ship, uint8_t town);
