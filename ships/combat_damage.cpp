/*
 * Every kind of damage reaches a ship's parts through these two routines: a deck or mast loses
 * condition, floored at 0, then men in proportion to the hit, capped at what the part holds. Each
 * dead man comes off the part's count, the ship's matching total, menAboard and the load at
 * manWeight apiece. Smoke is set only when asked.
 */
#include "ships/combat_damage.h"

#include <algorithm>

#include "engine/video/advisor.h"
#include "runtime/tuning.h"
#include "ships/ship_object.h"

namespace {
uint8_t Lowered(uint8_t condition, uint32_t loss) {
    return loss >= condition ? 0 : static_cast<uint8_t>(condition - loss);
}

// The men a hit kills among a part's count, taken off the ship's count too.
int32_t Casualties(uint32_t hit, int32_t held) {
    // For example, with a damageDivisor of 8, a hit of 40 kills 5 men, but a part holding 3 loses
    // only those 3.
    return static_cast<int32_t>(std::min<uint32_t>(hit / gTuning.damageDivisor, static_cast<uint32_t>(held)));
}

// shipCount is the ship-wide total for the part's kind (gunners or sailors), updated through the
// reference together with menAboard and load.
void LoseMen(ShipObject* ship, int32_t& shipCount, int32_t dead) {
    shipCount -= dead;
    ship->menAboard -= dead;
    ship->load -= dead * gTuning.manWeight;
}

int32_t SmokeFor(uint32_t hit) { return hit > 63 ? 5 : static_cast<int32_t>(hit / 16 + 1); }
}  // namespace

void Combat_DamageDeck(ShipObject* ship, uint32_t index, uint32_t loss, uint32_t hit, bool setSmoke) {
    if (index >= ship->decks.size()) return;
    GunDeck& deck = ship->decks[index];
    if (loss > 0) deck.condition = Lowered(deck.condition, loss);
    if (deck.gunners > 0) {
        const int32_t dead = Casualties(hit, deck.gunners);
        deck.gunners = static_cast<uint8_t>(deck.gunners - dead);
        LoseMen(ship, ship->gunners, dead);
    }
    if (setSmoke) deck.smokeStage = SmokeFor(hit);
}

void Combat_DamageMast(ShipObject* ship, uint32_t index, uint32_t loss, uint32_t hit, uint8_t side, bool setSmoke) {
    if (index >= ship->masts.size()) return;
    MastGroup& mast = ship->masts[index];
    if (loss > 0) {
        // The clip plays only when this hit takes a still-standing mast to 0 on the player's side;
        // a mast already at 0 reports nothing again.
        if (loss >= mast.condition && mast.condition > 0 && side == kSidePlayer) {
            Advisor_RequestClip("gfx/ad/sm/smsail2.smk", false, false, nullptr, 0);
        }
        mast.condition = Lowered(mast.condition, loss);
    }
    if (mast.sailors > 0) {
        const int32_t dead = Casualties(hit, mast.sailors);
        mast.sailors -= dead;
        LoseMen(ship, ship->sailors, dead);
    }
    if (setSmoke) mast.smokeStage = SmokeFor(hit);
}
