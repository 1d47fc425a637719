/*
 * Checks how the main mission list and the town list are read from the game folder into
 * gMissionNames and gMissionTownSlots. Each test writes list text into a temporary folder, often
 * built with Mission_EncodeMainList or Mission_EncodeTownList, then reads it back and compares the
 * globals. The fixture resets both globals before and after every test, because they outlive a
 * single test.
 */
#include "runtime/mission_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/game_folder.h"
#include "tests/support/temp_folder.h"

namespace {
class MissionListsTest : public ::testing::Test {
protected:
    MissionListsTest() {
        // The game folder is pointed at the temporary folder first, so every list read in the test
        // finds the files written by Write.
        File_SetGameFolder(folder.path());
        Mission_FreeMainList();
        // {-1, -1, -1} is the empty town slot. The town list test relies on a slot the file never
        // fills keeping these values.
        for (auto& town : gMissionTownSlots) town = {-1, -1, -1};
    }
    ~MissionListsTest() override {
        Mission_FreeMainList();
        for (auto& town : gMissionTownSlots) town = {-1, -1, -1};
    }
    void Write(const char* path, const std::string& text) const {
        folder.write(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
    TempFolder folder;
};

TEST_F(MissionListsTest, MainListNamesKeepTheirPositions) {
    // The names with a path separator, the 64-character name and the 63-character name probe the
    // name rules. The numbers are not in position order (7 sits second), which shows a name's
    // place follows the order of entries.
    const MainListEntry entries[] = {{1, "Escorte"}, {7, "../secret"},          {2, "Sauvetage"},
                                     {3, "a\\b"},    {4, std::string(64, 'x')}, {5, std::string(63, 'y')}};
    Write(kMainMissionListPath, Mission_EncodeMainList(entries));
    ASSERT_TRUE(Mission_ReadMainList());
    // Refused names leave an empty string at their index instead of shifting later names up. A
    // kept name gains ".mis", so the 63-character name becomes 67 characters, while 64 characters
    // is already refused.
    const std::vector<std::string> expected = {
        "Escorte.mis", "", "Sauvetage.mis", "", "", std::string(63, 'y') + ".mis"};
    EXPECT_EQ(gMissionNames, expected);
    Mission_FreeMainList();
    EXPECT_TRUE(gMissionNames.empty());
}

TEST_F(MissionListsTest, MainListStopsAtAnEntryThatIsNotANumberAndAName) {
    // Reading ends at "x Second" because it has no leading number. "3 Troisieme" after it is never
    // read, yet the read still reports true.
    Write(kMainMissionListPath, "1 Premier\nx Second\n3 Troisieme\n");
    ASSERT_TRUE(Mission_ReadMainList());
    EXPECT_EQ(gMissionNames, std::vector<std::string>{"Premier.mis"});
    Mission_FreeMainList();
    // A trailing number with no name after it adds no entry.
    Write(kMainMissionListPath, "1 Premier 2");
    ASSERT_TRUE(Mission_ReadMainList());
    EXPECT_EQ(gMissionNames.size(), 1u);
}

TEST_F(MissionListsTest, TownListFillsThePlacesItNames) {
    const TownListEntry entries[] = {{0, {2, -1, 5}}, {84, {1, 1, 1}}, {85, {3, 3, 3}}, {-1, {4, 4, 4}}};
    // "12 7" is a town entry with only two of its three values. The reader drops it rather than
    // filling slot 12 partly.
    Write(kMissionTownListPath, Mission_EncodeTownList(entries) + "12 7");
    ASSERT_TRUE(Mission_ReadTownList());
    EXPECT_EQ(gMissionTownSlots[0], (std::array<int16_t, 3>{2, -1, 5}));
    EXPECT_EQ(gMissionTownSlots[84], (std::array<int16_t, 3>{1, 1, 1}));
    EXPECT_EQ(gMissionTownSlots[12], (std::array<int16_t, 3>{-1, -1, -1}));  // cut short: ignored
}

TEST_F(MissionListsTest, MissingListsReportFalse) {
    // With nothing written to the folder, both readers return false.
    EXPECT_FALSE(Mission_ReadMainList());
    EXPECT_FALSE(Mission_ReadTownList());
}
}  // namespace
