/*
 * Tracks fire on nine parts of a ship, decks 0..5 and masts 6..8, as bits of its fire state.
 * Combat_UpdateFire runs on one battle tick in four of the ship's phase, and on one in sixteen it
 * makes a burn pass. Each burning part loses condition and gains smoke, and on the ship's exact
 * beat it loses a man and may spread along the hull. With any part burning, the pass sets the
 * status, updates damage, may set fire to ships downwind and may have the crew put out every fire.
 * The smoke stages built up here are then spent one by one as smoke puffs at the matching anchors
 * of the ship's current frame.
 */
#include "ships/ship_fire.h"

#include <algorithm>
#include <array>

#include "engine/core/random.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "engine/video/advisor.h"
#include "runtime/clock.h"
#include "runtime/effects.h"
#include "runtime/overlay_anim.h"
#include "runtime/tuning.h"
#include "ships/battle_ship_art.h"
#include "ships/combat_gunnery.h"
#include "ships/ship_object.h"

namespace {
constexpr uint32_t kMast0Part = 6;
constexpr uint32_t kNoPart = 0xFF;
constexpr int32_t kSpreadReach = 2048;

// The parts a fire spreads to, first not burning first; decks 0..5, masts 6..8.
constexpr std::array<std::array<uint32_t, 4>, kFirePartCount> kSpread = {{
    {1, 2, 6, kNoPart},
    {0, 3, 6, kNoPart},
    {0, 3, 4, 7},
    {2, 1, 5, 7},
    {2, 5, 8, kNoPart},
    {4, 3, 8, kNoPart},
    {7, 0, 1, kNoPart},
    {6, 8, 2, 3},
    {7, 4, 5, kNoPart},
}};

bool IsDeck(uint32_t part) { return part < kMast0Part; }
uint32_t Bit(uint32_t part) { return 1u << part; }

bool Every(const ShipObject* ship, uint32_t mask) {
    // The phase and the step counter must agree in the masked bits. With phase 5 and counter 9,
    // 5^9 is 12: that step is due for mask 3 but not for mask 15.
    return ((ship->header.phase ^ static_cast<uint32_t>(gStepCounter.load())) & mask) == 0;
}

// The whole low byte must match, so this holds once in 256 steps. Because a matching byte also
// matches the low four bits, every beat falls on a burn pass.
bool OnBeat(const ShipObject* ship) { return static_cast<uint8_t>(gStepCounter.load()) == ship->header.phase; }

bool SloopMiddle(const ShipObject* ship, uint32_t part) {
    return ship->shipClass == CLASS_SLOOP && (part == 2 || part == 3);
}

// Parts 6..8 map to masts 0..2, so the same part index can address a deck or a mast.
uint8_t& Condition(ShipObject* ship, uint32_t part) {
    return IsDeck(part) ? ship->decks[part].condition : ship->masts[part - kMast0Part].condition;
}

int32_t& Smoke(ShipObject* ship, uint32_t part) {
    return IsDeck(part) ? ship->decks[part].smokeStage : ship->masts[part - kMast0Part].smokeStage;
}

// An empty or missing animation starts at frame 0; the draw is made all the same.
int32_t RandomStartFrame(const AnimBank* bank, int32_t animation) {
    const int32_t r = Rand_Next();
    if (!bank || animation >= bank->animCount) return 0;
    const int32_t frames = bank->nodes[static_cast<size_t>(animation)].childCount;
    return frames > 0 ? r % frames : 0;
}

void StartFireOverlay(OverlayAnim** slot) {
    // A slot already playing is left alone, so calling this on every pass starts each overlay only
    // once.
    if (*slot) return;
    AnimBank* bank = gBattleShipArt.explosions;
    // One of two fire animations, 3 or 4, is chosen at random, and it starts at a random frame.
    const int32_t animation = 3 + (Rand_Next() & 1);
    Fx_StartOverlay(slot, bank, 0, animation, RandomStartFrame(bank, animation));
}

void StartFireOverlays(ShipObject* ship, uint32_t part) {
    if (IsDeck(part)) {
        StartFireOverlay(&ship->decks[part].overlays[1]);
        return;
    }
    auto& slots = ship->masts[part - kMast0Part].overlays;
    // Masts light slots 4..5. A sloop's second mast lights 4..7 and the third mast lights 4..6.
    size_t last = 5;
    if (part == kMast0Part + 1 && ship->shipClass == CLASS_SLOOP) last = 7;
    if (part == kMast0Part + 2) last = 6;
    for (size_t slot = 4; slot <= last; ++slot) StartFireOverlay(&slots[slot]);
}

// A burnt-out part ends at zero condition and zero smoke, and its bit is cleared, so the pass no
// longer counts it.
void BurnOut(ShipObject* ship, uint32_t part) {
    Condition(ship, part) = 0;
    Smoke(ship, part) = 0;
    ship->fireState &= ~Bit(part);
    if (IsDeck(part)) Fx_FreeOverlay(ship->decks[part].overlays[1]);
}

// The man comes off the part's count and then off the ship's, the men-aboard count and the load. A
// part with no men left changes nothing.
void KillOne(ShipObject* ship, uint32_t part) {
    int32_t& shipCount = IsDeck(part) ? ship->gunners : ship->sailors;
    if (IsDeck(part)) {
        if (ship->decks[part].gunners == 0) return;
        --ship->decks[part].gunners;
    } else {
        if (ship->masts[part - kMast0Part].sailors <= 0) return;
        --ship->masts[part - kMast0Part].sailors;
    }
    --shipCount;
    --ship->menAboard;
    ship->load -= gTuning.manWeight;
}

void Spread(ShipObject* ship, uint32_t part) {
    if (!Math_PercentChance(20)) return;
    for (uint32_t next : kSpread[part]) {
        if (next == kNoPart) return;
        // On a sloop, fire never passes directly between parts 2 and 3.
        if (ship->shipClass == CLASS_SLOOP && ((part == 2 && next == 3) || (part == 3 && next == 2))) continue;
        if (ship->fireState & Bit(next)) continue;
        ship->fireState |= Bit(next);
        // Overlays start at once only when a deck is involved. For mast-to-mast spread, the bit
        // alone is set, and BurnPart starts the overlays on the next pass.
        if (IsDeck(next) || IsDeck(part)) StartFireOverlays(ship, next);
        return;
    }
}

// One part's pass: true when it burns on.
bool BurnPart(ShipObject* ship, uint32_t part) {
    if (ship->shipClass == CLASS_SLOOP) {
        // On a sloop, fire at parts 0 or 4 also lights bit 2, and fire at parts 1 or 5 lights bit
        // 3. Parts 0 and 1 come earlier in the pass's ascending loop, so the fire they light burns
        // in that same pass.
        if (part == 0 || part == 4) ship->fireState |= 0x4;
        if (part == 1 || part == 5) ship->fireState |= 0x8;
    }
    StartFireOverlays(ship, part);
    uint8_t& condition = Condition(ship, part);
    const bool middle = SloopMiddle(ship, part);
    // Condition falls by 2 each pass. A part at 7 goes 5, 3, 1 and burns out on the pass after
    // that. The sloop's middle parts never burn out here, and they burn until PutOut clears
    // everything.
    if (condition <= 2 && !middle) {
        BurnOut(ship, part);
        return false;
    }
    // The sloop's missing middle decks burn on but never below 0.
    condition = static_cast<uint8_t>(condition > 2 ? condition - 2 : 0);
    // Decks gain four smoke stages per pass and masts one. RaiseSmoke spends one stage per
    // matching anchor per call.
    Smoke(ship, part) += IsDeck(part) ? 4 : 1;
    if (OnBeat(ship)) {
        KillOne(ship, part);
        Spread(ship, part);
    }
    return true;
}

void SparkDownwind(ShipObject* ship, int32_t burning) {
    const MathPoint from{ship->header.x, ship->header.y};
    // The test sector starts 96 steps of the 256-step compass past the wind's direction and is 64
    // steps wide.
    const uint8_t start = static_cast<uint8_t>(ship->windDirection + 96);
    // Only the first contactCount entries are read, and never past the array's end.
    for (size_t i = 0; i < ship->contactCount && i < ship->contacts.size(); ++i) {
        ShipObject* other = ship->contacts[i];
        if (!other) continue;
        uint8_t bearing = 0;
        if (Math_RangeBearingTest(from, kSpreadReach, start, 64, {other->header.x, other->header.y}, &bearing) ==
            0x7FFFFFFF) {
            continue;
        }
        // The chance is 4% per burning part, so three burning parts give 12%. Each hit ship gets
        // one or two random part bits, and both draws may pick the same part. Its own BurnPass
        // then starts the overlays.
        if (!Math_PercentChance(4 * burning)) continue;
        const uint32_t first = 1u << (Rand_Next() % kFirePartCount);
        const uint32_t second = 1u << (Rand_Next() % kFirePartCount);
        other->fireState |= first | second;
    }
}

void PutOut(ShipObject* ship) {
    ship->fireState = 0;
    for (MastGroup& mast : ship->masts) {
        mast.smokeStage = 0;
        for (size_t slot = 4; slot < 8; ++slot) Fx_FreeOverlay(mast.overlays[slot]);
    }
    for (GunDeck& deck : ship->decks) {
        deck.smokeStage = 0;
        Fx_FreeOverlay(deck.overlays[1]);
    }
}

void FightFire(ShipObject* ship, int32_t burning) {
    // BurnPass calls this only with at least one part burning, so the column is 0..3. A sail limit
    // of 5 with 6 burning parts reads entry [3][3].
    const size_t row = std::min<size_t>(ship->sailLimit, 3);
    const size_t column = static_cast<size_t>(std::min(burning, 4) - 1);
    if (Math_PercentChance(gTuning.firePercent[row][column])) PutOut(ship);
}

void BurnPass(ShipObject* ship) {
    int32_t burning = 0;
    for (uint32_t part = 0; part < kFirePartCount; ++part) {
        if ((ship->fireState & Bit(part)) && BurnPart(ship, part)) ++burning;
    }
    if (burning == 0) return;
    // Shown only while something burns.
    ship->statusText = 29;
    if (ship->header.side != kSidePlayer && OnBeat(ship) && (Rand_Next() & 1)) {
        Advisor_RequestClip("gfx/ad/sm/smburn.smk", false, false, nullptr, 0);
    }
    Combat_UpdateDamage(ship);
    SparkDownwind(ship, burning);
    // While the fire-set flag is on, the crew never fights the fire.
    if (!(ship->header.flags & OF_FIRE_SET) && OnBeat(ship)) FightFire(ship, burning);
}

// The part an anchor of the ship's picture shows by its tag; kNoPart for others.
uint32_t AnchorPart(int32_t tag) {
    // Tags 51..53 name masts 0..2, and 54 also maps to the third mast. Tags 61..66 name decks
    // 0..5.
    if (tag >= 51 && tag <= 54) return kMast0Part + static_cast<uint32_t>(std::min(tag - 51, 2));
    if (tag >= 61 && tag <= 66) return static_cast<uint32_t>(tag - 61);
    return kNoPart;
}

void RaiseSmoke(ShipObject* ship) {
    const AnimNode* frame = ship->header.anim.frame;
    if (!frame || !frame->firstChild) return;
    for (int32_t i = 0; i < frame->childCount; ++i) {
        const AnimNode& anchor = frame->firstChild[i];
        const uint32_t part = AnchorPart(anchor.tag);
        if (part == kNoPart || Smoke(ship, part) <= 0) continue;
        Fx_SpawnBurningSmoke(Ship_Object(ship), &anchor);
        --Smoke(ship, part);
    }
}
}  // namespace

void Combat_UpdateFire(ShipObject* ship) {
    // Non-sailing classes never burn here. A tick passing Every(15) always passes Every(3), so
    // burn passes fall on smoke ticks.
    if (ship->shipClass >= kSailingClassCount || !Every(ship, 3)) return;
    if (Every(ship, 15)) BurnPass(ship);
    RaiseSmoke(ship);
}
