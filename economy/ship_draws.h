#pragma once
// The draws that make a computer ship from the generation tables. Every draw comes from Rand_Next,
// one per statement, so a seed gives the same ships; a role or class without tables draws nothing.
#include <cstdint>

#include "economy/ship_tables.h"

// What the draws need of a ship until ship records land: its role and class.
struct ShipDrawKey {
    uint8_t role;
    uint8_t shipClass;
};

uint8_t Npc_PickShipClass(uint8_t role);
uint8_t Npc_PickCannonCount(uint8_t role, uint8_t shipClass);
uint8_t Npc_PickGunnersPerGun(uint8_t role, uint8_t shipClass);
// A null ship draws like role 3.
uint8_t Npc_PickOfficerCount(const ShipDrawKey* ship);
uint8_t Npc_PickOfficerSkill(const ShipDrawKey* ship);
uint8_t Npc_PickSailorCount(const ShipDrawKey* ship);
uint8_t Npc_PickMarineCount(const ShipDrawKey* ship);
