/*
 * Returns a ship's gun decks, masts, hull and rigging to full condition, maps the days since the
 * hull was cleaned onto a tuning band that scales hull efficiency and speed, and recounts the
 * crew. Each reset sets its own part to 255 and rebuilds the overall condition as the mean with
 * the other part's current value.
 */
#include "ships/ship_refit.h"

#include <array>

#include "runtime/tuning.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
constexpr uint8_t kFresh = 255;

// {speed percent, efficiency percent} of the band the days fall in.
const std::array<uint8_t, 2>& FoulingBand(uint32_t days) {
    for (size_t i = 0; i < gTuning.foulingBands.size(); ++i) {
        // The first band whose day bound is above the days wins; past every bound the last band
        // applies.
        if (days < gTuning.foulingDays[i]) return gTuning.foulingBands[i];
    }
    return gTuning.foulingLast;
}
}  // namespace

void Ship_ResetGunDecks(ShipObject* ship) {
    if (!ship) return;
    for (size_t d = 0; d < ship->decks.size(); ++d) {
        ship->decks[d].condition = kFresh;
        // Decks go in pairs by position: decks 0 and 1 at 0, decks 2 and 3 at 1.
        ship->decks[d].position = static_cast<uint8_t>(d / 2);
    }
    if (ship->shipClass == CLASS_SLOOP) ship->decks[2].condition = ship->decks[3].condition = 0;
    ship->hullCondition = kFresh;
    ship->condition = static_cast<uint8_t>((ship->riggingCondition + kFresh) / 2);
    // A cleaned hull: the days go first, so the efficiency is that of a clean hull.
    ship->foulingDays = 0;
    Ship_SetFoulingEfficiency(ship, ship->foulingDays);
}

void Ship_ResetMasts(ShipObject* ship) {
    if (!ship) return;
    for (MastGroup& mast : ship->masts) mast.condition = kFresh;
    if (ship->shipClass < kSailingClassCount) {
        const uint8_t masts = gTuning.mastCount[ship->shipClass];
        // Two masts leave mast 0 unusable; one mast leaves masts 0 and 2 unusable, so only mast 1
        // remains.
        if (masts < 3) ship->masts[0].condition = 0;
        if (masts < 2) ship->masts[2].condition = 0;
    }
    ship->riggingCondition = kFresh;
    ship->condition = static_cast<uint8_t>((ship->hullCondition + kFresh) / 2);
}

void Ship_SetFoulingEfficiency(ShipObject* ship, uint32_t days) { ship->hullEfficiency = FoulingBand(days)[1]; }

int32_t Ship_FoulingSpeedFactor(const ShipObject* ship, int32_t speed) {
    return speed * FoulingBand(ship->foulingDays)[0] / 100;
}

void Ship_RecountCrew(ShipObject* ship) {
    ship->menAboard = ship->sailors + ship->gunners + ship->troops + ship->officers + ship->passengers;
    ship->sailLimit = Ship_SailLimitFor(ship);
}
