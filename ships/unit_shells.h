#pragma once
// Shells that ships fire at points ashore. The land battle that flies and lands them has not been
// built: a shell is only counted as asked for.
#include <cstdint>
#include <vector>

struct WorldObject;

struct ShellRequest {
    int32_t fromX;
    int32_t fromY;
    int32_t toX;
    int32_t toY;
    int32_t height;
};
extern std::vector<ShellRequest> gShellRequests;

// A land shell from the shooter's point to (toX, toY); null while the land battle is not built.
WorldObject* Unit_FireShell(WorldObject* shooter, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                            int32_t height);
