#pragma once
// What the battle screen keeps for a saved game: its animation bank table (a bank's row is how a
// saved game names it), the units of the three next-unit buttons and the rowing-boat dialog's word.
// The saved game keeps room for a landing-party block that the deployment windows never fill.
#include <array>
#include <cstddef>
#include <cstdint>

#include "battle/battle_banks.h"
#include "runtime/object_ref.h"

constexpr size_t kLandingPartySize = 1152;

struct BattleSaveState {
    std::array<ObjRef, 3> nextUnitPicks{};
    uint32_t boatDialogWord = 0;
};
extern BattleSaveState gBattleSaveState;
