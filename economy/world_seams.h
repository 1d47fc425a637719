#pragma once
// What the world's set-up and the ships call that has not landed: the hotspots. The town fleet
// calls are counted for tests.
#include <cstdint>

struct WorldSeamCalls {
    int patrolSpawns;
    int townShipGenerations;
    int hunterSpawns;
    int computerShipRemovals;
};

extern WorldSeamCalls gWorldSeamCalls;

// The sea-chart node of the most pressing rumour or hotspot; -1 while there is none.
int32_t Npc_FindHotspotNode();
// What the hotspot seam answers; tests set it.
void Npc_SetSeamHotspot(int32_t node);
