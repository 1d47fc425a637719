/*
 * Checks how a save slot's head is read and shown, and how the logbook describes a game for a new
 * save. Heads are built by hand: a four-byte magic, the name from byte 4 and the description from
 * byte 68, with zeros elsewhere, and they can be cut short. SaveSlotFiles points the game folder
 * at a temporary folder, so listing reads that folder's SavedGames/NN.sav files. SaveDescription
 * sets one town, the date and the campaign, and clears them and the test flagship afterwards.
 */
#include "frontend/save_slots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/files/game_folder.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/towns.h"
#include "tests/frontend/test_flagship.h"
#include "tests/support/temp_folder.h"

namespace {
// size lets a test cut the head short. Bytes past size are dropped, so the texts are written only
// where they fit.
std::vector<uint8_t> Head(std::string_view name, std::string_view description, size_t size = kSaveHeadSize) {
    std::vector<uint8_t> head(size, 0);
    const std::string magic = "BMK5";
    std::copy_n(magic.begin(), std::min(size, magic.size()), head.begin());
    for (size_t i = 0; i < name.size() && 4 + i < size; ++i) head[4 + i] = static_cast<uint8_t>(name[i]);
    for (size_t i = 0; i < description.size() && 68 + i < size; ++i) {
        head[68 + i] = static_cast<uint8_t>(description[i]);
    }
    return head;
}

class SaveSlotFiles : public ::testing::Test {
protected:
    SaveSlotFiles() { File_SetGameFolder(folder.path()); }
    TempFolder folder;
};

class SaveDescription : public ::testing::Test {
protected:
    SaveDescription() {
        gTowns = {};
        gCampaign = {};
        gDate = {};
        gDate.year = 1660;
        gDate.month = 2;
        // Town 7 alone gets a size here, at (1,000,000, 2,000,000); the descriptions below name
        // it.
        gTowns[7].size = 3;
        gTowns[7].townNumber = 7;
        gTowns[7].x = 1'000'000;
        gTowns[7].y = 2'000'000;
    }
    ~SaveDescription() override {
        TestFlagship_Clear();
        gTowns = {};
        gCampaign = {};
        gDate = {};
    }
    std::string Describe() {
        std::array<char, 128> text{};
        Logbook_SaveDescription(text);
        return text.data();
    }
    // The name of month 2, for the date the fixture sets.
    std::string Month() const { return gMonths[2].name; }
};
}  // namespace

TEST(SaveSlotHead, TextsStopAtTheirNulAndAreCutToFit) {
    SaveSlotEntry entry = Save_ParseSlotHead(Head("Port Royal", "Mars 1660"));
    EXPECT_STREQ(entry.name.data(), "Port Royal");
    EXPECT_STREQ(entry.description.data(), "Mars 1660");
    EXPECT_FALSE(entry.damaged);
    // No NUL anywhere: the name stops at 63 characters, the description at 127.
    std::vector<uint8_t> full(kSaveHeadSize, 'a');
    entry = Save_ParseSlotHead(full);
    EXPECT_EQ(std::strlen(entry.name.data()), 63u);
    EXPECT_EQ(std::strlen(entry.description.data()), 127u);
}

// A damaged head's bytes are no text: the slot shows no name or description rather than garbage,
// and says it is damaged.
TEST(SaveSlotHead, ATextHoldingAControlByteReadsAsEmpty) {
    const SaveSlotEntry entry = Save_ParseSlotHead(Head("Port\x01Royal",
                                                        "Mars\x7F"
                                                        "1660"));
    EXPECT_STREQ(entry.name.data(), "");
    EXPECT_TRUE(entry.damaged);
    EXPECT_STREQ(entry.description.data(),
                 "Mars\x7F"
                 "1660")
        << "a byte from 32 up is a character of the game's fonts";
}

