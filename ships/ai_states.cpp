/*
 * Runs a computer fleet's AI each tick from its leader. After the lookout, the leader may
 * recognise the player's pirate flag, strike at it, decide by fleet type, and notice that the
 * whole player fleet has struck nearby. A change in the leader's state byte runs the old state's
 * exit routine and the new state's enter routine from gAiStateTable. When the phase is due the
 * state is copied to every listed member and its update routine runs. Approach and attack updates
 * hand each group leader to Ai_DecideShip, while capture ends the career with a fade to the
 * end-game screen.
 */
#include "ships/ai_states.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/flags.h"
#include "engine/gfx/math.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "runtime/tuning.h"
#include "ships/ai_attitude.h"
#include "ships/ai_decide.h"
#include "ships/ai_groups.h"
#include "ships/ai_lookout.h"
#include "ships/combat_seams.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_strike.h"
#include "ships/fleet_totals.h"
#include "ships/fleet_type.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"

namespace {
constexpr int32_t kPirateFlagRange = 6 * kMile;
constexpr int32_t kCaptureReach = 40'960;
constexpr uint8_t kEndCaptured = 1;
constexpr int kCaptureFade = 15;
constexpr int kCaptureFadeAgain = 30;
constexpr int32_t kGuardStrikeMalus = 50;
constexpr int32_t kHunterStrikeMalus = 100;
constexpr int32_t kLowestStrikeChance = 5;
constexpr int32_t kHighestStrikeChance = 95;
constexpr uint8_t kShotRound = 0;
constexpr uint8_t kShotChain = 1;
constexpr uint8_t kShotDouble = 3;

uint8_t& LeaderState(ShipObject* leader) { return leader->aiBytes[kAiByteState]; }

bool IsApproach(uint8_t state) { return state >= AI_APPROACH_FAR && state <= AI_APPROACH_CLOSE; }

// The fleet's ships from the given start, as many as the leader counts, stopping where the ring
// closes: listed first because deciding ships may leave the fleet.
std::vector<ShipObject*> FleetFrom(ShipObject* leader, ShipObject* start) {
    std::vector<ShipObject*> ships;
    ShipObject* member = start;
    for (int32_t i = 0; i < leader->memberCount && member; ++i, member = member->nextInFleet) {
        // A ring shorter than memberCount comes back to start, and stopping there keeps ships from
        // being listed twice.
        if (i > 0 && member == start) break;
        ships.push_back(member);
    }
    return ships;
}

bool StillLeadsGroup(ShipObject* ship, const ShipObject* leader) {
    const uint32_t flags = ship->header.flags;
    // Skips a ship that was destroyed, lost its group lead or moved to another fleet while earlier
    // groups decided.
    return !(flags & OF_DESTROYED) && (flags & OF_GROUP_LEADER) && Fleet_LeaderOf(ship) == leader;
}

// Every group leader of the fleet decides, against the nearest ship of the enemy fleet if any.
void GroupsDecide(ShipObject* leader, ShipObject* start, ShipObject* enemy) {
    for (ShipObject* ship : FleetFrom(leader, start)) {
        if (!StillLeadsGroup(ship, leader)) continue;
        // Without an enemy fleet the target is null, and Ai_DecideShip then takes the nearest
        // player ship.
        ShipObject* target = enemy ? Fleet_PickNearestMember(enemy, ship->header.x, ship->header.y, nullptr) : nullptr;
        Ai_DecideShip(ship, target);
    }
}

void EnterCruise(ShipObject* leader) {
    Fleet_FormUp(leader, ORDER_KEEP_STATION, false);
    Fleet_SetShotType(leader, kShotRound);
}

void EnterApproach(ShipObject* leader) {
    Fleet_FormUp(leader, ORDER_KEEP_STATION, false);
    Fleet_SetShotType(leader, kShotChain);
}

// Approach states list the fleet from the leader's next ship; the near approach, set in the table,
// lists it from the leader itself.
void UpdateApproachFromNext(ShipObject* leader) { GroupsDecide(leader, leader->nextInFleet, nullptr); }

void UpdateApproachFromLeader(ShipObject* leader) { GroupsDecide(leader, leader, nullptr); }

void EnterAttack(ShipObject* leader) { Fleet_SetShotType(leader, kShotDouble); }

void UpdateAttack(ShipObject* leader) {
    ShipObject* enemy = Ai_ChooseEnemyFleet(leader);
    if (enemy) GroupsDecide(leader, leader->nextInFleet, enemy);
}

void EnterParley(ShipObject* leader) { Ai_EnterParley(leader); }

ShipObject* PlayerFleetLeader() {
    WorldObject* flagship = Camp_LiveFlagship();
    return flagship ? Fleet_LeaderOf(Ship_From(flagship)) : nullptr;
}

// Can run more than once: entering capture starts a 15-step fade, and each capture update within
// reach starts another 30-step fade.
void EndCareerCaptured(ShipObject* leader, int fadeSteps) {
    gEndReason = kEndCaptured;
    gNextScreenInit = Screen_InitRoutine(SCREEN_END_GAME);
    Pal_FillRange(gFadeTarget, 0, 255, 0);
    Screen_StartFade(fadeSteps);
    gCampaign.currentTown = leader->homeTown;
    Flags_Set(FLAG_FADING_OUT | FLAG_NO_ADVISOR);
    Advisor_ResetSlots(false);
    if (ShipObject* player = PlayerFleetLeader()) {
        for (ShipObject* ship : FleetFrom(player, player)) ship->header.flags &= ~OF_STRUCK;
    }
}

void EnterCapture(ShipObject* leader) {
    // Routes the fleet toward the player's flagship when one is live, then ends the career at
    // once.
    if (const WorldObject* flagship = Camp_LiveFlagship()) Fleet_RouteToPoint(leader, flagship->x, flagship->y);
    EndCareerCaptured(leader, kCaptureFade);
}

void UpdateCapture(ShipObject* leader) {
    if (leader->distanceToPlayer < kCaptureReach) EndCareerCaptured(leader, kCaptureFadeAgain);
}

// States 7 to 11 are never entered: their slots stay empty.
constexpr AiStateTable MakeTable() {
    AiStateTable table{};
    table.enter[AI_CRUISE] = EnterCruise;
    table.enter[AI_PARLEY_OFFER] = EnterParley;
    table.update[AI_PARLEY_OFFER] = Ai_UpdateParley;
    table.exit[AI_PARLEY_OFFER] = Ai_ExitParley;
    // Every approach state from far to close shares the enter and update routines; the near state
    // then gets its own update.
    for (uint8_t state = AI_APPROACH_FAR; state <= AI_APPROACH_CLOSE; ++state) {
        table.enter[state] = EnterApproach;
        table.update[state] = UpdateApproachFromNext;
    }
    table.update[AI_APPROACH_NEAR] = UpdateApproachFromLeader;
    table.enter[AI_ATTACK] = EnterAttack;
    table.update[AI_ATTACK] = UpdateAttack;
    table.enter[AI_CAPTURE_SURRENDERED] = EnterCapture;
    table.update[AI_CAPTURE_SURRENDERED] = UpdateCapture;
    // Leaving capture sends the fleet on to its destination.
    table.exit[AI_CAPTURE_SURRENDERED] = Fleet_SendToDestination;
    table.enter[AI_PARLEY_ANSWER] = EnterParley;
    table.update[AI_PARLEY_ANSWER] = Ai_UpdateParley;
    table.exit[AI_PARLEY_ANSWER] = Ai_ExitParley;
    return table;
}

// True when the fleet struck and the step ends.
bool ReactToPirateFlag(ShipObject* leader, const ShipObject* flagship) {
    // Until the fleet reacts, the alarm goes up on each tick the flag is seen within six miles.
    // The reaction itself is marked once and happens only in an approach state.
    if (leader->distanceToPlayer >= kPirateFlagRange || (leader->aiFlags & AIF_PIRATE_FLAG_REACTED)) return false;
    if (flagship->signal != SIGNAL_PIRATE_FLAG) return false;
    Fleet_RaiseAlarm(leader, AIF_PIRATE_FLAG_ALARM, kSidePlayer);
    if (!IsApproach(LeaderState(leader))) return false;
    leader->aiFlags |= AIF_PIRATE_FLAG_REACTED;
    const int32_t chance = Ai_PirateFlagStrikeChance(leader);
    // A fleet that strikes ends the step, so it takes no decision this tick.
    if (chance > 0 && Math_PercentChance(chance)) {
        Fleet_RaiseAlarm(leader, AIF_STRUCK_AT_FLAG, kSidePlayer);
        Fleet_StrikeAll(leader);
        return true;
    }
    // A fleet that does not strike signals that it is attacking.
    leader->signal = SIGNAL_ATTACKING;
    return false;
}

bool PlayerFleetHasStruck() {
    ShipObject* player = PlayerFleetLeader();
    if (!player) return false;
    const std::vector<ShipObject*> ships = FleetFrom(player, player);
    // True only when every listed ship of the player's fleet has struck.
    return std::all_of(ships.begin(), ships.end(), [](const ShipObject* s) { return s->header.flags & OF_STRUCK; });
}

void WatchForSurrender(ShipObject* leader) {
    WorldObject* flagship = Camp_LiveFlagship();
    // Only the fleet nearest the player's flagship takes the surrender; setting the state here
    // lets ChangeState run the capture enter routine on this tick.
    if (!PlayerFleetHasStruck() || Fleet_FindNearestOtherFleet(Ship_From(flagship)) != leader) return;
    LeaderState(leader) = AI_CAPTURE_SURRENDERED;
}

void RunRoutine(const std::array<AiStateRoutine, kAiStateCount>& routines, uint8_t state, ShipObject* leader) {
    // Skips a state past the table or one with no routine.
    if (state < kAiStateCount && routines[state]) routines[state](leader);
}

void ChangeState(ShipObject* leader, uint8_t from) {
    const uint8_t to = LeaderState(leader);
    // Compares against the state saved before the lookout, so a change made by any step this tick
    // runs exit and then enter once.
    if (to == from) return;
    RunRoutine(gAiStateTable.exit, from, leader);
    RunRoutine(gAiStateTable.enter, to, leader);
}

// Every 16 updates the members take the leader's state and the state's update runs.
void UpdateState(ShipObject* leader) {
    const uint8_t state = LeaderState(leader);
    // The copy comes before the update because Ai_DecideShip reads each group leader's own state
    // byte through Ai_ActionKind.
    if (!Ship_PhaseDue(leader, 15) || state >= kAiStateCount || !gAiStateTable.update[state]) return;
    for (ShipObject* ship : FleetFrom(leader, leader)) ship->aiBytes[kAiByteState] = state;
    gAiStateTable.update[state](leader);
}
}  // namespace

