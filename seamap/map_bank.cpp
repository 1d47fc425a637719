/*
 * Loads the sea map's screen bank, animation sprite bank and animation bank into globals, then
 * derives the ship-animation and marker-entry pointers from them. Map_BankFrame reads single
 * frames from the screen bank, loading each entry only when it is first asked for. Map_LoadBanks
 * must run before any frame is read, because every lookup returns null until gMapBank is set.
 */
#include "seamap/map_bank.h"

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/sprite_bank.h"
#include "seamap/map_screen.h"

SpriteBank* gMapBank = nullptr;
SpriteBank* gMapAnimSprites = nullptr;
AnimBank* gMapAnimBank = nullptr;

const SpriteFrame* Map_BankFrame(uint16_t entry, int32_t frame) {
    // Bounds are checked before the lock is taken; a negative frame or an entry past the bank's
    // end gives null.
    if (!gMapBank || entry >= gMapBank->entries.size() || frame < 0) return nullptr;
    LockGuard lock(gSpriteBanks.lock);
    SpriteBankEntry& e = gMapBank->entries[entry];
    if (!Sprite_LoadEntry(&e) || frame >= static_cast<int32_t>(e.frames.size())) return nullptr;
    return &e.frames[static_cast<size_t>(frame)];
}

void Map_LoadBanks() {
    gMapBank = Sprite_LoadBank(kMapBankPath, true);
    gMapAnimSprites = Sprite_LoadBank(kMapAnimSpritesPath, true);
    // The animation bank is loaded against the animation sprite bank, so it is left null when that
    // bank failed.
    gMapAnimBank = gMapAnimSprites ? Anim_LoadBank(kMapAnimBankPath, gMapAnimSprites) : nullptr;
    gMapShipAnims = gMapAnimBank;
    // The marker entry is taken only when the bank holds more than MAPBANK_MARKERS entries.
    gMapMarkerEntry =
        gMapBank && gMapBank->entries.size() > MAPBANK_MARKERS ? &gMapBank->entries[MAPBANK_MARKERS] : nullptr;
}

// The derived pointers are cleared first so that nothing still points into the banks being freed,
// and the animation bank goes before the sprite bank it was loaded against.
void Map_FreeBanks() {
    gMapShipAnims = nullptr;
    gMapMarkerEntry = nullptr;
    Anim_FreeBankRef(&gMapAnimBank);
    Sprite_FreeBankRef(&gMapAnimSprites);
    Sprite_FreeBankRef(&gMapBank);
}
