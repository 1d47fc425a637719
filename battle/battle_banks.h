#pragma once
// The battle screen's bank tables: the sprite banks it loads at once, then the animation banks bound
// to them. A row's index in the animation table is how a saved game names a bank, so the rows
// keep their places.
#include <array>
#include <cstddef>

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/sprite_bank.h"

constexpr size_t kBattleSpriteBankRows = 103;
constexpr size_t kBattleAnimBankRows = 111;
// The animation rows past the people's whose sprites the main table leaves out: the natives and the
// crawling civilian.
constexpr size_t kBattleAnimOnlyRows = kBattleAnimBankRows - kBattleSpriteBankRows;
// The four building icons, in the order coins, people inside, burning, nothing to plunder.
constexpr int kBankRowTreasureChest = 96;
constexpr int kBankRowBuildingIcons = 97;
constexpr int kBankRowBuildingSmoke = 101;
constexpr int kBankRowFlame = 102;
constexpr int kBankRowBuildingBlast = 103;
constexpr int kBankRowBattleMain = 104;
constexpr int kBankRowMovingWakes = 105;
constexpr int kBankRowStillWakes = 106;
constexpr int kBankRowPennantFlags = 107;
constexpr int kBankRowSquareFlags = 108;
constexpr int kBankRowBattleInfo = 109;
constexpr int kBankRowBattleSmoke = 110;

// The rows, then the empty row that ends each table.
extern std::array<SpriteBankSpec, kBattleSpriteBankRows + 1> gBattleSpriteBanks;
extern std::array<AnimBankSpec, kBattleAnimBankRows + 1> gBattleAnimBanks;
// The sprites of the natives and the crawling civilian, loaded beside the main table so that those
// people are drawn: their banks share the names of their animation rows.
extern std::array<SpriteBankSpec, kBattleAnimOnlyRows + 1> gBattleExtraSpriteBanks;

// Loads every sprite row with its entries (the extra rows too), then every animation row; points the runtime's hooks
// and the ships' battle art at the banks. Missing files leave their slots empty.
void Battle_LoadBanks();
// Frees the animation rows, then the sprite rows, and unhooks them.
void Battle_FreeBanks();
