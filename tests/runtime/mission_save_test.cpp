/*
 * Checks the mission manager's save section. Mission_SaveState writes a section of
 * kMissionSectionSize bytes, Mission_LoadState reads one back, and Mission_ResolveIds turns the
 * saved ids into object references. The fixture clears all objects and the campaign, then installs
 * the mission's destroy listener, so destroying a fleet leader marks that fleet slot done.
 * Teardown removes the listener before destroying every object, so the cleanup never reaches
 * Mission_OnObjectDestroyed.
 */
#include "runtime/mission_save.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/wire.h"
#include "runtime/campaign.h"
#include "runtime/mission.h"
#include "runtime/world_object.h"

namespace {
class MissionSaveTest : public ::testing::Test {
protected:
    MissionSaveTest() {
        Obj_DestroyAll();
        gCampaign = CampaignState{};
        Mission_InstallDestroyListener();
    }
    ~MissionSaveTest() override {
        Obj_RemoveDestroyListener(Mission_OnObjectDestroyed);
        Obj_DestroyAll();
        gCampaign = CampaignState{};
    }
    // saveId is the number the section stores for a reference. Resolving later matches it against
    // live objects.
    static WorldObject* Make(uint32_t type, int32_t saveId) {
        WorldObject* object = Obj_Create(type);
        object->saveId = saveId;
        return object;
    }
};

TEST_F(MissionSaveTest, SectionHoldsItsFieldsAtTheirPlacesAndResolvesBack) {
    MissionManager& m = gCampaign.mission;
    m.active = 1;
    m.reward = 0x1234;
    m.goal = 8;
    m.missionTown = 44;
    m.options = {1, 2, 3, 4, 5};
    WorldObject* leader1 = Make(OBJ_SHIP, 3);
    WorldObject* leader2 = Make(OBJ_SHIP, 9);
    WorldObject* target = Make(OBJ_LAND_UNIT, 4);
    WorldObject* person = Make(OBJ_MISSION_PERSON, 5);
    m.fleets[kSlotSection1].leader = Obj_MakeRef(leader1);
    m.fleets[kSlotSection2].leader = Obj_MakeRef(leader2);
    m.fleets[kSlotSection2].definition[0] = 61;
    m.target = Obj_MakeRef(target);
    m.person = Obj_MakeRef(person);
    m.personDef[95] = 0xEE;
    // Destroying leader2 after referencing it means its id is saved as -1, and its done flag is
    // already set.
    Obj_Destroy(leader2);  // saved as none; its slot is done

    Writer file;
    Mission_SaveState(m, file);
    const std::vector<uint8_t>& bytes = file.data();
    // Section offsets checked here: the reward is a 16-bit value at 4 and the option bytes start
    // at 12. The five done flags start at 17, so index 21 is the fifth, slot 2's. Fleet leader ids
    // sit at 22, 134 and 246, 112 bytes apart. Slot 2's definition starts at 250, just after its
    // id. The target id is at 358, the person id at 422, and person definition byte 95 lands at
    // 521.
    ASSERT_EQ(bytes.size(), kMissionSectionSize);
    EXPECT_EQ(Wire_LoadU16(&bytes[4]), 0x1234);
    EXPECT_EQ(bytes[12], 1);                    // option byte 1
    EXPECT_EQ(bytes[17 + 4], kMissionDoneBit);  // the fifth done flag: slot 2's
    EXPECT_EQ(static_cast<int32_t>(Wire_LoadU32(&bytes[22])), 3);
    EXPECT_EQ(static_cast<int32_t>(Wire_LoadU32(&bytes[134])), -1);  // the never-filled slot
    EXPECT_EQ(static_cast<int32_t>(Wire_LoadU32(&bytes[246])), -1);  // destroyed
    EXPECT_EQ(bytes[250], 61);
    EXPECT_EQ(static_cast<int32_t>(Wire_LoadU32(&bytes[358])), 4);
    EXPECT_EQ(static_cast<int32_t>(Wire_LoadU32(&bytes[422])), 5);
    EXPECT_EQ(bytes[521], 0xEE);

    // Loading into a fresh manager, resolving, and saving again must give identical bytes, so no
    // field is lost in the round trip.
    MissionManager loaded{};
    Reader reader(bytes);
    ASSERT_TRUE(Mission_LoadState(loaded, reader));
    Mission_ResolveIds(loaded);
    EXPECT_EQ(Obj_Resolve(loaded.fleets[kSlotSection1].leader), leader1);
    EXPECT_EQ(Obj_Resolve(loaded.fleets[kSlotSection2].leader), nullptr);
    EXPECT_EQ(Obj_Resolve(loaded.target), target);
    EXPECT_EQ(Obj_Resolve(loaded.person), person);
    EXPECT_EQ(loaded.goal, 8);
    EXPECT_EQ(loaded.missionTown, 44);
    Writer again;
    Mission_SaveState(loaded, again);
    EXPECT_EQ(again.data(), bytes);
}

// An id resolves only to an object of the type its slot expects. A land unit given as a leader, a
// ship given as the target, and an id no object has (77) all come back null.
TEST_F(MissionSaveTest, SavedIdsKeepOnlyObjectsOfTheirSlotsType) {
    Make(OBJ_LAND_UNIT, 3);
    Make(OBJ_SHIP, 4);
    Writer file;
    MissionManager m{};
    Mission_SaveState(m, file);
    // take() hands over the byte buffer, so individual ids can be overwritten in place before
    // reading.
    std::vector<uint8_t> bytes = file.take();
    Wire_StoreU32(&bytes[22], 3);    // a land unit as a fleet leader
    Wire_StoreU32(&bytes[358], 4);   // a ship as the target
    Wire_StoreU32(&bytes[422], 77);  // nothing has that id
    Reader reader(bytes);
    ASSERT_TRUE(Mission_LoadState(m, reader));
    Mission_ResolveIds(m);
    EXPECT_EQ(Obj_Resolve(m.fleets[kSlotSection1].leader), nullptr);
    EXPECT_EQ(Obj_Resolve(m.target), nullptr);
    EXPECT_EQ(Obj_Resolve(m.person), nullptr);
}

TEST_F(MissionSaveTest, AShortSectionLeavesTheManager) {
    MissionManager m{};
    m.goal = 16;
    // One byte short of a full section, filled with 0xFF, so any field that was read would change
    // the manager.
    const std::vector<uint8_t> bytes(kMissionSectionSize - 1, 0xFF);
    Reader reader(bytes);
    EXPECT_FALSE(Mission_LoadState(m, reader));
    // A failed load leaves the manager exactly as it was, here shown by goal staying 16.
    EXPECT_EQ(m.goal, 16);
}

TEST_F(MissionSaveTest, OnlyASlotsLeaderCountsAndRemovingClearsTheFirstDoneSlot) {
    MissionManager& m = gCampaign.mission;
    // These objects get no saveId. Only the listener and the fleet references matter in this test.
    WorldObject* leader = Obj_Create(OBJ_SHIP);
    WorldObject* member = Obj_Create(OBJ_SHIP);
    WorldObject* other = Obj_Create(OBJ_SHIP);
    m.fleets[kSlotSection1].leader = Obj_MakeRef(leader);
    m.fleets[kSlotSection2].leader = Obj_MakeRef(other);
    // The destroyed member leads no slot, so no done flag changes.
    Obj_Destroy(member);
    EXPECT_EQ(m.doneFlags, (std::array<uint8_t, 5>{}));
    Obj_Destroy(other);
    EXPECT_EQ(m.doneFlags[4], kMissionDoneBit);
    // Removing fleets clears the reference of the slot whose leader is done (slot 2). Slot 1's
    // live leader and slot 2's done flag stay.
    Mission_RemoveFleets(m);
    EXPECT_EQ(m.fleets[kSlotSection2].leader.object, nullptr);
    EXPECT_EQ(m.fleets[kSlotSection1].leader.object, leader);
    EXPECT_EQ(m.doneFlags[4], kMissionDoneBit);
}
}  // namespace
