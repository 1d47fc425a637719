#pragma once
// Gunnery as the rest of the game reaches it: firing a ship's guns and the attack paths the
// computer's ships follow in battle.
#include <cstdint>
#include <string_view>
#include <vector>

struct WorldObject;

constexpr const char* kAttackPathsPath = "data/normal.path";
// The fire-zone mask that fires at the world point (x, y) instead of a ship.
constexpr int32_t kFireAtPoint = 256;

// The attack paths file as read; empty when it was missing.
extern std::vector<uint8_t> gAttackPaths;
bool Combat_LoadAttackPaths(std::string_view path);
void Combat_FreeAttackPaths();

// Fires the guns of the zones in the mask at the target (or at will without one); true when
// anything fired. The guns are not modelled yet: nothing fires.
bool Combat_FireGuns(WorldObject* ship, WorldObject* target, int32_t mask, int32_t x, int32_t y);
