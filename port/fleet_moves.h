#pragma once
// What moves between one ship and the quay (gDockPool). Every move goes through the ship's store
// and people routines, so that the load stays what a recount gives.
#include <cstdint>

#include "runtime/port_kit.h"

struct ShipObject;
struct WorldObject;

// What the ship or the quay holds of a quantity item: tons for goods, cargo units for munitions,
// a count otherwise; never below 0.
double FleetMove_ShipHolds(const ShipObject* ship, int32_t category, int32_t item);
double FleetMove_QuayHolds(int32_t category, int32_t item);
// Ship to quay: at most `amount` of the item, what the ship holds when it holds less; whether
// anything moved. A boat moves one at a time, and only a boat the ship really carries.
bool FleetMove_Ashore(ShipObject* ship, int32_t category, int32_t item, double amount);
// Quay to ship, unchecked against the hold: at most `amount`, what the quay holds when less.
void FleetMove_Aboard(ShipObject* ship, int32_t category, int32_t item, double amount);
// The weight in cargo units of `amount` of the item; jewels and pesos weigh nothing.
int64_t FleetMove_Weight(int32_t category, int32_t item, double amount);
// A person or mission person aboard goes to the quay, off whatever ship carries it.
void FleetMove_PersonAshore(WorldObject* person);
// A person or mission person of the quay goes aboard; officers make the captain be chosen again.
void FleetMove_PersonAboard(ShipObject* ship, WorldObject* person);
