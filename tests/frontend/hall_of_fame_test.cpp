/*
 * Tests the hall of fame table: the 204-byte record layout, the ten default rows, the scrambled
 * file encoding, writing and reading through the game folder, and decoding of short, long and
 * hostile files. Rule tests cover the end texts by code, how Career_ApplyEndRule changes the end
 * code and fame by end reason, where Career_InsertIntoHallOfFame places a row, and the player row
 * built from the campaign. Row builds entries for the insertion tests, and HallOfFameFiles points
 * the game folder at a temporary folder and restores the default table around each file test.
 */
#include "frontend/hall_of_fame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/files/game_folder.h"
#include "game/new_game.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "tests/support/temp_folder.h"

namespace {
// Starts from a zeroed entry and copies at most 63 characters, so the name stays terminated inside
// its 64-byte field.
HallOfFameEntry Row(const char* name, uint32_t fame, int32_t code = CAREER_RETIRED) {
    HallOfFameEntry entry{};
    std::strncpy(entry.captainName, name, 63);
    entry.fame = fame;
    entry.endCode = code;
    return entry;
}

class HallOfFameFiles : public ::testing::Test {
protected:
    HallOfFameFiles() {
        File_SetGameFolder(folder.path());
        gHallOfFame = Career_DefaultHallOfFame();
    }
    ~HallOfFameFiles() override { gHallOfFame = Career_DefaultHallOfFame(); }
    TempFolder folder;
};
}  // namespace

// Besides the cover check, each field's offset and width is pinned: three 64-byte texts, then
// three 4-byte numbers ending at 204.
TEST(HallOfFameLayout, FieldsSitAtTheirOffsetsAndCoverTheRecord) {
    EXPECT_TRUE(Layout_CoversRecord(kHallOfFameEntryLayout));
    EXPECT_EQ(kHallOfFameEntryLayout.size, 204u);
    const uint32_t expected[][2] = {{0, 64}, {64, 64}, {128, 64}, {192, 4}, {196, 4}, {200, 4}};
    ASSERT_EQ(kHallOfFameEntryLayout.fields.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(kHallOfFameEntryLayout.fields[i].offset, expected[i][0]);
        EXPECT_EQ(kHallOfFameEntryLayout.fields[i].width, expected[i][1]);
    }
}

TEST(HallOfFameLayout, DefaultsAreTheTenHistoricalRowsBestFirst) {
    const HallOfFameTable table = Career_DefaultHallOfFame();
    const uint32_t fames[] = {50437, 40170, 25371, 20296, 15860, 10453, 5285, 4749, 2996, 1241};
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].fame, fames[i]) << i;
    EXPECT_STREQ(table[0].careerYears, "1694 - 1697");
    EXPECT_EQ(table[9].infamy, 2u);
    EXPECT_EQ(table[7].endCode, CAREER_HANGED);
}

TEST(HallOfFameLayout, FileIs2040BytesEachScrambledByOneByte) {
    const HallOfFameTable table = Career_DefaultHallOfFame();
    const std::vector<uint8_t> file = Career_EncodeHallOfFame(table);
    // Ten rows of 204 bytes give 2040.
    ASSERT_EQ(file.size(), 2040u);
    // Row 0 starts with "Henry", its fame 50437 = 0xC505 sits at 192.
    EXPECT_EQ(file[0], 'H' ^ kHallOfFameScramble);
    EXPECT_EQ(file[192], 0x05 ^ kHallOfFameScramble);
    EXPECT_EQ(file[193], 0xC5 ^ kHallOfFameScramble);
    // Byte 63 is the zero that ends row 0's name, and zero scrambled gives the scramble byte
    // itself.
    EXPECT_EQ(file[63], kHallOfFameScramble);
    // Row 1's end code starts at 204 + 200, and its low byte holds the whole code.
    EXPECT_EQ(file[204 + 200], CAREER_RETIRED ^ kHallOfFameScramble);
}

