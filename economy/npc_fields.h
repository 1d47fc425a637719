#pragma once
// The economy's fields of a computer ship that the ship record keeps in words of its own: the
// standing bytes, the trade allowance, the departure berth, the incident flags and the four
// provision stores. The hold is handed to the cargo routines as a ShipCargo and back.
#include <bit>
#include <cstdint>

#include "economy/ship_cargo.h"
#include "ships/ship_object.h"

// Incident flags: what the fleet suffered from the player since its last port.
constexpr uint32_t kIncidentAttacked = 0x2;
constexpr uint32_t kIncidentBoarded = 0x200;
constexpr uint32_t kIncidentWarned = 0x10000;
constexpr uint32_t kIncidentBits = kIncidentAttacked | kIncidentBoarded | kIncidentWarned;

inline int8_t Npc_Standing(const ShipObject* ship) { return static_cast<int8_t>(ship->tradeBytes[0]); }
inline void Npc_SetStanding(ShipObject* ship, int8_t value) { ship->tradeBytes[0] = static_cast<uint8_t>(value); }
inline int8_t Npc_StandingChange(const ShipObject* ship) { return static_cast<int8_t>(ship->tradeBytes[1]); }
inline void Npc_SetStandingChange(ShipObject* ship, int8_t value) { ship->tradeBytes[1] = static_cast<uint8_t>(value); }
inline int8_t Npc_StandingTotal(const ShipObject* ship) { return static_cast<int8_t>(ship->homeAttitude); }
inline void Npc_SetStandingTotal(ShipObject* ship, int8_t value) { ship->homeAttitude = static_cast<uint8_t>(value); }
inline void Npc_SetAttitude(ShipObject* ship, int8_t value) { ship->attitude = static_cast<uint8_t>(value); }

// 1/2048 ton.
inline float Npc_TradeAllowance(const ShipObject* ship) { return std::bit_cast<float>(ship->snapshotWord1128); }
inline void Npc_SetTradeAllowance(ShipObject* ship, float value) {
    ship->snapshotWord1128 = std::bit_cast<uint32_t>(value);
}

inline int16_t Npc_DepartureBerth(const ShipObject* ship) { return static_cast<int16_t>(ship->snapshotWords1136[0]); }
inline void Npc_SetDepartureBerth(ShipObject* ship, int16_t berth) {
    ship->snapshotWords1136[0] = static_cast<uint32_t>(static_cast<int32_t>(berth));
}
inline uint32_t Npc_IncidentFlags(const ShipObject* ship) { return ship->snapshotWords1136[1]; }
inline void Npc_SetIncidentFlags(ShipObject* ship, uint32_t flags) { ship->snapshotWords1136[1] = flags; }

// Tons of each store, in the order of the ship record.
constexpr int kProvisionStores = 4;
inline float Npc_ProvisionStore(const ShipObject* ship, int store) {
    return std::bit_cast<float>(ship->snapshotWords1372[static_cast<size_t>(store)]);
}
inline void Npc_SetProvisionStore(ShipObject* ship, int store, float tons) {
    ship->snapshotWords1372[static_cast<size_t>(store)] = std::bit_cast<int32_t>(tons);
}

// The hold of the ship as the cargo routines take it, and the result written back.
ShipCargo Npc_CargoOf(const ShipObject* ship);
void Npc_StoreCargo(ShipObject* ship, const ShipCargo& cargo);
