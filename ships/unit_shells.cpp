/*
 * Records each shell in gShellRequests, ignoring the shooter, and returns null.
 */
#include "ships/unit_shells.h"

std::vector<ShellRequest> gShellRequests;

WorldObject* Unit_FireShell(WorldObject*, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t height) {
    gShellRequests.push_back({fromX, fromY, toX, toY, height});
    return nullptr;
}