// The file is written with owner read and write only; after the table is reset to the defaults,
// reading it back must restore every byte.
TEST_F(HallOfFameFiles, WrittenTableReadsBackUnchanged) {
    gHallOfFame[3] = Row("Anne Bonny", 22000, CAREER_HANGED);
    Career_WriteHallOfFame();
    ASSERT_TRUE(folder.exists("SavedGames/HallOfFame.dat"));
    const auto perms = std::filesystem::status(folder.path() / "SavedGames/HallOfFame.dat").permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const HallOfFameTable written = gHallOfFame;
    gHallOfFame = Career_DefaultHallOfFame();
    Career_ReadHallOfFame();
    EXPECT_EQ(std::memcmp(&gHallOfFame, &written, sizeof written), 0);
}

// With no file, reading leaves the table as it was, so the marked fame 7 survives.
TEST_F(HallOfFameFiles, MissingFileKeepsTheTable) {
    gHallOfFame[0].fame = 7;
    Career_ReadHallOfFame();
    EXPECT_EQ(gHallOfFame[0].fame, 7u);
}

// Filling every byte with 'x' leaves the texts unterminated, so decoding must end each one itself;
// fame 99 marks which rows were replaced.
TEST_F(HallOfFameFiles, HostileFilesReplaceOnlyWholeRecordsAndEndEveryText) {
    HallOfFameTable other{};
    for (HallOfFameEntry& entry : other) {
        std::memset(&entry, 'x', sizeof entry);
        entry.fame = 99;
        entry.endCode = 12345;
    }
    std::vector<uint8_t> file = Career_EncodeHallOfFame(other);
    struct Case {
        size_t size;
        int rows;
    };
    // Only whole records count: 203 bytes give no row, 1000 / 204 gives 4, and anything over 2040
    // stops at ten rows.
    const Case cases[] = {{0, 0}, {203, 0}, {204, 1}, {1000, 4}, {2040, 10}, {5000, 10}};
    for (const Case& c : cases) {
        // Bytes past the encoded file are filled with 0x11.
        std::vector<uint8_t> bytes(c.size, 0x11);
        std::copy_n(file.begin(), std::min(c.size, file.size()), bytes.begin());
        HallOfFameTable table = Career_DefaultHallOfFame();
        EXPECT_EQ(Career_DecodeHallOfFame(bytes, table), c.rows) << c.size;
        for (int i = 0; i < kHallOfFameRows; ++i) {
            EXPECT_EQ(table[i].fame, i < c.rows ? 99u : Career_DefaultHallOfFame()[i].fame) << c.size;
            // Replaced names are cut to 63 characters; rows left alone keep their defaults.
            EXPECT_EQ(std::strlen(table[i].captainName), i < c.rows ? 63u : std::strlen(table[i].captainName));
            EXPECT_LE(std::strlen(table[i].careerYears), 63u);
            EXPECT_LE(std::strlen(table[i].flagshipName), 63u);
        }
    }
}

TEST(HallOfFameTexts, EndTextsByCodeAndEmptyForAnyOther) {
    // Codes 28 to 31 have texts, written as CP1252 bytes; every other code, negative or large,
    // gives an empty string.
    EXPECT_STREQ(Career_EndText(28), "Retir\xE9");
    EXPECT_STREQ(Career_EndText(29), "Tu\xE9");
    EXPECT_STREQ(Career_EndText(30), "Destitu\xE9");
    EXPECT_STREQ(Career_EndText(31), "Pendu");
    for (int32_t code : {0, 1, 2, 3, 27, 32, -1, 12345}) EXPECT_STREQ(Career_EndText(code), "") << code;
}

