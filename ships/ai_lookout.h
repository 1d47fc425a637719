#pragma once
// A computer fleet's lookout: the ladder of contact stages with the player's fleet (sighted, size,
// nation, type, close), each reported once by the lookout's clip on the sailing screen; losing
// and regaining contact; forming and regrouping the fleet's groups.
#include <cstdint>

struct ShipObject;

// The lookout ladder, the first part of the AI step; false when the step ends there (contact not
// established or lost, or the fleet has struck).
bool Ai_KeepLookout(ShipObject* leader);
// Queues a report about the leader's fleet; only on the sailing screen unless anyScreen.
void Ai_ReportClip(ShipObject* leader, const char* path, bool anyScreen);
// The clip naming a fleet of that many ships.
const char* Ai_SizeClip(int32_t ships);
// The clip naming a nation, or null for the player's side, the locals and no nation.
const char* Ai_NationClip(uint8_t nation);
