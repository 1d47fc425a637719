#include "economy/world_seams.h"

WorldSeamCalls gWorldSeamCalls{};

namespace {
int32_t gHotspotNode = -1;
}  // namespace

void Npc_SpawnPatrolFleet(uint8_t, uint8_t) { ++gWorldSeamCalls.patrolSpawns; }
int32_t Npc_FindHotspotNode() { return gHotspotNode; }
void Npc_SetSeamHotspot(int32_t node) { gHotspotNode = node; }
void Npc_GenerateTownShips(uint8_t) { ++gWorldSeamCalls.townShipGenerations; }
bool Npc_SpawnTownHunter(uint8_t) {
    ++gWorldSeamCalls.hunterSpawns;
    return false;
}
void Npc_RemoveComputerShips() { ++gWorldSeamCalls.computerShipRemovals; }
