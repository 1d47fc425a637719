#pragma once
// Shells fired at points ashore: by the player's ships at the town and by the landing party's
// guns. The land battle flies and lands them.
#include <cstdint>

struct LandUnit;
struct WorldObject;

// A shell from (fromX, fromY) at the height toward (toX, toY), scattered. A ship's shell (shooter
// of ObjectType 1) flies at once, unseen; a land gun's, 480 to 4000 away, waits for the gun to fire
// it. Null when no record is free.
LandUnit* Unit_FireShell(WorldObject* shooter, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t height);
