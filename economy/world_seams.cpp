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
void Nav_LoadDockingNodes(const char*) {}
void Nav_FreeDockingNodes() {}
void Patrol_LoadRoutes(const char*) {}
void Patrol_FreeRoutes(uint8_t) {}
void Patrol_ResetRotation(uint8_t) {}
void Patrol_SpawnForTown(uint8_t) { ++gWorldSeamCalls.patrolSpawns; }
void Npc_GenerateTownShips(uint8_t) { ++gWorldSeamCalls.townShipGenerations; }
bool Npc_SpawnTownHunter(uint8_t) {
    ++gWorldSeamCalls.hunterSpawns;
    return false;
}
void Npc_RemoveComputerShips() { ++gWorldSeamCalls.computerShipRemovals; }
bool Snap_LoadTowns(int) { return gSnapTowns; }
bool Snap_LoadShips(int) { return gSnapShips; }
void Snap_SetSeamResults(bool towns, bool ships) {
    gSnapTowns = towns;
    gSnapShips = ships;
}
bool Script_LoadSchedule() { return true; }
void Script_FreeSchedule() {}
void Quarter_ClearWarnings() {}
