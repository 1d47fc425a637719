#pragma once
// What the world's set-up and yearly updates call that has not landed: the hotspots, the
// snapshots, scripted fleets and quartermaster. Each does the least that keeps the economy running
// (loaders succeed empty, snapshots are absent). The town fleet calls are counted for tests.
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
// Snapshots are absent until they land; tests may say which of the two a year has.
bool Snap_LoadTowns(int year);
bool Snap_LoadShips(int year);
void Snap_SetSeamResults(bool towns, bool ships);
// "Data/ScriptFleets/ScriptFleets.txt"; the schedule is empty until scripted fleets land.
bool Script_LoadSchedule();
void Script_FreeSchedule();
void Quarter_ClearWarnings();
