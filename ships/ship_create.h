#pragma once
// Making a ship and its clean-up when it is destroyed.
#include <cstdint>

struct ShipObject;

// A new ship of the class (0..6) for the nation, a one-ship fleet; null for a class above 6 or
// when no record can be had. The caller places it, fills it and finishes its placement.
ShipObject* Ship_Create(uint32_t shipClass, uint8_t nation);
// Registers the ships' clean-up and the clearing of their animation players with the object pools
// (once at start-up).
void Ship_InstallCleanup();
