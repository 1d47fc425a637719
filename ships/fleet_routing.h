#pragma once
// Routing whole fleets over the sea chart: to a town, to a landing point, to a free point; the
// business of a computer fleet on arriving in its town.
#include <cstdint>

struct ShipObject;
struct WorldObject;

// True for computer fleets, false for the player's.
bool Fleet_SendToTown(ShipObject* ship, uint8_t town);
bool Fleet_SendToPortPoint(ShipObject* ship, int32_t x, int32_t y);
bool Fleet_RouteToPoint(ShipObject* ship, int32_t x, int32_t y);
void Fleet_SendToDestination(ShipObject* ship);
// False when the ship was removed.
bool Fleet_ArriveAtTown(ShipObject* leader);
int Order_TradeArrival(WorldObject* object);
