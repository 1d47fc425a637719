#pragma once
// The sprite and animation banks of the seven ship classes, loaded at start-up.
#include <array>

struct SpriteBank;
struct AnimBank;

// The classes' file names under "gfx/ships/", ".spb" and ".anb" after them.
constexpr std::array<const char*, 7> kShipClassFiles = {"galleon", "frigate", "fluyte",    "brig",
                                                        "pinnace", "sloop",   "rowingboat"};

struct ShipBanks {
    std::array<SpriteBank*, 7> sprites{};
    std::array<AnimBank*, 7> anims{};
};
extern ShipBanks gShipBanks;

// A missing file leaves its class without pictures; nothing is reported.
void Ship_LoadBanks();
void Ship_FreeBanks();
