#pragma once
// The game's rows of the fixed keys (the engine keeps the held keys, volumes and game speed):
// ship speeds, gunfire, the logbook, the start-up menu, landing groups, the follow button, pause,
// radar zoom, the battle panel. Installed as the engine's gameKeyDown hook.
#include <cstdint>

struct WorldObject;

// Routines of other subsystems the keys reach; tests replace them to see what a key did.
struct GameKeyActions {
    bool (*fireGuns)(WorldObject* ship, WorldObject* target, int32_t mask, int32_t x, int32_t y);
    // Forms the flagship's fleet up with keep-station orders and gives the flagship a sail-on-heading
    // order.
    void (*formUpAndSail)(WorldObject* flagship);
};
extern GameKeyActions gGameKeyActions;
GameKeyActions Keys_DefaultActions();

// Fire-zone masks of the keys.
constexpr int32_t kFireAtWill = 127;
constexpr int32_t kFireMaskQ = 7;
constexpr int32_t kFireMaskA = 8;
constexpr int32_t kFireMaskZ = 112;

void Game_KeyDown(uint32_t virtualKey);
