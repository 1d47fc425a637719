#pragma once
// What a computer fleet does in a town: refit, buy, choose its next trade town and keep its
// standing with the town. The economy's trade has not landed:
// these keep the fleet going without changing the towns.
#include <cstdint>

struct ShipObject;

constexpr uint8_t kNoTradeTown = 100;

void Npc_RefitInPort(ShipObject* ship);
void Npc_BuyAtTown(ShipObject* ship, uint8_t town);
void Npc_BuyAtHomeTown(ShipObject* ship);
// The next trade town, or kNoTradeTown when none suits.
uint8_t Npc_ChooseTradeTown(ShipObject* ship);
void Town_SyncFleetStanding(ShipObject* leader);
// What the trade-town stand-in answers.
extern uint8_t gTradeTownSeamResult;

// The town fields routing reads and counts, for code that cannot see the town record; towns
// outside 0..84 have no docking node, no size and no nation.
int32_t Town_DockNode(uint8_t town);
bool Town_HasSize(uint8_t town);
uint8_t Town_Nation(uint8_t town);
void Town_CountArrival(uint8_t town);
int8_t Town_AttitudeLevelOf(uint8_t town);
