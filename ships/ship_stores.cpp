/*
 * Moves guns, men, small arms, munitions and cargo on and off a ship while keeping its load in
 * step: each change moves the count and the load by count times unit weight, saturating at the
 * int32 range. Guns and gunners also go onto gun decks and sailors onto masts, shared among the
 * usable ones on the way in and taken from all of them on the way out; rowing boats keep only the
 * totals. Ship_RecomputeLoad rebuilds the load from every store at once, and the respread
 * operations take everything off and put it back to share it afresh.
 */
#include "ships/ship_stores.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/saturate.h"
#include "runtime/tuning.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"

namespace {
// A saved hold may read NaN, a negative or a huge tonnage: it weighs as nothing, or as much as a
// load can.
int64_t CargoLoad(float tons) {
    const float load = tons * kLoadPerTon;
    if (std::isnan(load)) return 0;
    return static_cast<int64_t>(std::clamp(load, 0.0f, static_cast<float>(INT32_MAX)));
}

// A count below 0 (a hostile save) weighs nothing.
int64_t Weight(int64_t count, int32_t unitWeight) { return std::max<int64_t>(count, 0) * unitWeight; }

// The load follows the good's weight before and after, as the recount weighs it.
void SetCargo(ShipObject* ship, uint32_t good, float tons) {
    // The good must be below kGoodCount; both public callers check it.
    const int64_t before = CargoLoad(ship->cargo[good]);
    ship->cargo[good] = tons;
    if (good != kGoodJewels) ship->load = Sat_I32(ship->load + CargoLoad(tons) - before);
}

using DeckCount = uint8_t GunDeck::*;

bool DeckUsable(const GunDeck& deck) { return deck.condition > gTuning.deckLimit; }
bool MastUsable(const MastGroup& mast) { return mast.condition > gTuning.mastLimit; }

// The share of n that one of `remaining` usable places gets: at least 1, at most n.
int32_t Share(int32_t n, int32_t remaining) { return std::min(std::max(n / remaining, 1), n); }

void SpreadOverDecks(ShipObject* ship, int32_t n, DeckCount count) {
    int32_t remaining = static_cast<int32_t>(std::count_if(ship->decks.begin(), ship->decks.end(), DeckUsable));
    for (GunDeck& deck : ship->decks) {
        if (remaining == 0) break;
        if (DeckUsable(deck)) {
            // Seven guns over three usable decks go 2, 2, 3: each share is n / remaining of what
            // is left, so the last usable deck takes the rest.
            const int32_t h = Share(n, remaining);
            deck.*count = static_cast<uint8_t>(deck.*count + h);
            n -= h;
            --remaining;
        }
        // Every deck reached is recomputed, usable or not; decks after the last usable one are
        // left as they were.
        Ship_RecomputeDeck(deck);
    }
}

// Passes over the decks, each taking up to n / decks of the class + 1 from every deck, until n
// is spent or a pass finds nothing.
void TakeFromDecks(ShipObject* ship, int32_t n, DeckCount count) {
    const int32_t decks = std::max<int32_t>(gTuning.gunDeckCount[ship->shipClass], 1);
    while (n > 0) {
        // Unusable decks give up theirs too. With n 10 over four decks a pass takes up to 3 per
        // deck; a pass that takes nothing ends the loop with n unspent.
        const int32_t g = n / decks + 1;
        int32_t taken = 0;
        for (GunDeck& deck : ship->decks) {
            if (n == 0) break;
            const int32_t take = std::min({g, n, static_cast<int32_t>(deck.*count)});
            deck.*count = static_cast<uint8_t>(deck.*count - take);
            n -= take;
            taken += take;
            Ship_RecomputeDeck(deck);
        }
        if (taken == 0) break;
    }
}

void SpreadOverMasts(ShipObject* ship, int32_t n) {
    int32_t remaining = static_cast<int32_t>(std::count_if(ship->masts.begin(), ship->masts.end(), MastUsable));
    for (MastGroup& mast : ship->masts) {
        if (remaining == 0) break;
        // Masts have no derived values, so unlike the decks nothing is recomputed.
        if (!MastUsable(mast)) continue;
        const int32_t h = Share(n, remaining);
        mast.sailors += h;
        n -= h;
        --remaining;
    }
}

void TakeFromMasts(ShipObject* ship, int32_t n) {
    // A tuning file may hold 0 masts for a class; one pass per mast still spends n.
    const int32_t masts = std::max<int32_t>(gTuning.mastCount[ship->shipClass], 1);
    while (n > 0) {
        const int32_t g = n / masts + 1;
        int32_t taken = 0;
        for (MastGroup& mast : ship->masts) {
            if (n == 0) break;
            // A negative mast count counts as none to take.
            const int32_t take = std::min({g, n, std::max(mast.sailors, 0)});
            mast.sailors -= take;
            n -= take;
            taken += take;
        }
        if (taken == 0) break;
    }
}

void ClearDecks(ShipObject* ship, DeckCount count) {
    for (GunDeck& deck : ship->decks) {
        deck.*count = 0;
        // The derived values go with the count, so a cleared deck reads no gunners per gun and no
        // fire power.
        deck.gunnersPerGun = 0;
        deck.firePower = 0;
    }
}

// The men and their weight stop at the int32 range, as the counted stores do: a saved ship may
// come with any count of men and any load.
void AddMen(ShipObject* ship, int64_t n) {
    ship->menAboard = Sat_I32(ship->menAboard + n);
    ship->load = Sat_I32(ship->load + n * gTuning.manWeight);
}

// Takes n of a counted item off (all of it when n is not below the count); the load follows.
int32_t RemoveCounted(ShipObject* ship, int32_t& count, int32_t n, int32_t weight) {
    // At most the whole count is taken; the return is what is left, not what was taken.
    const int32_t taken = n < count ? n : count;
    count = Sat_I32(int64_t{count} - taken);
    ship->load = Sat_I32(int64_t{ship->load} - int64_t{taken} * weight);
    return count;
}

// Counts and load stop at the int32 range: a hostile saved pool can hand a ship billions.
int32_t AddCounted(ShipObject* ship, int32_t& count, int32_t n, int32_t weight) {
    count = Sat_I32(int64_t{count} + n);
    ship->load = Sat_I32(int64_t{ship->load} + int64_t{n} * weight);
    return count;
}

int32_t SumDeckGunners(const ShipObject* ship) {
    int32_t sum = 0;
    for (const GunDeck& deck : ship->decks) sum += deck.gunners;
    return sum;
}
}  // namespace

