/*
 * Tests Mission_CheckGoal for goal codes 2, 4, 8 and 16, along with the person record layout and
 * the target-code mapping. The fixture empties the object pool, routes gMissionRoutines.unitDead
 * so only sDead counts as dead, and starts each test with an active manager; teardown resets the
 * routines and the pool. In these tests Mission_CheckGoal returns 1 once when a goal is reached
 * and records reaching or losing it in stateFlags. It also clears a target reference that has
 * died.
 */
#include <gtest/gtest.h>

#include "runtime/campaign.h"
#include "runtime/mission.h"
#include "runtime/mission_save.h"
#include "runtime/world_object.h"

namespace {
WorldObject* sDead = nullptr;

class MissionGoalTest : public ::testing::Test {
protected:
    MissionGoalTest() {
        Obj_DestroyAll();
        sDead = nullptr;
        // Only the unit stored in sDead reads as dead, so a test kills a target by assigning it
        // there.
        gMissionRoutines.unitDead = [](WorldObject* unit) { return unit == sDead; };
        manager.active = 1;
    }
    ~MissionGoalTest() override {
        gMissionRoutines = MissionRoutines{};
        Obj_DestroyAll();
    }
    MissionManager manager{};
};

TEST(MissionPersonLayout, CarrierSitsAtTheEnd) {
    EXPECT_TRUE(Layout_CoversRecord(kMissionPersonLayout));
    EXPECT_EQ(kMissionPersonLayout.size, 216u);
    // The 216-byte record ends in a 4-byte carrier field at offset 212.
    EXPECT_EQ(kMissionPersonLayout.fields.back().offset, 212u);
}

TEST(MissionTargetKind, CodesMapToLandUnitKinds) {
    // Each pair is a target code followed by the land unit kind expected for it.
    const uint8_t cases[][2] = {{4, 4},   {5, 5},  {7, 9},  {11, 10}, {13, 4},  {14, 6},  {15, 7},
                                {16, 8},  {17, 1}, {18, 2}, {19, 13}, {20, 14}, {21, 15}, {22, 16},
                                {23, 17}, {0, 0},  {6, 0},  {12, 0},  {24, 4},  {255, 4}};
    for (const auto& c : cases) EXPECT_EQ(Mission_TargetUnitKind(c[0]), c[1]) << int{c[0]};
}

TEST_F(MissionGoalTest, KillingTheTargetReachesGoalTwoOnce) {
    manager.goal = 2;
    WorldObject* target = Obj_Create(OBJ_LAND_UNIT);
    manager.target = Obj_MakeRef(target);
    EXPECT_EQ(Mission_CheckGoal(manager), 0);
    sDead = target;
    EXPECT_EQ(Mission_CheckGoal(manager), 1);
    EXPECT_EQ(manager.target.object, nullptr);
    // After the goal is reached the next check returns 0, so success is reported only once.
    EXPECT_EQ(Mission_CheckGoal(manager), 0);
    EXPECT_TRUE(manager.stateFlags & MISSION_GOAL_REACHED);
}

TEST_F(MissionGoalTest, GoalFourIsReachedWhenTheTargetJoinsAndLostWhenItDies) {
    manager.goal = 4;
    WorldObject* target = Obj_Create(OBJ_LAND_UNIT);
    manager.target = Obj_MakeRef(target);
    sDead = target;
    EXPECT_EQ(Mission_CheckGoal(manager), 0);
    EXPECT_TRUE(manager.stateFlags & MISSION_TARGET_LOST);
    EXPECT_EQ(manager.target.object, nullptr);

    MissionManager joined{};
    joined.active = 1;
    joined.goal = 4;
    joined.target = Obj_MakeRef(Obj_Create(OBJ_LAND_UNIT));
    // Option bit 0x4 in options[2], together with a live target, reaches goal 4 at once.
    joined.options[2] = 0x4;
    EXPECT_EQ(Mission_CheckGoal(joined), 1);
}

TEST_F(MissionGoalTest, GoalEightCountsOnlyTheDestructionOfSlotOnesLeader) {
    // Destruction is reported through the installed listener, so this test uses the global
    // gCampaign.mission instead of the fixture's manager. It removes the listener and resets the
    // mission at the end.
    Mission_InstallDestroyListener();
    MissionManager& m = gCampaign.mission;
    m = MissionManager{};
    m.active = 1;
    m.goal = 8;
    WorldObject* leader = Obj_Create(OBJ_SHIP);
    WorldObject* successor = Obj_Create(OBJ_SHIP);
    m.fleets[kSlotSection1].leader = Obj_MakeRef(leader);
    // Destroying a different ship leaves goal 8 unreached.
    Obj_Destroy(successor);
    EXPECT_EQ(Mission_CheckGoal(m), 0);
    Obj_Destroy(leader);
    EXPECT_EQ(Mission_CheckGoal(m), 1);
    Obj_RemoveDestroyListener(Mission_OnObjectDestroyed);
    m = MissionManager{};
}

TEST_F(MissionGoalTest, GoalSixteenNeedsThePersonAndItsOption) {
    manager.goal = 16;
    EXPECT_EQ(Mission_CheckGoal(manager), 0);
    manager.person = Obj_MakeRef(Obj_Create(OBJ_MISSION_PERSON));
    EXPECT_EQ(Mission_CheckGoal(manager), 0);
    manager.options[0] = 0x1;
    EXPECT_EQ(Mission_CheckGoal(manager), 1);
    // An inactive manager with cleared flags reports 0 even though the person and the option are
    // set.
    manager.active = 0;
    manager.stateFlags = 0;
    EXPECT_EQ(Mission_CheckGoal(manager), 0);
}
}  // namespace