TEST(HallOfFameRule, CareerEndCodesAndFameByEndReason) {
    struct Case {
        int32_t code;
        uint8_t reason;
        int32_t newCode;
        uint32_t fame;
    };
    // Fame 10,001: three quarters 7,500, half 5,000, a quarter 2,500 (all rounded down).
    const Case cases[] = {
        {1, 0, 29, 7500},  {1, 2, 29, 7500},   {1, 3, 29, 7500}, {1, 1, 0, 10001},
        {1, 4, 30, 5000},  {1, 5, 28, 10001},  {1, 8, 0, 10001}, {1, 255, 0, 10001},
        {31, 0, 31, 2500}, {28, 0, 28, 10001}, {0, 4, 0, 10001}, {2, 0, 2, 10001},
    };
    // Code 1 ends as 29 with three quarters for reasons 0, 2 and 3, 30 with half for reason 4, and
    // 28 with full fame for reason 5; reasons 1, 8 and 255 set code 0. Code 31 keeps a quarter,
    // and codes 0, 2 and 28 stay as they are.
    for (const Case& c : cases) {
        gCareerEndCode = c.code;
        gEndReason = c.reason;
        gCampaign.fame = 10001;
        Career_ApplyEndRule();
        EXPECT_EQ(gCareerEndCode, c.newCode) << c.code << " " << int(c.reason);
        EXPECT_EQ(gCampaign.fame, c.fame) << c.code << " " << int(c.reason);
    }
    // Halving 0xFFFFFFFF gives 0x7FFFFFFF, so the fame is halved without wrapping.
    gCampaign.fame = 0xFFFFFFFFu;
    gCareerEndCode = 1;
    gEndReason = 4;
    Career_ApplyEndRule();
    EXPECT_EQ(gCampaign.fame, 0x7FFFFFFFu);
    // Puts the end code and end reason back to 2 and 0 so this test's state does not reach later
    // tests.
    gCareerEndCode = 2;
    gEndReason = 0;
}

TEST(HallOfFameRule, EqualFameGoesAfterAndOneMoreTakesTheLastRow) {
    HallOfFameTable table = Career_DefaultHallOfFame();
    // A tie with the last row goes after it, which is off the table: -1 is returned and nothing
    // changes.
    EXPECT_EQ(Career_InsertIntoHallOfFame(table, Row("Equal", 1241)), -1);
    const HallOfFameTable defaults = Career_DefaultHallOfFame();
    EXPECT_EQ(std::memcmp(&table, &defaults, sizeof table), 0);
    EXPECT_EQ(Career_InsertIntoHallOfFame(table, Row("One more", 1242)), 9);
    EXPECT_STREQ(table[9].captainName, "One more");
    // A tie with row 1's 40,170 goes after it, at index 2; Bartholomew Roberts moves to row 3, and
    // "One more" drops off, leaving Stede Bonnet last.
    EXPECT_EQ(Career_InsertIntoHallOfFame(table, Row("Tie", 40170)), 2);
    EXPECT_STREQ(table[1].captainName, "Henry Morgan");
    EXPECT_STREQ(table[3].captainName, "Bartholomew Roberts");
    EXPECT_STREQ(table[9].captainName, "Stede Bonnet");
    // Fame compares unsigned: the top value beats every row.
    EXPECT_EQ(Career_InsertIntoHallOfFame(table, Row("Top", 0x80000000u)), 0);
}

TEST(HallOfFameRule, PlayerRowCarriesTheCampaign) {
    gCampaign = {};
    std::strcpy(gCampaign.captainName, "Jean Bart");
    gCampaign.fame = 12000;
    gCampaign.infamy = 300;
    gNewGameSettings.startYear = 1660;
    gDate.year = 1671;
    HallOfFameEntry over = Career_PlayerEntry(CAREER_RETIRED, true);
    EXPECT_STREQ(over.captainName, "Jean Bart");
    EXPECT_STREQ(over.careerYears, "1660 - 1671");
    EXPECT_STREQ(over.flagshipName, "");
    EXPECT_EQ(over.fame, 12000u);
    EXPECT_EQ(over.infamy, 300u);
    EXPECT_EQ(over.endCode, CAREER_RETIRED);
    HallOfFameEntry preview = Career_PlayerEntry(CAREER_PREVIEW, false);
    EXPECT_STREQ(preview.careerYears, "1660 - ????");
    gCampaign = {};
    gNewGameSettings = {};
    gDate = {};
}
