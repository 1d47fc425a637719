#include "economy/world_seams.h"

WorldSeamCalls gWorldSeamCalls{};

namespace {
bool gSnapTowns = false;
bool gSnapShips = false;
int32_t gHotspotNode = -1;
}  // namespace

int32_t Npc_FindHotspotNode() { return gHotspotNode; }
void Npc_SetSeamHotspot(int32_t node) { gHotspotNode = node; }
bool Snap_LoadTowns(int) { return gSnapTowns; }
bool Snap_LoadShips(int) { return gSnapShips; }
void Snap_SetSeamResults(bool towns, bool ships) {
    gSnapTowns = towns;
    gSnapShips = ships;
}
bool Script_LoadSchedule() { return true; }
void Script_FreeSchedule() {}
void Quarter_ClearWarnings() {}
