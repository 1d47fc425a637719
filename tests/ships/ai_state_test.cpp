// The fleet AI's state machine: the approach ladder, the decisions by fleet type, the pirate flag,
// the whole fleet striking, the player's capture and the states' enter and update routines.
#include "ships/ai_states.h"

#include <gtest/gtest.h>

#include "engine/core/flags.h"
#include "frontend/career_screens.h"
#include "runtime/career_state.h"
#include "ships/ai_decide.h"
#include "ships/fleet_strike.h"
#include "tests/ships/ai_fixture.h"
#include "tests/support/diagnostic_capture.h"

namespace {
class AiStateTest : public AiTest {
protected:
    // gEndReason and the fading-out and no-advisor flags are global, and the capture test sets
    // them, so each test clears them afterwards.
    ~AiStateTest() override {
        gEndReason = 0;
        Flags_Clear(FLAG_FADING_OUT | FLAG_NO_ADVISOR);
    }

    // A fleet that has sighted the player and knows his nation, so the step reaches the decision.
    static ShipObject* Sighted(uint8_t type, int32_t distance, int ships = 1, uint8_t side = kEnemy) {
        ShipObject* leader = Computer(type, distance, ships, side);
        leader->aiFlags = AIF_SIGHTED | AIF_NATION_REPORTED | AIF_SIZE_REPORTED | AIF_GROUPS_FORMED |
                          AIF_TYPE_REPORTED | AIF_REGROUPED;
        return leader;
    }

