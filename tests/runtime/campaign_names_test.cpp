/*
 * Checks that officer first names and surnames load from per-column text files into
 * gOfficerFirstNames and gOfficerSurnames, indexed [row][column]. Each file is split on
 * whitespace, one word per row. A column whose file is missing or holds a control byte is left
 * empty. The fixture clears both tables afterwards.
 */
#include "runtime/campaign_names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/files/game_folder.h"
#include "tests/support/temp_folder.h"

namespace {
class OfficerNamesTest : public ::testing::Test {
protected:
    OfficerNamesTest() { File_SetGameFolder(folder.path()); }
    ~OfficerNamesTest() override {
        gOfficerFirstNames = {};
        gOfficerSurnames = {};
    }
    TempFolder folder;
};

// Reads the stored name as a C string, so it stops at the first NUL byte.
std::string Name(const OfficerName& name) { return name.data(); }

TEST_F(OfficerNamesTest, ListsFillTheirColumnsWordByWord) {
    const std::vector<std::string_view> french = {"Jean", "Fran\xE7ois", "Pierre"};
    const std::vector<std::string_view> dutch = {"van", "der", "Berg"};
    // Column 1 gets three first names and column 3 gets surnames, so row 2 of column 3 holds Berg,
    // while rows past a list's end, such as row 3 of column 1, read empty.
    ASSERT_TRUE(Camp_WriteOfficerNames(1, false, french));
    ASSERT_TRUE(Camp_WriteOfficerNames(3, true, dutch));
    gOfficerFirstNames[0][0] = {'X'};  // a column whose file is missing is emptied
    Camp_LoadOfficerNames();
    EXPECT_EQ(Name(gOfficerFirstNames[0][1]), "Jean");
    EXPECT_EQ(Name(gOfficerFirstNames[1][1]), "Fran\xE7ois");
    EXPECT_EQ(Name(gOfficerFirstNames[2][1]), "Pierre");
    EXPECT_EQ(Name(gOfficerFirstNames[3][1]), "");
    EXPECT_EQ(Name(gOfficerSurnames[2][3]), "Berg");
    EXPECT_EQ(Name(gOfficerFirstNames[0][0]), "");
    EXPECT_EQ(Camp_OfficerNamesPath(6, true), "Data/OfficerNames/PIRATE_OfficersSurnames.txt");
}

TEST_F(OfficerNamesTest, LongWordsAreCutAndListsStopAtTheirRows) {
    std::string text = "  Bartholomew-Roberts-the-Great\t\r\n";
    for (int i = 0; i < 300; ++i) text += "Name" + std::to_string(i) + " ";
    folder.write(Camp_OfficerNamesPath(0, false), std::vector<uint8_t>(text.begin(), text.end()));
    folder.write(Camp_OfficerNamesPath(0, true), std::vector<uint8_t>(text.begin(), text.end()));
    Camp_LoadOfficerNames();
    // Leading blanks are skipped, and the overlong word keeps only its first 19 characters.
    EXPECT_EQ(Name(gOfficerFirstNames[0][0]), "Bartholomew-Roberts");
    // Row 0 holds the long word, so row 83 holds Name82: first names keep at least 84 rows and
    // surnames at least 224 from the same 301 words.
    EXPECT_EQ(Name(gOfficerFirstNames[83][0]), "Name82");
    EXPECT_EQ(Name(gOfficerSurnames[223][0]), "Name222");
}

TEST_F(OfficerNamesTest, AListWithControlBytesIsRefused) {
    const std::vector<uint8_t> hostile = {'A', 'n', 'n', 'e', '\n', 'B', 0, 'b', '\n'};
    folder.write(Camp_OfficerNamesPath(7, false), hostile);
    Camp_LoadOfficerNames();
    // The NUL after B refuses the whole file, so even Anne, which comes before it, is not loaded.
    EXPECT_EQ(Name(gOfficerFirstNames[0][7]), "");
}
}  // namespace
