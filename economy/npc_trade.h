#pragma once
// What a computer fleet does in a town: it refits, sells what the town consumes, buys what the
// town has most of, chooses its next trade town and keeps its standing with the town.
#include <cstdint>

struct ShipObject;
struct WorldObject;

constexpr uint8_t kNoTradeTown = 100;

// Every ship of the fleet sells, gets a new port stay and is re-crewed and re-armed.
void Npc_RefitInPort(ShipObject* ship);
// The monthly refit of a guard ship away from the player: a new crew and arms from the tables.
void Npc_RefitGuardShip(WorldObject* object);
// A computer ship's day: a leader in port counts its stay down, a ship at sea fouls, a guard
// counts its countdown down and keeps its standing with its town.
void Npc_ShipDay(WorldObject* object);
// The ship's home town; -1 for anything but a ship.
int32_t Npc_ShipHomeTown(WorldObject* object);
void Npc_BuyAtTown(ShipObject* ship, uint8_t town);
// The fleet takes its home town's nation and buys there.
void Npc_BuyAtHomeTown(ShipObject* ship);
// One ship sells into its destination town the goods the town consumes.
void Npc_SellCargo(ShipObject* ship);
// The nearest friendly town that lacks the main cargo, or kNoTradeTown when none suits.
uint8_t Npc_ChooseTradeTown(ShipObject* ship);
// Turns the fleet's incidents into standing and aligns it with its previous town's attitude.
void Town_SyncFleetStanding(ShipObject* leader);

// The town fields routing reads and counts, for code that cannot see the town record; towns
// outside 0..84 have no docking node, no size and no nation.
int32_t Town_DockNode(uint8_t town);
bool Town_HasSize(uint8_t town);
uint8_t Town_Nation(uint8_t town);
void Town_CountArrival(uint8_t town);
int8_t Town_AttitudeLevelOf(uint8_t town);