    // The fleet's state is stored in its state byte.
    static uint8_t State(const ShipObject* leader) { return leader->aiBytes[kAiByteState]; }
};

TEST_F(AiStateTest, ApproachLadder) {
    struct Case {
        uint8_t state;
        int32_t distance;
        uint8_t after;
        bool result;
    };
    // Each rung holds at its own distance and drops one rung below it: far at 8 miles, mid at 6,
    // near at 4 (1 unit goes to close). A close fleet goes back to far at 2 miles or more. The
    // result is false only for a close or cruising fleet inside 2 miles. Cruise at 9 miles and
    // attack at 3 both restart at far.
    const Case cases[] = {
        {AI_APPROACH_FAR, 8 * kMile, AI_APPROACH_FAR, true},
        {AI_APPROACH_FAR, 8 * kMile - 1, AI_APPROACH_MID, true},
        {AI_APPROACH_MID, 6 * kMile, AI_APPROACH_MID, true},
        {AI_APPROACH_MID, 6 * kMile - 1, AI_APPROACH_NEAR, true},
        {AI_APPROACH_NEAR, 4 * kMile, AI_APPROACH_NEAR, true},
        {AI_APPROACH_NEAR, 1, AI_APPROACH_CLOSE, true},
        {AI_APPROACH_CLOSE, 2 * kMile - 1, AI_APPROACH_CLOSE, false},
        {AI_APPROACH_CLOSE, 2 * kMile, AI_APPROACH_FAR, true},
        {AI_CRUISE, 2 * kMile - 1, AI_CRUISE, false},
        {AI_CRUISE, 9 * kMile, AI_APPROACH_FAR, true},
        {AI_ATTACK, 3 * kMile, AI_APPROACH_FAR, true},
    };
    for (const Case& c : cases) {
        ShipObject* leader = Computer(FLEET_TRADE, c.distance);
        leader->aiBytes[kAiByteState] = c.state;
        EXPECT_EQ(Ai_CheckApproach(leader), c.result) << int{c.state} << " at " << c.distance;
        EXPECT_EQ(State(leader), c.after) << int{c.state} << " at " << c.distance;
    }
}

// Two fighting ships against five strike when provoked within 2 miles; against four they attack.
TEST_F(AiStateTest, ProvokedTraderStrikesAgainstFiveAndAttacksAgainstFour) {
    OnScreen(SCREEN_SAILING, 2);
    gCampaign.fame = 1'000;
    for (int players : {5, 4}) {
        // Each round clears all objects, so the second fleet count does not add to the first.
        Obj_DestroyAll();
        PlayerFleet(players);
        ShipObject* trader = Sighted(FLEET_TRADE, 2 * kMile - 1, 2);
        Arm(trader);
        Arm(trader->nextInFleet);
        trader->attitude = 1;
        trader->aiBytes[kAiByteState] = AI_APPROACH_CLOSE;
        trader->aiFlags |= AIF_PROVOKED;
        Ai_UpdateFleet(trader);
        // Against five player ships both traders strike: fleetCounters[1] counts 2 and the state
        // stays close. Against four they switch to attack.
        const bool struck = players == 5;
        EXPECT_EQ((trader->header.flags & OF_STRUCK) != 0, struck) << players;
        EXPECT_EQ((trader->nextInFleet->header.flags & OF_STRUCK) != 0, struck) << players;
        EXPECT_EQ(trader->fleetCounters[1], struck ? 2 : 0) << players;
        EXPECT_EQ(State(trader), struck ? AI_APPROACH_CLOSE : AI_ATTACK) << players;
        if (!struck) {
            EXPECT_EQ(trader->shotType, 3) << "attack loads double shot";
        }
    }
}

// At a fixed 5 miles the unprovoked trader climbs one rung per update, far then mid then near. It
// then stays at near, as the ladder does at 4 miles.
TEST_F(AiStateTest, UnprovokedTraderOnlyClimbsTheLadder) {
    OnScreen(SCREEN_SAILING, 2);
    PlayerFleet(5);
    ShipObject* trader = Sighted(FLEET_TRADE, 5 * kMile, 1);
    trader->attitude = 1;
    Ai_UpdateFleet(trader);
    EXPECT_EQ(State(trader), AI_APPROACH_FAR);
    EXPECT_EQ(trader->shotType, 1) << "an approach loads chain shot";
    Ai_UpdateFleet(trader);
    EXPECT_EQ(State(trader), AI_APPROACH_MID);
    Ai_UpdateFleet(trader);
    EXPECT_EQ(State(trader), AI_APPROACH_NEAR);
    Ai_UpdateFleet(trader);
    EXPECT_EQ(State(trader), AI_APPROACH_NEAR);
}

TEST_F(AiStateTest, TraderAndGuardAttitudes) {
    OnScreen(SCREEN_SAILING, 2);
    PlayerFleet(1);
    struct Case {
        uint8_t type;
        uint8_t attitude;
        uint32_t flags;
        uint8_t state;
        uint8_t signal;
    };
    // Trade fleets cruise at attitude 2, answer at 4, offer at 5 and approach at 9. A held parley
    // turns an answer or offer into cruise. Guards and hunters attack at 1 or when provoked or
    // recognised.
    const Case cases[] = {
        {FLEET_TRADE, 2, 0, AI_CRUISE, 255},
        {FLEET_TRADE, 4, 0, AI_PARLEY_ANSWER, 255},
        {FLEET_TRADE, 4, AIF_PARLEY_HELD, AI_CRUISE, 255},
        {FLEET_TRADE, 5, 0, AI_PARLEY_OFFER, 255},
        {FLEET_CONTROLLED, 5, AIF_PARLEY_HELD, AI_CRUISE, 255},
        {FLEET_TRADE, 9, 0, AI_APPROACH_NEAR, 255},
        {FLEET_GUARD, 1, 0, AI_ATTACK, 6},
        {FLEET_GUARD, 3, 0, AI_CRUISE, 255},
        {FLEET_GUARD, 4, 0, AI_PARLEY_ANSWER, 9},
        {FLEET_GUARD, 4, AIF_PARLEY_HELD, AI_CRUISE, 255},
        {FLEET_GUARD, 5, AIF_PROVOKED, AI_ATTACK, 6},
        {FLEET_PIRATEHUNTER, 3, 0, AI_CRUISE, 9},
        {FLEET_PIRATEHUNTER, 4, 0, AI_PARLEY_ANSWER, 9},
        {FLEET_PIRATEHUNTER, 5, AIF_RECOGNISED, AI_ATTACK, 6},
    };
    for (const Case& c : cases) {
        ShipObject* leader = Sighted(c.type, 3 * kMile);
        leader->aiBytes[kAiByteState] = AI_APPROACH_NEAR;
        leader->attitude = c.attitude;
        leader->aiFlags |= c.flags;
        // The signal is preset to 9 so a case that leaves it (9) can be told from one that lowers
        // it (255) or raises attack (6).
        leader->signal = 9;
        Ai_DecideByType(leader);
        EXPECT_EQ(State(leader), c.state) << int{c.type} << " of attitude " << int{c.attitude};
        // Signals are only checked for fleet types other than trade and controlled.
        if (c.type != FLEET_TRADE && c.type != FLEET_CONTROLLED) {
            EXPECT_EQ(leader->signal, c.signal) << int{c.type};
        }
    }
}

TEST_F(AiStateTest, ProvokedGuardOpensFireOnTheSailingScreenOnly) {
    PlayerFleet(1);
    ShipObject* guard = Sighted(FLEET_GUARD, 3 * kMile);
    guard->attitude = 5;
    guard->aiFlags |= AIF_ALARMED;
    // Off the sailing screen an alarmed guard queues no clip, but its attitude still drops to 0.
    Ai_DecideGuard(guard);
    EXPECT_TRUE(QueuedClips().empty()) << "not on the battle screen";
    EXPECT_EQ(guard->attitude, 0);

    OnScreen(SCREEN_SAILING, 2);
    ShipObject* other = Sighted(FLEET_GUARD, 3 * kMile);
    other->aiFlags |= AIF_PROVOKED;
    Ai_DecideGuard(other);
    EXPECT_EQ(QueuedClips(), std::vector<std::string>{"gfx/ad/cm/mopengun.smk"});
    Advisor_ResetSlots(true);
    // A second decision for a guard already attacking queues no new clip.
    Ai_DecideGuard(other);
    EXPECT_TRUE(QueuedClips().empty()) << "already attacking";

    ShipObject* hunter = Sighted(FLEET_PIRATEHUNTER, 3 * kMile);
    // The hunter is recognised while the sea map is shown and still queues the clip, so a hunter's
    // clip does not depend on the screen.
    OnScreen(SCREEN_SEA_MAP, 1);
    hunter->aiFlags |= AIF_RECOGNISED;
    Ai_DecideHunter(hunter);
    EXPECT_EQ(QueuedClips(), std::vector<std::string>{"gfx/ad/cm/mopengun.smk"}) << "a hunter's on any screen";
}

TEST_F(AiStateTest, PiratesPatrolsAndUnknownTypesAttackAndReportOnce) {
    PlayerFleet(1);
    for (uint8_t type : {uint8_t{FLEET_PIRATE}, uint8_t{FLEET_PATROL}, uint8_t{FLEET_MISSION}, uint8_t{77}}) {
        ShipObject* leader = Sighted(type, 9 * kMile);
        leader->attitude = 5;
        DiagnosticCapture diagnostics;
        // Two updates per fleet: the AIF_UNKNOWN_TYPE_REPORTED flag set by the first keeps the
        // message from being printed again. Each of the four types is expected to print it once.
        Ai_UpdateFleet(leader);
        Ai_UpdateFleet(leader);
        const std::string text = diagnostics.Finish();
        EXPECT_EQ(State(leader), AI_ATTACK) << int{type};
        EXPECT_EQ(leader->signal, 6) << int{type};
        EXPECT_TRUE(leader->aiFlags & AIF_UNKNOWN_TYPE_REPORTED) << int{type};
        EXPECT_EQ(text, "Arrr, you stupid bastard.  I'm not a recognised fleet type, gonna kick ya ass....\n")
            << int{type};
    }
}

TEST_F(AiStateTest, PirateFlagStrikeChanceAndItsBounds) {
    struct Case {
        uint8_t type;
        uint32_t fame;
        uint32_t infamy;
        int32_t chance;
    };
    // Chances seen here run from 0 to 95 for trade fleets and from 5 to 95 for guards and hunters.
    // For trade, fame 500 gives 0 and 501 gives 22. With fame 10,000, infamy equal to fame gives 0
    // and a quarter of it gives 50.
    const Case cases[] = {
        {FLEET_TRADE, 500, 0, 0},         {FLEET_TRADE, 501, 0, 22},           {FLEET_TRADE, 10'000, 10'000, 0},
        {FLEET_TRADE, 10'000, 2'500, 50}, {FLEET_TRADE, 1'000'000, 0, 95},     {FLEET_GUARD, 10'000, 2'500, 5},
        {FLEET_GUARD, 10'000, 0, 50},     {FLEET_PIRATEHUNTER, 40'000, 0, 95}, {FLEET_PIRATEHUNTER, 10'000, 0, 5},
    };
    for (const Case& c : cases) {
        gCampaign.fame = c.fame;
        gCampaign.infamy = c.infamy;
        ShipObject* leader = Computer(c.type, kMile);
        EXPECT_EQ(Ai_PirateFlagStrikeChance(leader), c.chance) << int{c.type} << " fame " << c.fame;
    }
}

// The flag at 7 miles does nothing; at 5 it alarms every update until the fleet approaches, and the
// strike chance is tried once.
TEST_F(AiStateTest, PirateFlagWithinSixMiles) {
    OnScreen(SCREEN_SAILING, 2);
    ShipObject* flagship = PlayerFleet(1);
    flagship->signal = SIGNAL_PIRATE_FLAG;
    gCampaign.fame = 0;
    // At 7 miles the flag raises neither the alarm nor the reaction, yet it still sets
    // AIF_RECOGNISED.
    ShipObject* guard = Sighted(FLEET_GUARD, 7 * kMile);
    guard->attitude = 3;
    Ai_UpdateFleet(guard);
    EXPECT_EQ(guard->aiFlags & (AIF_PIRATE_FLAG_ALARM | AIF_PIRATE_FLAG_REACTED), 0u);
    EXPECT_TRUE(guard->aiFlags & AIF_RECOGNISED) << "the flag gives the player away";

    ShipObject* trader = Sighted(FLEET_TRADE, 5 * kMile);
    trader->attitude = 5;
    trader->aiBytes[kAiByteState] = AI_CRUISE;
    trader->aiFlags |= AIF_RECOGNISED;
    trader->homeAttitude = 5;
    // Cruising: alarmed, no reaction yet; the alarm turns the trader hostile and onto the ladder.
    Ai_UpdateFleet(trader);
    EXPECT_TRUE(trader->aiFlags & AIF_PIRATE_FLAG_ALARM);
    EXPECT_FALSE(trader->aiFlags & AIF_PIRATE_FLAG_REACTED);
    EXPECT_EQ(trader->attitude, 0);
    EXPECT_EQ(State(trader), AI_APPROACH_FAR);
    EXPECT_EQ(trader->signal, 255);
    // Approaching: the reaction is made once; no fame, no chance: it signals an attack.
    Ai_UpdateFleet(trader);
    EXPECT_TRUE(trader->aiFlags & AIF_PIRATE_FLAG_REACTED);
    EXPECT_EQ(trader->signal, 6);
    EXPECT_FALSE(trader->header.flags & OF_STRUCK);

    // With the highest chance the fleet strikes at the flag and the step ends.
    gCampaign.fame = 1'000'000;
    // Twenty fresh traders are each tried once at the highest fame. Since the strike is random,
    // only 14 strikes are required.
    int struck = 0;
    for (int i = 0; i < 20; ++i) {
        ShipObject* other = Sighted(FLEET_TRADE, 5 * kMile);
        other->attitude = 2;
        other->aiBytes[kAiByteState] = AI_APPROACH_MID;
        Ai_UpdateFleet(other);
        if (other->header.flags & OF_STRUCK) {
            ++struck;
            EXPECT_TRUE(other->aiFlags & AIF_STRUCK_AT_FLAG);
            // A struck fleet keeps its mid state, because the update ends before any decision.
            EXPECT_EQ(State(other), AI_APPROACH_MID) << "no decision after striking";
        }
    }
    EXPECT_GE(struck, 14);
}

TEST_F(AiStateTest, StateEntryLoadsShotAndUpdatesCopyTheStateEvery16) {
    OnScreen(SCREEN_SAILING, 2);
    PlayerFleet(1);
    ShipObject* guard = Sighted(FLEET_GUARD, 3 * kMile, 3);
    guard->attitude = 1;
    // The first update puts the guard into attack, and every member copies that state.
    Ai_UpdateFleet(guard);
    EXPECT_EQ(guard->shotType, 3) << "attack loads double shot";
    for (ShipObject* s = guard->nextInFleet; s != guard; s = s->nextInFleet) EXPECT_EQ(State(s), AI_ATTACK);

    guard->attitude = 3;
    // With the step counter at 1, the leader's switch to cruise and round shot is not copied, so
    // the member keeps attack.
    gStepCounter = 1;  // not a sixteenth update: nothing is copied
    Ai_UpdateFleet(guard);
    EXPECT_EQ(State(guard), AI_CRUISE);
    EXPECT_EQ(guard->shotType, 0) << "cruise loads round shot";
    EXPECT_EQ(State(guard->nextInFleet), AI_ATTACK);
}

// Listed first, each ship counted once when it struck: the battle screen's strike takes the ship out
// of its fleet and counts it itself, and a crew the fame rule keeps fighting is not counted.
TEST_F(AiStateTest, WholeFleetStrikes) {
    OnScreen(SCREEN_BATTLE, 3);
    gCampaign.fame = 0;
    ShipObject* a = At(0, kEnemy);
    ShipObject* b = At(0, kEnemy);
    ShipObject* c = At(0, kEnemy);
    Fleet_Join(b, a);
    Fleet_Join(c, a);
    // Ship b has a crew of 10, which at fame 0 keeps fighting. The struck a and c leave the fleet,
    // so b leads itself alone and counts the 2 that struck.
    Crew(b, 10, 0, 0);
    Fleet_StrikeAll(a);
    EXPECT_TRUE(a->header.flags & OF_STRUCK);
    EXPECT_FALSE(b->header.flags & OF_STRUCK) << "fame too low for a crew";
    EXPECT_TRUE(c->header.flags & OF_STRUCK);
    EXPECT_EQ(Fleet_LeaderOf(b), b);
    EXPECT_EQ(b->memberCount, 1);
    EXPECT_EQ(b->fleetCounters[1], 2);

    OnScreen(SCREEN_SAILING, 2);
    ShipObject* d = Computer(FLEET_TRADE, kMile, 3);
    // Striking from a member reaches every ship in the ring, leader included, and the leader
    // counts all 3. A second strike finds them all struck and counts none.
    Fleet_StrikeAll(d->nextInFleet);
    for (ShipObject* s = d->nextInFleet; s != d; s = s->nextInFleet) EXPECT_TRUE(s->header.flags & OF_STRUCK);
    EXPECT_TRUE(d->header.flags & OF_STRUCK);
    EXPECT_EQ(d->fleetCounters[1], 3);
    Fleet_StrikeAll(d);
    EXPECT_EQ(d->fleetCounters[1], 3) << "struck ships are not counted again";
}

TEST_F(AiStateTest, SurrenderIsCapturedByTheNearestFleet) {
    OnScreen(SCREEN_SAILING, 2);
    ShipObject* flagship = PlayerFleet(2);
    // Walks the player's ring from the flagship, marking each ship struck, until the next ship
    // would be the flagship again.
    for (ShipObject* s = flagship;; s = s->nextInFleet) {
        s->header.flags |= OF_STRUCK;
        if (s->nextInFleet == flagship) break;
    }
    ShipObject* far = Sighted(FLEET_TRADE, 3 * kMile);
    ShipObject* near = Sighted(FLEET_TRADE, kMile);
    near->homeTown = 12;
    for (ShipObject* fleet : {far, near}) fleet->attitude = 2;
    // The trader at 3 miles only cruises. The one at 1 mile takes the capture state, ends the
    // career with reason 1 at its home town 12, and clears the player's struck flags.
    Ai_UpdateFleet(far);
    EXPECT_EQ(State(far), AI_CRUISE);
    EXPECT_EQ(gEndReason, 0);
    Ai_UpdateFleet(near);
    EXPECT_EQ(State(near), AI_CAPTURE_SURRENDERED);
    EXPECT_EQ(gEndReason, 1);
    EXPECT_EQ(gNextScreenInit.load(), Career_ScreenInit);
    EXPECT_EQ(gCampaign.currentTown, 12);
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
    EXPECT_TRUE(Flags_Any(FLAG_NO_ADVISOR));
    EXPECT_FALSE(flagship->header.flags & OF_STRUCK);
    EXPECT_FALSE(flagship->nextInFleet->header.flags & OF_STRUCK);
}

TEST_F(AiStateTest, NothingInPortNorForMembers) {
    OnScreen(SCREEN_SAILING, 2);
    ShipObject* flagship = PlayerFleet(1);
    ShipObject* guard = Computer(FLEET_GUARD, kMile, 2);
    // Updating a member does nothing, and neither does updating a leader in port, so aiFlags stay
    // 0.
    Ai_UpdateFleet(guard->nextInFleet);
    guard->header.flags |= OF_IN_PORT;
    Ai_UpdateFleet(guard);
    EXPECT_EQ(guard->aiFlags, 0u);
    guard->header.flags &= ~OF_IN_PORT;
    // With the player's flagship in port, a guard of attitude 0 makes no sighting and stays
    // cruising.
    flagship->header.flags |= OF_IN_PORT;
    guard->attitude = 0;
    Ai_UpdateFleet(guard);
    EXPECT_EQ(guard->aiFlags, 0u) << "no sighting while the player is in port";
    EXPECT_EQ(State(guard), AI_CRUISE);
}
}  // namespace
