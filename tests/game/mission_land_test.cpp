/*
 * Exercises the mission target person on land. It is spawned from the mission's byte definition,
 * placed at a building entry, joined aboard, checked when killed, handed over at a battle's end,
 * carried as a passenger and cleared. The fixture empties the object world, restores tuning and
 * campaign, and makes a player brig the flagship. It sets goal 4 and fills targetDef with a name,
 * side 3, coordinates 40000/50000 and spawn code 21. Each test drives the Mission_ routines and
 * reads the spawned unit back through Target(). The joined-message routine is swapped for a
 * counter so a test can tell whether and how often it fired.
 */
#include "game/mission_land.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/campaign.h"
#include "runtime/mission_routines.h"
#include "runtime/mission_visit.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

namespace {
// Counts calls of the replaced openJoinedMessage routine; the fixture zeroes it so each test
// starts from no message.
int sMessages = 0;

// Stores value little-endian into the four bytes starting at offset, for example 40000 (0x9C40)
// becomes 0x40, 0x9C, 0, 0; offset + 4 must not pass kMissionTargetDefSize.
void PutWord(std::array<uint8_t, kMissionTargetDefSize>& def, size_t offset, int32_t value) {
    for (size_t i = 0; i < 4; ++i) def[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

class MissionLandTest : public ::testing::Test {
protected:
    // Objects are destroyed before the campaign and dock pool are reset, so nothing left by an
    // earlier test survives into this one's mission. The counting routine is installed before any
    // spawn so joins are seen.
    MissionLandTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        Land_InstallObjectCleanups();
        gCampaign = CampaignState{};
        gDockPool = SpoilsPool{};
        gMissionRoutines = Mission_DefaultRoutines();
        gMissionRoutines.openJoinedMessage = [] { ++sMessages; };
        sMessages = 0;
        flagship = Ship_Create(CLASS_BRIG, kSidePlayer);
        gPlayerFlagship = Ship_Object(flagship);
        MissionManager& m = gCampaign.mission;
        m.active = 1;
        m.goal = 4;
        // Twelve bytes copy the eleven characters and their terminating NUL, so the spawned unit's
        // name reads back as a C string.
        std::memcpy(m.targetDef.data(), "Dona Isabel", 12);
        m.targetDef[35] = 3;  // side
        PutWord(m.targetDef, 36, 40000);
        PutWord(m.targetDef, 40, 50000);
        m.targetDef[56] = 21;
    }
    // Restoring the default routines keeps the counting lambda from reaching later tests that
    // share gMissionRoutines.
    ~MissionLandTest() override {
        gMissionRoutines = Mission_DefaultRoutines();
        gCampaign = CampaignState{};
        gDockPool = SpoilsPool{};
        Obj_DestroyAll();
    }

    // Null when the mission has no target reference or the referenced object no longer resolves,
    // which lets tests assert that nothing was spawned.
    static LandUnit* Target() {
        WorldObject* target = Obj_Resolve(gCampaign.mission.target);
        return target ? Land_AsUnit(target) : nullptr;
    }

    // The single zeroed door and the kPoint pair give the building an entry at (entryX, entryY),
    // which a spawn with placement uses as the target's position.
    static Building* MakeBuilding(int32_t number, uint32_t type, int32_t entryX, int32_t entryY) {
        Building* b = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
        b->number = number;
        b->buildingType = type;
        b->doors = new DoorPoint[1]{};
        b->doorCount = 1;
        b->kPoint[0] = entryX;
        b->kPoint[1] = entryY;
        return b;
    }

    ShipObject* flagship = nullptr;
};

TEST_F(MissionLandTest, TheTargetIsSpawnedFromItsDefinitionAsATownsmanWithACutlass) {
    MissionManager& m = gCampaign.mission;
    Mission_SpawnTargetUnit(m);
    LandUnit* target = Target();
    ASSERT_NE(target, nullptr);
    EXPECT_STREQ(target->name, "Dona Isabel");
    EXPECT_EQ(target->carried.header.x, 40000);
    EXPECT_EQ(target->carried.header.y, 50000);
    EXPECT_EQ(target->carried.header.side, 3);
    EXPECT_EQ(target->kind, 2) << "code 21 maps to kind 15, which becomes a townsman";
    EXPECT_EQ(target->weapon, 25);
    EXPECT_EQ(target->secondKind, 12);
    // After spawning, byte 57 of the definition carries bit 0x4, the bit the placement test later
    // shows makes Mission_PlaceAtBuilding leave the target alone.
    EXPECT_TRUE(m.targetDef[57] & 0x4);
}

TEST_F(MissionLandTest, SpawnedKindsFollowTheCodeTableWithItsTwoReplacements) {
    struct Case {
        uint8_t code;
        uint8_t kind;
    };
    // Code 3 gives kind 0 and so no target. Out-of-range code 200 falls back to kind 4 like codes
    // 0 and 24, and 18 and 19 both give kind 2.
    const Case cases[] = {{0, 4}, {7, 9}, {11, 10}, {18, 2}, {19, 2}, {24, 4}, {200, 4}, {3, 0}};
    for (const Case& c : cases) {
        gCampaign.mission.targetDef[56] = c.code;
        // The reference is cleared so Target() only resolves the unit this iteration spawned, not
        // one left from the previous code.
        gCampaign.mission.target = {};
        Mission_SpawnTargetUnit(gCampaign.mission);
        if (c.kind == 0) {
            EXPECT_EQ(Target(), nullptr) << "kind 0 may carry nothing: no target";
            continue;
        }
        ASSERT_NE(Target(), nullptr) << int{c.code};
        EXPECT_EQ(Target()->kind, c.kind) << int{c.code};
        EXPECT_EQ(Target()->weapon, c.kind == 10 ? 29 : 25) << "a native takes the spear";
    }
}

TEST_F(MissionLandTest, OnlyKillAndBringBackGoalsSpawnATarget) {
    // Goals other than kill (2) and bring back (4) must spawn nothing and also leave byte 57 at
    // zero.
    for (int16_t goal : {1, 8, 16, 64}) {
        gCampaign.mission.goal = goal;
        Mission_SpawnTargetUnit(gCampaign.mission);
        EXPECT_EQ(Target(), nullptr) << goal;
        EXPECT_EQ(gCampaign.mission.targetDef[57], 0) << goal;
    }
    gCampaign.mission.goal = 2;
    // With the goal already reached, a kill goal's target spawns with secondKind 11 instead of the
    // usual 12.
    gCampaign.mission.stateFlags = MISSION_GOAL_REACHED;
    Mission_SpawnTargetUnit(gCampaign.mission);
    ASSERT_NE(Target(), nullptr);
    EXPECT_EQ(Target()->secondKind, 11) << "a reached goal leads its target as a prisoner";
}

TEST_F(MissionLandTest, TheTargetStandsAtTheEntryOfItsOwnBuilding) {
    MissionManager& m = gCampaign.mission;
    // Bit 0x1 asks for placement at a building chosen by number (word 44) and type (word 48). The
    // first two buildings match only one of the two, so only the third, at 7000/8000, may be
    // picked.
    m.targetDef[57] = 0x1;
    PutWord(m.targetDef, 44, 6);
    PutWord(m.targetDef, 48, 140);
    MakeBuilding(6, 141, 1, 1);
    MakeBuilding(5, 140, 2, 2);
    MakeBuilding(6, 140, 7000, 8000);
    Mission_SpawnTargetUnit(m);
    ASSERT_NE(Target(), nullptr);
    EXPECT_EQ(Target()->carried.header.x, 7000);
    EXPECT_EQ(Target()->carried.header.y, 8000);

    Building* noEntry = MakeBuilding(6, 140, 9, 9);
    // With its blocks released the building has no entry, and the target must stay at the position
    // from the earlier spawn.
    Bldg_ReleaseBlocks(noEntry);
    Mission_PlaceAtBuilding(m, &noEntry->header);
    EXPECT_EQ(Target()->carried.header.x, 7000) << "a building without entry moves nobody";
    m.targetDef[57] = 0x4;
    Mission_PlaceAtBuilding(m, &MakeBuilding(6, 140, 1, 2)->header);
    EXPECT_EQ(Target()->carried.header.x, 7000) << "a target not placed at a building stays";
}

TEST_F(MissionLandTest, TheJoiningTargetGoesAboardAndReachesTheBringBackGoal) {
    MissionManager& m = gCampaign.mission;
    Mission_SpawnTargetUnit(m);
    WorldObject* other = Obj_Create(OBJ_LAND_UNIT);
    // A joining unit that is not the mission target must neither fire the message nor set option
    // bit 0x4.
    Mission_OnUnitJoined(m, other);
    EXPECT_EQ(sMessages, 0);
    EXPECT_EQ(m.options[2], 0);

    Mission_OnUnitJoined(m, &Target()->carried.header);
    EXPECT_EQ(Ship_OfPerson(&Target()->carried.header), flagship);
    EXPECT_EQ(sMessages, 1);
    EXPECT_TRUE(m.options[2] & 0x4);
    EXPECT_TRUE(m.stateFlags & MISSION_GOAL_REACHED);
}

TEST_F(MissionLandTest, AKilledTargetIsLostForBringBackAndReachedForKill) {
    MissionManager& m = gCampaign.mission;
    Mission_SpawnTargetUnit(m);
    Target()->deadMark = 1;
    EXPECT_EQ(Mission_CheckGoal(m), 0);
    EXPECT_TRUE(m.stateFlags & MISSION_TARGET_LOST);

    // A separate manager with goal 2 and the same definition shows the same death counting as
    // success for a kill goal.
    MissionManager kill{};
    kill.active = 1;
    kill.goal = 2;
    kill.targetDef = m.targetDef;
    Mission_SpawnTargetUnit(kill);
    Land_AsUnit(Obj_Resolve(kill.target))->deadMark = 1;
    EXPECT_EQ(Mission_CheckGoal(kill), 1);
}

TEST_F(MissionLandTest, TheBattlesEndHandsTheTargetOrPersonOver) {
    MissionManager& m = gCampaign.mission;
    Mission_SpawnTargetUnit(m);
    Mission_HandOver(m);
    EXPECT_EQ(Ship_OfPerson(&Target()->carried.header), flagship) << "goal 4 takes it aboard";

    // The reference is cleared so the spawn makes a fresh unit for the kill goal; the hand-over
    // then destroys it, drops the reference and marks the goal reached.
    m.goal = 2;
    m.target = {};
    Mission_SpawnTargetUnit(m);
    WorldObject* target = Obj_Resolve(m.target);
    Mission_HandOver(m);
    EXPECT_TRUE(target->flags & OF_DESTROYED);
    EXPECT_EQ(Obj_Resolve(m.target), nullptr);
    EXPECT_TRUE(m.stateFlags & MISSION_GOAL_REACHED);

    // For goal 16 the hand-over works on the mission person instead, making the player's flagship
    // its carrier.
    m.goal = 16;
    WorldObject* person = Obj_Create(OBJ_MISSION_PERSON);
    m.person = Obj_MakeRef(person);
    Mission_HandOver(m);
    EXPECT_EQ(reinterpret_cast<MissionPerson*>(person)->carrier, gPlayerFlagship);
}

TEST_F(MissionLandTest, ACarriedTargetIsARealPassengerAboardTheFlagship) {
    MissionManager& m = gCampaign.mission;
    // Goal 0x40 with the current town equal to the mission town lets Mission_Tick create the
    // target straight aboard the flagship; code 11 yields kind 10.
    m.goal = 0x40;
    m.targetDef[56] = 11;
    m.missionTown = 5;
    gCampaign.currentTown = 5;
    EXPECT_EQ(Mission_Tick(m), 0);
    LandUnit* target = Target();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->kind, 10);
    EXPECT_EQ(target->secondKind, 12);
    EXPECT_EQ(target->carried.header.side, 3);
    EXPECT_STREQ(target->name, "Dona Isabel");
    EXPECT_EQ(Ship_OfPerson(&target->carried.header), flagship);

    // A mission person waiting in the dock pool shows that Mission_Clear also destroys the quay's
    // persons and zeroes their count, besides taking the target off the ship.
    WorldObject* ashore = Obj_Create(OBJ_MISSION_PERSON);
    Spoils_AddMissionPerson(gDockPool, ashore);
    Mission_Clear(m);
    EXPECT_EQ(Ship_OfPerson(&target->carried.header), nullptr) << "the target left the ship";
    EXPECT_TRUE(ashore->flags & OF_DESTROYED) << "the quay's mission persons are gone";
    EXPECT_EQ(gDockPool.missionPersonCount, 0);
}
}  // namespace
