#pragma once
// The boats a ship carries, as a chain of records, and the rowing boats launched from it in
// battle and taken back aboard.
#include <array>
#include <cstdint>

struct ShipObject;
struct BehaviourNode;

struct BoatRecord {
    BoatRecord* next;
    uint32_t reserved4;
    std::array<char, 72> name;  // the number + 1 in Roman numerals
    uint8_t hullCondition;
    std::array<uint8_t, 12> reserved81;
    uint8_t number;
    std::array<uint8_t, 2> reserved94;
};

// A new boat at the head of the ship's chain; null (nothing changed) when no memory is left.
BoatRecord* Ship_AddBoat(ShipObject* ship);
// Unlinks and returns boat `index` (the last one for an index past the end); null when the ship
// carries none. The caller owns the record.
BoatRecord* Ship_TakeBoat(ShipObject* ship, uint32_t index);
void Ship_FreeBoatRecord(BoatRecord* boat);
// Frees every boat of the chain (the ship is being destroyed).
void Ship_FreeBoats(ShipObject* ship);
// A new rowing boat of the ship's fleet, or null.
ShipObject* Ship_LaunchRowingBoat(ShipObject* ship);
// Takes back a boat that never reached the water: its men, stores and persons return to the ship
// and the boat is destroyed; the ship's boat record, never taken, stays.
void Ship_CancelRowingBoat(ShipObject* ship, ShipObject* boat);
// Takes a rowing boat back aboard with everything in it; false (the boat stays) when no boat
// record can be made.
bool Ship_RecoverRowingBoat(ShipObject* ship, ShipObject* boat);
// Orders a rowing boat back to its mother ship, or to the first ship of its fleet when the mother
// is gone; the order pushed, or null.
BehaviourNode* Order_ReturnToMotherShip(ShipObject* boat);
