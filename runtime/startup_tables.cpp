/*
 * Fills the start-up tables: the sky bank, the officer portrait count, per-class hold and crew
 * tables taken from tuning, and each town's number.
 */
#include "runtime/startup_tables.h"

#include "engine/gfx/sprite_bank.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"

SpriteBank* gSkyBank = nullptr;
uint16_t gOfficerPortraitCount = 0;
std::array<float, kShipClassCount> gHoldCapacityTons{};
std::array<std::array<uint8_t, kShipClassCount>, 6> gCrewTables{};

namespace {
// Which crew threshold each of the six tables holds.
constexpr std::array<size_t, 6> kCrewTableThreshold = {1, 2, 3, 1, 3, 2};
}  // namespace

void Startup_LoadSkyBank() {
    // Frees any bank already loaded before loading the new one, so repeated calls replace it.
    Startup_FreeSkyBank();
    gSkyBank = Sprite_LoadBank(kSkyBankPath, true);
}

void Startup_FreeSkyBank() { Sprite_FreeBankRef(&gSkyBank); }

void Startup_ReadPortraitCount() {
    // The bank is loaded only to count its entries and is freed at once. A failed load counts 0.
    SpriteBank* bank = Sprite_LoadBank(kOfficerPortraitsPath, false);
    gOfficerPortraitCount = bank ? static_cast<uint16_t>(bank->entries.size()) : 0;
    Sprite_FreeBank(bank);
}

void Startup_FillClassTables() {
    for (size_t c = 0; c < kShipClassCount; ++c) {
        gHoldCapacityTons[c] = static_cast<float>(gTuning.holdCapacity[c]);
        for (size_t table = 0; table < gCrewTables.size(); ++table)
            gCrewTables[table][c] = gTuning.crewTable[c][kCrewTableThreshold[table]];
    }
}

void Startup_NumberTowns() {
    // Each town's number is its index, narrowed to uint8_t.
    for (size_t i = 0; i < gTowns.size(); ++i) gTowns[i].townNumber = static_cast<uint8_t>(i);
}