void Ship_RecomputeDeck(GunDeck& deck) {
    if (deck.guns == 0) {
        deck.gunnersPerGun = 0;
        deck.firePower = 0;
        return;
    }
    // At least one gunner per gun is shown even when they are fewer, but fire power counts only
    // manned guns: 10 guns with 6 gunners give 1 per gun and 6 times the base.
    deck.gunnersPerGun = static_cast<uint8_t>(std::max(deck.gunners / deck.guns, 1));
    deck.firePower = std::min(deck.guns, deck.gunners) * gTuning.deckFirePowerBase;
}

uint8_t Ship_SailLimitFor(const ShipObject* ship) {
    // Classes outside the sailing ones keep their stored limit.
    if (ship->shipClass >= kSailingClassCount) return ship->sailLimit;
    const auto& thresholds = gTuning.crewTable[ship->shipClass];
    for (uint8_t i = 0; i < 3; ++i) {
        // The first threshold the sailors do not exceed gives the limit: thresholds 10, 20, 30 and
        // 15 sailors give 1; more than 30 gives 3.
        if (ship->sailors <= thresholds[i]) return i;
    }
    return 3;
}

int32_t Ship_AddGuns(ShipObject* ship, int32_t n) {
    // The total and load change first; a rowing boat keeps only the total.
    AddCounted(ship, ship->guns, n, gTuning.gunWeight);
    if (!Ship_IsRowingBoat(ship)) SpreadOverDecks(ship, n, &GunDeck::guns);
    return ship->guns;
}

