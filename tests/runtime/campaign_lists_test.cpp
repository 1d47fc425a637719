/*
 * Checks the campaign's circular list of letters of marque, and the flat list of four-byte keyed
 * records together with its save format. Both live in globals, so the fixture resets gCampaign and
 * clears the keyed records before and after each test.
 */
#include "runtime/campaign_lists.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/wire.h"
#include "runtime/campaign.h"

namespace {
class CampaignListsTest : public ::testing::Test {
protected:
    CampaignListsTest() {
        gCampaign = CampaignState{};
        Camp_ClearKeyedRecords();
    }
    ~CampaignListsTest() override {
        gCampaign = CampaignState{};
        Camp_ClearKeyedRecords();
    }
};

TEST_F(CampaignListsTest, LettersFormARingWhoseHeadMovesOnWhenRemoved) {
    EXPECT_TRUE(Layout_CoversRecord(kLetterOfMarqueLayout));
    std::array<LetterOfMarque, 3> letters{};
    letters[0].nation = 1;
    letters[1].nation = 2;
    letters[2].nation = 4;
    for (LetterOfMarque& letter : letters) Camp_AddLetterOfMarque(&letter);
    EXPECT_EQ(gCampaign.letterCount, 3u);
    EXPECT_EQ(gCampaign.letters, &letters[0]);
    // The first letter added stays the head, and the ring closes with the head's prev on the last
    // letter and the last letter's next back on the head.
    EXPECT_EQ(letters[0].prev, &letters[2]);
    EXPECT_EQ(letters[2].next, &letters[0]);
    EXPECT_TRUE(Camp_HasLetterOfMarque(4));
    EXPECT_FALSE(Camp_HasLetterOfMarque(3));

    // Removing the head moves gCampaign.letters on to its next and relinks the ring around the
    // gap; removing the final letter leaves a null head and a zero count.
    Camp_RemoveLetterOfMarque(&letters[0]);
    EXPECT_EQ(gCampaign.letters, &letters[1]);
    EXPECT_EQ(letters[1].prev, &letters[2]);
    EXPECT_FALSE(Camp_HasLetterOfMarque(1));
    Camp_RemoveLetterOfMarque(&letters[2]);
    Camp_RemoveLetterOfMarque(&letters[1]);
    EXPECT_EQ(gCampaign.letters, nullptr);
    EXPECT_EQ(gCampaign.letterCount, 0u);
    EXPECT_FALSE(Camp_HasLetterOfMarque(2));
}

TEST_F(CampaignListsTest, KeyedRecordsKeepDuplicatesAndRoundTripInOrder) {
    Writer empty;
    Camp_WriteKeyedRecords(empty);
    // An empty list still writes a four-byte little-endian count of 0.
    EXPECT_EQ(empty.data(), (std::vector<uint8_t>{0, 0, 0, 0}));

    Camp_AddKeyedRecord(12, 1, 3, 0);
    Camp_AddKeyedRecord(40, 2, 5, 1);
    Camp_AddKeyedRecord(12, 1, 3, 0);
    Writer file;
    Camp_WriteKeyedRecords(file);
    // After the count, each record is its four bytes in insertion order, duplicates included.
    EXPECT_EQ(file.data(), (std::vector<uint8_t>{3, 0, 0, 0, 12, 1, 3, 0, 40, 2, 5, 1, 12, 1, 3, 0}));

    const std::vector<KeyedRecord> saved = gKeyedRecords;
    // A record added after saving must be gone once the file is read, so reading replaces the list
    // rather than appending to it.
    Camp_AddKeyedRecord(1, 1, 1, 1);
    Reader reader(file.data());
    EXPECT_TRUE(Camp_ReadKeyedRecords(reader));
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(gKeyedRecords, saved);
}

TEST_F(CampaignListsTest, ACountBeyondTheBytesIsRefusedAndLeavesTheListEmpty) {
    // The refused inputs are no bytes, a two-byte count, a count of 2 with only 7 of the 8 record
    // bytes, and a count of 0xFFFFFFFF.
    const std::vector<std::vector<uint8_t>> files = {
        {},
        {1, 0},
        {2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7},
        {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4},
        {0x01, 0x00, 0x00, 0x40, 1, 2, 3, 4},  // a count whose byte size wraps 32 bits
    };
    for (const std::vector<uint8_t>& bytes : files) {
        // A record is added before each read so the empty check shows that a refused read also
        // clears what was there.
        Camp_AddKeyedRecord(9, 9, 9, 9);
        Reader reader(bytes);
        EXPECT_FALSE(Camp_ReadKeyedRecords(reader)) << bytes.size();
        EXPECT_TRUE(gKeyedRecords.empty());
    }
}
}  // namespace
