#pragma once
// The business of a computer fleet on arriving in its town: a trader sells, buys and sails on to
// its next town, a pirate hunter makes for the latest hotspot or another town.
struct ShipObject;
struct WorldObject;

// False when the ship was removed.
bool Fleet_ArriveAtTown(ShipObject* leader);
int Order_TradeArrival(WorldObject* object);