int32_t Ship_RemoveGuns(ShipObject* ship, int32_t n) {
    // Removing as many as are aboard or more clears every deck and the whole total; n of 0 or less
    // changes nothing.
    if (n >= ship->guns) {
        if (!Ship_IsRowingBoat(ship)) ClearDecks(ship, &GunDeck::guns);
        return RemoveCounted(ship, ship->guns, ship->guns, gTuning.gunWeight);
    }
    if (n <= 0) return ship->guns;
    RemoveCounted(ship, ship->guns, n, gTuning.gunWeight);
    if (!Ship_IsRowingBoat(ship)) TakeFromDecks(ship, n, &GunDeck::guns);
    return ship->guns;
}

int32_t Ship_RespreadGuns(ShipObject* ship) {
    if (Ship_IsRowingBoat(ship)) return ship->guns;
    const int32_t guns = ship->guns;
    // Taking all off and adding all back leaves total and load as they were but shares the guns
    // again over the decks usable now.
    Ship_RemoveGuns(ship, guns);
    return Ship_AddGuns(ship, guns);
}

int32_t Ship_AddGunners(ShipObject* ship, int32_t n) {
    ship->gunners += n;
    AddMen(ship, n);
    if (!Ship_IsRowingBoat(ship)) SpreadOverDecks(ship, n, &GunDeck::gunners);
    return ship->gunners;
}

int32_t Ship_RemoveGunners(ShipObject* ship, int32_t n) {
    if (!Ship_IsRowingBoat(ship)) {
        // The total follows the decks; the men and their weight follow the total.
        const int32_t onDecks = SumDeckGunners(ship);
        // With 30 counted and 28 on the decks, 2 men and their weight come off before the removal.
        AddMen(ship, int64_t{onDecks} - ship->gunners);
        ship->gunners = onDecks;
    }
    if (n >= ship->gunners) {
        if (!Ship_IsRowingBoat(ship)) ClearDecks(ship, &GunDeck::gunners);
        AddMen(ship, -int64_t{ship->gunners});
        ship->gunners = 0;
        return 0;
    }
    if (n <= 0) return ship->gunners;
    ship->gunners -= n;
    AddMen(ship, -n);
    if (!Ship_IsRowingBoat(ship)) TakeFromDecks(ship, n, &GunDeck::gunners);
    return ship->gunners;
}

int32_t Ship_RespreadGunners(ShipObject* ship) {
    if (Ship_IsRowingBoat(ship)) return ship->gunners;
    const int32_t gunners = ship->gunners;
    Ship_RemoveGunners(ship, gunners);
    return Ship_AddGunners(ship, gunners);
}

int32_t Ship_AddSailors(ShipObject* ship, int32_t n) {
    ship->sailors += n;
    AddMen(ship, n);
    if (!Ship_IsRowingBoat(ship)) {
        SpreadOverMasts(ship, n);
        ship->sailLimit = Ship_SailLimitFor(ship);
    }
    return ship->sailors;
}

int32_t Ship_RemoveSailors(ShipObject* ship, int32_t n) {
    if (n >= ship->sailors) {
        // Clearing all sailors also empties every mast and drops the sail limit to 0, rowing boat
        // or not.
        for (MastGroup& mast : ship->masts) mast.sailors = 0;
        ship->sailLimit = 0;
        AddMen(ship, -int64_t{ship->sailors});
        ship->sailors = 0;
        return 0;
    }
    if (n <= 0) return ship->sailors;
    ship->sailors -= n;
    AddMen(ship, -n);
    if (!Ship_IsRowingBoat(ship)) {
        TakeFromMasts(ship, n);
        ship->sailLimit = Ship_SailLimitFor(ship);
    }
    return ship->sailors;
}

int32_t Ship_RespreadSailors(ShipObject* ship) {
    if (Ship_IsRowingBoat(ship)) return ship->sailors;
    const int32_t sailors = ship->sailors;
    Ship_RemoveSailors(ship, sailors);
    return Ship_AddSailors(ship, sailors);
}

