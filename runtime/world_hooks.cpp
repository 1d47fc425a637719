#include "runtime/world_hooks.h"

RuntimeHooks gRuntimeHooks;

namespace {
constexpr uint8_t kOutsideTerrain = 255;

AnimBank* BankIn(AnimBank** slot) { return slot ? *slot : nullptr; }
}  // namespace

uint8_t Hook_TerrainClassAt(int32_t x, int32_t y) {
    return gRuntimeHooks.terrainClassAt ? gRuntimeHooks.terrainClassAt(x, y) : kOutsideTerrain;
}

int32_t Hook_TerrainHeightAt(int32_t x, int32_t y) {
    return gRuntimeHooks.terrainHeightAt ? gRuntimeHooks.terrainHeightAt(x, y) : 0;
}

GroundCell* Hook_TerrainCellAt(int32_t x, int32_t y) {
    return gRuntimeHooks.terrainCellAt ? gRuntimeHooks.terrainCellAt(x, y) : nullptr;
}

uint8_t Hook_TerrainClassInCell(GroundCell* cell, int32_t x, int32_t y) {
    return gRuntimeHooks.terrainClassInCell ? gRuntimeHooks.terrainClassInCell(cell, x, y) : kOutsideTerrain;
}

WorldObject* Hook_PlayerFlagship() { return gRuntimeHooks.playerFlagship ? gRuntimeHooks.playerFlagship() : nullptr; }
void Hook_OpenLogbook(int page, int value) {
    if (gRuntimeHooks.openLogbook) gRuntimeHooks.openLogbook(page, value);
}
AnimBank* Hook_BattleAnims() { return BankIn(gRuntimeHooks.battleAnims); }
AnimBank* Hook_SmokeAnims() { return BankIn(gRuntimeHooks.smokeAnims); }
AnimBank* Hook_SailingAnims() { return BankIn(gRuntimeHooks.sailingAnims); }
AnimBank* Hook_SailingShipAnims() { return BankIn(gRuntimeHooks.sailingShipAnims); }