const AiStateTable gAiStateTable = MakeTable();

int32_t Ai_PirateFlagStrikeChance(const ShipObject* leader) {
    const uint32_t fame = gCampaign.fame;
    const uint32_t infamy = gCampaign.infamy;
    // There is no chance unless fame beats infamy and exceeds the tuned threshold. Fame 2500 and
    // infamy 400 give 50 - 20 = 30. A guard fleet gets 30 - 50, clamped to 5, and a pirate hunter
    // also ends at 5.
    if (fame <= infamy || static_cast<int64_t>(fame) <= gTuning.fleetStrikeFameThreshold) return 0;
    auto chance = static_cast<int32_t>(std::sqrt(static_cast<double>(fame)) - std::sqrt(static_cast<double>(infamy)));
    if (leader->fleetType == FLEET_GUARD) chance -= kGuardStrikeMalus;
    if (leader->fleetType == FLEET_PIRATEHUNTER) chance -= kHunterStrikeMalus;
    return std::clamp(chance, kLowestStrikeChance, kHighestStrikeChance);
}

void Ai_UpdateFleet(ShipObject* ship) {
    if (!ship) return;
    const uint32_t flags = ship->header.flags;
    if (!(flags & OF_FLEET_LEADER) || (flags & (OF_IN_PORT | OF_DESTROYED))) return;
    const uint8_t before = LeaderState(ship);
    // A false lookout ends the step before the flagship is read, leaving the state unchanged.
    if (!Ai_KeepLookout(ship)) return;
    ShipObject* flagship = Ship_From(Camp_LiveFlagship());
    // Recognising the pirate flag updates the attitude once per fleet.
    if (flagship->signal == SIGNAL_PIRATE_FLAG && !(ship->aiFlags & AIF_RECOGNISED)) {
        ship->aiFlags |= AIF_RECOGNISED;
        Ai_UpdateAttitude(ship);
    }
    // While the player's flagship is in port the fleet keeps its state.
    if (flagship->header.flags & OF_IN_PORT) return;
    if (ReactToPirateFlag(ship, flagship)) return;
    Ai_DecideByType(ship);
    WatchForSurrender(ship);
    ChangeState(ship, before);
    UpdateState(ship);
}
