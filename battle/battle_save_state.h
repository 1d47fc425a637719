#pragma once
// What the battle screen keeps for a saved game: its animation bank table (a bank's row is how a
// saved game names it), the units of the three next-unit buttons, the landing-party block and the
// rowing-boat dialog's word.
#include <array>
#include <cstddef>
#include <cstdint>

#include "battle/battle_banks.h"
#include "runtime/object_ref.h"

constexpr size_t kLandingPartySize = 1152;

struct BattleSaveState {
    std::array<ObjRef, 3> nextUnitPicks{};
    std::array<uint8_t, kLandingPartySize> landingParty{};
    uint32_t boatDialogWord = 0;
};
extern BattleSaveState gBattleSaveState;
