#include "economy/world_seams.h"

WorldSeamCalls gWorldSeamCalls{};

namespace {
bool gNetworkLoaded = false;
bool gSnapTowns = false;
bool gSnapShips = false;
}  // namespace

bool Nav_NetworkLoaded() { return gNetworkLoaded; }
int32_t Nav_LoadNetwork(const char*) {
    ++gWorldSeamCalls.networkLoads;
    gNetworkLoaded = true;
    return 1;
}
void Nav_FreeNetwork() { gNetworkLoaded = false; }
void Nav_LoadDockingNodes(const char*) { ++gWorldSeamCalls.dockingNodeLoads; }
void Nav_FreeDockingNodes() {}
void Patrol_LoadRoutes(const char*) { ++gWorldSeamCalls.patrolRouteLoads; }
void Patrol_FreeRoutes(uint8_t) {}
void Patrol_ResetRotation(uint8_t) {}
void Patrol_SpawnForTown(uint8_t) { ++gWorldSeamCalls.patrolSpawns; }
void Mission_ReadTownList() { ++gWorldSeamCalls.missionTownLists; }
void Npc_GenerateTownShips(uint8_t) { ++gWorldSeamCalls.townShipGenerations; }
bool Npc_SpawnTownHunter(uint8_t) {
    ++gWorldSeamCalls.hunterSpawns;
    return false;
}
void Npc_RemoveComputerShips() { ++gWorldSeamCalls.computerShipRemovals; }
void Shipyard_FillStock(uint8_t) { ++gWorldSeamCalls.shipyardStocks; }
void Recruit_FillPool(uint8_t) { ++gWorldSeamCalls.recruitPools; }
bool Snap_LoadTowns(int) { return gSnapTowns; }
bool Snap_LoadShips(int) { return gSnapShips; }
void Snap_SetSeamResults(bool towns, bool ships) {
    gSnapTowns = towns;
    gSnapShips = ships;
}
void Map_FreeChunkSlots() {}
void Map_FreeYearList() {}
void Beach_FreeTable() {}
void Script_FreeSchedule() {}
void Quarter_ClearWarnings() {}
