#include "battle/battle_save_state.h"

namespace {
std::array<AnimBank*, kBattleAnimBankRows> gBankSlots{};

std::array<AnimBankSpec, kBattleAnimBankRows + 1> MakeRows() {
    std::array<AnimBankSpec, kBattleAnimBankRows + 1> rows{};
    for (size_t i = 0; i < kBattleAnimBankRows; ++i) rows[i].slot = &gBankSlots[i];
    rows[kBankRowBuildingBlast].path = "Graphics/Buildings/Bang Bang/MegaExplosions/MagBlow01.AnB";
    rows[kBankRowBattleMain].path = "gfx/bs/main.anb";
    rows[kBankRowBattleInfo].path = "gfx/bs/info.anb";
    return rows;
}
}  // namespace

std::array<AnimBankSpec, kBattleAnimBankRows + 1> gBattleAnimBanks = MakeRows();
BattleSaveState gBattleSaveState;
