/*
 * Drives Mission_Tick by moving the player's flagship from town to town and checks what each visit
 * returns: 0 when nothing ends, 2 when the goal place is reached, 1 when the mission is handed in
 * at the mission town, and -1 when the player comes back too early or after losing the target. The
 * goal number selects the kind of mission: 1, 2, 4, 16 and 0x40 are exercised. The fixture places
 * the flagship, makes the audience check read sAudience, and makes target creation produce a land
 * unit at the given point. It also sets the mission town to 5, the person's name and town (17),
 * and the target's town (30).
 */
#include "runtime/mission_visit.h"

#include <gtest/gtest.h>

#include "runtime/campaign.h"
#include "runtime/world_object.h"

namespace {
bool sAudience = false;

class MissionVisitTest : public ::testing::Test {
protected:
    MissionVisitTest() {
        Obj_DestroyAll();
        gCampaign = CampaignState{};
        gPlayerFlagship = Obj_Create(OBJ_SHIP);
        gPlayerFlagship->x = 700;
        gPlayerFlagship->y = 900;
        sAudience = false;
        gMissionRoutines = MissionRoutines{};
        gMissionRoutines.audienceOpen = [] { return sAudience; };
        gMissionRoutines.createTarget = [](const MissionManager&, int32_t x, int32_t y) {
            WorldObject* unit = Obj_Create(OBJ_LAND_UNIT);
            unit->x = x;
            unit->y = y;
            return unit;
        };
        MissionManager& m = gCampaign.mission;
        m.active = 1;
        m.missionTown = 5;
        // The name is the leading bytes of the person definition. The bytes after "Do" are zero,
        // which ends the name.
        m.personDef[0] = 'D';
        m.personDef[1] = 'o';
        m.personDef[68] = 17;
        m.targetDef[34] = 30;
    }
    ~MissionVisitTest() override {
        gMissionRoutines = MissionRoutines{};
        gCampaign = CampaignState{};
        Obj_DestroyAll();
    }
    // Moving to a town is modelled by changing the current town and then running one tick.
    static int VisitAt(int16_t town) {
        gCampaign.currentTown = town;
        return Mission_Tick(gCampaign.mission);
    }
};

TEST_F(MissionVisitTest, CarryingAPersonStartsDeliversAndIsHandledAtTheMissionTown) {
    MissionManager& m = gCampaign.mission;
    m.goal = 1;
    EXPECT_EQ(VisitAt(5), 0);
    EXPECT_TRUE(m.stateFlags & MISSION_STARTED);
    // The person's object record is read as a MissionPerson to reach its carrier, name and town.
    auto* person = reinterpret_cast<MissionPerson*>(Obj_Resolve(m.person));
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->carrier, gPlayerFlagship);
    EXPECT_STREQ(person->name, "Do");
    EXPECT_EQ(person->town, 17);
    EXPECT_EQ(VisitAt(9), 0);
    // Reaching the person's town 17 delivers the person, who is destroyed there.
    EXPECT_EQ(VisitAt(17), 2);
    EXPECT_TRUE(person->header.flags & OF_DESTROYED);
    EXPECT_EQ(VisitAt(9), 0);
    EXPECT_EQ(VisitAt(5), 1);
    EXPECT_TRUE(m.stateFlags & MISSION_HANDLED);
}

TEST_F(MissionVisitTest, ComingBackBeforeTheGoalOrAfterLosingTheTargetFails) {
    MissionManager& m = gCampaign.mission;
    m.goal = 1;
    EXPECT_EQ(VisitAt(5), 0);
    // Coming back to the mission town before the goal is met fails the mission.
    EXPECT_EQ(VisitAt(5), -1);

    // This is the same manager under a second name. Setting the lost flag and a new goal replays
    // the failure for a mission whose target is gone.
    MissionManager& lost = gCampaign.mission;
    lost.stateFlags = MISSION_TARGET_LOST;
    lost.goal = 4;
    EXPECT_EQ(VisitAt(8), 0);
    EXPECT_EQ(VisitAt(5), -1);
}

TEST_F(MissionVisitTest, FetchingAPersonReachesTheGoalWhereThePersonWaits) {
    MissionManager& m = gCampaign.mission;
    m.goal = 16;
    EXPECT_EQ(VisitAt(5), 0);
    EXPECT_TRUE(m.stateFlags & MISSION_STARTED);
    // For goal 16 starting creates no person. The person is made only when town 17 is reached.
    EXPECT_EQ(m.person.object, nullptr);
    EXPECT_EQ(VisitAt(17), 2);
    WorldObject* person = Obj_Resolve(m.person);
    ASSERT_NE(person, nullptr);
    // Handing in succeeds here with the audience reported open. The person is then destroyed and
    // its reference cleared.
    sAudience = true;
    EXPECT_EQ(VisitAt(5), 1);
    EXPECT_TRUE(person->flags & OF_DESTROYED);
    EXPECT_EQ(m.person.object, nullptr);
}

TEST_F(MissionVisitTest, ACarriedTargetIsMadeAboardAndDeliveredAtItsTown) {
    MissionManager& m = gCampaign.mission;
    m.goal = 0x40;
    EXPECT_EQ(VisitAt(5), 0);
    WorldObject* target = Obj_Resolve(m.target);
    ASSERT_NE(target, nullptr);
    // The target is created at the flagship's position, so x is 700.
    EXPECT_EQ(target->x, 700);
    EXPECT_EQ(VisitAt(30), 2);
    EXPECT_TRUE(target->flags & OF_DESTROYED);
}

TEST_F(MissionVisitTest, ClearingDropsThePersonAndKeepsTheFleets) {
    MissionManager& m = gCampaign.mission;
    m.goal = 1;
    m.fleets[kSlotSection2].definition[5] = 3;
    EXPECT_EQ(VisitAt(5), 0);
    WorldObject* person = Obj_Resolve(m.person);
    ASSERT_NE(person, nullptr);
    // Clearing detaches the carried person from the flagship and resets the active state and the
    // goal, but the fleet definitions stay.
    Mission_Clear(m);
    EXPECT_EQ(reinterpret_cast<MissionPerson*>(person)->carrier, nullptr);
    EXPECT_EQ(m.active, 0);
    EXPECT_EQ(m.goal, 0);
    EXPECT_EQ(m.person.object, nullptr);
    EXPECT_EQ(m.fleets[kSlotSection2].definition[5], 3);
}

TEST_F(MissionVisitTest, KillAndBringBackOnlyStartAndNothingHappensWithoutAFlagship) {
    MissionManager& m = gCampaign.mission;
    m.goal = 2;
    // Goal 2 starts at town 11, which is not the mission town, and returns 0.
    EXPECT_EQ(VisitAt(11), 0);
    EXPECT_TRUE(m.stateFlags & MISSION_STARTED);

    m.stateFlags = 0;
    m.goal = 1;
    // Without a flagship, a goal 1 visit neither starts the mission nor creates a person.
    Obj_Destroy(gPlayerFlagship);
    EXPECT_EQ(VisitAt(11), 0);
    EXPECT_EQ(m.stateFlags, 0);
    EXPECT_EQ(m.person.object, nullptr);

    // An inactive manager does nothing even at its own mission town.
    m.active = 0;
    EXPECT_EQ(VisitAt(5), 0);
}
}  // namespace
