#pragma once
// The fleets a town puts to sea: its trading fleets by size range and replacements, the guard
// fleets of its patrol routes, and the line in which a new fleet lies off the town.
#include <cstdint>

struct ShipObject;

void Npc_GenerateTownShips(uint8_t town);
// One fleet of town ship kind 0..4; its leader, or null when not even one ship was made.
ShipObject* Npc_SpawnTownShip(uint8_t town, uint8_t kind);
// One guard fleet of patrol kind 0..3 on the town's next patrol route; null when none was made.
ShipObject* Npc_SpawnPatrolFleet(uint8_t town, uint8_t kind);
// Lays the ship's fleet out in a line at its previous town.
void Npc_ArrangeFormation(ShipObject* ship);
// Gives back the berth the leader holds at the town.
void Npc_ReleaseBerth(ShipObject* ship, uint8_t town);
// 50 + a random stay that grows with the fleet's size.
int16_t Npc_DrawPortStay(int32_t ships);
