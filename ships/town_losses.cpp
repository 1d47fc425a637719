/*
 * Scales the loaded town's yearly population by the land battle's survivors, reaching the
 * population only through the gTownYearPopulation hook. Tally sums the live and starting counts
 * over an inclusive range of kinds, and Scale applies that ratio to one of the three population
 * counts.
 */
#include "ships/town_losses.h"

#include <algorithm>
#include <limits>

#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/town_sack.h"

TownPopulation* (*gTownYearPopulation)(int32_t town) = nullptr;

namespace {
struct KindTally {
    int64_t alive = 0;
    int64_t counted = 0;
};

KindTally Tally(uint8_t first, uint8_t last) {
    KindTally tally;
    for (uint8_t kind = first; kind <= last; ++kind) {
        tally.alive += gLandBattle.liveCounts[kind];
        tally.counted += gLandBattle.startCounts[kind];
    }
    return tally;
}

void Scale(uint16_t& count, KindTally tally) {
    if (tally.counted <= 0) return;
    // The product is taken in 64 bits before dividing and then clamped to 0..65535: a count of 120
    // with 30 alive of 40 counted becomes 120 * 30 / 40 = 90.
    const int64_t scaled = int64_t{count} * tally.alive / tally.counted;
    count = static_cast<uint16_t>(std::clamp<int64_t>(scaled, 0, std::numeric_limits<uint16_t>::max()));
}
}  // namespace

void Pillage_ApplyTownLosses() {
    const int32_t town = gLoadedTown;
    if (town < 0 || town >= kTownCount || !gTownYearPopulation) return;
    TownPopulation* population = gTownYearPopulation(town);
    if (!population) return;
    Scale((*population)[2], Tally(kUnitSoldierRegular, kUnitSoldierRegular));
    Scale((*population)[1], Tally(kUnitGovernor, kUnitGovernor));
    Scale((*population)[0], Tally(kUnitCivilianMan, kUnitCivilianPriest));
}
