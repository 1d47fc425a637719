/*
 * Checks how a mission file is loaded into the manager, how a random target town is chosen, and
 * how a mission is picked for a town from the lists. The fixture replaces the clock's town reader
 * so town sizes come from sSizes, and replaces fleet building so only the built slots are
 * recorded. The current town is 5, and the random generator is seeded with 7 so random choices
 * repeat. Mission() builds file data whose header and definition bytes map to the manager fields
 * the tests expect.
 */
#include "runtime/mission.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/wire.h"
#include "engine/files/game_folder.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/mission_lists.h"
#include "tests/support/temp_folder.h"

namespace {
// Town sizes indexed by place. A zero size stands for a town the random choice must skip.
std::array<uint16_t, kPlaceCount> sSizes{};
std::vector<int> sBuiltSlots;

class MissionTest : public ::testing::Test {
protected:
    MissionTest() {
        File_SetGameFolder(folder.path());
        gCampaign = CampaignState{};
        gCampaign.currentTown = 5;
        sSizes.fill(0);
        sBuiltSlots.clear();
        gClockRoutines = Clock_DefaultRoutines();
        gClockRoutines.readTown = [](int32_t place, ClockTown* town) {
            town->size = sSizes[static_cast<size_t>(place)];
            return true;
        };
        // Records which fleet slots a load asks to build, in order, without building anything.
        gMissionRoutines.buildFleet = [](MissionManager&, int slot, const MissionFleetFile&) {
            sBuiltSlots.push_back(slot);
        };
        Mission_FreeMainList();
        for (auto& town : gMissionTownSlots) town = {-1, -1, -1};
        Rand_Seed(7);
    }
    ~MissionTest() override {
        gClockRoutines = Clock_DefaultRoutines();
        gMissionRoutines = MissionRoutines{};
        Mission_FreeMainList();
        for (auto& town : gMissionTownSlots) town = {-1, -1, -1};
        gCampaign = CampaignState{};
    }

