/*
 * Holds the test call counters and the hotspot node the seam answers, which is -1 until set.
 */
#include "economy/world_seams.h"

WorldSeamCalls gWorldSeamCalls{};

namespace {
int32_t gHotspotNode = -1;
}  // namespace

int32_t Npc_FindHotspotNode() { return gHotspotNode; }
void Npc_SetSeamHotspot(int32_t node) { gHotspotNode = node; }
