/*
 * Loads and frees each ship class's sprite bank and the animation bank built on it, kept in a
 * global table indexed by class.
 */
#include "ships/ship_banks.h"

#include <array>
#include <string>

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/sprite_bank.h"

ShipBanks gShipBanks;

void Ship_LoadBanks() {
    for (size_t c = 0; c < kShipClassFiles.size(); ++c) {
        const std::string base = std::string("gfx/ships/") + kShipClassFiles[c];
        // A bank already present is refilled rather than loaded again, and an animation bank is
        // only built once its sprite bank exists.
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
    for (size_t c = 0; c < kShipClassFiles.size(); ++c) {
        Anim_FreeBankRef(&gShipBanks.anims[c]);
        Sprite_FreeBankRef(&gShipBanks.sprites[c]);
    }
}