    // Header bytes: the reward (800) is at 0 and the goal at 2. Bytes 4 and 6 (3 and 10) give
    // pairDifference 10 - 3 = 7. Bytes 8 and 50 become the first and fifth options. Three presence
    // bytes say the second fleet, the person and the target are in the file.
    static MissionFileData Mission(int16_t goal, bool randomTown) {
        MissionFileData data;
        Wire_StoreU16(&data.header[0], 800);
        Wire_StoreU16(&data.header[2], static_cast<uint16_t>(goal));
        data.header[4] = 3;
        data.header[6] = 10;
        data.header[8] = 1;
        data.header[50] = 9;
        data.header[kHeaderFleet2Present] = 1;
        data.header[kHeaderPersonPresent] = 1;
        data.header[kHeaderTargetPresent] = 1;
        data.fleets[1].emplace();
        data.fleets[1]->definition[0] = 22;
        // Byte 68 of a fleet definition holds a ship-record reference, which loading zeroes (0xAB
        // comes back as 0).
        data.fleets[1]->definition[68] = 0xAB;
        data.person.emplace();
        (*data.person)[68] = 17;
        data.target.emplace();
        (*data.target)[34] = 40;
        (*data.target)[57] = randomTown ? 0x2 : 0;
        return data;
    }
    void WriteMission(const std::string& name, const MissionFileData& data) const {
        folder.write("Data/Missions/" + name + ".mis", MissionFile_Encode(data));
    }
    void WriteText(const std::string& path, std::string_view text) const {
        folder.write(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
    TempFolder folder;
};

TEST(MissionLayout, ManagerSlotsSitWhereSavesKeepThem) {
    // Each named field is compared with its offset in the 544-byte manager record. The leader,
    // target and person offsets are each 22 more than the matching id offsets in the save section
    // (22, 134, 246, 358, 422).
    EXPECT_TRUE(Layout_CoversRecord(kMissionManagerLayout));
    EXPECT_EQ(kMissionManagerLayout.size, 544u);
    struct Place {
        const char* field;
        uint32_t offset;
    };
    const Place places[] = {{"zero42", 42},        {"fleet1Leader", 44}, {"fleet3Leader", 156},
                            {"fleet2Leader", 268}, {"target", 380},      {"person", 444}};
    for (const Place& place : places) {
        bool found = false;
        for (const FieldSpec& field : kMissionManagerLayout.fields) {
            if (place.field == std::string_view(field.name)) {
                found = true;
                EXPECT_EQ(field.offset, place.offset) << place.field;
            }
        }
        EXPECT_TRUE(found) << place.field;
    }
}

TEST_F(MissionTest, LoadingFillsTheManagerFromTheFileAndItsTexts) {
    WriteMission("Escorte", Mission(1, false));
    WriteText("Data/Missions/Escorte/MissionBrief.txt", "Conduisez Don Alonso \xE0 bon port.");
    WriteText("Data/Missions/Escorte/MissionFailed.txt", "");
    MissionManager& m = gCampaign.mission;
    // Both values were set before the load, to show what loading overwrites and what it keeps.
    m.texts[TEXT_FAILED] = "old";
    m.fleets[kSlotUnused].definition[3] = 77;
    ASSERT_TRUE(Mission_Load(m, "Data/Missions/Escorte.mis"));
    EXPECT_EQ(m.active, 1);
    EXPECT_EQ(m.reward, 800);
    EXPECT_EQ(m.goal, 1);
    EXPECT_EQ(m.pairDifference, 7);
    EXPECT_EQ(m.options, (std::array<uint8_t, 5>{1, 0, 0, 0, 9}));
    // The mission town is the town current at load time (5).
    EXPECT_EQ(m.missionTown, 5);
    EXPECT_EQ(m.fleets[kSlotSection2].definition[0], 22);
    EXPECT_EQ(m.fleets[kSlotSection2].definition[68], 0);  // the ship-record reference
    EXPECT_EQ(m.fleets[kSlotUnused].definition[3], 77);
    // The file's second fleet maps to kSlotSection2, and only that slot is built. The kSlotUnused
    // definition keeps its 77.
    EXPECT_EQ(sBuiltSlots, std::vector<int>{kSlotSection2});
    EXPECT_EQ(m.texts[TEXT_BRIEF], "Conduisez Don Alonso \xE0 bon port.");
    // A text file that exists but is empty does not replace the manager's text. The brief keeps
    // its Windows-1252 byte \xE0.
    EXPECT_EQ(m.texts[TEXT_FAILED], "old");  // an empty file leaves the text
    EXPECT_EQ(Mission_DestinationTown(m), 17);
}

TEST_F(MissionTest, ABadFileLeavesTheManagerAndCreatesNothing) {
    std::vector<uint8_t> bytes = MissionFile_Encode(Mission(1, false));
    // Dropping the last byte makes the file one byte short of its encoded size.
    bytes.pop_back();
    folder.write("Data/Missions/Short.mis", bytes);
    MissionManager& m = gCampaign.mission;
    m.goal = 8;
    EXPECT_FALSE(Mission_Load(m, "Data/Missions/Short.mis"));
    EXPECT_FALSE(Mission_Load(m, "Data/Missions/None.mis"));
    // Neither a short file nor a missing one marks the manager active, changes its goal or builds
    // a fleet.
    EXPECT_EQ(m.active, 0);
    EXPECT_EQ(m.goal, 8);
    EXPECT_TRUE(sBuiltSlots.empty());
}

TEST_F(MissionTest, ARandomTargetTownHasASizeAndIsNotTheCurrentOne) {
    WriteMission("Chasse", Mission(0x40, true));
    MissionManager& m = gCampaign.mission;
    ASSERT_TRUE(Mission_Load(m, "Data/Missions/Chasse.mis"));
    // With every size zero no town qualifies, so the target keeps the file's town 40.
    EXPECT_EQ(m.targetDef[34], 40);  // no town has a size: the file's town stays

    // Town 5 has a size but is the current town, so only 60 to 69 can be chosen.
    sSizes[5] = 100;
    for (size_t town = 60; town < 70; ++town) sSizes[town] = 100;
    ASSERT_TRUE(Mission_Load(m, "Data/Missions/Chasse.mis"));
    EXPECT_GE(m.targetDef[34], 60);
    EXPECT_LT(m.targetDef[34], 70);
    EXPECT_EQ(Mission_DestinationTown(m), m.targetDef[34]);
}

TEST_F(MissionTest, TownSlotsThatFailAreEmptiedUntilOneLoads) {
    MissionManager& m = gCampaign.mission;
    // With an empty main list, picking fails before anything in the manager is touched.
    EXPECT_FALSE(Mission_PickForTown(m, 3));  // no main list: the manager stays as it is
    WriteMission("Bonne", Mission(16, false));
    gMissionNames = {"Absente.mis", "", "Bonne.mis"};
    // Each of the three indices fails: 9 lies past the three names, 1 is a refused (empty) name,
    // and 0 names a file that does not exist.
    gMissionTownSlots[3] = {9, 1, 0};  // outside the list, a refused name, a missing file
    EXPECT_FALSE(Mission_PickForTown(m, 3));
    // Every index that failed is replaced by -1.
    EXPECT_EQ(gMissionTownSlots[3], (std::array<int16_t, 3>{-1, -1, -1}));
    // -1 is skipped, 0 fails again, and 2 loads Bonne.mis. After the success the slot reads all -1
    // as well.
    gMissionTownSlots[3] = {-1, 0, 2};
    m.fleets[kSlotSection1].definition[1] = 66;
    EXPECT_TRUE(Mission_PickForTown(m, 3));
    EXPECT_EQ(gMissionTownSlots[3], (std::array<int16_t, 3>{-1, -1, -1}));
    EXPECT_EQ(m.goal, 16);
    EXPECT_EQ(m.fleets[kSlotSection1].definition[1], 66);  // clearing keeps the fleet definitions
    EXPECT_EQ(Mission_DestinationTown(m), -1);
}
}  // namespace