int32_t Ship_AddTroops(ShipObject* ship, int32_t n) {
    // menAboard grows by n directly; AddCounted adds the troops and their weight.
    ship->menAboard += n;
    return AddCounted(ship, ship->troops, n, gTuning.manWeight);
}

int32_t Ship_RemoveTroops(ShipObject* ship, int32_t n) {
    const int32_t before = ship->troops;
    RemoveCounted(ship, ship->troops, n, gTuning.manWeight);
    // The men aboard drop by what was actually taken, which is at most the troops held.
    ship->menAboard -= before - ship->troops;
    return ship->troops;
}

int32_t Ship_AddMuskets(ShipObject* ship, int32_t n) {
    return AddCounted(ship, ship->muskets, n, gTuning.musketWeight);
}
int32_t Ship_RemoveMuskets(ShipObject* ship, int32_t n) {
    return RemoveCounted(ship, ship->muskets, n, gTuning.musketWeight);
}
int32_t Ship_AddPistols(ShipObject* ship, int32_t n) {
    return AddCounted(ship, ship->pistols, n, gTuning.pistolWeight);
}
int32_t Ship_RemovePistols(ShipObject* ship, int32_t n) {
    return RemoveCounted(ship, ship->pistols, n, gTuning.pistolWeight);
}
int32_t Ship_AddGrenades(ShipObject* ship, int32_t n) {
    return AddCounted(ship, ship->grenades, n, gTuning.grenadeWeight);
}
int32_t Ship_RemoveGrenades(ShipObject* ship, int32_t n) {
    return RemoveCounted(ship, ship->grenades, n, gTuning.grenadeWeight);
}

void Ship_AddMunitions(ShipObject* ship, int32_t n) { AddCounted(ship, ship->munitions, n, 1); }

int32_t Ship_RemoveMunitions(ShipObject* ship, int32_t n) {
    if (n == 0) return ship->munitions;
    return RemoveCounted(ship, ship->munitions, n, 1);
}

float Ship_AddCargo(ShipObject* ship, uint32_t good, float tons) {
    if (good >= kGoodCount) return 0.0f;
    SetCargo(ship, good, ship->cargo[good] + tons);
    return ship->cargo[good];
}

float Ship_RemoveCargo(ShipObject* ship, uint32_t good, float tons) {
    if (good >= kGoodCount) return 0.0f;
    const float held = ship->cargo[good];
    // Asking for more than is held leaves 0, and the load falls by what the hold weighed.
    SetCargo(ship, good, held > tons ? held - tons : 0.0f);
    return ship->cargo[good];
}

void Ship_RecomputeLoad(ShipObject* ship) {
    // Rebuilds the load from scratch over cargo (jewels apart), every group of men including those
    // Ship_CountPeople gives, guns, small arms, boats and munitions at 1 a unit, summed in 64 bits
    // before saturating.
    int64_t load = 0;
    for (uint32_t good = 0; good < kGoodCount; ++good) {
        if (good != kGoodJewels) load += CargoLoad(ship->cargo[good]);
    }
    const int32_t manWeight = gTuning.manWeight;
    load += Weight(ship->sailors, manWeight) + Weight(ship->troops, manWeight) + Weight(ship->gunners, manWeight) +
            Weight(Ship_CountPeople(ship), manWeight);
    load += Weight(ship->guns, gTuning.gunWeight) + Weight(ship->muskets, gTuning.musketWeight) +
            Weight(ship->pistols, gTuning.pistolWeight) + Weight(ship->grenades, gTuning.grenadeWeight);
    load += Weight(static_cast<int32_t>(ship->boatCount), gTuning.boatWeight) + Weight(ship->munitions, 1);
    ship->load = Sat_I32(load);
}

int64_t Ship_LoadCapacity(const ShipObject* ship) {
    // A rowing boat's limit is used as it stands; a class's hold tons are widened to 64 bits
    // before scaling to load units.
    if (Ship_IsRowingBoat(ship)) return gTuning.boatRescueLimit;
    return int64_t{gTuning.holdCapacity[Ship_ClassRow(ship)]} * kLoadPerTon;
}
