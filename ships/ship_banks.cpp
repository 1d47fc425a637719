#include "ships/ship_banks.h"

#include <array>
#include <string>

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/sprite_bank.h"

ShipBanks gShipBanks;

namespace {
constexpr std::array<const char*, 7> kClassFiles = {"galleon", "frigate", "fluyte",    "brig",
                                                    "pinnace", "sloop",   "rowingboat"};
}  // namespace

void Ship_LoadBanks() {
    for (size_t c = 0; c < kClassFiles.size(); ++c) {
        const std::string base = std::string("gfx/ships/") + kClassFiles[c];
        if (gShipBanks.sprites[c]) {
            Sprite_LoadAllEntries(gShipBanks.sprites[c]);
        } else {
            gShipBanks.sprites[c] = Sprite_LoadBank(base + ".spb", true);
        }
        if (!gShipBanks.anims[c] && gShipBanks.sprites[c]) {
            gShipBanks.anims[c] = Anim_LoadBank(base + ".anb", gShipBanks.sprites[c]);
        }
    }
}

void Ship_FreeBanks() {
    for (size_t c = 0; c < kClassFiles.size(); ++c) {
        Anim_FreeBankRef(&gShipBanks.anims[c]);
        Sprite_FreeBankRef(&gShipBanks.sprites[c]);
    }
}
