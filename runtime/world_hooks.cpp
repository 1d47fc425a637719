/*
 * Forwards the runtime's questions to routines that other subsystems put in gRuntimeHooks, and
 * answers with a neutral value whenever a routine or bank slot is unset. Each wrapper tests its
 * pointer on every call, so a subsystem may set or clear its routine at any time and callers see
 * the change on their next call.
 */
#include "runtime/world_hooks.h"

#include <algorithm>
#include <cstring>

RuntimeHooks gRuntimeHooks;

namespace {
constexpr uint8_t kOutsideTerrain = 255;

// A bank hook holds the address of the subsystem's own bank pointer, so this reads it at call
// time. An unset slot gives null, and a set slot gives whatever bank the subsystem holds now, null
// included.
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
void Hook_ShortenName(const char* name, std::span<char> out) {
    if (gRuntimeHooks.shortenName) {
        gRuntimeHooks.shortenName(name, out);
        return;
    }
    // Without a hook the whole name is copied, cut to fit with room for the terminator: a
    // 10-letter name going into a 4-byte buffer keeps 3 letters and a zero.
    if (!name || out.empty()) return;
    const size_t length = std::min(std::strlen(name), out.size() - 1);
    std::copy_n(name, length, out.data());
    out[length] = '\0';
}

int32_t Hook_ReadSave(std::string_view path) { return gRuntimeHooks.readSave ? gRuntimeHooks.readSave(path) : -1; }

int32_t Hook_WriteSave(std::string_view path, std::string_view name, std::string_view description) {
    return gRuntimeHooks.writeSave ? gRuntimeHooks.writeSave(path, name, description) : -1;
}

AnimBank* Hook_BattleAnims() { return BankIn(gRuntimeHooks.battleAnims); }
AnimBank* Hook_SmokeAnims() { return BankIn(gRuntimeHooks.smokeAnims); }
AnimBank* Hook_ChestAnims() { return BankIn(gRuntimeHooks.chestAnims); }
AnimBank* Hook_FlameAnims() { return BankIn(gRuntimeHooks.flameAnims); }
AnimBank* Hook_BuildingSmokeAnims() { return BankIn(gRuntimeHooks.buildingSmokeAnims); }
AnimBank* Hook_BuildingBlastAnims() { return BankIn(gRuntimeHooks.buildingBlastAnims); }
AnimBank* Hook_BattleAnimBank(const char* path) {
    return gRuntimeHooks.battleAnimBank ? gRuntimeHooks.battleAnimBank(path) : nullptr;
}
AnimBank* Hook_SailingAnims() { return BankIn(gRuntimeHooks.sailingAnims); }
AnimBank* Hook_SailingShipAnims() { return BankIn(gRuntimeHooks.sailingShipAnims); }
