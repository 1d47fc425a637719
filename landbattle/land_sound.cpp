#include "landbattle/land_sound.h"

#include "runtime/world_hooks.h"

// The battle screen plays its own table's effects; without it the land stays silent.
void Land_PlaySound(int32_t group, int32_t x, int32_t y) {
    if (gRuntimeHooks.playBattleSound) gRuntimeHooks.playBattleSound(group, x, y);
}
