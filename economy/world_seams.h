#pragma once
// What the world's set-up and yearly updates call that has not landed: the sea network, docking
// nodes, patrols and computer ships of the ships subsystem, the campaign's mission town list, and
// the economy's own town ship generation, snapshots, scripted fleets and quartermaster. Each does
// the least that keeps the economy running (loaders succeed empty, snapshots are absent, no ship
// is made) and counts the calls tests look at.
#include <cstdint>

struct WorldSeamCalls {
    int networkLoads;
    int patrolSpawns;
    int townShipGenerations;
    int hunterSpawns;
    int computerShipRemovals;
};

extern WorldSeamCalls gWorldSeamCalls;

bool Nav_NetworkLoaded();
int32_t Nav_LoadNetwork(const char* path);
void Nav_FreeNetwork();
void Nav_LoadDockingNodes(const char* path);
void Nav_FreeDockingNodes();
void Patrol_LoadRoutes(const char* folder);
void Patrol_FreeRoutes(uint8_t town);
void Patrol_ResetRotation(uint8_t town);
void Patrol_SpawnForTown(uint8_t town);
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
