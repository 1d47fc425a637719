#pragma once
// What the world's set-up and yearly updates call that has not landed: the patrol fleets, the
// hotspots, the computer ships and the economy's own town ship generation. Each does the least
// that keeps the economy running (no ship is made) and counts the calls tests look at.
#include <cstdint>

struct WorldSeamCalls {
    int patrolSpawns;
    int townShipGenerations;
    int hunterSpawns;
    int computerShipRemovals;
};

extern WorldSeamCalls gWorldSeamCalls;

// One guard fleet of the town, put on the town's next patrol route.
void Npc_SpawnPatrolFleet(uint8_t town, uint8_t kind);
// The sea-chart node of the most pressing rumour or hotspot; -1 while there is none.
int32_t Npc_FindHotspotNode();
// What the hotspot seam answers; tests set it.
void Npc_SetSeamHotspot(int32_t node);
void Npc_GenerateTownShips(uint8_t town);
// True when a hunter was sent out; until ships land none is.
bool Npc_SpawnTownHunter(uint8_t town);
void Npc_RemoveComputerShips();
