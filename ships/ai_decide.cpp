/*
 * Turns a fleet leader's flags, attitude and distance to the player into the AI state held in its
 * state byte, and into the signal it shows. Ai_DecideByType dispatches by fleet type. Traders may
 * offer or answer a parley, attack, or strike every ship when outnumbered. Guards and hunters
 * share DecideFighter and differ in what provokes them, where the open-fire clip is reported, and
 * whether cruising clears the signal. Ai_CheckApproach advances the approach ladder and is also
 * called on the trader path, so it can rewrite the state byte before the decision.
 */
#include "ships/ai_decide.h"

#include "engine/core/debug_link.h"
#include "runtime/campaign.h"
#include "ships/ai_attitude.h"
#include "ships/ai_codes.h"
#include "ships/ai_lookout.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_strike.h"
#include "ships/fleet_totals.h"
#include "ships/fleet_type.h"
#include "ships/ship_object.h"

namespace {
constexpr int32_t kFarRung = 8 * kMile;
constexpr int32_t kMidRung = 6 * kMile;
constexpr int32_t kNearRung = 4 * kMile;
constexpr int32_t kCloseRung = 2 * kMile;
constexpr const char* kOpenFireClip = "gfx/ad/cm/mopengun.smk";

// State returns a reference, so every write lands directly in the leader's AI bytes.
uint8_t& State(ShipObject* leader) { return leader->aiBytes[kAiByteState]; }

bool Has(const ShipObject* leader, uint32_t bits) { return (leader->aiFlags & bits) != 0; }

void Attack(ShipObject* leader) {
    State(leader) = AI_ATTACK;
    leader->signal = SIGNAL_ATTACKING;
}

void CruiseSilently(ShipObject* leader) {
    State(leader) = AI_CRUISE;
    leader->signal = SIGNAL_NONE;
}

// The player's fleet, rowing boats aside.
int32_t PlayerShips() {
    WorldObject* flagship = Camp_LiveFlagship();
    ShipObject* leader = flagship ? Fleet_LeaderOf(Ship_From(flagship)) : nullptr;
    return leader ? Fleet_CountShips(leader) : 0;
}

// A trader facing the player close by fights only when provoked, and strikes when outnumbered
// more than two to one.
void TraderFacesPlayer(ShipObject* leader) {
    // Outnumbered means twice the fighters is below the player's ship count. Two fighters against
    // 5 ships (4 < 5) strike; three against 5 attack.
    const bool outnumbered = 2 * Ai_CountFighters(leader) < PlayerShips();
    // This runs before the early return, so the approach ladder advances even when the trader does
    // nothing.
    const bool close = !Ai_CheckApproach(leader);
    if (!close || !Has(leader, AIF_PROVOKED | AIF_ALARMED)) return;
    if (outnumbered) {
        Fleet_StrikeAll(leader);
    } else {
        State(leader) = AI_ATTACK;
    }
}

void Cruise(ShipObject* leader) { State(leader) = AI_CRUISE; }

// Guards and hunters: what provokes them makes them hostile (the open-fire clip unless already
// attacking); then
// attacking; the attitude then picks the attack, the cruise or the answer to a parley not yet held.
void DecideFighter(ShipObject* leader, uint32_t provocations, bool reportOnAnyScreen, void (*cruise)(ShipObject*)) {
    if (Has(leader, provocations)) {
        // The clip is reported only while the fleet is not already attacking, so repeated
        // provocations do not replay it.
        if (State(leader) != AI_ATTACK) Ai_ReportClip(leader, kOpenFireClip, reportOnAnyScreen);
        // Provocation forces attitude 0, which the switch below turns into an attack.
        leader->attitude = 0;
    }
    switch (leader->attitude) {
        case 0:
        case 1: Attack(leader); break;
        case 2:
        case 3:
        // Guards pass CruiseSilently, which also clears the signal; hunters pass Cruise, which
        // leaves the signal as it was.
        case 5: cruise(leader); break;
        case 4:
            if (Has(leader, AIF_PARLEY_HELD))
                cruise(leader);
            else
                State(leader) = AI_PARLEY_ANSWER;
            break;
        default: break;
    }
}

void DecideUnknown(ShipObject* leader) {
    Attack(leader);
    // The debug line is printed once per leader, while the attack is set on every call.
    if (Has(leader, AIF_UNKNOWN_TYPE_REPORTED)) return;
    leader->aiFlags |= AIF_UNKNOWN_TYPE_REPORTED;
    Debug_Print("Arrr, you stupid bastard.  I'm not a recognised fleet type, gonna kick ya ass....\n");
}
}  // namespace

bool Ai_CheckApproach(ShipObject* leader) {
    const int32_t d = leader->distanceToPlayer;
    uint8_t& state = State(leader);
    switch (state) {
        case AI_APPROACH_FAR:
            // Each rung advances one step per call once the fleet is inside its distance. At 7
            // miles FAR becomes MID; at 3 miles NEAR becomes CLOSE.
            if (d < kFarRung) state = AI_APPROACH_MID;
            return true;
        case AI_APPROACH_MID:
            if (d < kMidRung) state = AI_APPROACH_NEAR;
            return true;
        case AI_APPROACH_NEAR:
            if (d < kNearRung) state = AI_APPROACH_CLOSE;
            return true;
        // Every other state, CLOSE included, returns false within 2 miles and keeps its state.
        // Further out it restarts at FAR; for example, CLOSE at 3 miles becomes FAR and returns
        // true.
        default:
            if (d < kCloseRung) return false;
            state = AI_APPROACH_FAR;
            return true;
    }
}

void Ai_DecideTrader(ShipObject* leader) {
    // Provocation, alarm or a pirate-flag alarm forces attitude 0.
    if (Has(leader, AIF_PROVOKED | AIF_ALARMED | AIF_PIRATE_FLAG_ALARM)) leader->attitude = 0;
    // A pirate-flag alarm counts as a parley already held, so it also suppresses the parley
    // states.
    const bool parleyDone = Has(leader, AIF_PARLEY_HELD | AIF_PIRATE_FLAG_ALARM);
    switch (leader->attitude) {
        case 0:
        case 1: TraderFacesPlayer(leader); break;
        case 2:
        case 3: State(leader) = AI_CRUISE; break;
        case 4: State(leader) = parleyDone ? AI_CRUISE : AI_PARLEY_ANSWER; break;
        case 5: State(leader) = parleyDone ? AI_CRUISE : AI_PARLEY_OFFER; break;
        default: break;
    }
}

void Ai_DecideGuard(ShipObject* leader) {
    DecideFighter(leader, AIF_PROVOKED | AIF_ALARMED | AIF_PIRATE_FLAG_ALARM, false, CruiseSilently);
}

void Ai_DecideHunter(ShipObject* leader) {
    // Hunters treat recognition itself as a provocation and report the clip on any screen.
    DecideFighter(leader, AIF_PROVOKED | AIF_RECOGNISED | AIF_ALARMED, true, Cruise);
}

void Ai_DecideByType(ShipObject* leader) {
    switch (leader->fleetType) {
        case FLEET_TRADE:
        case FLEET_CONTROLLED: Ai_DecideTrader(leader); break;
        case FLEET_GUARD: Ai_DecideGuard(leader); break;
        case FLEET_PIRATEHUNTER: Ai_DecideHunter(leader); break;
        default: DecideUnknown(leader); break;
    }
}