TEST(SaveSlotHead, ShortHeadsReadAsZerosPastTheirEnd) {
    struct Case {
        size_t size;
        const char* name;
        const char* description;
    };
    // Any head shorter than the full size is damaged, but what is there is still read. 8 bytes
    // hold "Port" of the name; 70 bytes hold the whole name and "Ma" of the description.
    const Case cases[] = {{0, "", ""}, {3, "", ""}, {8, "Port", ""}, {70, "Port Royal", "Ma"}};
    for (const Case& c : cases) {
        const SaveSlotEntry entry = Save_ParseSlotHead(Head("Port Royal", "Mars 1660", c.size));
        EXPECT_STREQ(entry.name.data(), c.name) << c.size;
        EXPECT_STREQ(entry.description.data(), c.description) << c.size;
        EXPECT_TRUE(entry.damaged) << c.size;
    }
}

// Texts that read well under another program's magic are no saved game's.
TEST(SaveSlotHead, AHeadWithoutTheMagicIsDamaged) {
    std::vector<uint8_t> head = Head("Port Royal", "Mars 1660");
    // Changes the last magic byte from '5' to '4'.
    head[3] = '4';
    const SaveSlotEntry entry = Save_ParseSlotHead(head);
    EXPECT_STREQ(entry.name.data(), "Port Royal");
    EXPECT_TRUE(entry.damaged);
    EXPECT_EQ(Save_SlotLine(entry), kGameNotLoadedText);
    EXPECT_FALSE(Save_SlotCanLoad(entry));
}

TEST_F(SaveSlotFiles, MissingSlotsReadEmptyAndPresentOnesShowTheirHead) {
    Logbook_ListSaveSlots();
    for (const SaveSlotEntry& slot : gSaveSlots) {
        EXPECT_STREQ(slot.name.data(), kEmptySlotName);
        EXPECT_STREQ(slot.description.data(), "");
    }
    folder.write("SavedGames/02.sav", Head("Tortuga", "Juin 1661"));
    // A six-byte file: the magic and "Sh". The texts end at the end of the file.
    folder.write("SavedGames/05.sav", {'B', 'M', 'K', '5', 'S', 'h'});
    Logbook_ListSaveSlots();
    EXPECT_STREQ(gSaveSlots[2].name.data(), "Tortuga");
    EXPECT_STREQ(gSaveSlots[2].description.data(), "Juin 1661");
    EXPECT_STREQ(gSaveSlots[5].name.data(), "Sh");
    EXPECT_STREQ(gSaveSlots[5].description.data(), "");
    EXPECT_STREQ(gSaveSlots[4].name.data(), kEmptySlotName);
}

TEST_F(SaveDescription, InPortNamesTheTown) {
    gCampaign.currentTown = 7;
    // The flagship sits on the town's position and is in port.
    TestFlagship_Make(1'000'000, 2'000'000, true);
    EXPECT_EQ(Describe(), Month() + " 1660, dans le port de " + gTownNames[7] + ".");
}

TEST_F(SaveDescription, AtSeaGivesWholeMilesAndTheDirectionFromTheTown) {
    // 200,000 units south: 200,000 / 81,920 = 2 miles.
    TestFlagship_Make(1'000'000, 2'200'000, false);
    EXPECT_EQ(Describe(), Month() + " 1660, 2 miles sud de " + gTownNames[7] + ".");
    // Here the ship is 300,000 east and 300,000 north of the town. The straight distance, about
    // 424,000, gives 5 whole miles.
    TestFlagship_Make(1'300'000, 1'700'000, false);
    EXPECT_EQ(Describe(), Month() + " 1660, 5 miles nord-est de " + gTownNames[7] + ".");
}

TEST_F(SaveDescription, BeachIsDescribedAsAtSeaAndNoTownGivesTheDateAlone) {
    // Current town 90 with the in-port flag set is still described at sea from town 7.
    gCampaign.currentTown = 90;
    TestFlagship_Make(1'000'000, 2'200'000, true);
    EXPECT_EQ(Describe(), Month() + " 1660, 2 miles sud de " + gTownNames[7] + ".");
    // With town 7's size cleared no town is left, so only the date is given.
    gTowns[7].size = 0;
    EXPECT_EQ(Describe(), Month() + " 1660");
}
