#pragma once
// Making the computer nations' ships: one ship of a role at a town, drawn from the generation
// tables within the weight its hold can carry, with its stores and officers, left in port.
#include <cstdint>

struct ShipObject;

constexpr uint8_t kFirstHomeCountry = 80;

// Null when no class was drawn or no ship record was free.
ShipObject* Npc_SpawnCargoShip(uint8_t town);
ShipObject* Npc_SpawnMerchantShip(uint8_t town);
ShipObject* Npc_SpawnWarship(uint8_t town);
ShipObject* Npc_SpawnGuardShip(uint8_t town);
ShipObject* Npc_SpawnHunterShip(uint8_t town);
// A hunter placed at the town and sent out at once by one roaming tick.
ShipObject* Npc_SpawnTownHunter(uint8_t town);
// Every ship that is not the player's.
void Npc_RemoveComputerShips();

// Trade allowance in 1/2048 ton of a role and class.
int32_t Npc_CargoAllowance(uint8_t role, uint8_t shipClass);
// The hold capacity of the ship's class in 1/2048 ton (0 for a class without a hold).
int64_t Npc_HoldCapacity(const ShipObject* ship);
// The largest amount up to `wanted` whose weight still fits the hold on top of the load; 0 when
// not even one does.
int32_t Npc_FitAmount(const ShipObject* ship, int64_t wanted, int64_t unitWeight);
// Munitions for the guns as far as they fit, and a week of the four provision stores.
void Npc_FillStores(ShipObject* ship);
// Draws the officers' names, skills and portraits and takes them aboard.
void Npc_AddOfficer(ShipObject* ship);
