#pragma once
// The battle screen's pictures that the ship drawing borrows: the selection shapes of a ship and
// of a rowing boat, the sinking picture and the water colour table. The battle screen points them
// at its loaded banks; while one is unset the ship drawing leaves that picture out.
#include <cstdint>
#include <span>

struct AnimBank;
struct SpriteFrame;
struct SpriteBankEntry;

struct BattleShipArt {
    const SpriteFrame* selectionShape = nullptr;
    const SpriteFrame* boatSelectionShape = nullptr;
    const SpriteBankEntry* sinkingPicture = nullptr;
    // 65,536 bytes, indexed as the blended sprite routines index it.
    std::span<const uint8_t> waterTable;
    // Flags of galleons, frigates and brigs; of fluytes, pinnaces and sloops; shot explosions
    // and debris.
    AnimBank* largeFlags = nullptr;
    AnimBank* smallFlags = nullptr;
    AnimBank* explosions = nullptr;
    // The boarding party's fight: animations 0 idle, 7 and 8 fighting, 6 won, 1 lost.
    AnimBank* actions = nullptr;
};
extern BattleShipArt gBattleShipArt;

// The colour in which the selection shape is drawn under a selected ship.
constexpr uint8_t kBattleSelectionColour = 58;
