#pragma once
// What the world's set-up and yearly updates call in subsystems that have not landed: the sea
// network, docking nodes and patrols of the ships, the town ship generation, snapshots, scripted
// fleets, the map tables and the recruitment and shipyard stock of the port. Each does the least
// that keeps the economy running (loaders succeed empty, snapshots are absent) and counts its
// calls so that tests can see the order of work.
#include <cstdint>

struct WorldSeamCalls {
    int networkLoads;
    int dockingNodeLoads;
    int missionTownLists;
    int patrolRouteLoads;
    int patrolSpawns;
    int townShipGenerations;
    int shipyardStocks;
    int recruitPools;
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
void Mission_ReadTownList();
void Npc_GenerateTownShips(uint8_t town);
// True when a hunter was sent out; until ships land none is.
bool Npc_SpawnTownHunter(uint8_t town);
void Npc_RemoveComputerShips();
void Shipyard_FillStock(uint8_t town);
void Recruit_FillPool(uint8_t town);
// Snapshots are absent until they land; tests may say which of the two a year has.
bool Snap_LoadTowns(int year);
bool Snap_LoadShips(int year);
void Snap_SetSeamResults(bool towns, bool ships);
void Map_FreeChunkSlots();
void Map_FreeYearList();
void Beach_FreeTable();
void Script_FreeSchedule();
void Quarter_ClearWarnings();
