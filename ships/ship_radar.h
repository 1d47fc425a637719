#pragma once
// The collision radar of a ship in the battle view: per byte bearing from its centre, the nearest
// contact whose hull covers that bearing. Never saved.
#include <array>
#include <cstdint>

struct ShipObject;

struct RadarSlot {
    uint32_t distance;  // 0: empty
    uint32_t reserved;
    ShipObject* ship;
    uint8_t bearing;  // of that ship's centre
};

struct CollisionRadar {
    std::array<RadarSlot, 256> slots;
};

// Clears the ship's radar (allocating it on first use) and fills it from the contact list; false
// when no radar block can be had.
bool Ship_BuildRadar(ShipObject* ship);
void Ship_FreeRadar(ShipObject* ship);
