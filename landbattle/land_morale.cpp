#include "landbattle/land_morale.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "economy/econ_tables.h"
#include "engine/audio/sound_loops.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/gfx/step_counter.h"
#include "landbattle/buildings.h"
#include "landbattle/land_recount.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/land_objects.h"
#include "ships/land_orders.h"
#include "ships/land_terms.h"
#include "ships/town_scene.h"
#include "ships/unit_kinds.h"

MoraleHooks gMoraleHooks;

namespace land_morale {
// Before the first death the town weighs its morale once every 32 frames.
constexpr uint64_t kEvaluationMask = 31;
constexpr uint64_t kEvaluationFrame = 1;
constexpr uint64_t kLoopUpdateMask = 3;
constexpr int32_t kShipsNearRadius = 163840;
constexpr int32_t kScoreLimit = 100;
constexpr int32_t kOfferLeast = 20;
constexpr int32_t kOfferBelow = 60;
constexpr int kOfferRoll = 11;
constexpr int32_t kSurrenderLeast = 80;
constexpr int kSurrenderRoll = 51;
constexpr int kRollHit = 1;
constexpr uint8_t kBlinkDelay = 5;
constexpr double kWhole = 100.0;
// A saved game may hold any counts: a share is kept well within an int32.
constexpr double kShareBound = 1.0e6;

constexpr std::array<uint8_t, 6> kRansomedKinds = {kUnitGovernor,    kUnitCivilianWoman, kUnitCivilianPeasant,
                                                   kUnitCivilianBoy, kUnitCivilianGirl,  kUnitCivilianPriest};
constexpr std::array<uint8_t, 4> kFighterKinds = {kUnitSoldierRegular, kUnitSoldierOfficer, kUnitCivilianMan,
                                                  kUnitNativeRegular};

bool OnField(const WorldObject* object) { return !(object->flags & OF_DESTROYED) && Land_AsUnit(object)->active; }

int32_t Saturated(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// trunc(100 / whole x part), in floating point; 0 when the whole is 0.
int32_t Share(int32_t whole, int32_t part) {
    if (whole == 0) return 0;
    return static_cast<int32_t>(std::clamp(kWhole / whole * part, -kShareBound, kShareBound));
}

template <size_t N>
int32_t Sum(const std::array<int16_t, N>& counts, size_t first, size_t last) {
    int32_t sum = 0;
    for (size_t kind = first; kind <= last && kind < N; ++kind) sum += counts[kind];
    return sum;
}

// Both sides by kind, the town's live people and its prisoners among them, and what the landing
// men carry; the number of prisoners.
int32_t CountTheField() {
    LandBattleState& state = gLandBattle;
    Land_RecountByKind();
    int32_t town = 0;
    int32_t prisoners = 0;
    int64_t money = 0;
    int64_t jewels = 0;
    for (WorldObject* object = gObjectTypes[OBJ_LAND_UNIT].first; object; object = object->nextOfType) {
        if (!OnField(object)) continue;
        const LandUnit* unit = Land_AsUnit(object);
        if (unit->kind < kUnitPirateGreen) {
            ++town;
            if (unit->surrendered == 1) ++prisoners;
        } else if (unit->kind <= kUnitPirateCaptain) {
            money += unit->money;
            jewels += unit->jewels;
        }
    }
    state.liveTownPeople = town;
    state.carriedMoney = Saturated(money);
    state.carriedJewels = Saturated(jewels);
    return prisoners;
}

// Up to 32 of the player's ships within reach of the town's point (where the sea map draws it, the
// centre of the scene), listed for the mortars.
void ListShipsNear() {
    LandBattleState& state = gLandBattle;
    state.shipsNear.fill({});
    size_t count = 0;
    const int32_t loaded = gLoadedTown;
    if (loaded >= 0 && loaded < kTownCount) {
        const auto& position = gTownIconPos[static_cast<size_t>(loaded)];
        const int32_t townX = static_cast<int32_t>(position[0]);
        const int32_t townY = static_cast<int32_t>(position[1]);
        const ObjectTypeEntry& chain = gObjectTypes[OBJ_SHIP];
        WorldObject* ship = chain.first;
        for (int32_t i = 0; ship && i < chain.liveCount && count < state.shipsNear.size(); ++i) {
            const bool near = Math_ApproxDistance(ship->x, ship->y, townX, townY) < kShipsNearRadius;
            if (!(ship->flags & OF_DESTROYED) && ship->side == kSidePlayer && near)
                state.shipsNear[count++] = Obj_MakeRef(ship);
            ship = ship->nextOfType;
        }
    }
    state.shipsNearCount = static_cast<uint8_t>(count);
}

// The captured: half the prisoners still held and everyone brought to the chest, as shares of
// the civilians the town started with.
int32_t CapturedTerm(int32_t prisoners) {
    const LandBattleState& state = gLandBattle;
    const int32_t civilians = Sum(state.startCounts, kUnitCivilianWoman, kUnitCivilianPriest);
    const int32_t captured = Sum(state.capturedCounts, 0, kTownKindCount - 1);
    return Share(civilians, prisoners / 2) + Share(civilians, captured);
}

// What was lost of a side, in percent of its start; stored in its word.
int32_t LossPercent(int32_t start, int32_t live, int16_t* stored) {
    const int32_t loss = kScoreLimit - Share(start, live);
    *stored = static_cast<int16_t>(std::clamp<int32_t>(loss, INT16_MIN, INT16_MAX));
    return loss;
}

int32_t TownLossTerm() {
    LandBattleState& state = gLandBattle;
    const int32_t start = Sum(state.startCounts, 0, kTownKindCount - 1);
    const int32_t live = Sum(state.liveCounts, 0, kTownKindCount - 1);
    return LossPercent(start, live, &state.townLossPercent);
}

// A landing kind whose men, and those of every lower landing kind, are all gone keeps no courage.
int32_t PartyLossTerm() {
    LandBattleState& state = gLandBattle;
    int32_t start = 0;
    int32_t live = 0;
    for (size_t kind = 0; kind < kLandingKindCount; ++kind) {
        start += state.landingStartCounts[kind];
        live += state.landingLiveCounts[kind];
        if (live == 0) state.landingCourage[kind] = 0;
    }
    return LossPercent(start, live, &state.partyLossPercent);
}

int32_t WeighScore(int32_t prisoners) {
    LandBattleState& state = gLandBattle;
    if (state.townSurrendered) return state.townMorale;
    const int32_t captured = CapturedTerm(prisoners);
    const int32_t townLoss = TownLossTerm();
    const int32_t partyLoss = PartyLossTerm();
    const int32_t score = gTownDestruction.total + townLoss + captured - partyLoss;
    state.townMorale = static_cast<int16_t>(std::clamp(score, -kScoreLimit, kScoreLimit));
    return state.townMorale;
}

void HandOverMission() {
    if (gMoraleHooks.handOverMission) gMoraleHooks.handOverMission();
}

// A middling score may make the town send an envoy; the offer waits for a moment when no dialog is
// up and is made once the town has something to offer.
void WeighEnvoy(int32_t score) {
    LandBattleState& state = gLandBattle;
    if (score >= kOfferLeast && score < kOfferBelow && Rand_Next() % kOfferRoll == kRollHit) state.offerDue = 1;
    if (!state.offerDue || state.townSurrendered || state.frozen || state.offerAnswer != kOfferUnanswered) return;
    if (gMoraleHooks.openEnvoy && gMoraleHooks.openEnvoy()) HandOverMission();
}

// A high score may make the town surrender; once it has, its summary opens whenever no dialog is up.
void WeighSurrender(int32_t score) {
    LandBattleState& state = gLandBattle;
    if (!state.townSurrendered && !(score >= kSurrenderLeast && Rand_Next() % kSurrenderRoll == kRollHit)) return;
    state.townSurrendered = 1;
    if (state.frozen || !gMoraleHooks.openSurrenderSummary) return;
    gMoraleHooks.openSurrenderSummary();
    HandOverMission();
}

// No ship near: the men ashore are asked about once the wait since the last answer has run out.
void AskAboutMenAshore() {
    if (gMenAshoreCountdown > 0) {
        --gMenAshoreCountdown;
    } else if (Land_HasLandingParty() && gMoraleHooks.openMenAshoreQuestion) {
        gMoraleHooks.openMenAshoreQuestion();
    }
}

void Evaluate() {
    LandBattleState& state = gLandBattle;
    const int32_t prisoners = CountTheField();
    ListShipsNear();
    if (state.shipsNearCount == 0) {
        AskAboutMenAshore();
        return;
    }
    state.landingAshore = Land_HasLandingParty() ? 1 : 0;
    const int32_t score = WeighScore(prisoners);
    WeighEnvoy(score);
    WeighSurrender(score);
    Land_RecountLandingParty();
    Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
}

void Blink() {
    LandBattleState& state = gLandBattle;
    if (state.blinkDelay > 0) {
        --state.blinkDelay;
        return;
    }
    state.blinkDelay = kBlinkDelay;
    state.blinkPhase = state.blinkPhase ? 0 : 1;
}
}  // namespace land_morale

void Land_EvaluateMorale() {
    using namespace land_morale;
    const LandBattleState& state = gLandBattle;
    const uint64_t frame = gStepCounter.load();
    if ((frame & kEvaluationMask) == kEvaluationFrame || state.evaluateNow == 1 || state.frozen) Evaluate();
    if ((frame & kLoopUpdateMask) == kLoopUpdateMask || state.evaluateNow == 1) Snd_UpdateLoops();
    Blink();
}

// Added to what an earlier call moved, so that nobody captured is lost between two calls.
void Land_TakeRansomCounts() {
    using namespace land_morale;
    std::array<int16_t, kTownKindCount>& captured = gLandBattle.capturedCounts;
    int32_t heads = gRansomHeads;
    int32_t fighters = gCapturedFighters;
    for (const uint8_t kind : kRansomedKinds) heads += std::max<int16_t>(captured[kind], 0);
    for (const uint8_t kind : kFighterKinds) fighters += std::max<int16_t>(captured[kind], 0);
    for (const uint8_t kind : kRansomedKinds) captured[kind] = 0;
    for (const uint8_t kind : kFighterKinds) captured[kind] = 0;
    gRansomHeads = static_cast<uint16_t>(std::min(heads, 0xFFFF));
    gCapturedFighters = static_cast<uint16_t>(std::min(fighters, 0xFFFF));
}
