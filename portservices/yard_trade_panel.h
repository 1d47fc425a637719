#pragma once
// The shipyard's ship and arms trading panel.
#include <cstdint>

struct ShipObject;

// Shows the ship's class picture at the heading (one of 256); the index is not used. Nothing for
// a null ship.
void Yard_SetShipSprite(int32_t index, uint8_t heading, ShipObject* ship);
