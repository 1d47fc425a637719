#include "economy/npc_trade.h"

#include "economy/towns.h"

uint8_t gTradeTownSeamResult = kNoTradeTown;

void Npc_RefitInPort(ShipObject*) {}
void Npc_BuyAtTown(ShipObject*, uint8_t) {}
void Npc_BuyAtHomeTown(ShipObject*) {}
uint8_t Npc_ChooseTradeTown(ShipObject*) { return gTradeTownSeamResult; }
void Town_SyncFleetStanding(ShipObject*) {}

int32_t Town_DockNode(uint8_t town) { return town < kTownCount ? gTowns[town].dockNode : 0; }
bool Town_HasSize(uint8_t town) { return town < kTownCount && gTowns[town].size != 0; }
uint8_t Town_Nation(uint8_t town) { return town < kTownCount ? gTowns[town].nation : static_cast<uint8_t>(kNationLocal); }
void Town_CountArrival(uint8_t town) {
    if (town < kTownCount) ++gTowns[town].arrivals;
}
int8_t Town_AttitudeLevelOf(uint8_t town) { return town < kTownCount ? Town_GetAttitudeLevel(town) : 0; }
