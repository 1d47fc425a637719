#pragma once
// What the battle screen keeps for a saved game: its animation bank table (a bank's row is how a
// saved game names it), the units of the three next-unit buttons, the landing-party block and the
// rowing-boat dialog's word. The rows the save names are filled; the others wait for their screen.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/gfx/anim_bank.h"
#include "runtime/object_ref.h"

constexpr size_t kBattleAnimBankRows = 111;
constexpr int kBankRowBuildingBlast = 103;
constexpr int kBankRowBattleMain = 104;
constexpr int kBankRowBattleInfo = 109;
constexpr size_t kLandingPartySize = 1152;

// The rows, then the empty row that ends the table.
extern std::array<AnimBankSpec, kBattleAnimBankRows + 1> gBattleAnimBanks;

struct BattleSaveState {
    std::array<ObjRef, 3> nextUnitPicks{};
    std::array<uint8_t, kLandingPartySize> landingParty{};
    uint32_t boatDialogWord = 0;
};
extern BattleSaveState gBattleSaveState;
