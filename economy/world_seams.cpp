#include "economy/world_seams.h"

WorldSeamCalls gWorldSeamCalls{};

namespace {
bool gSnapTowns = false;
bool gSnapShips = false;
}  // namespace

void Npc_SpawnPatrolFleet(uint8_t, uint8_t) { ++gWorldSeamCalls.patrolSpawns; }
int32_t Npc_FindHotspotNode() { return -1; }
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
void Script_FreeSchedule() {}
void Quarter_ClearWarnings() {}
