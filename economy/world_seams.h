#pragma once
// What the world's set-up and yearly updates call that has not landed: the patrol fleets, the
// hotspots and the computer ships, the campaign's mission town list, and
// the economy's own town ship generation, snapshots, scripted fleets and quartermaster. Each does
// the least that keeps the economy running (loaders succeed empty, snapshots are absent, no ship
// is made) and counts the calls tests look at.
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
// Snapshots are absent until they land; tests may say which of the two a year has.
bool Snap_LoadTowns(int year);
bool Snap_LoadShips(int year);
void Snap_SetSeamResults(bool towns, bool ships);
// "Data/ScriptFleets/ScriptFleets.txt"; the schedule is empty until scripted fleets land.
bool Script_LoadSchedule();
void Script_FreeSchedule();
void Quarter_ClearWarnings();
