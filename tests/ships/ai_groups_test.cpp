/*
 * Checks the group rings built on top of fleets: forming groups across a fleet, joining, leaving,
 * handing over the lead, a group's speed and picking the nearest fleet member. Each result is read
 * through the fixture's Group walk. That walk follows nextInGroup from the leader for groupCount
 * steps, checks every back link and leader word, and expects to arrive back at the leader, so a
 * broken ring fails the test and not only a wrong list. Ships come from Fleet, all at the origin,
 * with the first ship as fleet leader.
 */
#include "ships/ai_groups.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ships/ai_group_fixture.h"

namespace {
using Ships = std::vector<ShipObject*>;

// Ten ships of classes 0-5 in turn, with the roles below. Forming from the fleet leader gives four
// groups of sizes 2, 2, 3 and 3, and the role-0 ship ends up beside the leader.
TEST_F(AiGroupTest, FormingGroupsGathersOfficersAndThenThreesByRole) {
    const Ships s = Fleet({0, 1, 2, 3, 4, 5, 0, 1, 2, 3});
    const uint8_t roles[] = {1, 2, 2, 2, 2, 2, 0, 2, 3, 2};
    for (size_t i = 0; i < s.size(); ++i) s[i]->npcRole = roles[i];
    Ai_FormGroups(s[0]);
    EXPECT_EQ(Group(s[0]), (Ships{s[0], s[6]}));
    EXPECT_EQ(Group(s[1]), (Ships{s[1], s[2]}));
    EXPECT_EQ(Group(s[3]), (Ships{s[3], s[4], s[5]}));
    EXPECT_EQ(Group(s[7]), (Ships{s[7], s[8], s[9]}));
    // Every ship, leader or member, gets bit 0x1000 of aiFlags.
    for (const ShipObject* ship : s) EXPECT_TRUE(ship->aiFlags & 0x1000);

    // Forming again starts from groups of one and ends the same.
    Ai_FormGroups(s[4]);
    // Starting from s[4] gives the same group sizes with different leaders: s[4] keeps only s[5],
    // s[1] now gathers s[3], and s[6] leads s[0].
    EXPECT_EQ(Group(s[4]), (Ships{s[4], s[5]}));
    EXPECT_EQ(Group(s[7]), (Ships{s[7], s[8], s[9]}));
    EXPECT_EQ(Group(s[1]), (Ships{s[1], s[2], s[3]}));
    EXPECT_EQ(Group(s[6]), (Ships{s[6], s[0]}));
}

TEST_F(AiGroupTest, LeavingHandsTheGroupToTheNextShip) {
    const Ships s = Fleet({0, 1, 2, 3});
    // Each ship is first made a group of one, then the rest join s[0] in fleet order, which fixes
    // the ring order checked below.
    for (ShipObject* ship : s) Ai_MakeGroupLeader(ship);
    for (size_t i = 1; i < s.size(); ++i) Ai_JoinGroup(s[i], s[0]);
    EXPECT_EQ(Group(s[0]), (Ships{s[0], s[1], s[2], s[3]}));

    Ai_LeaveGroup(s[2]);  // a member
    ExpectInNoGroup(s[2]);
    EXPECT_EQ(Group(s[0]), (Ships{s[0], s[1], s[3]}));

    Ai_LeaveGroup(s[0]);  // the leader: its next takes the count
    ExpectInNoGroup(s[0]);
    EXPECT_EQ(Group(s[1]), (Ships{s[1], s[3]}));

    // Once s[1] leaves, s[3] leads a group of one that still passes the ring checks, and then it
    // leaves too.
    Ai_LeaveGroup(s[1]);
    EXPECT_EQ(Group(s[3]), (Ships{s[3]}));
    Ai_LeaveGroup(s[3]);  // a group of one ends
    ExpectInNoGroup(s[3]);
}

TEST_F(AiGroupTest, MakingAMemberLeaderTakesTheWholeGroup) {
    const Ships s = Fleet({0, 1, 2});
    Ai_MakeGroupLeader(s[0]);
    Ai_JoinGroup(s[1], s[0]);
    Ai_JoinGroup(s[2], s[1]);  // a member's group is its leader's
    EXPECT_EQ(Ai_MakeGroupLeader(s[2]), s[2]);
    // The ring is read from the new leader, so the old leader s[0] comes right after it.
    EXPECT_EQ(Group(s[2]), (Ships{s[2], s[0], s[1]}));
    EXPECT_EQ(Ai_MakeGroupLeader(s[2]), s[2]);
    EXPECT_EQ(s[2]->groupCount, 3);

    // Joining the group one is already in changes nothing.
    Ai_JoinGroup(s[0], s[1]);
    // Joining a group the ship itself leads is also a no-op.
    Ai_JoinGroup(s[2], s[2]);
    EXPECT_EQ(Group(s[2]), (Ships{s[2], s[0], s[1]}));
}

TEST_F(AiGroupTest, AShipInNoGroupGathersTheRingItStillHasOrStandsAlone) {
    const Ships s = Fleet({0, 1, 2});
    // Ring links with no group count and no leader flag: making s[0] leader adopts the whole ring
    // at count 3.
    s[0]->nextInGroup = s[1];
    s[1]->nextInGroup = s[2];
    s[2]->nextInGroup = s[0];
    s[0]->prevInGroup = s[2];
    s[1]->prevInGroup = s[0];
    s[2]->prevInGroup = s[1];
    Ai_MakeGroupLeader(s[0]);
    EXPECT_EQ(Group(s[0]), (Ships{s[0], s[1], s[2]}));

    ShipObject* alone = Make(CLASS_SLOOP);
    // A ship with no ring links becomes a group of one.
    Ai_MakeGroupLeader(alone);
    EXPECT_EQ(Group(alone), (Ships{alone}));
}

TEST_F(AiGroupTest, JoiningAShipInNoGroupMakesItAGroupOfOneFirst) {
    const Ships s = Fleet({0, 1});
    Ai_JoinGroup(s[1], s[0]);
    EXPECT_EQ(Group(s[0]), (Ships{s[0], s[1]}));
}

TEST_F(AiGroupTest, GroupSpeedIsTheSlowestShipAndDropsSlowOrStruckShips) {
    const Ships s = Fleet({CLASS_FRIGATE, CLASS_GALLEON, CLASS_ROWING_BOAT, CLASS_SLOOP, CLASS_BRIG});
    for (ShipObject* ship : s) {
        ship->riggingCondition = 128;
        ship->hullEfficiency = 100;
        ship->windStrength = 5 * 16;  // 100 %
        ship->loadFactor = 0;
    }
    // With rigging at 128 of 256, the rowing boat's 30 halves to the 15 used below.
    gTuning.rowingMaxSpeed = 30;
    s[0]->loadFactor = 128;  // the leader's load counts for every ship
    s[3]->header.flags |= OF_STRUCK;
    s[4]->riggingCondition = 20;  // 40 x 20 / 256 = 3, below 5
    Ai_MakeGroupLeader(s[0]);
    for (size_t i = 1; i < s.size(); ++i) Ai_JoinGroup(s[i], s[0]);

    // Frigate 40 x 128/256 = 20 - 20/4 x 128/256 = 18; galleon 18 -> 16; rowing boat 15 -> 14.
    EXPECT_EQ(Ai_GroupSpeed(s[0]), 14);
    // The struck sloop and the slow brig are dropped from the group, and each is left as a group
    // of one.
    EXPECT_EQ(Group(s[0]), (Ships{s[0], s[1], s[2]}));
    EXPECT_EQ(Group(s[3]), (Ships{s[3]}));
    EXPECT_EQ(Group(s[4]), (Ships{s[4]}));
}

TEST_F(AiGroupTest, NearestMemberDefaultsToTheLeaderWhateverTheList) {
    const Ships s = Fleet({0, 1, 2, 3});
    Place(s[0], 1000, 0);
    Place(s[1], 300, 0);
    Place(s[2], 200, 0);
    Place(s[3], -200, 0);
    // Exclude lists end in null. The first argument can be any member, and the whole fleet is
    // searched from (x, y).
    ShipObject* none[] = {nullptr};
    EXPECT_EQ(Fleet_PickNearestMember(s[3], 0, 0, none), s[2]);  // first of two at 200
    ShipObject* skip[] = {s[2], s[0], nullptr};
    // With s[2] and s[0] excluded, s[3] at 200 beats s[1] at 300.
    EXPECT_EQ(Fleet_PickNearestMember(s[2], 0, 0, skip), s[3]);
    ShipObject* all[] = {s[0], s[1], s[2], s[3], nullptr};
    // With every member excluded, the leader comes back, not null.
    EXPECT_EQ(Fleet_PickNearestMember(s[1], 0, 0, all), s[0]);
    ShipObject* alone = Make(CLASS_SLOOP);
    // A ship in no fleet with a null list gives the ship itself.
    EXPECT_EQ(Fleet_PickNearestMember(alone, 5, 5, nullptr), alone);
}
}  // namespace
